#pragma once

// The ids of location 55, the main story's last clip, shared by the scene
// and its tests.
namespace scene55 {

enum : int {
  CART_SCENE_55 = 110055,
  EV_GOTO_SCENE_55 = 110170,

  MENU_SCENE_55 = 103071,

  EV_SCENE_55_START_VIDEO = 109070,
  EV_SCENE_55_ENABLE_SKIP = 109071,
  EV_SCENE_55_SKIP = 109076,
  EV_SCENE_55_CAPTION_FADE_OUT = 109100,
  EV_SCENE_55_CAPTION_FADE_IN = 109101,
  EV_SCENE_55_START_SOUND = 109102,
  EV_SCENE_55_SHOW_SKIP = 109110,
  EV_SCENE_55_HIDE_SKIP = 109111,
  EV_SCENE_55_START_TIMELINE = 108953,
  EV_SCENE_55_FADED_TO_BLACK = 108888,

  SND_SCENE_55_FINAL_MUSIC = 888888,
  SND_SCENE_55_FINAL_SFX = 888887,
  RECORDING_FINAL = 10066,

  CMP_CLIP = 0,
  CMP_CAPTION = 1,
  CMP_SKIP = 999,
  CMP_WHITE = 1000,
  CMP_BLACK = 1001,

  ENDING_PROGRESS = 1,  // chapterExtraDesc: the ending goes on at the sewerage
  MAP_QUERY_LINE = 207,
};

inline constexpr char kSource[] = "cScene55";

}  // namespace scene55
