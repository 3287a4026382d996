#include "game/scenes/floor1_first/cNeedleLever.h"

#include "game/scenes/common/SceneKit.h"

float cNeedleLever::AngleAt(int state, float y) {
  const float half = kRange / 2.0f;
  const float middle = kBottom + half;
  switch (state) {
    case kUp:
      return kLimit - kLimit * 0.65f * (kTop - y) / half;
    case kDown:
      return -kLimit + kLimit * 0.5f * (y - kBottom) / half;
    default:
      // Up is a little easier to reach than down.
      return kLimit * (y > middle ? 0.65f : 0.5f) * (y - middle) / half;
  }
}

float cNeedleLever::Shown(float angle) { return std::clamp(angle, -kLimit, kLimit); }

int cNeedleLever::StateAfter(int state, float angle) {
  switch (state) {
    case kUp:
      return angle < 0.075f ? kMiddle : kUp;
    case kDown:
      return angle > -0.075f ? kMiddle : kDown;
    default:
      if (angle > 0.075f) return kUp;
      if (angle < -0.1125f) return kDown;
      return kMiddle;
  }
}

float cNeedleLever::StateAngle(int state) {
  if (state == kUp) return kLimit;
  if (state == kDown) return -kLimit;
  return 0.0f;
}

float cNeedleLever::TurnTime(float from, float to) { return 0.25f * std::fabs(from - to) / kLimit; }

cNeedleLever::cRelease cNeedleLever::Release(int state, int desc) {
  if (desc < kMiddle || desc > kDown) return {state, true};
  // From down, a drag back to the middle only brings the lever home.
  if (desc == kMiddle && state == kDown) return {kMiddle, true};
  return {desc, false};
}
