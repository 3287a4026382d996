#pragma once

// Events, menus and channels that every scene exchanges with the in-game
// interface, the main menu, the cursor and the scene host. Scene-local ids
// live in each scene's own file; a scene never needs another scene's ids.
// The pointer's events (shapes, opacity, the held item's use and refusal)
// are the cursor's list; scenes take them from there.
//
// Include this header from .cpp files only, so that a scene's class header
// (which tests include) stays light.
#include "engine/gui/cGUIMenu.h"             // cGUIMenu::CHAN_HELD_ITEM
#include "game/state/CursorEvents.h"         // cursor shapes and opacity, held-item use and refusal
#include "engine/sound/SoundIds.h"           // SND_MOOD_SETTINGS_SCENE
#include "game/state/SceneRegistry.h"        // EV_ADD_SPARKLE
#include "game/state/HOEvents.h"             // EV_HINT_REQUEST
#include "game/state/SharedIds.h"            // hints, map query, messages, held items, dialogs, tracks

enum : int {
  // ---- what a scene posts in its slots ----
  EV_SCENE_VISITED = 108131,       // desc: the location reported
  EV_SCENE_BACK_TARGET = 108003,   // desc: the go-to event of the back exit, -1 none
  EV_HO_BACK_TARGET = 108002,      // the same, for hidden-object scenes
  EV_CLEAR_BACK_TARGET = 107037,
  EV_LEAVE_SCENE_SOUND = 108150,   // desc n: the interface plays sound 10 + n
  EV_BLOCK_BACK_ZONE = 107133,     // data: Rect4f
  EV_CLEAR_BACK_ZONE_BLOCKS = 108334,

  // ---- items ----
  EV_TAKE_ITEM = 108006,           // data: the item's component
  EV_REWARD_CLOSED = 107056,

  // ---- close-ups and puzzles ----
  EV_OPEN_CLOSEUP = 107431,        // data: cIntPair {menu, -1}
  EV_CLOSE_CLOSEUP = 107434,       // desc: -1, or a value the scene reads back
  EV_PUZZLE_MODE = 107062,         // data: cPuzzleModeDesc
  EV_PUZZLE_SOLVED = 107447,
  EV_SKIP_PUZZLE = 107446,

  // ---- texts, voices and the journal ----
  EV_PLAY_RADIO_LINE = 108073,     // data: cDialogueRequest
  EV_RADIO_LINE_ENDED = 108194,    // desc: the line
  EV_RADIO_LIGHT_ON = 110314,
  EV_PLAY_REMARK = 108218,         // data: cRemarkDesc, or null with desc = one sound id
  EV_IDLE_TICK = 108222,
  EV_ADD_JOURNAL_ENTRY = 108068,   // desc: the entry
  EV_TAKE_JOURNAL_PAGE = 108142,
  EV_READ_JOURNAL_PAGE = 108143,
  EV_SHOW_POPUP_ONCE = 108081,     // data: cFlagBinding
  EV_POPUP_CLOSING = 108083,
  EV_VICTIM_FLICKER_ON = 108902,   // the victim view's flash loop
  EV_VICTIM_FLICKER_OFF = 108903,
  EV_OPEN_VICTIM_ZOOM = 108904,    // click of the victim in the room
  EV_VICTIM_ZOOM_CLICKED = 108905,

  // ---- the tutorial ----
  // The check every location with tutorial steps posts to itself; one id
  // for all of them, so a check still queued when the player leaves runs in
  // the next location under that location's own conditions.
  EV_TUTORIAL_CHECK = 108195,
  MENU_TUTORIAL_0 = 103206,        // MENU_TUTORIAL_K = MENU_TUTORIAL_0 + K, K = 0 to 10

  // ---- a change of one of the scene's components, posted with a delay ----
  EV_SHOW_COMPONENT = 120316,      // data: the component, shown at alpha 1
  EV_HIDE_COMPONENT = 120317,
  EV_ENABLE_COMPONENT = 120318,
  EV_DISABLE_COMPONENT = 120319,

  // ---- a scene's own call, run later (cSceneCartridge::Later) ----
  EV_SCENE_CALL = 121000,          // data: the scene's waiting call

  // ---- rain ----
  EV_RAIN_START = 116402,
  EV_RAIN_STOP = 116403,
  EV_PLAY_RAIN_SOUND = 108141,     // desc: volume in percent, 0 or less full
  EV_SET_RAIN_SOUND_VARIANT = 108370,

  // ---- shared menus and components ----
  MENU_DOCUMENT_CLOSEUP = 103202,
  MENU_VICTIM_VIEW = 103281,
  MENU_VICTIM_CLOSEUP = 103282,
  CMP_DIALOG_FRAME_BASE = 112000,
  CMP_DOCUMENT = 223344,
  CMP_GLINT_SPOT = 223345,

  CHAN_HELD_ITEM = cGUIMenu::CHAN_HELD_ITEM,
};
