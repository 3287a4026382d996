#pragma once

// The ids of hidden-object scene 60 that the scene and its tests share.
namespace scene60 {

enum : int {
  CART_SCENE_60 = 119059,
  MENU_SCENE_60 = 103076,
  MENU_TUTORIAL_10 = 103216,
  EV_GOTO_SCENE_1 = 110062,
  HOST = 1,  // location 1, behind whose curtains the room lies

  // The scene's own events: the block 110268 to 110277, with 119277 besides.
  EV_SCENE_60_OPEN_GEAR_BASE = 110268,
  EV_SCENE_60_OPEN_GLOVES = 110269,
  EV_SCENE_60_CHECK_BASKET = 110270,
  EV_SCENE_60_BASKET_COMPLETE = 110271,
  EV_SCENE_60_TAKE_THREAD = 110272,
  EV_SCENE_60_OPEN_GLASSES_TRAY = 110273,
  EV_SCENE_60_OPEN_WARMER_TRAY = 110274,
  EV_SCENE_60_WARMER_READY = 110275,
  EV_SCENE_60_TURN_KEY = 110276,
  EV_SCENE_60_DANCE_DONE = 110277,
  EV_SCENE_60_UPDATE_BASKET_HINT = 119277,
  EV_TUTORIAL_10_CLOSE = 108215,
  EV_TUTORIAL_10_CLOSED = 108216,

  // Bits of record 60.
  BIT_BASKET_COMPLETE = 4,
  BIT_GLOVES_UNCOVERED = 5,
  BIT_GEAR_BASE_OPEN = 6,
  BIT_GLASSES_TRAY_OPEN = 7,
  BIT_WARMER_TRAY_MOVED = 8,
  BIT_MUSIC_BOX_PLAYED = 9,

  // The games, by the record's reward id, and the groups of their objects.
  REWARD_GEAR = 1000,  // the gear game; any other reward draws the fan game
  GEAR_GAME = 0,       // index of the game row
  FAN_GAME = 1,
  GEAR_GROUP = 1,
  FAN_GROUP = 2,

  // The components of the steps.
  CMP_GLOVES_STEP = 9,
  CMP_WARMER_TRAY = 12,
  CMP_GLASSES_TRAY = 13,
  CMP_FIRST_THREAD = 14,  // loose thread k: 14 + 2k; in the basket: 15 + 2k
  CMP_LAST_THREAD = 24,
  CMP_MUSIC_BOX = 26,
  CMP_DANCER = 27,
  CMP_GEAR_BASE = 29,
  CMP_BASKET = 30,  // the basket before it is complete
  CMP_KEY_0 = 31,   // the key's three pictures
  CMP_KEY_1 = 32,
  CMP_KEY_2 = 33,
  CMP_KEY = 34,     // its hot spot
  CMP_TUTORIAL_CLOSE = 2,  // of the tutorial pop-up

  // Objects: the multi-step ones, the fan, one plain object of each game.
  OBJ_PADDLE = 101,
  OBJ_CANDLESTICK = 102,
  OBJ_GLOVES = 119,
  OBJ_WARMER_BOTTLE = 120,
  OBJ_GLASSES = 121,
  OBJ_BASKET = 122,
  OBJ_BALLERINA = 123,
  OBJ_NOOSE = 125,  // the noose and the belt hang from their bottom centres
  OBJ_BELT = 128,
  OBJ_GEAR = 1000,
  OBJ_FAN = 260,
};

}  // namespace scene60
