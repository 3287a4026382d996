#pragma once

#include "engine/gui/cComponentRef.h"

// One sparkle the interface has registered: a star component that now and
// then flashes over a scene object (the target). Both components are kept
// as (menu id, component id) and looked up again every frame, never as
// pointers: a scene's menus are deleted when it unloads, and one made again
// under the same id holds other objects. The kept references answer those
// look-ups while no menu or component has changed since.
struct cSparkleEntry {
  int menuId = -1;     // the menu that holds the sparkle component
  int sparkleId = -1;  // the sparkle component
  int targetMenuId = -1;
  int targetId = -1;
  // What keeps the entry alive: 0 the target visible, 1 the target enabled,
  // 2 the target enabled or visible; any other value: the whole run.
  int followMode = 0;
  float period = 5.0f;   // seconds between flashes (doubled outside casual mode)
  float elapsed = 0.0f;  // seconds since the last flash
  cComponentRef sparkle;
  cComponentRef target;
};
