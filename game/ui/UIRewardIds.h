#pragma once

// Components, events and sounds of taking items (the reward tip and the
// fly-in after it) and of puzzle mode (the skip clock, the skip button and
// its confirmation). The requests the scenes send (EV_TAKE_ITEM,
// EV_REWARD_CLOSED, EV_PUZZLE_MODE, EV_PUZZLE_SOLVED, EV_SKIP_PUZZLE) are in
// their shared list; EV_SHOW_REWARD goes with its record.
#include "game/state/cRewardDesc.h"
#include "game/state/SharedIds.h"

enum : int {
  // ---- MENU_REWARD_TIP ----
  CMP_REWARD_SHADE = 0,
  CMP_REWARD_PANEL = 1,
  CMP_REWARD_TITLE = 2,    // "rewardtip0"
  CMP_REWARD_NAME = 3,     // the object's name
  CMP_REWARD_CLOSE = 4,
  CMP_REWARD_HEADING = 5,  // "rewardtip1"
  CMP_REWARD_FRAME_FIRST = 6,
  REWARD_PICTURE_GROUP = 1000,  // the objects' pictures, each under its item id

  // ---- taking an item ----
  EV_REWARD_INPUT_RESUME = 107057,
  EV_ITEM_TO_INVENTORY = 107522,  // extra data: the tip's picture window (id = item id)
  SND_UI_REWARD = 36,

  // ---- MENU_UI_PANEL: puzzle mode ----
  CMP_SKIP_BUTTON = 26,
  CMP_SKIP_CLOCK_FIRST = 2006,  // the skip clock: the hint clock's pieces + 1000
  CMP_SKIP_CLOCK_LAST = 2012,

  // ---- MENU_SKIP_CONFIRM ----
  CMP_SKIP_CONFIRM_YES = 0,
  CMP_SKIP_CONFIRM_NO = 1,
  CMP_SKIP_CONFIRM_TEXT = 2,
  CMP_SKIP_CONFIRM_SHADE = 99,
  CMP_SKIP_CONFIRM_PANEL = 100,
  CMP_SKIP_CONFIRM_FRAME_FIRST = 512,

  // ---- puzzle mode ----
  EV_SKIP_BUTTON_CLICKED = 107481,
  EV_SKIP_CONFIRM_YES = 107442,
  EV_SKIP_CONFIRM_NO = 107438,  // also the frame's close button
  EV_SKIP_CONFIRMED = 107443,
  SND_UI_SKIP_OPEN = 44,
};
