#pragma once

// The ids of location 24 that its scene and its tests share.
namespace scene24 {

inline constexpr int CART_SCENE_24 = 110024;

// Bits of record 24.
enum eBit : int {
  BIT_MOSAIC_COMPLETE = 0,
  BIT_RADIO_PLAYED = 10,
};

enum eMenu : int {
  MENU_SCENE_24 = 103120,
  MENU_SCENE_24_MOSAIC_ZOOM = 103226,
};

enum eId : int {
  EV_GOTO_SCENE_21 = 110102,
  EV_GOTO_SCENE_25 = 110110,

  // The room's own events: 108324, 108325, 108335 to 108341 and 108907.
  EV_SCENE_24_DOOR_HOVER = 108324,
  EV_SCENE_24_DOOR_CLICKED = 108325,
  EV_SCENE_24_MOSAIC_CLICKED = 108335,
  EV_SCENE_24_SLOT_CLICKED = 108336,
  EV_SCENE_24_PART_DROPPED = 108337,
  EV_SCENE_24_CLOSE_MOSAIC = 108338,
  EV_SCENE_24_SAFE_OPENS = 108339,
  EV_SCENE_24_PART_PLACED = 108340,
  EV_SCENE_24_AMBIENT_SOUND = 108341,
  EV_SCENE_24_RADIO_CHECK = 108907,

  ITEM_STEEL_ROSE = 522,
  ITEM_HOOK = 4000,          // an item the mosaic does not take
  ITEM_MOSAIC_PART_1 = 517,  // the first of the parts (Scene24Mosaic.h)

  SND_AMBIENT = 266,
  SND_DOOR = 267,
  SND_PART = 268,
  SND_SAFE = 269,
  SND_AMBIENCE_25_BEDROOM = 105024,

  JOURNAL_ENTRY = 24,
  RADIO_LINE = 10027,

  // The room.
  CMP_BACKGROUND = 0,
  CMP_DOOR = 1,
  CMP_DOOR_SPOT = 5,
  CMP_RADIO_LIGHT = 2,
  CMP_MOSAIC = 3,
  CMP_MOSAIC_SPARKLE = 4,
  CMP_SAFE = 2000,
  CMP_ROSE_SPARKLE = 523,
  CMP_CURTAIN = 5000,
  CMP_CURTAIN_OVER = 5001,
  CMP_FIRST_SCARF = 6000,
  CMP_SECOND_SCARF = 6001,
  CMP_LAMP = 999,
  CMP_CEILING_LIGHT = 1000,
  // The close-up.
  CMP_ZOOM_BACK = 0,
  CMP_ZOOM_SHADOW = 1000,
  CMP_MOSAIC_AREA = 15180,
  SPARKLE_SLOT_BASE = 10000,  // a slot's glint window: this + the slot

  STEP_SAFE_OPEN = 1,
  // The first condition of the bit rules: part i placed is this + i.
  COND_PART_PLACED = 0,
};

}  // namespace scene24
