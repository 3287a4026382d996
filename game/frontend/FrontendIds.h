#pragma once

// Ids of the main menu and of the resources it loads for every screen.
// Framework ids (cartridges, loading events, the pause notice) live in
// engine/core/FrameworkEvents.h, the scene flow's in game/state/SceneRegistry.h,
// the mood settings in engine/sound/SoundIds.h, the pointer's in
// game/state/CursorEvents.h.
#include "engine/core/FrameworkEvents.h"
#include "game/state/CursorEvents.h"
#include "game/state/SceneRegistry.h"
#include "game/state/SharedIds.h"

// The options' test sounds: one copy of the same file per volume group.
enum : int {
  SND_TEST_EFFECT = 35,
  SND_TEST_AMBIENT = 82,
  SND_TEST_VOICE = 83,
};

// Menus the main menu creates. The main screen, the flag groups and the
// film-grain overlay, which the in-game interface watches, are in the shared
// list (game/state/SharedIds.h).
enum : int {
  MENU_DIFFICULTY = 103033,
  MENU_CORRUPTED_NOTICE = 103149,
  MENU_PLAYERS = 103170,
  MENU_DELETE_CONFIRM = 103171,
  MENU_NEW_PLAYER = 103185,
  MENU_QUIT_CONFIRM = 103186,
  MENU_STRATEGY_GUIDE = 103224,
  MENU_GAME_DONE_NOTICE = 103280,
  MENU_GUIDE_PICTURE_ZOOM = 103289,
};

// The extras screen, a cartridge the main menu holds and adds while it is
// open.
enum : int {
  CART_EXTRAS = 102104,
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
  // EV_OPEN_OPTIONS (shared list)
  EV_OPEN_EXTRAS = 108541,
};

// The players, the first-player dialog, the delete confirmation and the
// notice of dropped profiles.
enum : int {
  EV_SHOW_CORRUPTED_NOTICE = 107470,
  EV_NEW_PLAYER_CREATE = 107477,
  EV_REFRESH_PLAYERS = 107496,
  EV_PLAYERS_CREATE = 107497,
  EV_PLAYER_DELETE_CLICKED = 107498,       // extra data: the delete button
  EV_PLAYER_SLOT_CLICKED = 107499,         // extra data: the slot's checkbox
  EV_CLOSE_PLAYERS_AFTER_SELECT = 107500,
  EV_DELETE_NO = 107501,
  EV_DELETE_YES = 107502,
  EV_REAPPLY_PROFILE_OPTIONS = 107506,
  EV_POLL_PLAYERS = 107575,
  EV_POLL_PLAYERS_AGAIN = 107588,
  EV_PREPARE_DELETE_CONFIRM = 107595,
  EV_FILL_DELETE_CONFIRM = 107596,
  EV_CLOSE_PLAYERS = 107606,               // desc 0: no close sound
  EV_NAME_KEY_SOUND = 107613,
};

// The options dialog.
enum : int {
  EV_SHOW_WINDOW_WARNING = 107454,
  EV_FULLSCREEN_CHECKBOX_CLICKED = 107456,
  EV_PORTRAIT_CHECKBOX_CLICKED = 107457,
  EV_CUSTOM_CURSOR_CHECKBOX_CLICKED = 107462,
  EV_VOLUME_TRACKBAR_MOVED = 107578,       // extra data: the trackbar
  EV_WIDESCREEN_CHECKBOX_CLICKED = 107589,
  EV_FILM_GRAIN_CHECKBOX_CLICKED = 108001,
  EV_SHOW_RESTART_NOTICE = 108123,
};

// The strategy guide's viewer.
enum : int {
  EV_CLOSE_STRATEGY_GUIDE = 108327,
  EV_GUIDE_PREVIOUS_PAGE = 108609,
  EV_GUIDE_NEXT_PAGE = 108610,
  EV_GUIDE_CONTENTS = 108611,
  EV_SHOW_GUIDE_PAGE = 109140,
  EV_GUIDE_CONTENTS_HOVER = 109141,        // extra data: the line
  EV_GUIDE_HIGHLIGHT_DECAY = 109142,
  EV_GUIDE_CONTENTS_CLICKED = 109144,      // extra data: the line
  EV_GUIDE_PICTURE_CLICKED = 109145,       // extra data: the picture slot
  EV_GUIDE_ZOOM_ARMED = 109146,
  EV_GUIDE_ZOOM_CLOSED = 109147,
};

// The main menu's way into the extras and back.
enum : int {
  EV_ADD_EXTRAS = 108542,
  EV_ACTIVATE_EXTRAS = 108543,
  EV_EXTRAS_CLOSED = 108545,
  EV_REMOVE_EXTRAS = 108546,
  EV_EXTRAS_REVEALED = 108547,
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

// Interface sounds of the main screen, the play flow and the dialogs.
enum : int {
  SND_TYPING_FIRST = 0,    // the name boxes' clicks: effects 0, 1 and 2
  SND_CHECKBOX_CLICK = 3,
  SND_PAGE_TURN = 4,
  SND_DIFFICULTY_CLICK = SND_CHECKBOX_CLICK,
  SND_MAIN_HOVER = 6,
  SND_MAIN_HOVER_2 = 46,
  SND_BONUS_HOVER = 7,
  SND_PLAY = 30,
  SND_BONUS_LOCKED = 578,
};
