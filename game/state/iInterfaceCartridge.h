#pragma once

#include "engine/core/iFrameworkCartridge.h"

class cInventoryObject;

// The in-game interface as the front end sees it: a cartridge the main menu
// holds for the whole run and adds under CART_UI, and that it readies
// before every game.
class iInterfaceCartridge : public iFrameworkCartridge {
 public:
  // Before a game starts: the inventory bar shows its last items.
  virtual void ResetForGame() = 0;
};

// The inventory object on the pointer, null when none. Program-wide: the
// interface sets it, the mouse cursor reads it to draw the held item.
inline cInventoryObject* g_heldInventoryObject = nullptr;
