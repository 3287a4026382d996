#pragma once

// Ids of the main menu and of the resources it loads for every screen.
// Framework ids (cartridges, loading events, the pause notice) live in
// engine/core/FrameworkEvents.h, the scene flow's in game/state/SceneRegistry.h,
// the mood settings in engine/sound/SoundIds.h, the pointer's in
// game/state/CursorEvents.h.
#include "game/ui/UIIds.h"
#include "game/state/SharedIds.h"

// The options' test sounds: one copy of the same file per volume group.
enum : int {
  SND_TEST_EFFECT = 35,
  SND_TEST_AMBIENT = 82,
  SND_TEST_VOICE = 83,
};

// Menus the main menu creates. The main screen, the flag groups and the
// film-grain overlay, which the in-game interface watches, are in its list
// (game/ui/UIIds.h).
enum : int {
  MENU_DIFFICULTY = 103033,
  MENU_CORRUPTED_NOTICE = 103149,
  MENU_QUIT_CONFIRM = 103186,
  MENU_GAME_DONE_NOTICE = 103280,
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
  EV_BONUS_LIGHTS_FLICKER = 108819,  // extra desc: blinks left
  EV_BONUS_LIGHTS_FADE = 108820,
  EV_BONUS_LIGHTS_SETTLE = 108821,
  EV_MAIN_BUTTON_HOVER = 108151,
  EV_BONUS_BUTTON_HOVER = 108152,
  EV_OPEN_PLAYERS = 107495,
  EV_OPEN_OPTIONS = 107503,
  EV_OPEN_EXTRAS = 108541,
};

// The road into the game and back, the credits and quitting.
enum : int {
  EV_PLAY = 107512,
  EV_OPEN_DIFFICULTY = 107219,
  EV_DIFFICULTY_1_CLICKED = 107213,
  EV_DIFFICULTY_2_CLICKED = 107216,
  EV_DIFFICULTY_PLAY = 108157,
  EV_DIFFICULTY_CLOSED = 108066,
  EV_GAME_FADE_DONE = 107508,
  EV_MAIN_MENU_FADE_DONE = 107516,
  EV_OPEN_GAME_DONE_NOTICE = 108894,
  EV_CLOSE_GAME_DONE_NOTICE = 108895,
  EV_BONUS_CHAPTER_CLICKED = 108328,
  EV_CREDITS_CLICKED = 107115,
  EV_START_CREDITS = 109061,
  EV_CREDITS_FADE_DONE = 109062,
  EV_ACTIVATE_CREDITS = 109063,
  EV_LEAVE_CREDITS = 109065,
  EV_CREDITS_FADE_BACK_DONE = 109066,
  EV_QUIT_CLICKED = 107623,
  EV_QUIT_YES = 107627,
  EV_QUIT_NO = 107628,
  EV_QUIT_CONFIRMED = 107493,
  EV_QUIT_NOW = 103187,
  EV_CLOSE_RESTART_NOTICE = 108124,
  EV_CLOSE_WINDOW_WARNING = 107455,
};

// Interface sounds of the main screen and the play flow.
enum : int {
  SND_DIFFICULTY_CLICK = 3,
  SND_MAIN_HOVER = 6,
  SND_MAIN_HOVER_2 = 46,
  SND_BONUS_HOVER = 7,
  SND_PLAY = 30,
  SND_BONUS_LOCKED = 578,
};
