/*
 * Fades a group of lights down or up by one random level and time shared by the whole group, and
 * returns the fade's seconds plus a random pause, so that the caller can time the opposite call.
 */
#include "game/scenes/common/SceneLightLoop.h"

#include "engine/core/Utils.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/iGUIComponent.h"

namespace {

float Random(const Vec2& range) { return RandomFloat(range.x, range.y); }

// Starts from the light's present alpha, so a fade begun halfway through another does not jump.
// Null entries and lights without a transform are skipped.
void FadeAll(std::span<iGUIComponent* const> lights, float to, float seconds) {
  for (iGUIComponent* light : lights) {
    if (!light) continue;
    if (cGUITransform* fade = light->GetTransform()) fade->Fade(light->GetAlpha(), to, seconds, -1, 103);
  }
}

}  // namespace

float DimLights(std::span<iGUIComponent* const> lights, const cLightLoopLook& look) {
  const float level = Random(look.dimLevel);
  const float seconds = Random(look.dimTime);
  FadeAll(lights, level, seconds);
  return seconds + Random(look.dimPause);
}

float BrightenLights(std::span<iGUIComponent* const> lights, const cLightLoopLook& look) {
  // The draw gives 0 to 99, so 0 to 29 take the dimmer branch.
  const float level = RandomInt(0, 100) < 30 ? RandomFloat(0.8f, 1.0f) : 1.0f;
  const float seconds = Random(look.upTime);
  FadeAll(lights, level, seconds);
  return seconds + Random(look.upPause);
}
