#pragma once

#include <span>

#include "engine/core/Vec2.h"

class iGUIComponent;

// The slow breathing of a room's lights: they dim to a random level over a
// few seconds, stay a while, brighten again (mostly to full, now and then
// to a little less), stay, and dim again. The scene posts its own dim and
// brighten events after the pauses these return; ranges are (min, max)
// seconds for RandomFloat.
struct cLightLoopLook {
  Vec2 dimLevel{0.3f, 0.79f};
  Vec2 dimTime{5.0f, 7.0f};
  Vec2 dimPause{1.0f, 3.0f};  // added to the fade's time
  Vec2 upTime{2.0f, 5.0f};
  Vec2 upPause{0.0f, 4.0f};
};

// Every light fades from its alpha to a random lower level (ease 103); the
// seconds until the scene should brighten them.
float DimLights(std::span<iGUIComponent* const> lights, const cLightLoopLook& look);
// Every light fades up to full, or in three cases of ten to 0.8..1; the
// seconds until the scene should dim them.
float BrightenLights(std::span<iGUIComponent* const> lights, const cLightLoopLook& look);
