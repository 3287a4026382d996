#pragma once

// The ids of location 46 (the candle crypt, its tray and the entrance to
// the curiosities) that the scene and its tests share.
namespace scene46 {

enum : int {
  CART_SCENE_46 = 110046,
  LOCATION = 46,
  MENU_SCENE_46 = 103163,
  MENU_SCENE_46_TRAY_ZOOM = 116665,

  EV_GOTO_SCENE_45 = 110150,
  EV_GOTO_SCENE_65 = 1101740,

  EV_SCENE_46_OPEN_TRAY_ZOOM = 116666,
  EV_SCENE_46_USE_ON_TRAY = 116667,
  EV_SCENE_46_TRAY_OPENED = 116668,
  EV_SCENE_46_TAKE_HORSE = 116669,
  EV_SCENE_46_RADIO_LINE = 108942,

  ITEM_HORSESHOE = 527,
  ITEM_HORSE = 529,

  SND_TRAY = 398,
  SND_AMBIENCE_44_CRYPT = 105043,
  RADIO_LINE = 10055,
  JOURNAL_ENTRY = 46,

  // The crypt.
  CMP_BACK_UPPER = 10,  // also the victim spot
  CMP_BACK_LOWER = 11,
  CMP_WEB_A = 12,
  CMP_WEB_B = 13,
  CMP_WATER = 14,
  CMP_LIGHT_FIRST = 15,  // to 17
  CMP_CANDLES_LIGHT = 18,
  CMP_GLOW_FIRST = 19,  // to 31, candle k's glow is 18 + k
  CMP_RADIO_LIGHT = 32,
  CMP_RED_LIGHT = 33,
  CMP_ORANGE_LIGHT = 34,
  CMP_TRAY_OPEN = 8,
  CMP_HORSE_ON_TRAY = 9,
  CMP_TRAY_SPOT = 40,
  CMP_FLAME_FIRST = 1019,  // to 1031
  CMP_TRAY_SPOT_SPARKLE = 1040,
  CMP_ENTRANCE = 4646,
  CMP_OVERLAY = 4647,
  // The tray's close-up.
  CMP_TZ_BACK = 10,
  CMP_TZ_HORSESHOE = 11,
  CMP_TZ_WATER = 12,
  CMP_TZ_OPENING = 13,
  CMP_TZ_MASK = 14,
  CMP_TZ_TRAY_OPEN = 15,
  CMP_TZ_DROP = 17,
  CMP_TZ_DROP_SPARKLE = 1017,
  CMP_HORSE = 529,
  CMP_HORSE_SPARKLE = 1529,

  // Steps of the bit rules.
  STEP_TRAY_OPEN = 1,
  STEP_HORSE_OFFERED = 2,

  // Bits of record 46.
  BIT_HORSESHOE_PLACED = 3,
  BIT_HORSE_TAKEN = 4,
  BIT_RADIO_PLAYED = 10,
  BIT_VICTIM_SEEN = 31,
  // Record of the curiosities behind the entrance.
  SCENE_65 = 65,
};

}  // namespace scene46
