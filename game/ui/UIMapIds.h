#pragma once

// Events, components and sounds of the interface's map and sparkles. The
// location query and the sparkle request are the scenes' side of the same
// exchange (a scene names them in its own list).
#include "game/state/SceneRegistry.h"  // EV_ADD_SPARKLE
#include "game/state/SharedIds.h"

enum : int {
  // ---- the map ----
  CMP_MAP_BUTTON = 1004,           // in MENU_UI_PANEL
  EV_OPEN_MAP = 108127,            // click event of the map button
  EV_MAP_CLICKED = 108128,         // the frame's full-screen back released
  EV_MAP_TAB_CLICKED = 108129,     // extra data: the clicked page picture
  SND_UI_MAP_OPEN = 33,
  SND_UI_MAP_TAB = 49,

  // ---- sparkles ----
  EV_SPARKLE_FLASH = 107085,       // extra data: the sparkle component
  EV_SPARKLE_FLASH_DONE = 107086,  // extra data: the sparkle's transform
};
