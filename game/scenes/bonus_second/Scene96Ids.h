#pragma once

// The ids of hidden-object scene 96, the junk store under the park plaza
// (location 87), shared by the scene and its tests.
namespace scene96 {

enum : int {
  CART_SCENE_96 = 102126,
  EV_GOTO_SCENE_96 = 108814,
  EV_GOTO_SCENE_87 = 108787,  // the back exit
  LOCATION = 87,              // the location the scene reports to the map
  MENU_SCENE_96 = 103271,

  EV_SCENE_96_PICK_LEG = 120800,
  EV_SCENE_96_PICK_ARM = 120801,
  EV_SCENE_96_RETURN_PART = 120803,
  EV_SCENE_96_PART_RETURNED = 120804,
  EV_SCENE_96_CLICK_ROBOT = 120806,
  EV_SCENE_96_PICK_FRONT_WHEEL = 120807,
  EV_SCENE_96_PICK_REAR_WHEEL = 120808,
  EV_SCENE_96_CLICK_BICYCLE = 120809,
  EV_SCENE_96_PICK_FLASK = 120810,
  EV_SCENE_96_DRIP = 120811,
  EV_SCENE_96_DROP_IN_FLASK = 120812,
  EV_SCENE_96_DROP_SPLASH = 120813,
  EV_SCENE_96_FLASK_FULL = 120814,
  EV_SCENE_96_PLACE_BOOK = 120815,
  EV_SCENE_96_BOOK_PLACED = 120816,
  EV_SCENE_96_BLINK_EYES = 120817,

  // The two hunts (groups, and the games' indices), their rewards, and what
  // makes each due: the tool's once the plaza's manhole (location 87) is
  // open, the deactivator part's from the first visit of the power station
  // (location 93) on.
  ITEM_TOOL = 299,
  ITEM_DEACTIVATOR_PART = 203,
  GAME_TOOL = 0,
  GAME_DEACTIVATOR = 1,

  SND_WHEEL_UP = 595,
  SND_WHEEL_ON = 596,
  SND_BOOK = 597,
  SND_SPLASH = 598,
  SND_FLASK_UP = 599,
  SND_DROP_IN_FLASK = 600,
  SND_ROBOT_PART_UP = 601,
  SND_ROBOT_PART_ON = 602,
  SND_ROBOT_DONE = 603,
  SND_CE_AMBIENCE_18_SEWERAGE = 105136,

  // Hot links.
  CMP_LEG_SPOT = 10,
  CMP_ARM_SPOT = 11,
  CMP_FRONT_WHEEL_SPOT = 12,
  CMP_REAR_WHEEL_SPOT = 13,
  CMP_FLASK_SPOT = 14,
  // The store.
  CMP_BACK = 100,
  CMP_MASK = 104,
  CMP_ANCHOR_MASK = 122,
  CMP_PRIZE_CUP_MASK = 131,
  CMP_LAMP = 135,
  CMP_DROP = 157,
  CMP_SPLASH = 158,
  // The robot.
  CMP_ROBOT_EYES = 143,
  CMP_ROBOT_NAIL_MASK = 144,
  CMP_ARM_ATTACHED = 145,
  CMP_ARM_CARRIED = 146,
  CMP_ARM = 147,
  CMP_LEG_ATTACHED = 148,
  CMP_LEG_CARRIED = 149,
  CMP_LEG = 150,
  // The bicycle.
  CMP_BICYCLE_MASK = 152,
  CMP_FRONT_WHEEL_ON = 153,
  CMP_FRONT_WHEEL = 154,
  CMP_REAR_WHEEL_ON = 155,
  CMP_REAR_WHEEL = 156,
  // The flask.
  CMP_FLASK_STANDING = 160,
  CMP_WATER_1 = 161,
  CMP_WATER_2 = 162,
  CMP_WATER_3 = 163,
  // The books: each lying (odd) with its flying picture one below it.
  CMP_BOOK_3_FLYING = 164,
  CMP_BOOK_3 = 165,
  CMP_BOOK_2_FLYING = 166,
  CMP_BOOK_2 = 167,
  CMP_BOOK_1_FLYING = 168,
  CMP_BOOK_1 = 169,
  CMP_STACK_1 = 170,  // to 172: one, two, three books on the stack

  // The objects put together before they are found.
  OBJ_ROBOT = 142,
  OBJ_FLASK = 159,
  OBJ_BICYCLE = 151,
  OBJ_BOOKS = 174,
  OBJ_WRENCH = 299,
  OBJ_DEACTIVATOR = 203,

  // Carried parts, by their index.
  PIECE_ARM = 0,
  PIECE_LEG = 1,
  PIECE_FRONT_WHEEL = 2,
  PIECE_REAR_WHEEL = 3,
  PIECE_FLASK = 4,

  // Bits of record 96.
  BIT_LEG_ON = 0,
  BIT_ARM_ON = 1,
  BIT_ROBOT_FOUND = 2,
  BIT_FRONT_WHEEL_ON = 3,
  BIT_REAR_WHEEL_ON = 4,
  BIT_BICYCLE_FOUND = 5,
  BIT_WATER_1 = 6,
  BIT_WATER_2 = 7,
  BIT_WATER_3 = 8,
  BIT_FLASK_FULL = 9,
  BIT_BOOK_1 = 10,
  BIT_BOOK_2 = 11,
  BIT_BOOK_3 = 12,
  BIT_STACK_DONE = 13,  // all three books on the stack: the stack is to be found
};

}  // namespace scene96
