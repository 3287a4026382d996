#pragma once

// The item effect layer (MENU_ITEM_EFFECT): an inventory object drawn
// outside its slot, carried on the pointer, used, refused or flying into
// the bar, with a glow and falling micro-particles around it. The layer is
// shown on top and lets input pass; the empty flag menu shown under it
// while an effect runs blocks the mouse for every menu below.
namespace uiitemfx {

// Component ids in MENU_ITEM_EFFECT, in their creation order.
enum : int {
  kSparks = 5,       // never run
  kMicroParticles = 100,
  kGlow = 101,
  kShadowCopy = 1,   // follows and fades with the image, drawn fully transparent
  kImage = 0,        // the object's picture
  kHeldSparks = 10,  // moves with the held object, never run
};

// Fills the layer; called by Load right after the menu is created.
void Build();

}  // namespace uiitemfx
