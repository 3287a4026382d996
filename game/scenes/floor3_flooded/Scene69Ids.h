#pragma once

// The ids of scene 69, the symbol tiles beside the pond of location 42,
// that the scene and its tests share.
namespace scene69 {

enum : int {
  CART_SCENE_69 = 102106,
  LOCATION = 42,
  MENU_SCENE_69 = 103085,

  EV_GOTO_SCENE_42 = 110144,

  EV_SCENE_69_BRICKS_CLICKED = 108645,
  EV_SCENE_69_PUZZLE_OPEN = 108646,
  EV_SCENE_69_LEFT_CLICKED = 108647,
  EV_SCENE_69_RIGHT_CLICKED = 108648,
  EV_SCENE_69_UP_CLICKED = 108649,
  EV_SCENE_69_DOWN_CLICKED = 108650,
  EV_SCENE_69_CAPTION_SHOWN = 108655,
  EV_SCENE_69_CAPTION_HIDE = 108656,
  EV_SCENE_69_VIDEO_END = 108657,  // the end clip over (or none to play): back to the pond
  EV_SCENE_69_SOLVED = 108658,
  EV_SCENE_69_VIDEO_CUE = 108938,

  ITEM_CROSS = 295,

  SND_CROSS = 367,
  SND_SELECT = 368,
  SND_TURN = 369,
  SND_END = 370,
  SND_AMBIENCE_101_PUPPET_PUZZLE = 105092,
  RADIO_LINE = 10051,
  JOURNAL_ENTRY = 69,

  CMP_BACK = 0,
  CMP_CAPTION = 800,
  CMP_BRICKS_LOOK = 999,  // the bricked hole's picture; 1000 takes its clicks
  CMP_BRICKS = 1000,
  CMP_BRICKS_SPARKLE = 1001,
  CMP_CROSS_BASE = 1002,
  CMP_LEFT = 1003,
  CMP_UP = 1004,
  CMP_RIGHT = 1005,
  CMP_DOWN = 1006,
  CMP_VIDEO = 10000,
  CMP_RADIO_LIGHT = 55555,

  // Bits of record 69.
  BIT_CROSS_IN = 0,
  BIT_SOLVED = 1,
  BIT_RADIO_PLAYED = 10,
  BIT_ENTRY_REMARK = 25,
  // Record of the pond in front.
  SCENE_42 = 42,
};

// Per tile t: its symbol picture, its face and the flash over the face.
constexpr int TileSymbol(int t) { return 100 * (t + 1); }
constexpr int TileFace(int t) { return 100 * t + 101; }
constexpr int TileFlash(int t) { return 100 * t + 102; }

}  // namespace scene69
