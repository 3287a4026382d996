// The radio's light rings as a model: the start layout is solvable with
// knob steps and presses, steps wrap, and the judge tells a pair, a gone
// light and a wrong pair apart.
#include "game/scenes/floor2_corridor/cLightRings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Steps one ring until `light` faces the middle; the number of steps, or -1.
int StepUntil(cLightRings& rings, int side, int light) {
  for (int n = 0; n < cLightRings::kSize; ++n) {
    if (rings.Facing(side) == light) return n;
    rings.Step(side);
  }
  return -1;
}

TEST(LightRings, TheStartLayoutIsClearedPairByPairWithKnobStepsAndPresses) {
  cLightRings rings;
  rings.Reset();
  int presses = 0;
  for (int left = 20; left <= 28; ++left) {
    ASSERT_GE(StepUntil(rings, 0, left), 0) << left;
    ASSERT_GE(StepUntil(rings, 1, left + cLightRings::kPairOffset), 0) << left;
    ASSERT_EQ(rings.Judge(), cLightRings::eJudge::Match) << left;
    rings.RemoveFacing();
    ++presses;
    EXPECT_EQ(rings.IsEmpty(), left == 28);
  }
  EXPECT_EQ(presses, 9);
}

TEST(LightRings, APressBeforeAnyTurnBringsAPairTogether) {
  cLightRings rings;
  rings.Reset();
  EXPECT_EQ(rings.Judge(), cLightRings::eJudge::Match);
}

TEST(LightRings, StepsGoDownByOneAndNineStepsComeBack) {
  cLightRings rings;
  rings.Reset();
  rings.Step(0);
  EXPECT_EQ(rings.Index(0), 8);
  EXPECT_EQ(rings.Facing(0), 21);
  for (int n = 0; n < 8; ++n) rings.Step(0);
  EXPECT_EQ(rings.Index(0), 0);
  EXPECT_EQ(rings.Index(1), 0);  // the other ring never moved
}

TEST(LightRings, JudgeTellsAPairAGoneLightAndAWrongPair) {
  cLightRings rings;
  rings.Reset();
  rings.Step(1);  // right 40 faces 20
  EXPECT_EQ(rings.Judge(), cLightRings::eJudge::Mismatch);
  rings.Reset();
  rings.RemovePair(20);  // matched on an earlier visit: both leave the rings
  EXPECT_EQ(rings.Facing(0), cLightRings::kGone);
  EXPECT_EQ(rings.Judge(), cLightRings::eJudge::OneGone);
  const auto& right = rings.Ring(1);
  EXPECT_EQ(std::count(right.begin(), right.end(), cLightRings::kGone), 1);
}

}  // namespace
