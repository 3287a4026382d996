/*
 * Maps elapsed time through a sine to a blend from 0 to 1, mixes the two angle limits with it, and
 * rotates the target about the pivot; without a target, Update does nothing.
 */
#include "engine/vfx/cVFXSwing.h"

#include <cmath>

#include "engine/gui/iGUIComponent.h"

void cVFXSwing::Start(iGUIComponent* newTarget, Vec2 newPivot, float minA, float maxA, float newSpeed, int) {
  target = newTarget;
  pivot = newPivot;
  minAngle = minA;
  maxAngle = maxA;
  speed = newSpeed;
  angle = 0;
  blend = 0;
  timer.Reset();
}

void cVFXSwing::Update() {
  if (!target) return;
  timer.Update();
  const float t = timer.GetTime();
  // Starts 3 x speed radians into its cycle, not at its middle.
  blend = (std::sin(speed * (t + 3)) + 1) / 2;
  angle = blend * maxAngle + (1 - blend) * minAngle;
  target->SetRotationAbout(angle, pivot);
}
