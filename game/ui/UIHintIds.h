#pragma once

// Components, events and sounds of hints: the hint clock and button in the
// bottom panel, the hint effect's window, the scene's answers. The hint
// request and the hidden-object hint come from the hidden-object scenes' list.
#include "game/state/HOEvents.h"  // EV_HINT_REQUEST, EV_HO_HINT_OBJECT
#include "game/state/SharedIds.h"

enum : int {
  // ---- MENU_UI_PANEL ----
  CMP_HINT_BUTTON = 30,
  CMP_HINT_CLOCK_BASE = 1006,     // the clock's face; the skip clock uses the same ids + 1000
  CMP_HINT_CLOCK_FILLING = 1007,
  CMP_HINT_CLOCK_TAGS = 1008,
  CMP_HINT_CLOCK_ARROW = 1009,
  CMP_HINT_CLOCK_CENTRE = 1010,
  CMP_HINT_CLOCK_GLASS = 1011,
  CMP_HINT_CLOCK_LID = 1012,
  SKIP_CLOCK_OFFSET = 1000,

  // ---- events ----
  EV_HINT_BUTTON_CLICKED = 107070,  // desc HINT_RECHARGED_NOTICE: only the notice of a charge coming back
  EV_LEAVE_HINT_MODE = 107080,
  EV_LEAVE_PUZZLE_MODE = 107066,
  EV_HINT_RECHARGED = 107448,
  EV_SHOW_HINT_EFFECT = 107528,     // extra data: Vec2* world position
  EV_NO_HINT = 108139,
  HINT_RECHARGED_NOTICE = 1500,

  // ---- sounds ----
  SND_UI_HINT_NONE = 31,
  SND_UI_HINT_EFFECT = 32,
  SND_UI_HINT_RECHARGED = 44,
};
