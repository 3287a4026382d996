#pragma once

// Components, events and sounds of the journal (the book with its notes
// pages, its picture view and the journal pieces of the bottom panel) and of
// its recordings tab (the list of heard radio lines and the tape recorder).
// A scene grants an entry with EV_ADD_JOURNAL_ENTRY, from its shared list.

enum : int {
  // ---- MENU_UI_PANEL ----
  CMP_JOURNAL_BUTTON = 1003,
  CMP_JOURNAL_UNREAD = 1023,          // the pulsing "unread" marker over the button
  CMP_JOURNAL_HOVER_PARTICLES = 1013, // stepped once per hover of the button
  CMP_JOURNAL_ARRIVAL = 1020,         // the arrival animation
  CMP_JOURNAL_ARRIVAL_GLOW = 1021,    // the same, additive
  CMP_JOURNAL_ARRIVAL_BURST = 1022,   // stepped once when the glow starts

  // ---- MENU_JOURNAL: the book (groups 1 notes pages, 2 buttons, 5 backdrop) ----
  JOURNAL_GROUP_RECORDINGS = 0,
  JOURNAL_GROUP_PAGES = 1,
  JOURNAL_GROUP_BUTTONS = 2,
  JOURNAL_GROUP_BACK = 5,
  CMP_JOURNAL_BACKDROP = 0,
  CMP_JOURNAL_LEFT_NUMBER = 503,
  CMP_JOURNAL_RIGHT_NUMBER = 504,
  CMP_JOURNAL_LEFT_PICTURE = 600,   // + 1 its highlight, 610 the text, 611..613 the stains
  CMP_JOURNAL_RIGHT_PICTURE = 700,  // the same on the right page
  JOURNAL_PAGE_TEXT = 10,           // offsets from a page's picture
  JOURNAL_PAGE_STAIN = 11,
  JOURNAL_PAGE_STAINS = 3,
  CMP_JOURNAL_CLOSE = 1000,
  CMP_JOURNAL_PREVIOUS = 1001,
  CMP_JOURNAL_NEXT = 1002,
  CMP_JOURNAL_RECORDINGS_TAB = 1003,
  CMP_JOURNAL_RECORDINGS_TAB_BACK = 1012,
  CMP_JOURNAL_NOTES_TAB = 1010,
  CMP_JOURNAL_NOTES_TAB_BACK = 1011,

  // ---- MENU_JOURNAL: the recordings tab (group 0; its back 1 in group 5) ----
  CMP_RECORDINGS_BACK = 1,
  CMP_RECORDINGS_UP = 3,
  CMP_RECORDINGS_DOWN = 4,
  CMP_RECORDINGS_HOVER = 5,   // its input channel: the highlighted row's id, -1 none
  CMP_RECORDINGS_MARKER = 6,  // the selection marker
  CMP_RECORDER_REEL_UPPER = 7,
  CMP_RECORDER_REEL_LOWER = 8,
  CMP_RECORDER_RED_LIGHT = 50,
  CMP_RECORDER_YELLOW_LIGHT = 51,
  CMP_RECORDER_PREVIOUS = 52,
  CMP_RECORDER_STOP = 53,
  CMP_RECORDER_PLAY = 54,
  CMP_RECORDER_NEXT = 55,
  CMP_RECORDINGS_ROW_FIRST = 10,  // rows 10..24
  RECORDINGS_ROWS = 15,

  // ---- MENU_JOURNAL_PICTURE ----
  CMP_JOURNAL_PICTURE = 0,
  CMP_JOURNAL_PICTURE_DIMMER = 1,

  // ---- a scene's tutorial pop-up over the book ----
  MENU_TUTORIAL_2 = 103208,

  // ---- the journal ----
  EV_OPEN_JOURNAL = 108007,
  EV_CLOSE_JOURNAL = 108010,            // extra data: the clicked component, or null (no sound)
  EV_SHOW_JOURNAL_PAGES = 108014,       // desc: the page pair, below 0 the profile's
  EV_JOURNAL_NEXT_PAGE = 108015,
  EV_JOURNAL_PREVIOUS_PAGE = 108016,
  EV_SHOW_NOTES_TAB = 108044,           // extra data: the clicked tab, or null
  EV_SHOW_RECORDINGS_TAB = 108013,      // extra data: the clicked tab, or null
  EV_JOURNAL_BACKDROP_CLICKED = 108017,
  EV_JOURNAL_ARRIVAL_GLOW = 108069,
  EV_JOURNAL_ARRIVAL_DONE = 108070,
  EV_JOURNAL_BUTTON_HOVER = 108036,
  EV_JOURNAL_ENTRY_CLICKED = 108144,    // extra data: the clicked page picture
  EV_SHOW_JOURNAL_PICTURE = 108145,     // extra data: the page picture
  EV_JOURNAL_PICTURE_SHOWN = 108146,
  EV_CLOSE_JOURNAL_PICTURE = 108147,
  EV_JOURNAL_PICTURE_CLOSED = 108148,

  // ---- the recordings ----
  EV_RECORDINGS_SCROLL_UP = 108018,
  EV_RECORDINGS_SCROLL_DOWN = 108020,
  EV_RECORDING_ROW_HOVER = 108022,      // extra data: the row
  EV_RECORDING_HOVER_CHECK = 108023,
  EV_RECORDING_ROW_CLICKED = 108024,    // extra data: the row
  EV_RECORDER_PREVIOUS = 108026,
  EV_RECORDER_STOP = 108027,
  EV_RECORDER_PLAY = 108028,
  EV_RECORDER_NEXT = 108029,
  EV_RECORDER_REELS_SPUN_UP = 108030,
  EV_RECORDING_STOPPED = 108034,

  // ---- sounds ----
  SND_UI_JOURNAL_OPEN = 34,
  SND_UI_JOURNAL_ENTRY = 38,
  SND_UI_RECORDER = 40,
  SND_UI_PAGE_TURNED = 41,  // at 0.75
  SND_UI_TAB_CHANGED = 42,
  SND_UI_JOURNAL_PICTURE = 50,  // at 0.65
};
