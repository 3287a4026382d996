/*
 * Two clocks advance together: one restarts at every step, the other feeds the formula.
 */
#include "game/scenes/common/cSteppedFlicker.h"

bool cSteppedFlicker::Update() {
  clock.Update();
  stepClock.Update();
  if (stepClock.GetTime() < step) return false;
  stepClock.Reset();
  value = LampFlicker(clock.GetTime(), variant);
  return true;
}
