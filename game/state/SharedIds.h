#pragma once

// Ids that the scenes, the cutscenes, the interface and the front end all
// use: the requests a scene sends to the interface, the dialog opening
// sounds, the fonts the main menu makes for the whole run and the music
// tracks. They live here, below all of them, so that any file can include
// every list it needs without a name being defined twice. The pointer's ids
// are in game/state/CursorEvents.h.

enum : int {
  EV_SHOW_MESSAGE = 107039,        // data: the text of a top-bar message, desc 0
  EV_HINT_MODE = 107079,           // the hint button back in place of the skip button
  EV_RETURN_HELD_ITEM = 107132,    // the held item goes back to its slot
  EV_PLAY_OPEN_SOUND = 107134,     // a dialog opens
  EV_PLAY_CLOSE_SOUND = 107135,    // a dialog closes
  EV_USE_HELD_ITEM = 107527,       // the held item was used on its target
  EV_BUILD_DIALOG_FRAME = 108000,  // data: a cDialogFrameDesc
  EV_QUERY_MAP_LOCATION = 108130,  // data: int[2] {location, page}, answered in place by the scene
  EV_HINT_ANSWER = 108134,         // data: Vec2* where to hint (costs a charge), or null: nothing to hint
  EV_FREE_HINT_ANSWER = 108137,    // data: Vec2*, costs nothing
  EV_SKIP_ALL_TUTORIALS = 108198,  // a tutorial pop-up's skip-all button: the interface ends the tutorial
  EV_CREDITS_FINISHED = 109064,    // the credits roll has ended
};

// Dialogs that the main menu opens and closes for every cartridge: a dialog
// menu is opened and closed in two steps, and a component whose fade ends
// with EV_HIDE_FADED_COMPONENT is hidden by it.
enum : int {
  EV_OPEN_DIALOG = 107104,           // extra desc: the dialog's menu id
  EV_CLOSE_DIALOG = 107109,          // extra desc: the dialog's menu id
  EV_HIDE_FADED_COMPONENT = 107207,  // extra data: the faded component's controller
};

// Menus of the main menu that the interface watches.
enum : int {
  MENU_WIN_WARNING = 103131,
  MENU_MAIN_SCREEN = 103168,
  MENU_OPTIONS = 103172,
  MENU_FLAG_FOUND_EFFECT = 103176,
  MENU_FLAG_HO_FIND = 103180,
  MENU_FLAG_ITEM_EFFECT = 103181,
  MENU_FILM_GRAIN = 103189,
  MENU_RESTART_NOTICE = 103197,
};

// What the interface asks of the main menu, and the main menu of the
// interface's components.
enum : int {
  EV_OPEN_OPTIONS = 107503,          // the in-game menu is the main menu's options dialog
  EV_CLOSE_OPTIONS = 107504,
  EV_QUIT_TO_MAIN_MENU = 107511,
  EV_OPEN_STRATEGY_GUIDE = 108326,
};

// The credits roll the main menu starts from its screen.
enum : int { CART_ENDING_TITRES2 = 102132 };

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
