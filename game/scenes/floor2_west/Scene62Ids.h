#pragma once

// The ids scene 62's two source files share: the box and its panel are one
// scene.
namespace scene62 {

enum : int {
  EV_GOTO_SCENE_25 = 110110,

  EV_SCENE_62_LID_CLICKED = 108092,
  EV_SCENE_62_OPEN_PANEL = 108094,
  EV_SCENE_62_AFTER_SOLVE = 108095,
  EV_SCENE_62_START_TRAIN = 108096,
  EV_SCENE_62_CUTTER_CLICKED = 108098,
  EV_SCENE_62_SWITCH_CLICKED = 108100,
  EV_SCENE_62_SOCKET_CLICKED = 108101,
  EV_SCENE_62_ENABLE_SWITCH = 108102,
  EV_SCENE_62_COVER_SLID = 108104,
  EV_SCENE_62_RECHECK_FLOW = 108108,
  EV_SCENE_62_PUZZLE_MODE = 108109,
  EV_SCENE_62_TILE_SELECTED = 108110,
  EV_SCENE_62_DESELECT = 108111,
  EV_SCENE_62_ARROW_CLICKED = 108112,
  EV_SCENE_62_RING_DONE = 108113,
  EV_SCENE_62_WRAP_HALF_DONE = 108116,
  EV_SCENE_62_SOLVED = 108119,
  EV_SCENE_62_BOX_CLICKED = 108122,
  EV_SCENE_62_RESET_CLICKED = 108125,
  EV_SCENE_62_RADIO_CHECK = 108909,

  ITEM_SWITCH = 501,
  ITEM_GLASS_CUTTER = 502,

  SND_BOX_LOOP = 226,
  SND_LID = 227,
  SND_COVER = 228,
  SND_SWITCH_PLACED = 229,
  SND_SWITCH_TURNED = 230,
  SND_RESET = 231,
  SND_TILE_SELECTED = 232,
  SND_RING = 233,
  SND_OUTLET = 234,
  SND_TRAIN = 235,
  SND_AMBIENCE_24_RAILROAD = 105023,

  // The box.
  CMP_TRIGGER_OFF = 1,
  CMP_TRIGGER_ON = 2,
  CMP_LID = 3,
  CMP_PANEL_SPOT = 5,
  CMP_TRAIN_RUN = 10,
  CMP_TRAIN = 14,
  CMP_CUTTER = 502,
  CMP_CUTTER_SPARKLE = 15,
  CMP_BOX = 999,
  CMP_RADIO_LIGHT = 999999,

  // The panel.
  CMP_SWITCH = 2,
  CMP_SOCKET = 3,
  CMP_ARROW_CCW = 10,
  CMP_ARROW_CW = 11,
  CMP_FIRST_TILE = 100,
  CMP_FIRST_SELECT = 200,
  CMP_RESET = 5544,
  CMP_COVER = 5000,
  GROUP_SELECT = 10,

  // Bits of record 62.
  BIT_LID_OPEN = 0,
  BIT_TRAIN_STARTED = 1,
  BIT_COVER_SLID = 2,
  BIT_SWITCH_ON = 3,
  BIT_SOLVED = 4,
  BIT_SWITCH_PLACED = 5,
  BIT_RADIO_PLAYED = 10,
  BIT_VISITED = 25,

  RADIO_LINE = 10029,
  JOURNAL_ENTRY = 62,
  LOCATION = 25,
  SPARKLE_PANEL = 6,
  CMP_PROPELLER = 7,
};

inline constexpr char kSource[] = "cScene62";
// Error lines of the scene.
inline constexpr int kLineMapQuery = 1;      // a map query without its answer array
inline constexpr int kLineNoButton = 2;      // a tile selected or an arrow clicked without its component
inline constexpr int kLineNoSelection = 3;   // an arrow clicked while no place is selected
inline constexpr int kLineNoCentre = 4;      // a ring move round no place
inline constexpr int kLineBadJump = 5;       // the second half of a jump without its tile or move

}  // namespace scene62
