#pragma once

#include <cmath>

// The brightness of a flickering light at t seconds: six sines of fixed
// frequencies, each lifted to 0..1 and weighted, so the sum lies between 0
// and the sum of the weights.
inline float FlashSum(float t, float a1, float a2, float a3, float a4, float a5, float a6) {
  return a1 * (std::sin(50 * t) + 1) / 2 + a2 * (std::sin(20 * t) + 1) / 2 + a3 * (std::sin(10 * t) + 1) / 2 +
         a4 * (std::sin(8 * t) + 1) / 2 + a5 * (std::cos(7 * t) + 1) / 2 + a6 * (std::cos(5 * t) + 1) / 2;
}

// The cycle position of t seconds: the whole second w, its fraction f and
// the place p = w modulo the period. False for a period below 1 second,
// which has no cycle.
inline bool FlickerCycle(float t, int period, float* f, int* p) {
  if (period < 1) return false;
  int w = int(t);
  *f = t - float(w);
  *p = w % period;
  return true;
}
