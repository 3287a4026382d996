/*
 * Compares the radio and lamp flicker functions with a second writing of each formula in double
 * precision, sample by sample, so that a slip in either one shows as a gap wider than 1e-5. A long
 * sweep then holds the lowest lamp values against bounds that follow from the base and the last
 * term.
 */
#include "game/scenes/common/SceneFormulas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The formulas written out once more, term by term, in double precision.
double A(double t) {
  // With every sine and cosine at 1 the terms add up to about 1.242, so the limit below is really
  // reached.
  double a = (std::sin(23 * t) + 1) * 0.25 / 1.8 + (std::sin(8 * t) + 1) * 0.35 / 1.6 +
             (std::sin(7 * t) + 1) * 0.1 / 2.4 + (std::cos(1.9 * t) + 1) * 0.2 / 1.5 +
             (std::cos(2 * t) + 1) * 0.15 / 1.7;
  return a > 1 ? 1 : a;
}
double B(double t, double b, double c, double e) {
  // The last term adds c where the others add 1. With c = 0.15 it can fall to -0.85 * 0.05 / 2 =
  // -0.02125, so v may drop below b.
  double v = b + ((std::sin(25 * t) + 1) * 0.15 + (std::sin(10 * t) + 1) * 0.25 + (std::sin(5 * t) + 1) * 0.2 +
                  (std::cos(1.5 * t) + 1) * 0.3 + (std::cos(t) + 1) * 0.05 + (std::cos(t) + c) * 0.05) /
                     2 +
             e;
  return v > 1 ? 1 : v;
}

TEST(SceneFormulas, MatchTheWrittenFormulasAndNeverExceedOne) {
  const cLampFlicker variants[] = {{0.5f, 0.15f, 0.0f}, {0.6f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.1f}, {0.0f, 0.15f, 0.0f}};
  for (int i = 0; i < 4000; ++i) {
    const float t = i * 0.0173f;
    const float a = RadioFlicker(t);
    EXPECT_NEAR(a, A(t), 1e-5);
    EXPECT_LE(a, 1.0f);
    for (const cLampFlicker& v : variants) {
      const float b = LampFlicker(t, v);
      EXPECT_NEAR(b, B(t, v.base, v.lastTerm, v.extra), 1e-5);
      EXPECT_LE(b, 1.0f);
    }
  }
}

TEST(SceneFormulas, ALampOfItsOwnRatesTakesThemTermByTerm) {
  // The common lamp runs its last two cosines at the same rate; 5 and 3 here tell them apart.
  const cLampFlicker own{0.55f, 1.0f, 0.0f, {20.0f, 15.0f, 5.0f, 5.5f, 5.0f, 3.0f}};
  for (int i = 0; i < 2000; ++i) {
    const double t = i * 0.0173;
    double v = 0.55 + ((std::sin(20 * t) + 1) * 0.15 + (std::sin(15 * t) + 1) * 0.25 + (std::sin(5 * t) + 1) * 0.2 +
                       (std::cos(5.5 * t) + 1) * 0.3 + (std::cos(5 * t) + 1) * 0.05 + (std::cos(3 * t) + 1) * 0.05) /
                          2;
    EXPECT_NEAR(LampFlicker(float(t), own), v > 1 ? 1 : v, 1e-5);
  }
}

TEST(SceneFormulas, LampBoundsFollowTheBaseAndTheLastTerm) {
  float lowest = 2.0f, lowestC1 = 2.0f, lowestB0 = 2.0f;
  for (int i = 0; i < 200000; ++i) {
    const float t = i * 0.00731f;
    lowest = std::min(lowest, LampFlicker(t));
    lowestC1 = std::min(lowestC1, LampFlicker(t, {0.5f, 1.0f, 0.0f}));
    lowestB0 = std::min(lowestB0, LampFlicker(t, {0.0f, 0.15f, 0.0f}));
  }
  EXPECT_GE(lowest, 0.47875f);  // the common lamp
  EXPECT_GE(lowestC1, 0.5f);
  EXPECT_LT(lowestB0, 0.15f);  // a base of 0 dims far below the common lamp
  EXPECT_GE(lowestB0, -0.02125f);
  // Before the limit the sum is 0.5 + 1.3575 / 2 = 1.17875.
  EXPECT_FLOAT_EQ(LampFlicker(0.0f), 1.0f);  // limited
  EXPECT_NEAR(RadioFlicker(0.0f), 0.25 / 1.8 + 0.35 / 1.6 + 0.1 / 2.4 + 0.4 / 1.5 + 0.3 / 1.7, 1e-6);
}

}  // namespace
