#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/SceneFormulas.h"

// A lamp that flickers in steps: its value is worked out anew only every
// `step` seconds, from a clock that is never reset, so that the flicker runs
// on across visits; between steps the light keeps its alpha. The scene owns
// one for the whole run and updates it every frame it is active.
class cSteppedFlicker {
 public:
  explicit cSteppedFlicker(const cLampFlicker& variant, float step = 0.04f) : variant(variant), step(step) {}

  // Advances both clocks; true when a new value was worked out.
  bool Update();
  float Value() const { return value; }

 private:
  cLampFlicker variant;
  float step;
  cTimer clock;      // t of the formula
  cTimer stepClock;  // time since the last new value
  float value = 0.0f;
};
