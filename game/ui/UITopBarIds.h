#pragma once

// Events, components and sounds of the interface's top bar, help window,
// voice remarks and one-time popups. The requests the scenes send
// (EV_SHOW_MESSAGE, EV_PLAY_REMARK, EV_SHOW_POPUP_ONCE, EV_POPUP_CLOSING,
// EV_PUZZLE_MODE) are in the scenes' shared list; the implementation files
// take them from there.
enum : int {
  // ---- the top bar ----
  EV_HIDE_MESSAGE = 107040,     // desc 0; the bar fades out
  EV_MESSAGE_HIDDEN = 107041,   // end event of the bar picture's fade-out
  CMP_TOP_BAR_PICTURE = 0,
  CMP_TOP_BAR_TEXT = 1,

  // ---- the puzzle help window ----
  EV_SHOW_PUZZLE_HELP = 107209,      // data: cPuzzleModeDesc (help text, help position)
  EV_HELP_BUTTON_CLICKED = 107162,
  EV_CLOSE_HELP = 107163,            // also the help frame's close button
  EV_HELP_CLOSED = 107164,           // two frames after EV_CLOSE_HELP
  EV_BLINK_HELP_HIGHLIGHT = 108366,  // desc: toggles left
  EV_HELP_HIGHLIGHT_HOVER = 108367,
  EV_STOP_RADIO_LINE = 108079,
  CMP_HELP_BUTTON = 0,
  CMP_HELP_PICTURE = 1,
  CMP_HELP_TEXT = 2,
  CMP_HELP_HIGHLIGHT = 3,
  CMP_HELP_DECOR = 10,
  CMP_HELP_FRAME_FIRST = 512,
  CMP_HELP_FRAME_LAST = 524,

  // ---- voice remarks ----
  EV_REMARK_STEP = 108219,  // data: the interface's remark record
  SND_REMARK_FIRST = 51,    // "data/audio/sfx/01 fright1.ogg"
  SND_REMARK_FRIGHT_1 = 51,
  SND_REMARK_FRIGHT_2 = 52,
  SND_REMARK_AGITATION = 57,
  SND_REMARK_COUGH_1 = 61,
  SND_REMARK_COUGH_2 = 62,
  SND_REMARK_LAST_STOPPED = 64,  // a new remark stops 51..64 (65 plays on)

  // ---- one-time popups ----
  EV_POPUP_SHOW = 108082,
  EV_POPUP_CLOSED = 108084,
  EV_POPUP_STEP_UNUSED_1 = 108085,  // cancelled with the popup's steps; nothing posts them
  EV_POPUP_BEAT = 108086,           // desc: beat number
  EV_POPUP_NEXT_BEAT = 108087,      // desc: beat number
  EV_POPUP_STEP_UNUSED_2 = 108088,
  EV_POPUP_STEP_UNUSED_3 = 108089,
  SND_POPUP = 43,  // "data/audio/sfx/43.ogg"
};
