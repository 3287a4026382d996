/*
 * Numbers the menus, events, items, sounds, components and bits of one scene, and works out the
 * ids of its button grid. Component ids are unique only within their menu: 13 is a needle in the
 * room and a ruler in the close-up, so a lookup needs the menu as well. Ids noted with "+ column"
 * are the first of a run, which a new id must not fall into.
 */
#pragma once

// The ids of location 59, the steam-pressure room, shared by the scene and
// its tests.
namespace scene59 {

enum : int {
  CART_SCENE_59 = 110059,
  EV_GOTO_SCENE_56 = 110172,
  EV_GOTO_SCENE_58 = 110176,
  EV_GOTO_SCENE_59 = 110178,

  MENU_SCENE_59 = 103075,
  MENU_SCENE_59_PRESSURE_ZOOM = 116492,

  EV_SCENE_59_OPEN_ZOOM = 116491,
  EV_SCENE_59_UP_CLICKED = 116513,
  EV_SCENE_59_DOWN_CLICKED = 116514,
  EV_SCENE_59_PRESS = 116515,
  EV_SCENE_59_COLUMN_MOVED = 116517,
  EV_SCENE_59_CHECK_ALL = 116518,
  EV_SCENE_59_SOLVED = 116519,
  EV_SCENE_59_COLUMN_RESET = 116520,
  EV_SCENE_59_COLUMN_DRAIN = 116521,
  EV_SCENE_59_COLUMN_CORRECT = 116522,
  EV_SCENE_59_OPEN_COMPARTMENT = 116523,
  EV_SCENE_59_TAKE_CAN = 116524,
  EV_SCENE_59_ITEMS_READY = 116525,
  EV_SCENE_59_TAKE_HOSE = 1165240,
  EV_SCENE_59_RADIO_LINE = 108948,

  ITEM_CAN = 259,
  ITEM_HOSE = 292,

  SND_UP = 312,
  SND_DOWN = 313,
  SND_COLUMN_FAILED = 314,
  SND_COLUMN_CORRECT = 315,
  SND_SOLVED = 316,
  SND_AMBIENCE_56_BOILER_ROOM = 105086,
  RADIO_LINE = 10061,

  // The room.
  CMP_BACK = 0,
  CMP_HEAT = 9,
  CMP_EXIT = 10,
  CMP_BACK_TOP = 11,
  CMP_BACK_BOTTOM = 12,
  CMP_SMALL_NEEDLE = 13,
  CMP_BIG_NEEDLE = 14,
  CMP_MACHINE_CLOSED = 16,
  CMP_MACHINE_OPEN = 17,
  CMP_RADIO_LIGHT = 18,
  CMP_STEAM = 19,
  CMP_ZOOM_SPOT = 20,
  CMP_RADIO = 181818,
  CMP_ZOOM_SPARKLE = 1020,
  CMP_ROOM_STEAM_0 = 8000,  // to 8006

  // The close-up.
  CMP_Z_BACK = 8,
  CMP_RULER_0 = 13,
  CMP_RULER_1 = 14,
  CMP_ARROW_0 = 15,  // + column
  CMP_BAR_0 = 20,    // + column
  CMP_OVER_PRESSURE = 25,
  CMP_OVER_BARS = 26,
  CMP_OVER_BARS_SHADE = 27,
  CMP_LOCK_RIGHT = 28,
  CMP_LOCK_LEFT = 29,
  CMP_PIPES_0 = 30,
  CMP_PIPES_1 = 31,
  CMP_BASE = 32,
  CMP_BASE_0 = 1032,
  CMP_UP_0 = 33,     // + 5 row + column
  CMP_DOWN_0 = 48,   // + 5 row + column
  // The buttons use ids 33 to 62, so their highlights take 1033 to 1062, directly after
  // CMP_BASE_0.
  CMP_HIGHLIGHT = 1000,  // + a button's id
  CMP_RED_0 = 65,    // + column
  CMP_GREEN_0 = 70,  // + column
  CMP_COMPARTMENT = 77,
  CMP_CAN_SPARKLE = 1259,
  CMP_HOSE_SPARKLE = 1292,
  CMP_PUFF_UP_0 = 9000,    // + column
  CMP_PUFF_DOWN_0 = 9005,  // + column

  BIT_SOLVED = 3,
  BIT_CAN_TAKEN = 4,
  BIT_HOSE_TAKEN = 5,
  BIT_RADIO_PLAYED = 10,
  LEAVE_SOUND = 9,
  MAP_QUERY_LINE = 762,
};

// Row must be 0 to 2 and column 0 to 4. Row 2, column 4 gives 33 + 10 + 4 = 47, the last up
// button; row 3, column 0 would give 48, which is already a down button.
constexpr int UpButton(int row, int column) { return CMP_UP_0 + 5 * row + column; }
constexpr int DownButton(int row, int column) { return CMP_DOWN_0 + 5 * row + column; }

inline constexpr char kSource[] = "cScene59";

}  // namespace scene59
