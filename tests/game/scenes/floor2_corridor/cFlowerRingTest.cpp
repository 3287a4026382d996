// The flower ring as a model: the start layout can be solved by dragging
// leaves slot by slot (trading with the leaves they pass, jumping locked
// ones), the signed angle and the next free slot behave as the drag needs.
#include "game/scenes/floor2_corridor/cFlowerRing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Ease.h"

namespace {


TEST(FlowerRing, NoLeafStartsAtHomeAndTheHomesAreAPermutation) {
  cFlowerRing ring;
  ring.InitRing();
  bool used[cFlowerRing::kSlots] = {};
  for (int leaf = 0; leaf < cFlowerRing::kSlots; ++leaf) {
    const int home = cFlowerRing::kHomeSlot[size_t(leaf)];
    ASSERT_FALSE(used[home]);
    used[home] = true;
  }
  EXPECT_FALSE(ring.LockHomes());
}

// A drag as the scene makes it: the pointer just past the next slot in the
// leaf's way, one trade per frame, until the leaf is home; then a release.
TEST(FlowerRing, TheStartLayoutIsSolvedByDraggingEachLeafHome) {
  cFlowerRing ring;
  ring.InitRing();
  int releases = 0;
  for (int leaf = 0; leaf < cFlowerRing::kSlots; ++leaf) {
    const int grip = cFlowerRing::kFirstLeaf + leaf;
    const int home = cFlowerRing::kHomeSlot[size_t(leaf)];
    if (ring.Slot(home).placed) continue;
    for (int frames = 0; ring.LeafIndex(grip) != home; ++frames) {
      ASSERT_LT(frames, 24) << "leaf " << leaf;
      // Counter-clockwise (index + 1) is the way: a negative signed angle.
      const int next = ring.NextFreeSlot(grip, -0.1f);
      ASSERT_GE(next, 0);
      ring.Trade(next, ring.LeafIndex(grip));
    }
    ring.LockHomes();
    ++releases;
    EXPECT_TRUE(ring.Slot(home).placed);
  }
  EXPECT_TRUE(ring.AllPlaced());
  EXPECT_LE(releases, cFlowerRing::kSlots);
}

TEST(FlowerRing, NextFreeSlotJumpsLockedSlotsAndWraps) {
  cFlowerRing ring;
  ring.InitRing();
  const int grip = ring.Slot(0).componentId;
  ring.Slots()[11].placed = true;
  ring.Slots()[10].placed = true;
  EXPECT_EQ(ring.NextFreeSlot(grip, 0.5f), 9);   // clockwise: 11 and 10 are locked
  EXPECT_EQ(ring.NextFreeSlot(grip, -0.5f), 1);  // counter-clockwise
  EXPECT_EQ(ring.NextFreeSlot(grip, 0.0f), 1);   // 0 counts as counter-clockwise
  EXPECT_EQ(ring.NextFreeSlot(999, 0.5f), -1);   // not on the ring
}

TEST(FlowerRing, SignedAngleIsCounterClockwiseFromAToB) {
  const struct {
    Vec2 a, b;
    float angle;
  } cases[] = {
      {{0, 1}, {-1, 0}, kPi / 2},   // b a quarter turn counter-clockwise of a
      {{0, 1}, {1, 0}, -kPi / 2},
      {{-1, -0.01f}, {-1, 0.01f}, -0.02f},  // across the wrap at pi
      {{0, 0}, {0, 1}, 0.0f},       // a zero vector points nowhere, no NaN
  };
  for (const auto& c : cases) EXPECT_NEAR(cFlowerRing::SignedAngle(c.a, c.b), c.angle, 1e-3f);
}

TEST(FlowerRing, ATradeSwapsLeavesAndHeldFlagsAndLocksEveryLeafAtHome) {
  cFlowerRing ring;
  ring.InitRing();
  ring.Slots()[0].held = true;
  // Slot 0 holds leaf 3, slot 3 holds leaf 8: trading 0 and 3 brings leaf 3 home.
  ring.Trade(0, 3);
  EXPECT_TRUE(ring.Slot(3).held);
  EXPECT_FALSE(ring.Slot(0).held);
  EXPECT_TRUE(ring.LockHomes());
  EXPECT_TRUE(ring.Slot(3).placed);
  EXPECT_FALSE(ring.Slot(0).placed);
}

}  // namespace
