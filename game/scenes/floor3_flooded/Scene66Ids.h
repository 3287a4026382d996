#pragma once

// The ids of scene 66, the balance machine behind the panel of location
// 40, that the scene and its tests share.
namespace scene66 {

enum : int {
  CART_SCENE_66 = 119065,
  LOCATION = 40,
  MENU_SCENE_66 = 103082,

  EV_GOTO_SCENE_40 = 110140,
  // The interface's: back to where the scene was entered from; the message bar away.
  EV_GO_BACK = 107036,
  EV_HIDE_MESSAGE = 107040,

  EV_SCENE_66_SLOT_CLICKED = 108436,
  EV_SCENE_66_PUZZLE_MODE = 108437,
  EV_SCENE_66_POWER_UP = 108438,
  EV_SCENE_66_LIGHT_ON = 108439,
  EV_SCENE_66_POWER_STEP = 108440,  // + s, s = 0 to 17
  EV_SCENE_66_WEIGHT_BUTTON = 108460,
  EV_SCENE_66_WEIGHT_TAKEN = 108461,
  EV_SCENE_66_WEIGHT_AT_MAGNET = 108462,
  EV_SCENE_66_SWING_END = 108463,
  EV_SCENE_66_RETURN_WEIGHT = 108465,
  EV_SCENE_66_WEIGHT_RETURNED = 108466,
  EV_SCENE_66_MAGNET_CLICKED = 108470,
  EV_SCENE_66_WEIGHT_LANDED = 108471,
  EV_SCENE_66_LANDING_END = 108472,
  EV_SCENE_66_WEIGHT_LIFTED = 108475,
  EV_SCENE_66_LIFT_SWING_END = 108476,
  EV_SCENE_66_CHECK_FULL_PAN = 108478,
  EV_SCENE_66_PAN_FULL = 108479,
  EV_SCENE_66_RESET = 108483,
  EV_SCENE_66_LOCK_DOWN = 108485,
  EV_SCENE_66_BEAMS_ON = 108486,
  EV_SCENE_66_MAGNET_EXIT = 108487,
  EV_SCENE_66_MAGNET_RETURN = 108488,
  EV_SCENE_66_STAR_READY = 108489,
  EV_SCENE_66_BLINK_EVEN = 108490,
  EV_SCENE_66_BLINK_ODD = 108491,
  EV_SCENE_66_GO_BACK = 108500,  // the reward tip closed a while ago: back to location 40
  EV_SCENE_66_STAR_CLICKED = 108501,
  EV_SCENE_66_SOLVED = 108503,

  ITEM_CARTRIDGE = 532,
  ITEM_STAR = 526,

  SND_CARTRIDGE = 318,
  SND_MAGNET_MOVES = 319,
  SND_EMPTY_PAN = 320,
  SND_WEIGHT_TAKEN = 321,
  SND_WEIGHT_BACK = 322,
  SND_WEIGHT_DROPPED = 323,
  SND_ON_TARGET = 324,
  SND_WEIGHT_LIFTED = 325,
  SND_PAN_FULL = 326,
  SND_RESET = 327,
  SND_MAGNET_EXIT = 328,
  SND_BLINK = 329,  // also 3299 and 32999: one file three times
  SND_BLINK_2 = 3299,
  SND_BLINK_3 = 32999,
  SND_AMBIENCE_102_WEIGHT_PUZZLE = 105093,
  JOURNAL_ENTRY = 40,

  CMP_MACHINE = 1,
  CMP_GEAR_FIRST = 3,  // to 9
  CMP_GEAR_SHADE = 10,
  CMP_OVERLAY = 11,
  CMP_MAGNET = 12,
  CMP_RESET = 13,
  CMP_LAMP_RED_A = 14,
  CMP_LAMP_YELLOW_A = 15,
  CMP_LAMP_RED_B = 16,
  CMP_LAMP_YELLOW_B = 17,
  CMP_SLOT = 18,
  CMP_SLOT_SPARKLE = 19,
  CMP_CARTRIDGE = 20,
  CMP_RED_GLOW = 21,
  CMP_POINTER_LIGHT = 22,
  CMP_STAR = 526,
  CMP_STAR_SPARKLE = 527,
  CMP_BEAM_FIRST = 1000,      // beam of balance i: 1000 + i
  CMP_TOP_OVERLAY = 8989,
  CMP_SLOT_LOOK = 8990,  // the empty slot's picture; 18 takes its clicks

  // Bits of record 66; location 40 reads the first three.
  BIT_CARTRIDGE_IN = 0,
  BIT_SOLVED = 1,
  BIT_STAR_TAKEN = 2,
  BIT_ENTRY_REMARK = 25,
  // The parent's record and its puzzle marker.
  SCENE_40 = 40,
  MAP_MARKER = 0,
};

// Component ids that follow a weight value (index j = value - 1), a copy k
// or a balance i.
constexpr int DigitTens(int i) { return 100 + 100 * i; }
constexpr int DigitUnits(int i) { return 101 + 100 * i; }
constexpr int StockLight(int j, int k) { return 10000 + 1000 * j + k; }
constexpr int WeightButton(int j) { return 10003 + 1000 * j; }
constexpr int WeightWindow(int j, int k) { return 100000 + 1000 * j + k; }

}  // namespace scene66
