// Location 15's flower ring played with the pointer on the virtual clock:
// solved from the start layout leaf by leaf, the skip to the same end, the
// releases that do and do not end a drag, and the room's timers.
#include "game/scenes/floor2_corridor/cScene15.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FrameworkEvents.h"
#include "engine/gui/cGUIManager.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene15;

namespace {

constexpr int kRoom = cScene15::MENU_SCENE_15;
constexpr int kPuzzle = cScene15::MENU_SCENE_15_PUZZLE;
constexpr int kGrip = GRIP, kResting = RESTING, kPlaced = PLACED;

class Scene15Test : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    MakeMapMarkers(2);
    for (int j = 0; j < 12; ++j) WritePicture("data/scene15/flower" + std::to_string(j) + ".png", 64, 256);
    WriteText("data/scene15/text.txt", L"help=Drag the leaves home\n");
  }
  void Open() {
    Post(EV_SCENE_15_OPEN_PUZZLE, Component(kRoom, CMP_FLOWER_HOTSPOT));
    gui->ShowMenu(kPuzzle);  // as the interface does on EV_OPEN_CLOSEUP
    Step();
  }
  // A point of the ring at a slot's angle (slot 0 at the top, counter-clockwise).
  static Vec2 AtSlot(float slot, float radius = 0.18f) {
    const float a = slot * cFlowerRing::kSlotStep;
    return Vec2(cScene15::kRingCentre.x - radius * std::sin(a), cScene15::kRingCentre.y + radius * std::cos(a));
  }
  void Release(Vec2 where) {
    PointAt(where);
    Post(EV_MOUSE_LEFT_UP);
    Step();
  }
  // Drags leaf j slot by slot the shorter way round until it is home, the
  // pointer just short of the next free slot, and lets go there.
  void DragHome(int leaf) {
    const int grip = kGrip + leaf;
    const int home = cFlowerRing::kHomeSlot[size_t(leaf)];
    Post(EV_SCENE_15_LEAF_PRESSED, Component(kPuzzle, grip));
    ASSERT_EQ(scene.GetDraggedLeaf(), Component(kPuzzle, grip));
    for (int frames = 0; scene.GetRing().LeafIndex(grip) != home; ++frames) {
      ASSERT_LT(frames, 30) << "leaf " << leaf;
      const int slot = scene.GetRing().LeafIndex(grip);
      const bool ccw = (home - slot + 12) % 12 <= 6;
      const int next = scene.GetRing().NextFreeSlot(grip, ccw ? -0.1f : 0.1f);
      const int steps = ccw ? (next - slot + 12) % 12 : -((slot - next + 12) % 12);
      PointAt(AtSlot(float(slot) + float(steps) - (ccw ? 0.05f : -0.05f)));
      Step();
    }
    Release(AtSlot(float(home)));
  }
  std::vector<Vec2> RestingCentres() {
    std::vector<Vec2> centres;
    for (int j = 0; j < 12; ++j) {
      Vec2 c;
      Component(kPuzzle, kResting + j)->GetCenter(&c);
      centres.push_back(c);
    }
    return centres;
  }
  // The solved ring as the player sees it, however it was solved.
  void ExpectSolvedLook() {
    EXPECT_TRUE(BitOf(15, cScene15::BIT_SOLVED));
    for (int j = 0; j < 12; ++j) {
      EXPECT_TRUE(Shown(kPuzzle, kPlaced + j)) << j;
      EXPECT_FALSE(Shown(kPuzzle, kResting + j)) << j;
      EXPECT_FALSE(Enabled(kPuzzle, kGrip + j)) << j;
    }
    EXPECT_FALSE(Shown(kRoom, CMP_CLOSED_FLOWER));
    EXPECT_TRUE(Enabled(kPuzzle, ITEM_TICKET));
  }

  cScene15 scene;
};

TEST_F(Scene15Test, TheStartLayoutIsSolvedWithThePointerAndTheSolvedEventComesOnce) {
  Enter(scene);
  Open();
  Posted().clear();
  for (int leaf = 0; leaf < 12; ++leaf) {
    if (scene.GetRing().Slot(cFlowerRing::kHomeSlot[size_t(leaf)]).placed) continue;  // locked on the way
    DragHome(leaf);
    EXPECT_TRUE(scene.GetRing().Slot(cFlowerRing::kHomeSlot[size_t(leaf)]).placed) << leaf;
    Step();  // the leaves come back on the next pass
  }
  EXPECT_TRUE(scene.GetRing().AllPlaced());
  EXPECT_EQ(Count(EV_SCENE_15_SOLVED), 1);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 0);
  ExpectSolvedLook();
  // The interface's button is still there, but a skip of the solved ring is
  // dropped.
  Post(EV_SKIP_PUZZLE);
  EXPECT_EQ(Count(EV_SCENE_15_SOLVED), 1);
  ExpectSolvedLook();
  Leave();
}

