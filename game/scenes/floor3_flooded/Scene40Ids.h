#pragma once

// The ids of location 40 (the yard in the fog before the generator room)
// that the scene and its tests share.
namespace scene40 {

enum : int {
  CART_SCENE_40 = 110040,
  MENU_SCENE_40 = 103157,
  LOCATION = 40,

  EV_GOTO_SCENE_38 = 110136,
  EV_GOTO_SCENE_41 = 110142,
  EV_GOTO_SCENE_66 = 1101741,

  EV_SCENE_40_DOOR_HOVER = 108433,
  EV_SCENE_40_DOOR_CLICK = 108434,
  EV_SCENE_40_PANEL_CLICK = 108435,
  EV_SCENE_40_RAIN_ON = 108504,
  EV_SCENE_40_RAIN_OFF = 108505,
  EV_SCENE_40_RADIO_CHECK = 108944,

  ITEM_CAPRICORN = 531,
  ITEM_CARTRIDGE = 532,

  SND_DOOR = 317,
  SND_AMBIENCE_50_GENERATOR_YARD = 105049,
  RADIO_LINE = 10057,

  CMP_CLOUDS = 0,
  CMP_BACK_UPPER = 1,
  CMP_BACK_LOWER = 2,
  CMP_DOOR_CLOSED = 3,
  CMP_DOOR_LIGHT = 4,
  CMP_CAPRICORN_SPARKLE = 5,
  CMP_GRASS = 6,
  CMP_TREE = 7,
  CMP_LAMP_GLOW = 8,
  CMP_RADIO_LIGHT = 9,
  CMP_FOG_STATIC = 10,
  CMP_FOG = 11,
  CMP_DOOR = 13,  // the door's hot spot over its picture
  CMP_PANEL = 9998,
  CMP_PANEL_SPARKLE = 9999,

  // Steps of the bit rules.
  STEP_DOOR_LIGHT = 1,
  STEP_PANEL_CARTRIDGE = 2,
  STEP_PANEL_SOLVED = 3,
  STEP_PANEL_FINISHED = 4,

  // Bits of record 40.
  BIT_DOOR_LIGHT = 0,  // the generator has run: light behind the open door
  BIT_RADIO_PLAYED = 10,
};

}  // namespace scene40
