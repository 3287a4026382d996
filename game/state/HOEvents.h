#pragma once

// Events between the hidden-object scenes and the in-game interface.
enum : int {
  EV_HINT_REQUEST = 107544,     // the interface asks the scene for a hint; extra data: the asking component
  EV_HO_HINT_PICK = 107560,     // to the interface: hint at the list entry of this master id (-1: let the player pick)
  EV_HO_HINT_OBJECT = 107561,   // to the interface: show the hint at this object's hint point
  EV_HO_HINT_NEXT = 107564,     // the next object of the hint cycle
  EV_HO_HINT_TARGET = 107565,   // a hint request forwarded by a scene; extra data: the asking component
  EV_HO_HINT_CYCLE = 107569,    // the next object of the hint cycle
  EV_HO_HINT_AT = 107570,       // hint at the given object
  EV_HO_HINT_AT_CHECKED = 107571,  // hint at the given object; a missing object is an error
  EV_HO_HINT_AT_CHECKED2 = 107572,
  EV_SET_HO_MANAGER = 107044,   // to the interface: the scene's cHiddenObjectManager, before every find
  EV_SHOW_HO_LIST = 107552,     // to the interface: a cHOPanelDesc with the list to show (or hide)
  EV_HO_OBJECT_FOUND = 107548,  // to the interface: the found object's component; desc 1: drawn rotated or shifted
  EV_HO_OBJECT_ARRIVED = 107208,  // from the interface: the found object's copy landed; extra data: its transform
  EV_HO_OBJECT_CLICKED = 107577,  // a listed object's click: the scene's find
  EV_HO_LIST_REQUEST = 107594,    // from the interface, desc 0: the scene answers with its list
};
