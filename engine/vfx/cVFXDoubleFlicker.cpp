/*
 * Sets a component's alpha from the timer's place in a repeating cycle. Start stores the target
 * and timing, and Update picks flash or fade by whole second and fraction, carrying alpha between
 * frames.
 */
#include "engine/vfx/cVFXDoubleFlicker.h"

#include <algorithm>

#include "engine/core/cLog.h"
#include "engine/gui/iGUIComponent.h"
#include "engine/vfx/FlashSum.h"

void cVFXDoubleFlicker::Start(iGUIComponent* newTarget, int periodSeconds, float offsetSeconds) {
  count = 0;
  target = newTarget;
  alpha = 0;
  if (target) target->SetAlpha(0);
  period = periodSeconds;
  if (period < 1) LOG_ERROR();  // no cycle: Update does nothing
  offset = offsetSeconds;
}

void cVFXDoubleFlicker::Update() {
  timer.Update();
  const float t = timer.GetTime();
  float f = 0;
  int p = 0;
  // With period 5, t = 11.25 gives p = 1 and f = 0.25.
  if (!target || !FlickerCycle(t, period, &f, &p)) return;
  const float sum = FlashSum(t, 0.1f, 0.15f, 0.15f, 0.05f, 0.1f, 0.15f);
  if (p == 0) {  // the first, dim flash
    target->SetAlpha(0);
    if (offset + 0.3f < f && f <= offset + 0.7f) {
      ++count;
      alpha = std::min(sum, 1.0f);
    } else {
      alpha -= 0.015f;
    }
    target->SetAlpha(alpha);
  } else {
    count = 0;
  }
  if (p == 1 || p == 2) {  // the second, brighter flash
    target->SetAlpha(0);
    if (p == 1 && offset < f && f <= offset + 0.5f) {
      ++count;
      // The weights add up to 0.7, so this spans 0.35 to 1.05 before the cap.
      alpha = std::min(0.35f + sum, 1.0f);
    } else {
      // A step per call, so the fade's length follows the frame rate.
      alpha -= 0.02f;
    }
    target->SetAlpha(alpha);
  } else {
    count = 0;
  }
}
