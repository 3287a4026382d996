#pragma once

// Ids of the cutscenes: their menus, their own events (each cutscene posts
// these to itself; cutscenes that never run together may share a number),
// and the few ids of other parts they post or read. The go-to, load and
// start events and the cartridge ids of the scene host's rows are in
// game/state/SceneRegistry.h.
#include "game/cutscenes/EpilogueIds.h"  // and through it EV_PLAY_CLOSE_SOUND
#include "game/state/SharedIds.h"

// The credits' end event, their cartridge id and the fonts the main menu
// creates at start-up are in game/state/SharedIds.h.

// Sounds of the cutscenes.
enum : int {
  SND_CUTSCENE_MUSIC = 105114,   // the music of a video cutscene
  SND_TRACK_5 = 105055,          // the credits' music track
  SND_SEWERAGE_MUSIC = 999999,   // the sewerage cutscene's music, played as its ambience
};

// Video cutscenes.
enum : int {
  MENU_INTRO_MOVIE = 103015,
  MENU_CE_INTRO_MOVIE = 103254,
  MENU_SE_OUTRO_MOVIE = 103253,

  EV_CUTSCENE_VIDEO_END = 108817,
  EV_CE_INTRO_MOVIE_TITLE = 109067,
  EV_CE_INTRO_MOVIE_TITLE_OUT = 109068,
  EV_CE_INTRO_MOVIE_PLAY = 109069,
  EV_SE_OUTRO_MOVIE_MUSIC = 109103,
  EV_INTRO_MOVIE_SKIP_IN = 109104,
  EV_INTRO_MOVIE_SKIP_OUT = 109105,
  EV_CE_INTRO_MOVIE_SKIP_IN = 109106,
  EV_CE_INTRO_MOVIE_SKIP_OUT = 109107,
  EV_SE_OUTRO_MOVIE_SKIP_IN = 109108,
  EV_SE_OUTRO_MOVIE_SKIP_OUT = 109109,
};

// Credits.
enum : int {
  MENU_ENDING_TITRES = 103279,

  EV_ENDING_TITRES_CLOSE = 108893,
  EV_ENDING_TITRES_START = 109057,
  EV_ENDING_TITRES_NEXT = 109058,
  EV_ENDING_TITRES_FADE_OUT = 109059,
  EV_ENDING_TITRES_CLOSE_BUTTON_IN = 109131,
  EV_ENDING_TITRES_CLOSE_BUTTON_OUT = 109132,
};

// Sewerage cutscene.
enum : int {
  MENU_HALVICK_SEWERAGE = 103276,

  EV_HALVICK_SEWERAGE_END = 108889,
  EV_HALVICK_SEWERAGE_TILT = 109044,
  EV_HALVICK_SEWERAGE_ZOOM = 109047,
  EV_HALVICK_SEWERAGE_ZOOM_STEP = 109048,
  EV_HALVICK_SEWERAGE_ZOOM_END = 109049,
  EV_HALVICK_SEWERAGE_BEGIN = 109051,
  EV_HALVICK_SEWERAGE_SKIP_ON = 109052,
  EV_HALVICK_SEWERAGE_FADE_IN = 109053,
  EV_HALVICK_SEWERAGE_HAND = 109054,
  EV_HALVICK_SEWERAGE_FINISH = 109055,
  EV_HALVICK_SEWERAGE_FADED = 109056,
  EV_HALVICK_SEWERAGE_SKIP_IN = 109112,
  EV_HALVICK_SEWERAGE_SKIP_OUT = 109113,
};
