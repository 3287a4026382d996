#pragma once

// Two points a scene asks for again and again: where a component's centre
// lies and where the pointer is, both in world units.
#include "engine/core/Rect4f.h"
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

// The middle of a hit rectangle: where its sparkle and its hint point.
constexpr Vec2 MiddleOf(const Rect4f& r) { return {(r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f}; }
