#pragma once

// Events of the inventory bar, the bottom panel's slide, the item effect
// layer and the held item. The held item's events that the pointer answers
// too (EV_HOLD_ITEM, EV_HELD_ITEM_USED, EV_HELD_ITEM_REJECTED) come from the
// cursor's list; the mouse releases and the save request from the
// framework's.
#include "engine/core/FrameworkEvents.h"
#include "game/state/CursorEvents.h"
#include "game/state/SharedIds.h"

enum : int {
  // ---- the bar ----
  EV_SCROLL_INVENTORY_LEFT = 107007,   // click of the left arrow
  EV_SCROLL_INVENTORY_RIGHT = 107010,  // click of the right arrow
  EV_INVENTORY_SLOT_PRESSED = 107013,  // press and click of a slot; extra data: the slot
  EV_SCROLL_INVENTORY_TO_END = 107022, // the bar shows its last items (senders refresh next)
  EV_INVENTORY_SLOT_HOVER = 107100,    // every frame the pointer rests on a slot
  EV_SLOT_WIGGLE_2 = 107101,           // steps of a slot's hover wiggle; extra data: the transform
  EV_SLOT_WIGGLE_3 = 107102,
  EV_SLOT_WIGGLE_DONE = 107103,

  // ---- the slide ----
  EV_LOCK_PANEL = 108004,     // the panel stays up (inventory mode) or out of sight (hidden-object mode)
  EV_RELEASE_PANEL = 108005,  // the panel slides again

  // ---- flights into the bar ----
  EV_FLY_ITEM_TO_BAR = 107017,    // run through the interface's own OnEvent, never posted
  EV_ITEM_BACK_IN_SLOT = 107018,  // extra data: the transform
  EV_ITEM_IN_NEW_SLOT = 107019,   // extra data: the transform
  EV_ITEM_EFFECT_DONE = 107523,

  // ---- the held item ----
  EV_REFUSE_HELD_ITEM = 107121,
  EV_HELD_WIGGLE_2 = 107122,  // extra data: the transform
  EV_HELD_WIGGLE_3 = 107123,
  EV_HELD_WIGGLE_4 = 107124,
  EV_HELD_WIGGLE_DONE = 107125,
  EV_RELEASE_HELD_ITEM = 107131,
  EV_PICKUP_SOUND = 107458,
  EV_USE_EFFECT_DONE = 107533,   // extra data: the transform
  EV_FLY_HELD_ITEM_BACK = 107543,
  EV_CLEAR_HELD_ITEM_FILTER = 107632,

  // ---- sounds ----
  SND_UI_SCROLL = 4,   // the arrows' click
  SND_UI_REFUSE = 5,   // a held item refused or returned
  SND_UI_PICKUP = 39,  // an item taken from its slot
};
