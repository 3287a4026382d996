#pragma once

#include <cmath>
#include <numbers>

// Pi in the single precision every angle of the program is computed in.
inline constexpr float kPi = std::numbers::pi_v<float>;

// rate·t brought back into [0, 2π) in double precision. A wave's angle that
// grows with the clock loses its fraction in single precision and, past a
// few thousand, sends sin and cos to their slow path; the wrapped angle
// gives the same wave without either.
inline float WrappedPhase(float rate, float t) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  const double angle = std::fmod(static_cast<double>(rate) * static_cast<double>(t), kTurn);
  return static_cast<float>(angle < 0.0 ? angle + kTurn : angle);
}

// The numbered ease curves. Tweens, emitters and scenes name a curve by its
// number (the numbers are stored in data and passed through events), so the
// values below never change; the names say what each curve does to a
// progress t in 0..1. A wave or wobble oscillates with the frequency p
// given to Ease instead of easing t.
enum eEase : int {
  kEaseLinear = 0,              // t (any number without a curve of its own)
  kEaseProgress = 100,          // t as well; the 3-D axes step it as a curve, not as 0
  kEaseWobbleSlow = 101,        // a wobble about 0.5 (sines of p·1.33 and p·0.88)
  kEaseWobble = 102,            // the same, faster (p·1.995 and p·1.32)
  kEaseCubicInOut = 103,
  kEaseQuadInOut = 104,
  kEaseWave = 105,              // (sin(t·p·2.66) + 1) / 2: a slow pulse
  kEaseThereAndBack = 106,      // up to 1 at half time, back to 0 at the end
  kEaseFlicker = 107,           // a flicker about t
  kEaseSoftOut = 108,           // t·√t + t·(1 − t)
  kEaseWaveFast = 109,          // (sin(t·p·5) + 1) / 2
  kEaseQuadIn = 110,
  kEaseSqrt = 111,              // √t
  kEaseSqrtOut = 112,           // √t, as 111
  kEaseGentleInOut = 113,       // an in-out of power 1.2
  kEaseWobble3 = 114,           // wobbles ever faster, 114 to 118
  kEaseWobble4 = 115,
  kEaseWobble5 = 116,
  kEaseWobble6 = 117,
  kEaseWobble7 = 118,
  kEaseFourthRootThereAndBack = 119,
  kEaseWaveSlowing = 120,       // a wave whose frequency falls to half
  kEaseCubicIn = 121,
  kEasePowerOneAndHalf = 122,   // t^1.5
  kEaseFourthRoot = 123,
  kEaseEighthRoot = 124,
  kEaseGentleThereAndBack = 125,  // 113 there and back
  kEaseCubicThereAndBack = 126,   // 103 there and back
  kEaseRootThereAndBack = 127,    // 128 there and back
  kEaseRoot19 = 128,              // t^(1/1.9)
  kEaseWaveTen = 129,             // (sin(t·p·10) + 1) / 2
  kEaseWaveSlowest = 130,         // (sin(t·p·0.3) + 1) / 2
  kEaseLinearThenQuadOut = 131,
  kEaseQuadInThenLinear = 132,
};

// Shapes a progress value t (normally 0..1) by one of the numbered curves
// 101..132; p sets the frequency of the oscillating ones. Any other curve id
// returns t unchanged. Single precision throughout, as the curves were tuned.
float Ease(float t, int curve, float p = 0.0f);
