#pragma once

// Events of the inventory bar and of the bottom panel's slide.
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

  // ---- sounds ----
  SND_UI_SCROLL = 4,  // the arrows' click
};
