/*
 * Sums sine and cosine waves of unrelated speeds, so the light seems irregular yet repeats exactly
 * for the same t.
 */
#include "game/scenes/common/SceneFormulas.h"

#include <algorithm>
#include <cmath>

float RadioFlicker(float t) {
  float a = (std::sin(23.0f * t) + 1.0f) * 0.25f / 1.8f;
  a += (std::sin(8.0f * t) + 1.0f) * 0.35f / 1.6f;
  a += (std::sin(7.0f * t) + 1.0f) * 0.1f / 2.4f;
  a += (std::cos(1.9f * t) + 1.0f) * 0.2f / 1.5f;
  a += (std::cos(2.0f * t) + 1.0f) * 0.15f / 1.7f;
  // The terms can add up to about 1.24, hence the cap.
  return std::min(a, 1.0f);
}

float LampFlicker(float t, const cLampFlicker& v) {
  const float* r = v.rates;
  const float* w = v.weights;
  float sum = (std::sin(r[0] * t) + 1.0f) * w[0];
  sum += (std::sin(r[1] * t) + 1.0f) * w[1];
  sum += (std::sin(r[2] * t) + 1.0f) * w[2];
  sum += (std::cos(r[3] * t) + 1.0f) * w[3];
  sum += (std::cos(r[4] * t) + 1.0f) * w[4];
  sum += (std::cos(r[5] * t) + v.lastTerm) * w[5];
  // The floor is applied last, so it wins over the cap.
  return std::max(std::min(v.base + sum / 2.0f + v.extra, 1.0f), v.floor);
}
