#pragma once

// Components, events and pictures of the radio speech bar. The scenes'
// side (EV_PLAY_RADIO_LINE, EV_RADIO_LINE_ENDED) is in their shared list;
// EV_STOP_RADIO_LINE, which the top bar's help also posts, in the top bar's.
#include "game/state/cDialogueRequest.h"

enum : int {
  // ---- MENU_SPEECH_BAR: the expanded form 0..4, the collapsed form 1000..1004 ----
  CMP_SPEECH_BACK = 0,
  CMP_SPEECH_TEXT = 1,
  CMP_SPEECH_RADIO = 2,
  CMP_SPEECH_TAPE = 3,
  CMP_SPEECH_RADIO_LIGHT = 4,
  CMP_SPEECH_GRAIN_FIRST = 5,  // eight strips of broadcast grain, 5..12
  CMP_SPEECH_GRAIN_LAST = 12,
  SPEECH_COLLAPSED = 1000,     // a collapsed piece is its expanded piece + 1000

  // ---- events ----
  EV_SPEECH_GRAIN_FLASH = 108158,           // extra data: the strip; desc: steps left
  EV_COLLAPSE_SPEECH_BAR = 108358,
  EV_ENABLE_COLLAPSED_SPEECH_BAR = 108359,
  EV_EXPAND_SPEECH_BAR = 108361,
  EV_ENABLE_EXPANDED_SPEECH_BAR = 108362,
};
