#pragma once

// Ids of the main menu and of the resources it loads for every screen.
// Framework ids (cartridges, loading events, the pause notice) live in
// engine/core/FrameworkEvents.h, the scene flow's in game/state/SceneRegistry.h,
// the mood settings in engine/sound/SoundIds.h, the pointer's in
// game/frontend/CursorEvents.h.
#include "game/ui/UIIds.h"

// Fonts the main menu makes for the whole run; everyone finds them with
// cFont::Find.
enum : int {
  FONT_TIMES_20_A = 101001,
  FONT_TIMES_18 = 101003,
  FONT_TIMES_20_B = 101004,
  FONT_TIMES_21 = 101005,
  FONT_TIMES_23 = 101006,
  FONT_TIMES_25 = 101007,
  FONT_TIMES_28 = 101008,
  FONT_TIMES_30 = 101009,
  FONT_TIMES_35_ITALIC = 101010,
  FONT_TIMES_23_ITALIC = 101011,
  FONT_TIMES_69 = 101012,
  FONT_TIMES_22 = 101013,
  FONT_TIMES_28_ITALIC = 101015,
  FONT_ODSTEMPLIK_23 = 101016,
  FONT_ODSTEMPLIK_32 = 101017,
};

// Music tracks (streams).
enum : int {
  SND_TRACK_MAIN_THEME = 105050,
  SND_TRACK_DARKNESS_INSIDE = 105051,
  SND_TRACK_RAZORS_EDGE = 105052,
  SND_TRACK_PUPPETEER = 105053,
  SND_TRACK_BEYOND_THE_DOOR = 105054,
  SND_TRACK_SERIES_THEME = 105055,
  SND_TRACK_FALSE_CALM = 105056,
  SND_TRACK_PALPITATION = 105057,
  SND_TRACK_PRELUDE_TO_DANGER = 105058,
  SND_TRACK_WHATS_NEXT = 105059,
  SND_TRACK_DAYS_GONE_BY = 105060,
  SND_TRACK_IDLE_MADNESS = 105061,
};

// The options' test sounds: one copy of the same file per volume group.
enum : int {
  SND_TEST_EFFECT = 35,
  SND_TEST_AMBIENT = 82,
  SND_TEST_VOICE = 83,
};

// Menus the main menu creates. The flag groups and the film-grain overlay,
// which the in-game interface watches, are in its list (game/ui/UIIds.h).
enum : int {
  MENU_MAIN_SCREEN = 103168,
};

// Snapshot keys of the shown menus and the active cartridges around the
// game, the credits and the extras.
enum : int {
  SNAPSHOT_FRONT_END_CARTRIDGES = 107514,
  SNAPSHOT_FRONT_END_MENUS = 107515,
};

// Events of the main menu's own screens, posted or run by its activation.
enum : int {
  EV_POLL_NEW_PLAYER = 107474,      // start the first-player dialog's per-frame check
  EV_UPDATE_WELCOME_TEXT = 107480,
  EV_OPEN_NEW_PLAYER = 107619,      // open the first-player dialog
  EV_RESTART_BONUS_LIGHTS = 108818,
};
