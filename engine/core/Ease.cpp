/*
 * Shapes a progress t by a numbered curve. Ease is the one entry: the there-and-back curves call
 * it again with a remapped t, while the oscillating ones go to the local helpers, where p takes
 * effect. Nothing is stored between calls, so equal arguments give equal results.
 */
#include "engine/core/Ease.h"

#include <cmath>

namespace {

// (sin(t·p·a) + 1) / 4 + (cos(t·p·b) + 1) / 4: a wobble around 0.5.
float Wobble(float t, float p, float a, float b) {
  // Each term spans 0 to 0.5, so the sum stays within 0..1. With p at 0 it rests at 0.25 + 0.5 =
  // 0.75 for every t.
  return (std::sin(t * p * a) + 1.0f) / 4.0f + (std::cos(t * p * b) + 1.0f) / 4.0f;
}

float Wave(float t, float p, float k) { return (std::sin(t * p * k) + 1.0f) / 2.0f; }

// A flicker around t.
float Flicker(float t, float p) {
  float m = t;
  float j = (std::sin(t * p * kPi * 10.0f) + 1.0f) / 2.0f;
  // At j = 0 the result is 0.45t, and it climbs to 0.55t + (1 - t) at j = 0.5.
  if (j <= 0.5f) {
    float n = 2.0f * j;
    return (1.0f - n) * (0.45f * m) + n * (0.55f * m + (1.0f - m));
  }
  float n = 2.0f - 2.0f * j;
  return (1.0f - n) * (0.55f * m) + n * (0.45f * m + (1.0f - m));
}

}  // namespace

// t is not clamped: a negative one makes the root curves return NaN.
float Ease(float t, int curve, float p) {
  // The tests t < 0.5 and t <= 0.5 differ per curve on purpose.
  const float u = 2.0f - 2.0f * t;
  switch (curve) {
    case kEaseWobbleSlow: return Wobble(t, p, 1.33f, 0.88f);
    case kEaseWobble: return Wobble(t, p, 1.995f, 1.32f);
    // u mirrors the second half: t = 0.75 gives u = 0.5 and (1 - 0.125) / 2 + 0.5 = 0.9375, the
    // counterpart of 0.0625 at t = 0.25.
    case kEaseCubicInOut: return t < 0.5f ? (2 * t) * (2 * t) * (2 * t) / 2.0f : (1.0f - u * u * u) / 2.0f + 0.5f;
    case kEaseQuadInOut: return t < 0.5f ? (2 * t) * (2 * t) / 2.0f : (1.0f - u * u) / 2.0f + 0.5f;
    case kEaseWave: return Wave(t, p, 2.66f);
    case kEaseThereAndBack: return t <= 0.5f ? 2 * t : u;
    case kEaseFlicker: return Flicker(t, p);
    case kEaseSoftOut: return t * std::sqrt(t) + t * (1.0f - t);
    case kEaseWaveFast: return Wave(t, p, 5.0f);
    case kEaseQuadIn: return t * t;
    case kEaseSqrt:
    case kEaseSqrtOut: return std::sqrt(t);
    case kEaseGentleInOut: return t < 0.5f ? std::pow(2 * t, 1.2f) / 2.0f : (1.0f - std::pow(u, 1.2f)) / 2.0f + 0.5f;
    case kEaseWobble3: return Wobble(t, p, 5.33f, 6.88f);
    case kEaseWobble4: return Wobble(t, p, 6.33f, 7.88f);
    case kEaseWobble5: return Wobble(t, p, 7.33f, 8.88f);
    case kEaseWobble6: return Wobble(t, p, 8.33f, 9.88f);
    case kEaseWobble7: return Wobble(t, p, 9.33f, 10.88f);
    case kEaseFourthRootThereAndBack: return t <= 0.5f ? std::sqrt(std::sqrt(2 * t)) : std::sqrt(std::sqrt(u));
    case kEaseWaveSlowing: return Wave(t, p, (1.0f - 0.5f * t) * 2.66f);
    case kEaseCubicIn: return t * t * t;
    case kEasePowerOneAndHalf: return t * std::pow(t, 0.5f);
    case kEaseFourthRoot: return std::sqrt(std::sqrt(t));
    case kEaseEighthRoot: return std::sqrt(std::sqrt(std::sqrt(t)));
    // Recurses once: t = 0.75 gives u = 0.5, the same inner value as t = 0.25.
    case kEaseGentleThereAndBack: return t <= 0.5f ? Ease(2 * t, kEaseGentleInOut, p) : Ease(u, kEaseGentleInOut, p);
    case kEaseCubicThereAndBack: return t <= 0.5f ? Ease(2 * t, kEaseCubicInOut, p) : Ease(u, kEaseCubicInOut, p);
    case kEaseRootThereAndBack: return t <= 0.5f ? Ease(2 * t, kEaseRoot19, p) : Ease(u, kEaseRoot19, p);
    case kEaseRoot19: return std::pow(t, 0.5263158f);
    case kEaseWaveTen: return Wave(t, p, 10.0f);
    case kEaseWaveSlowest: return Wave(t, p, 0.3f);
    case kEaseLinearThenQuadOut: return t < 0.5f ? t : (1.0f - u * u) / 2.0f + 0.5f;
    case kEaseQuadInThenLinear: return t < 0.5f ? (2 * t) * (2 * t) / 2.0f : t;
    default: return t;
  }
}
