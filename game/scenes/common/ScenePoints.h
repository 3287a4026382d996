#pragma once

// Two points a scene asks for again and again: where a component's centre
// lies and where the pointer is, both in world units.
#include "engine/core/Utils.h"
#include "engine/core/Vec2.h"
#include "engine/gui/iGUIComponent.h"

inline Vec2 CentreOf(iGUIComponent* component) {
  Vec2 centre;
  component->GetCenter(&centre);
  return centre;
}

inline Vec2 PointerInWorld() {
  Vec2 p;
  GetMouseWorldPos(&p);
  return p;
}
