#pragma once

// Components and events of the interface's hidden-object parts: the list of
// objects to find in the bottom panel, the found-object flights and the
// hint pick. The events the hidden-object scenes post or answer (the
// manager, the list request, a find and its arrival, the hint request and
// answers) come from their own list.
#include "game/state/HOEvents.h"

enum : int {
  // ---- MENU_UI_PANEL: the hidden-object list ----
  CMP_HO_ENTRY_BASE = 110,     // entries 110..121, four columns by three rows
  CMP_HO_ENTRY_FADE = 122,     // the old text of a set entry, fading out
  CMP_HO_CROSSOUT_BASE = 130,  // the pen strokes 130..141 over the entries
  HO_LIST_ENTRIES = 12,
  SPRITE_GROUP_CROSSOUT = 1011,

  // ---- MENU_UI_PANEL: the hint pick ----
  CMP_HINT_PICK_SHADE = 1,
  CMP_HINT_PICK_PROMPT = 25,

  // ---- MENU_FOUND_EFFECTS: slot k uses the copy k and these + 100000 k ----
  CMP_FOUND_BURST_BASE = 500000,
  CMP_FOUND_TRAIL_BASE = 500001,
  CMP_FOUND_GLOW_BASE = 500002,
  FOUND_EFFECT_SLOT_STRIDE = 100000,
  FOUND_EFFECT_SLOTS = 10,

  // ---- the list ----
  EV_REFRESH_HO_SETS = 107553,    // extra data: cHOPanelDesc; desc 1 at once, 0 cross-faded
  EV_STRIKE_HO_ENTRY = 107554,    // extra data: cHOPanelDesc with the found object
  EV_REVEAL_HO_ENTRY = 107573,    // desc: the list text or stroke to reveal

  // ---- the found-object flight ----
  EV_FOUND_COPY_GROWN = 107536,
  EV_FOUND_FLIGHT_START = 107538,
  EV_FOUND_COPY_SETTLED = 107539,
  EV_FOUND_FLIGHT_LANDED = 107540,
  EV_FOUND_TRAIL_TICK = 107541,
  EV_FOUND_COPY_FADED = 107556,

  // ---- the hint pick ----
  EV_END_HINT_PICK = 107562,
  EV_HINT_PICK_ENDED = 107563,
  EV_HO_ENTRY_HOVER = 107566,
  EV_HO_ENTRY_HELD = 107567,
  EV_HO_ENTRY_CLICKED = 107568,
  EV_HINT_PICK_SHADE_FADED = 107112,
};
