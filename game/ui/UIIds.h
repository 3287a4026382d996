#pragma once

// Menus and events of the in-game interface. CART_UI, MENU_TRANSITION,
// MENU_FOUND_EFFECTS and EV_SCENES_UNLOADED belong to the scene flow and
// come from its list; the pointer's shape and opacity events from the
// cursor's; the game's pause and resume from the framework's.
#include "engine/core/FrameworkEvents.h"
#include "game/state/CursorEvents.h"
#include "game/state/SceneRegistry.h"
#include "game/state/SharedIds.h"  // EV_SKIP_ALL_TUTORIALS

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

  // The menus of the main menu that the interface watches are in the
  // shared list (game/state/SharedIds.h).

  // ---- events ----
  // The requests the scenes send (arrival, back target, block rectangles,
  // close-ups, rain, leave sounds, the idle tick, remarks, open and close
  // sounds) are in the scenes' shared list, game/state/SceneEvents.h;
  // the implementation files take them from there.
  // what a scene tells the interface on arrival, and the back zone
  EV_SET_BACK_TARGET = 107082,        // desc: go-to event; replaces the back target only
  EV_GO_BACK = 107036,
  EV_BACK_ZONE_CLICKED = 107035,
  EV_BACK_ZONE_HOVER = 107038,
  // close-ups and the modal shade behind them
  EV_ARM_MODAL_SHADE = 107432,
  EV_CLOSEUP_CLOSED = 107436,
  EV_MODAL_SHADE_CLICKED = 107437,
  // EV_STOP_RADIO_LINE = 108079 (the top bar's list, UITopBarIds.h)
  // the in-game menu (the main menu's options dialog) and leaving the game
  // EV_OPEN_OPTIONS, EV_CLOSE_OPTIONS, EV_QUIT_TO_MAIN_MENU (shared list)
  EV_MENU_BUTTON_CLICKED = 107519,
  // weather, scene sounds and the idle tick
  EV_STOP_RAIN_SOUND = 108140,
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

  // ---- sounds ----
  // SND_RAIN_0 = 105075 (scene flow)
  SND_RAIN_1 = 105076,
  SND_RAIN_2 = 105077,
  SND_RAIN_LAST = 105080,  // the rain stop covers 105075 to here
  SND_UI_LEAVE_SCENE_FIRST = 10,  // interface sounds 10 to 22
  SND_UI_QUIT = 38,
};
