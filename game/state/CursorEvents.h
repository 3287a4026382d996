#pragma once

// Events the game's mouse pointer answers.
enum : int {
  // Shapes. A component that wants a shape while the pointer rests on it
  // takes the shape's event as its hover (or held) event; the shape stays
  // while the event keeps coming every frame.
  EV_CURSOR_SOUTH = 107024,
  EV_CURSOR_NORTH = 107025,
  EV_CURSOR_ZOOM_FLIPPED = 107026,
  EV_CURSOR_HAND_STATIC = 107027,
  EV_CURSOR_EAST = 107028,
  EV_CURSOR_WEST = 107029,
  EV_CURSOR_ZOOM = 107030,
  EV_CURSOR_HAND = 107033,
  EV_CURSOR_GEARS = 107034,
  EV_CURSOR_FINGER = 108041,
  EV_CURSOR_NORTHWEST = 108042,
  EV_CURSOR_NORTHEAST = 108043,
  EV_CURSOR_FINGER_PRESSED = 108080,

  EV_CURSOR_DEFAULT = 107161,          // back to the idle picture at once
  EV_SET_CURSOR_OPACITY = 107557,      // extra desc: percent
  EV_SET_CURSOR_OPACITY_B = 107612,    // the same
  EV_RESTORE_CURSOR_OPACITY = 107558,  // fully opaque again
  EV_HIDE_CURSOR_SPRITE = 107546,
  EV_SHOW_CURSOR_SPRITE = 107547,
  EV_CUSTOM_CURSOR_ON = 107459,        // the game's own pointer picture
  EV_SYSTEM_CURSOR_ON = 107460,        // the system's pointer instead
  EV_CURSOR_REFRESH = 108996,          // place the pointer now, not at the next frame

  // The in-game interface's held inventory object, as far as the pointer
  // takes part: its picture goes while an object is carried and comes back
  // when the object is used or refused.
  EV_HELD_ITEM_USED = 107118,
  EV_HOLD_ITEM = 107524,  // extra data: the object
  EV_HELD_ITEM_REJECTED = 107526,
};