TEST_F(Scene15Test, TheSkipReachesTheSameEndAndTheRingIsRestoredOnTheNextVisit) {
  Enter(scene);
  Open();
  DragHome(0);
  Posted().clear();
  Post(EV_SKIP_PUZZLE);
  EXPECT_EQ(Count(EV_SCENE_15_SOLVED), 1);
  ExpectSolvedLook();
  Leave();
  Enter(scene);
  ExpectSolvedLook();
  Leave();
}

TEST_F(Scene15Test, OnlyAReleaseThatEndsTheDragCountsAndTheRestingLeavesNeverDrift) {
  Enter(scene);
  Open();
  const std::vector<Vec2> atRest = RestingCentres();
  const int grip = kGrip + scene.GetRing().Slot(0).componentId - kGrip;
  for (int round = 0; round < 3; ++round) {
    Post(EV_SCENE_15_LEAF_PRESSED, Component(kPuzzle, grip));
    const std::vector<Vec2> pressed = RestingCentres();
    EXPECT_NE(pressed[0].y, atRest[0].y);
    // A second press while the leaf is held starts nothing.
    Post(EV_SCENE_15_LEAF_PRESSED, Component(kPuzzle, kGrip + 5));
    EXPECT_EQ(scene.GetDraggedLeaf(), Component(kPuzzle, grip));
    Posted().clear();
    Release(Vec2(0.6f, -0.4f));  // outside the flower: the leaf stays on the pointer
    EXPECT_TRUE(scene.IsDropVoid());
    EXPECT_EQ(scene.GetDraggedLeaf(), Component(kPuzzle, grip));
    EXPECT_EQ(Count(EV_SCENE_15_CHECK_SOLVED), 0);
    EXPECT_EQ(RestingCentres()[3].x, pressed[3].x);
    Release(AtSlot(0.0f));  // the next release drops it, untested
    EXPECT_EQ(scene.GetDraggedLeaf(), nullptr);
    EXPECT_FALSE(scene.GetRing().Slot(0).placed);
    EXPECT_EQ(Count(EV_SCENE_15_CHECK_SOLVED), 1);
    Step();
  }
  const std::vector<Vec2> after = RestingCentres();
  for (int j = 0; j < 12; ++j) {
    EXPECT_FLOAT_EQ(after[size_t(j)].x, atRest[size_t(j)].x) << j;
    EXPECT_FLOAT_EQ(after[size_t(j)].y, atRest[size_t(j)].y) << j;
  }
  Leave();
}

TEST_F(Scene15Test, PausingDuringADragDropsTheLeafOnTheNextRelease) {
  Enter(scene);
  Open();
  Post(EV_SCENE_15_LEAF_PRESSED, Component(kPuzzle, kGrip + 3));
  Post(EV_GAME_PAUSED);
  Post(EV_GAME_RESUMED);
  Release(AtSlot(3.0f));
  EXPECT_EQ(scene.GetDraggedLeaf(), nullptr);
  EXPECT_FALSE(scene.GetRing().Slot(0).placed);
  Leave();
}

TEST_F(Scene15Test, LeavingStopsThePlantSway) {
  Enter(scene);
  RunFor(0.2);
  EXPECT_GT(Count(EV_SCENE_15_PLANT_SWAY_TICK), 0);
  Leave();
  Posted().clear();
  RunFor(0.5);
  EXPECT_EQ(Count(EV_SCENE_15_PLANT_SWAY_TICK), 0);
}

TEST_F(Scene15Test, HintsSkipTheFragmentWhileTheRingIsOpen) {
  Enter(scene);
  const cHintRule* rule = scene.GetHints().Choose([](int menu) { return menu == kRoom; });
  ASSERT_NE(rule, nullptr);
  EXPECT_FLOAT_EQ(rule->spot.x, 0.0128f);
  rule = scene.GetHints().Choose([](int menu) { return menu == kPuzzle; });
  ASSERT_NE(rule, nullptr);
  EXPECT_FLOAT_EQ(rule->spot.x, 0.0083f);
  Leave();
}

}  // namespace
