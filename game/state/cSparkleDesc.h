#pragma once

#include "engine/core/Vec2.h"

class iGUIComponent;

// Payload of EV_ADD_SPARKLE (107084): a sparkle the in-game interface shows
// on a scene object. Plain data: the sender keeps ownership of what it points to.
struct cSparkleDesc {
  float period = 1.0f;  // seconds between two sparkles
  Vec2 offset;          // the sparkle image's centre
  // When the sparkle goes: 0 once the target is hidden, 1 once disabled,
  // 2 once both; any other value only with its image or menu.
  int keepWhile = 0;
  iGUIComponent* target = nullptr;
  iGUIComponent* sparkleImage = nullptr;  // by convention the target's id + 1000 in its menu
  float alpha = 0.9f;  // carried, not used: sparkles are drawn opaque
  float scale = 1.0f;  // raised to at least 0.9 by the interface
};
