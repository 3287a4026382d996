#pragma once

// Menus and events of the in-game interface. CART_UI, MENU_TRANSITION,
// MENU_FOUND_EFFECTS and EV_SCENES_UNLOADED belong to the scene flow and
// come from its list; the pointer's shape and opacity events from the
// cursor's.
#include "game/frontend/CursorEvents.h"
#include "game/state/SceneRegistry.h"

enum : int {
  // ---- the interface's own menus, in the order its Load builds them ----
  MENU_MODAL_SHADE = 103058,
  MENU_HELP = 103014,
  MENU_UI_PANEL = 103000,
  MENU_SKIP_CONFIRM = 103062,
  MENU_HINT_WINDOW = 103175,
  // MENU_FOUND_EFFECTS = 103178 (scene flow)
  MENU_ITEM_EFFECT = 103177,
  MENU_REWARD_TIP = 103003,
  MENU_SPEECH_BAR = 103194,
  MENU_TOP_BAR = 103002,
  // MENU_TRANSITION = 103001 (scene flow)
  MENU_MAP = 103198,
  MENU_MAP_PAGE_4 = 103275,
  MENU_MAP_PAGE_3 = 103201,
  MENU_MAP_PAGE_2 = 103200,
  MENU_MAP_PAGE_1 = 103199,
  MENU_JOURNAL_PICTURE = 103203,
  MENU_JOURNAL = 103190,

  // ---- menus of the main menu that the interface watches ----
  MENU_WIN_WARNING = 103131,
  MENU_OPTIONS = 103172,
  MENU_FLAG_FOUND_EFFECT = 103176,
  MENU_FLAG_HO_FIND = 103180,
  MENU_FLAG_ITEM_EFFECT = 103181,
  MENU_FILM_GRAIN = 103189,
  MENU_RESTART_NOTICE = 103197,

  // ---- events ----
  EV_REFRESH_INVENTORY_BAR = 107006,
  EV_HIDE_HELD_ITEM_COPY = 107525,
  EV_HINT_EFFECT_SHOWN = 107529,
  EV_HINT_EFFECT_FADE = 107530,
  EV_HINT_EFFECT_DONE = 107531,
  EV_RESET_HO_PANEL = 107551,
  EV_CLOSE_SPEECH_BAR = 108074,
  EV_SPEECH_BAR_CLOSED = 108075,
  // later steps of a radio line, cancelled with the two above
  EV_SPEECH_BAR_STEP_3 = 108076,
  EV_SPEECH_BAR_STEP_4 = 108077,
  EV_SPEECH_BAR_STEP_5 = 108078,
  EV_HOVER_HIGHLIGHT = 108153,
  EV_HOVER_HIGHLIGHT_OFF = 108154,
  EV_SKIP_ALL_TUTORIALS = 108198,
  EV_OPEN_STRATEGY_GUIDE = 108326,
};
