#pragma once

// The ids of location 70, the colour-block puzzle of the kitchen's fridge,
// shared by the scene and its tests.
namespace scene70 {

enum : int {
  CART_SCENE_70 = 102107,
  EV_GOTO_SCENE_51 = 110162,
  EV_GOTO_SCENE_70 = 108669,

  MENU_SCENE_70 = 103086,

  EV_SCENE_70_BLOCK_PRESSED = 108703,
  EV_SCENE_70_SOLVED = 108704,
  EV_SCENE_70_SHOW_DONE = 108705,
  EV_SCENE_70_RESET = 108708,
  EV_SCENE_70_GEARS_SLOW = 120900,

  SND_BLOCK_MOVED = 385,
  SND_BLOCK_PAINTED = 386,
  SND_RESET = 387,
  SND_SOLVED = 388,
  SND_AMBIENCE_100_KITCHEN_PUZZLE = 105091,

  CMP_BACKGROUND = 100,
  CMP_SPIN_GEAR_SLOW = 101,
  CMP_SPIN_GEAR_FAST = 102,
  CMP_FIRST_SOLVE_GEAR = 103,  // 103 to 108
  CMP_RESET = 111,
  CMP_DONE = 114,
  CMP_WIN = 116,
  CMP_FIRST_BLOCK = 200,       // 200 to 265
  CMP_UPPER_FLAP_CLOSED = 300,  // + channel
  CMP_LOWER_FLAP_CLOSED = 310,
  CMP_UPPER_FLAP_OPEN = 350,
  CMP_LOWER_FLAP_OPEN = 360,
  CMP_FIRST_TRAIL = 400,        // 400 to 402
  TRAILS = 3,

  // Bits of record 70.
  BIT_SOLVED = 0,
  BIT_ENTRY_REMARK = 25,

  // The kitchen, whose map marks the puzzle changes.
  LOCATION = 51,
  SKIP_DESC = 4321,
  LEAVE_SOUND = 2,
  MAP_QUERY_LINE = 873,
};

inline constexpr wchar_t kScript[] = L"data/scripts/70.xml";

}  // namespace scene70
