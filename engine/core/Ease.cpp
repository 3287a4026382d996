#include "engine/core/Ease.h"

#include <cmath>

namespace {

// (sin(t·p·a) + 1) / 4 + (cos(t·p·b) + 1) / 4: a wobble around 0.5.
float Wobble(float t, float p, float a, float b) {
  return (std::sin(t * p * a) + 1.0f) / 4.0f + (std::cos(t * p * b) + 1.0f) / 4.0f;
}

float Wave(float t, float p, float k) { return (std::sin(t * p * k) + 1.0f) / 2.0f; }

// A flicker around t.
float Flicker(float t, float p) {
  const float pi = 3.1415927f;
  float m = t;
  float j = (std::sin(t * p * pi * 10.0f) + 1.0f) / 2.0f;
  if (j <= 0.5f) {
    float n = 2.0f * j;
    return (1.0f - n) * (0.45f * m) + n * (0.55f * m + (1.0f - m));
  }
  float n = 2.0f - 2.0f * j;
  return (1.0f - n) * (0.55f * m) + n * (0.45f * m + (1.0f - m));
}

}  // namespace

float Ease(float t, int curve, float p) {
  // The tests t < 0.5 and t <= 0.5 differ per curve on purpose.
  const float u = 2.0f - 2.0f * t;
  switch (curve) {
    case 101: return Wobble(t, p, 1.33f, 0.88f);
    case 102: return Wobble(t, p, 1.995f, 1.32f);
    case 103: return t < 0.5f ? (2 * t) * (2 * t) * (2 * t) / 2.0f : (1.0f - u * u * u) / 2.0f + 0.5f;
    case 104: return t < 0.5f ? (2 * t) * (2 * t) / 2.0f : (1.0f - u * u) / 2.0f + 0.5f;
    case 105: return Wave(t, p, 2.66f);
    case 106: return t <= 0.5f ? 2 * t : u;
    case 107: return Flicker(t, p);
    case 108: return t * std::sqrt(t) + t * (1.0f - t);
    case 109: return Wave(t, p, 5.0f);
    case 110: return t * t;
    case 111:
    case 112: return std::sqrt(t);
    case 113: return t < 0.5f ? std::pow(2 * t, 1.2f) / 2.0f : (1.0f - std::pow(u, 1.2f)) / 2.0f + 0.5f;
    case 114: return Wobble(t, p, 5.33f, 6.88f);
    case 115: return Wobble(t, p, 6.33f, 7.88f);
    case 116: return Wobble(t, p, 7.33f, 8.88f);
    case 117: return Wobble(t, p, 8.33f, 9.88f);
    case 118: return Wobble(t, p, 9.33f, 10.88f);
    case 119: return t <= 0.5f ? std::sqrt(std::sqrt(2 * t)) : std::sqrt(std::sqrt(u));
    case 120: return Wave(t, p, (1.0f - 0.5f * t) * 2.66f);
    case 121: return t * t * t;
    case 122: return t * std::pow(t, 0.5f);
    case 123: return std::sqrt(std::sqrt(t));
    case 124: return std::sqrt(std::sqrt(std::sqrt(t)));
    case 125: return t <= 0.5f ? Ease(2 * t, 113, p) : Ease(u, 113, p);
    case 126: return t <= 0.5f ? Ease(2 * t, 103, p) : Ease(u, 103, p);
    case 127: return t <= 0.5f ? Ease(2 * t, 128, p) : Ease(u, 128, p);
    case 128: return std::pow(t, 0.5263158f);
    case 129: return Wave(t, p, 10.0f);
    case 130: return Wave(t, p, 0.3f);
    case 131: return t < 0.5f ? t : (1.0f - u * u) / 2.0f + 0.5f;
    case 132: return t < 0.5f ? (2 * t) * (2 * t) / 2.0f : t;
    default: return t;
  }
}
