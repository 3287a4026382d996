#pragma once

// The ids of location 25 that its scene and its tests share.
namespace scene25 {

inline constexpr int CART_SCENE_25 = 110025;

// Bits of record 25.
enum eBit : int {
  BIT_RADIO_PLAYED = 10,
  BIT_VICTIM_SEEN = 31,
};

enum eMenu : int { MENU_SCENE_25 = 103121 };

enum eId : int {
  EV_GOTO_SCENE_24 = 110108,
  EV_GOTO_SCENE_62 = 119180,
  // The room's own event.
  EV_SCENE_25_RADIO_CHECK = 108908,

  SND_ROOM = 221,
  SND_AMBIENCE_23_CHILDRENS_ROOM = 105022,

  RADIO_LINE = 10028,
  JOURNAL_ENTRY = 25,

  // The panel box behind the exit: its switch item and its record.
  ITEM_PANEL_SWITCH = 501,
  PANEL_BOX_SCENE = 62,

  CMP_BACKGROUND = 0,
  CMP_LIGHT = 1,
  CMP_GLOW = 2,
  CMP_SPOT = 3,
  CMP_DECOR = 4,
  CMP_SWAY = 5,
  CMP_STRIP = 6,
  CMP_FOG = 7,
  CMP_WINGS = 8,
  CMP_EXIT = 9,
  CMP_EXIT_SPARKLE = 10,
  CMP_RADIO = 77777,
  CMP_RADIO_LIGHT = 77778,
  CMP_VICTIM = 99999,

  // The bit rules' condition that the scene answers: the panel box passed.
  COND_PANEL_BOX_PASSED = 0,
};

}  // namespace scene25
