/*
 * Checks Ease, which turns a time t into a value by a numbered curve and a parameter p, and
 * WrappedPhase, which keeps a wave's angle within one turn. Curves are first tested in groups that
 * share a property, such as the start value or a peak in the middle, then by single values. The
 * tested numbers outside 101 to 132, which are 0, 99 and 133, give t back unchanged.
 */
#include "engine/core/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace {

TEST(Ease, StartValues) {
  const std::set<int> threeQuarters{101, 102, 114, 115, 116, 117, 118};
  const std::set<int> half{105, 109, 120, 129, 130};
  for (int curve = 101; curve <= 132; ++curve) {
    // The sets are asked in order: 109 is in `half` and starts at 0.5, 107 alone starts at 1, and
    // curves named nowhere start at 0.
    float expected = threeQuarters.count(curve) ? 0.75f : half.count(curve) ? 0.5f : curve == 107 ? 1.0f : 0.0f;
    EXPECT_NEAR(Ease(0.0f, curve, 3.0f), expected, 1e-6f) << "curve " << curve;
  }
}

TEST(Ease, InOutCurvesPassTheMiddle) {
  for (int curve : {103, 104, 113}) {
    EXPECT_NEAR(Ease(0.5f, curve, 0.0f), 0.5f, 1e-6f) << curve;
    EXPECT_NEAR(Ease(1.0f, curve, 0.0f), 1.0f, 1e-6f) << curve;
    EXPECT_LT(Ease(0.25f, curve, 0.0f), 0.25f) << curve;  // slow start
  }
}

TEST(Ease, RiseAndFallCurvesPeakInTheMiddle) {
  for (int curve : {106, 119, 125, 126, 127}) {
    EXPECT_NEAR(Ease(0.0f, curve, 0.0f), 0.0f, 1e-6f) << curve;
    EXPECT_NEAR(Ease(1.0f, curve, 0.0f), 0.0f, 1e-6f) << curve;
    EXPECT_NEAR(Ease(0.5f, curve, 0.0f), 1.0f, 1e-6f) << curve;
    // The fall mirrors the rise, so times equally far from 0.5 must agree.
    EXPECT_NEAR(Ease(0.3f, curve, 0.0f), Ease(0.7f, curve, 0.0f), 1e-5f) << curve;
  }
}

TEST(Ease, ValuesOfSingleCurves) {
  struct Case {
    int curve;
    float t, p, expected;
  };
  // Times are chosen for exact results: 110 gives 0.5 * 0.5 = 0.25, and 124 turns 1/256 into its
  // eighth root, 0.5. The last row shows that t is not limited to 1.
  const Case cases[] = {
      {110, 0.5f, 0, 0.25f},     {121, 0.5f, 0, 0.125f},          {111, 0.25f, 0, 0.5f},
      {112, 0.25f, 0, 0.5f},     {123, 0.0625f, 0, 0.5f},         {124, 0.00390625f, 0, 0.5f},
      {122, 0.25f, 0, 0.125f},   {108, 0.25f, 0, 0.3125f},        {128, 1.0f, 0, 1.0f},
      {131, 0.25f, 0, 0.25f},    {131, 0.75f, 0, 0.875f},         {132, 0.25f, 0, 0.125f},
      {132, 0.75f, 0, 0.75f},    {107, 0.4f, 0, 0.82f},           {109, 0.1f, 3.1415927f, 1.0f},
      {105, 1.0f, 0.0f, 0.5f},   {99, 0.3f, 0, 0.3f},             {133, 0.3f, 0, 0.3f},
      {0, 1.7f, 0, 1.7f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Ease(c.t, c.curve, c.p), c.expected, 1e-5f) << "curve " << c.curve;
}

// The oscillating curves away from t = 0, where their frequencies show: values
// worked out independently from the curves' formulas (t 0.7, p 2).
TEST(Ease, OscillationsRunAtTheirOwnFrequencies) {
  const std::pair<int, float> cases[] = {
      {101, 0.822563f}, {102, 0.516977f}, {114, 0.486387f}, {115, 0.642489f}, {116, 0.562050f}, {117, 0.378604f},
      {118, 0.396683f}, {105, 0.224982f}, {109, 0.828493f}, {120, 0.830065f}, {129, 0.995304f}, {130, 0.703880f},
  };
  for (const auto& [curve, expected] : cases) EXPECT_NEAR(Ease(0.7f, curve, 2.0f), expected, 1e-4f) << "curve " << curve;
}

// A wave's clock angle is wrapped into one turn: the same sine as the exact
// angle, after an hour of play as at the start, for negative rates too.
TEST(Ease, WrappedPhaseKeepsTheWaveOverLongTimes) {
  const std::pair<float, float> cases[] = {{2.0f, 0.7f}, {1.3f, 3600.25f}, {-0.9f, 7200.5f}, {37.0f, 86400.0f}};
  for (const auto& [rate, t] : cases) {
    const float wrapped = WrappedPhase(rate, t);
    EXPECT_GE(wrapped, 0.0f);
    EXPECT_LT(wrapped, 2.0f * kPi + 1e-6f);
    // Worked out in double, because 37 * 86400 is 3196800, where neighbouring floats lie 0.25
    // apart and the sine would be lost.
    const double exact = static_cast<double>(rate) * static_cast<double>(t);
    EXPECT_NEAR(std::sin(wrapped), std::sin(exact), 1e-5) << rate << " x " << t;
  }
}

}  // namespace
