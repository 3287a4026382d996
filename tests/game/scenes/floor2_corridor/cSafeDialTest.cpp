// The safe dial of location 10 as a plain model: the start data is an entry
// the dial can be dragged through, the dial turns one stop at a time, and a
// wrong change spoils the entry.
#include "game/scenes/floor2_corridor/cSafeDial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Utils.h"
#include "game/scenes/floor2_corridor/cScene10.h"

namespace {

using eCheck = cSafeDial::eCheck;

// The pointer dragged to each stop of the entry in turn: what each change reports.
std::vector<eCheck> Drag(cSafeDial& dial, const std::vector<int>& stops) {
  std::vector<eCheck> seen;
  for (int stop : stops) {
    EXPECT_TRUE(dial.Follow(cSafeDial::StopPoint(stop)));
    seen.push_back(dial.Check());
  }
  return seen;
}

TEST(SafeDial, TheEntryIsOneStopAtATimeWithinTheArc) {
  const cSafeDial::cSequence& s = cScene10::kDialSequence;
  EXPECT_EQ(s[0], 0);
  for (size_t i = 1; i < s.size(); ++i) {
    EXPECT_GE(s[i], 0);
    EXPECT_LT(s[i], cSafeDial::kStops);
    EXPECT_EQ(std::abs(s[i] - s[i - 1]), 1) << "step " << i;
  }
}

TEST(SafeDial, DraggedThroughItsEntryTheDialLightsTwiceAndOpensOnce) {
  cSafeDial dial(cScene10::kDialSequence);
  std::vector<int> stops(cScene10::kDialSequence.begin() + 1, cScene10::kDialSequence.end());
  const std::vector<eCheck> seen = Drag(dial, stops);
  ASSERT_EQ(seen.size(), 22u);
  for (size_t i = 0; i < seen.size(); ++i) {
    const int step = int(i) + 1;
    const eCheck expected = step == 11 ? eCheck::FirstLight
                            : step == 14 ? eCheck::SecondLight
                            : step == 22 ? eCheck::Open
                                         : eCheck::Right;
    EXPECT_EQ(seen[i], expected) << "step " << step;
  }
  EXPECT_FALSE(dial.IsWrong());
  EXPECT_EQ(dial.GetPosition(), 16);
  // Holding still changes nothing.
  EXPECT_EQ(dial.Check(), eCheck::None);
}

TEST(SafeDial, AWrongChangeSpoilsTheEntryUntilReset) {
  cSafeDial dial(cScene10::kDialSequence);
  EXPECT_EQ(Drag(dial, {1, 2, 1}).back(), eCheck::Wrong);  // step 3 wanted stop 3
  EXPECT_TRUE(dial.IsWrong());
  // Every later change is wrong or counts for nothing: no light comes.
  for (eCheck c : Drag(dial, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})) {
    EXPECT_NE(c, eCheck::FirstLight);
    EXPECT_NE(c, eCheck::Right);
  }
  dial.Reset();
  EXPECT_TRUE(dial.IsWrong());  // the flag stays until the release judges it
  dial.ClearWrong();
  EXPECT_EQ(dial.GetPosition(), 0);
  EXPECT_EQ(dial.GetStep(), 0);
  EXPECT_EQ(Drag(dial, {1}).back(), eCheck::Right);
}

TEST(SafeDial, ThePointerMovesTheDialOneStopAtMostAndNeverPastItsEnds) {
  struct Case {
    int from;
    Vec2 pointer;
    int to;
  };
  // Half-way between stops 3 and 4; rounding may leave one a hair nearer,
  // and only an exact tie must go to the lower stop.
  const Vec2& s3 = cSafeDial::StopPoint(3);
  const Vec2& s4 = cSafeDial::StopPoint(4);
  const Vec2 mid((s3.x + s4.x) / 2, (s3.y + s4.y) / 2);
  const Vec2 d3(mid.x - s3.x, mid.y - s3.y), d4(mid.x - s4.x, mid.y - s4.y);
  const int tieWinner = Vec2Length(&d4) < Vec2Length(&d3) ? 4 : 3;
  const Case cases[] = {
      {0, cSafeDial::StopPoint(8), 1},  // far away: one stop only
      {0, {-0.3f, -0.3f}, 0},           // below the first stop
      {16, {0.3f, -0.3f}, 16},          // beyond the last
      {4, mid, tieWinner},              // a tie keeps the lower stop
      {3, mid, tieWinner},
  };
  for (const Case& c : cases) {
    cSafeDial dial(cScene10::kDialSequence);
    for (int i = 0; i < c.from; ++i) dial.Follow(cSafeDial::StopPoint(i + 1));
    ASSERT_EQ(dial.GetPosition(), c.from);
    EXPECT_TRUE(dial.Follow(c.pointer));
    EXPECT_EQ(dial.GetPosition(), c.to) << "from " << c.from;
  }
}

TEST(SafeDial, APointerThatIsNotANumberLeavesTheDialWhereItIs) {
  cSafeDial dial(cScene10::kDialSequence);
  dial.Follow(cSafeDial::StopPoint(1));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(dial.Follow(Vec2(nan, nan)));
  EXPECT_EQ(dial.GetPosition(), 1);
}

TEST(SafeDial, TheAngleKeepsTheUnevenStopsUprightAtTheTop) {
  EXPECT_NEAR(cSafeDial::AngleOf(0), 2.52f, 1e-5f);
  EXPECT_NEAR(cSafeDial::AngleOf(8), 0.0f, 1e-5f);
  EXPECT_NEAR(cSafeDial::AngleOf(12), -1.2f, 1e-5f);
  EXPECT_NEAR(cSafeDial::AngleOf(16), -2.46f, 1e-5f);
}

}  // namespace
