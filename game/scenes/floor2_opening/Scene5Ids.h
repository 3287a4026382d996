#pragma once

// The ids of location 5 that its scene and its tests share.
namespace scene5 {

inline constexpr int CART_SCENE_5 = 110005;

// Bits of record 5.
enum eBit : int {
  BIT_RADIO_PLAYED = 0,
  BIT_VICTIM_SEEN = 31,  // set by the interface when it shows the view
};

enum eMenu : int {
  MENU_SCENE_5 = 103061,
  MENU_SCENE_5_VICTIM_VIEW = 103195,
  MENU_SCENE_5_VICTIM_ZOOM = 110425,
};

enum eId : int {
  EV_GOTO_SCENE_6 = 110072,
  EV_GOTO_SCENE_7 = 110074,

  // The room's own events: 110408 to 110410 and 110423 to 110428 (with the
  // close-up's menu), the radio check 108166 and the victim view's menu.
  // Not 110407: location 8's knob wiggle ends with that id, and its queued
  // end outlives location 8.
  EV_SCENE_5_HOVER_RIGHT_DOOR = 110428,
  EV_SCENE_5_ENTER_RIGHT_DOOR = 110408,
  EV_SCENE_5_HOVER_FRONT_DOOR = 110409,
  EV_SCENE_5_ENTER_FRONT_DOOR = 110410,
  EV_SCENE_5_FLASH = 110423,
  EV_SCENE_5_OPEN_VICTIM_ZOOM = 110424,
  EV_SCENE_5_FLASH_END = 110426,
  EV_SCENE_5_LOOK_VICTIM = 110427,
  EV_SCENE_5_RADIO_CHECK = 108166,

  ITEM_BUCKET = 205,
  ITEM_MOP = 265,

  SND_SCENE_5_RIGHT_DOOR = 122,
  SND_SCENE_5_FRONT_DOOR = 123,
  SND_AMBIENCE_04_ICARUS = 105003,

  LINE_WASHROOM = 10009,
  JOURNAL_WASHROOM = 5,  // granted when the line ends

  // The room.
  CMP_RIGHT_DOOR = 1,
  CMP_FRONT_DOOR = 2,
  CMP_BACK_TOP = 10,
  CMP_BACK_BOTTOM = 11,
  CMP_CLOTHES = 12,
  CMP_FOG = 13,
  CMP_MASK = 14,
  CMP_RADIO_LIGHT = 16,
  CMP_RIGHT_DOOR_OPEN = 17,
  CMP_RIGHT_DOOR_LIGHT = 18,
  CMP_FRONT_DOOR_OPEN = 19,
  CMP_FRONT_DOOR_LIGHT = 20,
  CMP_LIGHT = 21,
  CMP_VICTIM_SPOT = 22,
  SPARKLE_VICTIM_SPOT = 1022,
  SPARKLE_BUCKET = 1205,
  SPARKLE_MOP = 1265,
  // The victim's close-up.
  CMP_CLOSEUP_VICTIM = 10,
  CMP_CLOSEUP_FOG = 12,
};

}  // namespace scene5
