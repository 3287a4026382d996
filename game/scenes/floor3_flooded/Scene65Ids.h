#pragma once

// The ids of scene 65, the hidden-object room of the curiosities behind
// location 46, that the scene and its tests share.
namespace scene65 {

enum : int {
  CART_SCENE_65 = 119064,
  LOCATION = 46,
  MENU_SCENE_65 = 103081,

  EV_GOTO_SCENE_46 = 110152,

  EV_SCENE_65_PIN_CLICKED = 120175,
  EV_SCENE_65_PIN_PLACED = 120176,
  EV_SCENE_65_GLUE_CLICKED = 120178,
  EV_SCENE_65_STATUE_TOP_CLICKED = 120179,
  EV_SCENE_65_GLUE_RETURNED = 120180,
  EV_SCENE_65_GLUE_STEP = 120181,
  EV_SCENE_65_STATUE_TOP_RETURNED = 120182,
  EV_SCENE_65_MEDALLION_COBWEB_CLICKED = 120183,
  EV_SCENE_65_MEDALLION_CLICKED = 120184,
  EV_SCENE_65_MEDALLION_COBWEB_REMOVED = 120185,
  EV_SCENE_65_ABACUS_COBWEB_CLICKED = 120186,
  EV_SCENE_65_ABACUS_CLICKED = 120187,
  EV_SCENE_65_ABACUS_COBWEB_REMOVED = 120188,

  ITEM_ARCHER = 528,
  ITEM_SEAHORSE = 455,

  SND_COBWEB = 428,
  SND_PIN = 429,
  SND_GLUE_UP = 430,
  SND_GLUE_ON = 431,
  SND_TOP_UP = 432,
  SND_AMBIENCE_44_CRYPT = 105043,

  CMP_BACK = 0,
  // The multi-step objects.
  CMP_PIN_IN_FIRST = 456,     // pin k in the cushion: 454 + 2k
  CMP_PIN_LYING_FIRST = 457,  // pin k lying in the room: 455 + 2k
  CMP_CUSHION_EMPTY = 466,
  CMP_CUSHION = 467,  // the hidden object
  CMP_STATUE_BASE = 469,
  CMP_STATUE = 470,  // the hidden object
  CMP_GLUE_SPREAD = 471,
  CMP_TOP = 472,
  CMP_TOP_CARRIED = 473,
  CMP_GLUE = 474,
  CMP_GLUE_CARRIED = 475,
  CMP_MEDALLION = 476,
  CMP_MEDALLION_COBWEB_FIRST = 477,  // to 479
  CMP_ABACUS = 480,
  CMP_ABACUS_COBWEB_FIRST = 481,  // to 483
  CMP_GLOW = 484,
  CMP_SHADOW = 485,
  CMP_WATER = 490,
  CMP_CAUSTICS = 491,
  CMP_ARCHER = 528,
  CMP_SEAHORSE = 455,

  // The two sets of objects (component groups, and the games' indices): the
  // seahorse's is due from the first visit of the blast room (location 45)
  // on, the archer's once the star opens the house front's box (location 38).
  SET_SEAHORSE = 0,
  SET_ARCHER = 1,

  // Carried pieces, by their index.
  PIECE_GLUE = 0,
  PIECE_TOP = 1,

  // Bits of record 65.
  BIT_PIN_FIRST = 1,  // to 5
  BIT_CUSHION_FULL = 6,
  BIT_GLUE_ON = 7,
  BIT_STATUE_WHOLE = 8,
  BIT_MEDALLION_COBWEB_FIRST = 9,  // to 11
  BIT_MEDALLION_CLICKED = 12,
  BIT_ABACUS_COBWEB_FIRST = 13,  // to 15
  BIT_ABACUS_CLICKED = 16,
  // Record of the room in front.
  SCENE_46 = 46,
};

}  // namespace scene65
