#pragma once

// Ids of the two picture cutscenes that end the stories: the park epilogue
// of the main story and the newspaper sequence of the bonus chapter. Each
// numbers its own events (the cutscenes never run together, so ranges may
// overlap with the other cutscenes'). The go-to, load and start events and
// the cartridge ids are the scene registry's (game/state/SceneRegistry.h);
// what the cutscenes ask of the front end (the close sound) is in the list
// every scene-host cartridge shares. Include from .cpp files only, as that
// list asks.
#include "game/state/SceneEvents.h"

enum : int {
  // ---- newspaper sequence ----
  MENU_CE_NEWSPAPER = 103278,

  EV_CE_NEWSPAPER_END = 108892,
  EV_CE_NEWSPAPER_EDGE_A = 108974,
  EV_CE_NEWSPAPER_EDGE_B = 108975,
  EV_CE_NEWSPAPER_RAIN = 108980,
  EV_CE_NEWSPAPER_ZOOM = 108981,
  EV_CE_NEWSPAPER_ZOOM_TICK = 108982,
  EV_CE_NEWSPAPER_ZOOM_DONE = 108983,
  EV_CE_NEWSPAPER_LEAF_1 = 108984,
  EV_CE_NEWSPAPER_LEAF_1_DONE = 108985,
  EV_CE_NEWSPAPER_LEAF_2 = 108987,
  EV_CE_NEWSPAPER_LEAF_2_DONE = 108988,
  EV_CE_NEWSPAPER_LEAF_3 = 108990,
  EV_CE_NEWSPAPER_LEAF_3_DONE = 108991,
  EV_CE_NEWSPAPER_SKIP = 108993,
  EV_CE_NEWSPAPER_FADED = 108994,
  EV_CE_NEWSPAPER_SKIP_IN = 109118,
  EV_CE_NEWSPAPER_SKIP_OUT = 109119,

  // ---- park epilogue ----
  MENU_HALVICK_PARK = 103277,

  EV_HALVICK_PARK_END = 108890,
  EV_HALVICK_PARK_BEGIN = 109022,
  EV_HALVICK_PARK_PAN = 109023,
  EV_HALVICK_PARK_PAN_STEP = 109024,
  EV_HALVICK_PARK_PAN_END = 109025,
  EV_HALVICK_PARK_ZOOM = 109027,
  EV_HALVICK_PARK_ZOOM_STEP = 109028,
  EV_HALVICK_PARK_ZOOM_END = 109029,
  EV_HALVICK_PARK_CLOSEUP = 109031,
  EV_HALVICK_PARK_CLOSEUP_SHOWN = 109032,
  EV_HALVICK_PARK_PUSH = 109033,
  EV_HALVICK_PARK_PUSH_STEP = 109034,
  EV_HALVICK_PARK_PUSH_END = 109035,
  EV_HALVICK_PARK_FINISH = 109039,
  EV_HALVICK_PARK_FADED = 109040,
  EV_HALVICK_PARK_SKIP_IN = 109114,
  EV_HALVICK_PARK_SKIP_OUT = 109115,

  SND_HALVICK_PARK_MUSIC = 999998,
  SND_HALVICK_PARK_RAIN = 999999,
  SND_HALVICK_PARK_FIGURE = 547,
  SND_HALVICK_PARK_THUNDER = 548,

  // ---- what the front end provides ----
  SND_CE_AMBIENCE_17_NEWSPAPER = 105135,  // the ambience loop the main menu loads for the run
};
