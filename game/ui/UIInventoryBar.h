#pragma once

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"

// The inventory bar of the bottom panel: a frame, eight item slots with an
// amount text under each, two scroll arrows and the item label that shows
// an item's name while the pointer rests on its slot. The layout is fixed;
// what the slots show comes from the current profile's bar list (the
// interface cartridge refreshes it).
namespace uiinvbar {

// Component ids in MENU_UI_PANEL.
enum : int {
  kFrame = 6,
  kScrollLeft = 7,
  kScrollRight = 8,
  kSlotFirst = 10,     // slots 10..17
  kAmountFirst = 810,  // amount texts 810..817, one per slot
  kLabel = 504,
  kSlotCount = 8,
};

// Layout in design pixels: a slot is 71 px wide with 9 px between two, and
// reacts in a box of twice (35, 40) px around its centre whatever the size
// of its icon.
constexpr int kSlotGapPx = 9;
constexpr int kSlotPitchPx = 71;
constexpr int kHitHalfWidthPx = 35;
constexpr int kHitHalfHeightPx = 40;
// Top-left corner of the slot row, world units.
constexpr Vec2 kSlotOrigin{-0.4729f, -0.4518f};

// The resting centre of slot i (0..7), on whole pixels.
Vec2 SlotCenter(int i);
// The slot's hit rectangle around a centre.
Rect4f SlotHitRect(const Vec2& center);

// The panel rows of the bar, each called at its place in the panel's
// creation order: the frame; the slots with their amounts and the arrows;
// the item label (last of the panel).
void BuildFrame();
void BuildSlots();
void BuildLabel();

}  // namespace uiinvbar
