#pragma once

// The ids of location 17, the stairway with the taurus sign, that its scene
// and its tests share.
namespace scene17 {

inline constexpr int CART_SCENE_17 = 110017;

// Bits of record 17.
enum eBit : int { BIT_RADIO_PLAYED = 10 };

enum eMenu : int { MENU_SCENE_17 = 103105 };

enum eId : int {
  EV_GOTO_SCENE_16 = 110092,
  EV_GOTO_SCENE_18 = 110096,
  EV_SCENE_17_RADIO_CHECK = 108911,

  ITEM_TAURUS = 541,

  CMP_EXIT = 10,
  CMP_BACK_LEFT = 11,
  CMP_BACK_RIGHT = 12,
  CMP_TAURUS_SPARKLE = 542,
  CMP_BEAM = 14,
  CMP_LAMP = 15,
  CMP_RADIO_LIGHT = 16,
  CMP_DUST = 17,

  RADIO_LINE = 10031,
  JOURNAL_ENTRY = 17,
  SND_AMBIENCE_28_STAIRS = 105027,
};

}  // namespace scene17
