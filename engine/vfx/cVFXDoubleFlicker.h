#pragma once

#include "engine/core/cTimer.h"

class iGUIComponent;

// A light that flashes twice per period: a dim flash in the first second
// of the cycle and a brighter one at the start of the second, each
// followed by a fade per frame. The cycle runs from the object's
// construction, not from Start. Held by value; Update once per frame.
class cVFXDoubleFlicker {
 public:
  cVFXDoubleFlicker() = default;
  void Start(iGUIComponent* target, int periodSeconds, float offsetSeconds);
  void Update();
  float GetAlpha() const { return alpha; }

 private:
  float alpha = 0;
  cTimer timer;
  iGUIComponent* target = nullptr;
  float offset = 0;
  int period = 1;
  int count = 0;
};
