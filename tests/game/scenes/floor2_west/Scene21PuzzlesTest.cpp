// The arithmetic of location 21's puzzles, and a solver for each that
// proves the start data solvable.
#include "game/scenes/floor2_west/Scene21Puzzles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace scene21;

namespace {

constexpr float kSlot = kTwoPi / kSlotCount;

// The drag as the lock sees it: the pointer moves slot by slot from one
// slot to another, always the short way round.
int DragSlots(cRingLock& lock, int from, int slots) {
  int at = from;
  const int dir = slots < 0 ? -1 : 1;
  for (int i = 0; i < std::abs(slots); ++i) {
    const int next = (at + dir + kSlotCount) % kSlotCount;
    lock.Turn(WrapStep(SlotAngle(next) - SlotAngle(at)));
    at = next;
  }
  return at;
}

// A breadth of whole-slot turns per stage: the fewest slots each stage
// needs, or -1 when no turn of the ring lines its hole up.
int SlotsForStage(const cRingLock& lock) {
  for (int n = 1; n < kSlotCount; ++n) {
    cRingLock probe = lock;
    probe.Turn(n * kSlot);
    if (probe.stage > lock.stage) return n;
  }
  return -1;
}

}  // namespace

TEST(Scene21RingLock, TheStartDataOpensInThreeStagesOfWholeSlots) {
  cRingLock lock;
  for (int k = 0; k + 1 < 4; ++k) EXPECT_FALSE(AnglesMatch(kHoleStart[size_t(k)], kHoleStart[size_t(k) + 1]));
  // The solver: at each stage, the fewest anticlockwise slots that line up
  // the next hole.
  int total = 0;
  while (!lock.IsOpen()) {
    const int n = SlotsForStage(lock);
    ASSERT_GT(n, 0) << "stage " << lock.stage << " cannot be solved by turning whole slots";
    int at = 0;
    at = DragSlots(lock, at, n);
    total += n;
  }
  EXPECT_EQ(total, 48);
}

TEST(Scene21RingLock, AHoleOffWholeSlotsCanNeverLineUp) {
  // The condition "more than 0.03 apart" alone is not enough: a hole 0.05
  // rad off a whole slot never lines up, whichever way the ring turns.
  cRingLock lock;
  lock.hole = {0.0f, kSlot * 5.0f + 0.05f, kPi, 3.0f * kPi / 2.0f};
  EXPECT_EQ(SlotsForStage(lock), -1);
}

TEST(Scene21RingLock, DraggingTurnsOnlyTheCurrentRingsAndWrapsAcrossSlotZero) {
  cRingLock lock;
  DragSlots(lock, 1, -3);  // 1 -> 0 -> 63 -> 62: three slots clockwise
  EXPECT_NEAR(lock.hole[0], -3.0f * kSlot, 1e-5f);
  EXPECT_FLOAT_EQ(lock.hole[1], kHoleStart[1]);
  // Several whole turns still match.
  EXPECT_TRUE(AnglesMatch(0.0f, 3.0f * kTwoPi + 0.02f));
  EXPECT_FALSE(AnglesMatch(0.0f, kSlot));
}

TEST(Scene21RingLock, NearestSlotFindsTheSlotUnderThePointerAnywhere) {
  EXPECT_EQ(NearestSlot(SlotPoint(17)), 17);
  const Vec2 far(kRingCentre.x + 5.0f, kRingCentre.y);
  EXPECT_EQ(NearestSlot(far), 0);
}

TEST(Scene21BallMachine, PowerDropsIntoTheHoleOneBelowIt) {
  for (int p = 1; p <= 10; ++p) {
    std::array<bool, kHoleCount> bounced{};
    const int hole = RollShot(p, 1.0f / 60.0f, &bounced);
    EXPECT_EQ(hole, std::max(1, p - 1)) << "power " << p;
    EXPECT_TRUE(bounced[0]) << "hole record 0 is always bounced over";
  }
}

TEST(Scene21BallMachine, EveryBallHasAPowerThatDropsItIntoItsOwnHole) {
  // The solver: each ball 25..29 searched over the hammer's powers.
  for (int ball = 25; ball <= 29; ++ball) {
    int found = -1;
    for (int p = 1; p <= 10 && found < 0; ++p) {
      const int record = RollShot(p, 1.0f / 60.0f);
      if (record >= 0 && kHoles[size_t(record)].component == ball + kOwnHoleOffset) found = p;
    }
    EXPECT_GT(found, 0) << "ball " << ball << " has no power that drops it into its own hole";
  }
}

TEST(Scene21BallMachine, PortSnapsAndHammerPowers) {
  const struct {
    float angle;
    int index;
  } snaps[] = {{-0.75f, 0}, {0.775f, 4}, {0.46f, 4}, {0.0f, 2}, {-0.32f, 1}};
  for (const auto& s : snaps) EXPECT_EQ(SnapIndex(s.angle), s.index) << s.angle;
  EXPECT_EQ(PowerAt(-0.1391f), 0);
  EXPECT_EQ(PowerAt(-0.2218f), 10);
  for (int p = 0; p <= 10; ++p) EXPECT_EQ(PowerAt(ReleaseXFor(p)), p);
  EXPECT_EQ(Normalize(Vec2(0.0f, 0.0f)).x, 0.0f);  // a zero vector gives no NaN
}
