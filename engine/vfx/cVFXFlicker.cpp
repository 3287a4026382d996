/*
 * Drives one component's alpha from a repeating clock. Start binds the target and rewinds the
 * cycle; each Update turns the cycle position into a flash or a fade.
 */
#include "engine/vfx/cVFXFlicker.h"

#include <algorithm>

#include "engine/core/cLog.h"
#include "engine/gui/iGUIComponent.h"
#include "engine/vfx/FlashSum.h"

void cVFXFlicker::Start(iGUIComponent* newTarget, int periodSeconds, float offsetSeconds) {
  target = newTarget;
  alpha = 0;
  if (target) target->SetAlpha(0);
  period = periodSeconds;
  if (period < 1) LOG_ERROR();  // no cycle: Update does nothing
  offset = offsetSeconds;
  timer.Reset();
  count = 0;
}

bool cVFXFlicker::Update() {
  timer.Update();
  const float t = timer.GetTime();
  float f = 0;
  int p = 0;
  if (!target || !FlickerCycle(t, period, &f, &p)) return false;
  if (p <= 2) {
    target->SetAlpha(0);
    if (p == 0 && offset < f && f <= offset + 0.3f) {
      ++count;
      alpha = std::min(FlashSum(t, 0.15f, 0.2f, 0.15f, 0.1f, 0.15f, 0.25f), 1.0f);
    } else {
      // Falls on below 0: a window draws nothing at 0.001 or less.
      alpha -= 0.025f;
    }
    target->SetAlpha(alpha);
  } else {
    // Clearing the count once p is past 2 lets the next flash count up from 1 again, which is what
    // the return value reports.
    count = 0;
  }
  return count == 1;
}
