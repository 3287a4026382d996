#pragma once

// The light formulas the rooms share. t is a scene clock in seconds; every
// formula is a pure function of t (nothing random), evaluated in single
// precision with its terms summed in the order written, and limited to at
// most 1. None is limited below unless it says so: a variant with a low base
// may dip under 0 and the component takes that alpha as it is.

// The radio light while a line plays ("formula A").
float RadioFlicker(float t);

// The flicker of lamps and of light through doors ("formula B"):
//   base + [(sin 25t + 1) 0.15 + (sin 10t + 1) 0.25 + (sin 5t + 1) 0.2
//           + (cos 1.5t + 1) 0.3 + (cos t + 1) 0.05 + (cos t + lastTerm) 0.05] / 2 + extra
// The common lamp is base 0.5, lastTerm 0.15 (not 1: the rooms' lamps were
// tuned with it), extra 0; some rooms vary the three, a few lamps the rates
// of the six terms (25, 10, 5 under sin; 1.5, 1, 1 under cos) or their
// weights (0.15, 0.25, 0.2, 0.3, 0.05, 0.05), and a few keep the light from
// going below `floor`.
struct cLampFlicker {
  float base = 0.5f;
  float lastTerm = 0.15f;
  float extra = 0.0f;
  float rates[6] = {25.0f, 10.0f, 5.0f, 1.5f, 1.0f, 1.0f};
  float weights[6] = {0.15f, 0.25f, 0.2f, 0.3f, 0.05f, 0.05f};
  float floor = -1.0e9f;  // no lower limit
};
float LampFlicker(float t, const cLampFlicker& variant = {});
