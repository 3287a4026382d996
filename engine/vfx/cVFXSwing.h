#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"

class iGUIComponent;

// Swings a component to and fro about a pivot: its rotation moves
// sinusoidally between two limits with period 2 pi / speed seconds. The
// swinging component's rotation is what a shadow sway takes as its phase.
// Held by value; the owner calls Update once per frame while the component
// lives.
class cVFXSwing {
 public:
  cVFXSwing() = default;
  // The last argument is accepted for the callers' sake and not used.
  void Start(iGUIComponent* target, Vec2 pivot, float minAngle, float maxAngle, float speed, int unused);
  void Update();
  float GetAngle() const { return angle; }
  float GetBlend() const { return blend; }

 private:
  iGUIComponent* target = nullptr;
  Vec2 pivot;
  cTimer timer{0};
  float minAngle = 0, maxAngle = 0;
  float blend = 0;
  float speed = 0;
  float angle = 0;
};
