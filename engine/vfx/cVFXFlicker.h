#pragma once

#include "engine/core/cTimer.h"

class iGUIComponent;

// A light that flashes once per period: in the first second of each cycle
// a short flash of summed sines drives the target's alpha, after which the
// light fades by a fixed step per frame. Held by value by its screen,
// which calls Update once per frame.
class cVFXFlicker {
 public:
  cVFXFlicker() = default;
  // Sets the target's alpha to 0 and restarts the cycle.
  void Start(iGUIComponent* target, int periodSeconds, float offsetSeconds);
  // True exactly on the first frame of a flash (the owner plays a sound).
  bool Update();
  float GetAlpha() const { return alpha; }
  int GetCount() const { return count; }

 private:
  // Starts dark, so that the first fade never reads an unset brightness.
  float alpha = 0;
  cTimer timer;
  iGUIComponent* target = nullptr;
  float offset = 0;
  int period = 1;
  int count = 0;
};
