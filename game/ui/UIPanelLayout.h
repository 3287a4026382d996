#pragma once

#include <span>

#include "engine/core/Vec2.h"

// The bottom panel (MENU_UI_PANEL): its components in creation order, which
// is also the drawing order (a later component is drawn over the earlier
// ones and takes input before them), and the pieces that belong to no
// feature: the two end pieces, whose left one carries the outline of the
// whole panel as its hit shape, and the strategy-guide button.
namespace uipanel {

// Every component id of the panel, in creation order. The features place
// their components at their rows of this list.
std::span<const int> ComponentOrder();

// Component ids of the pieces built here.
enum : int {
  kLeftEnd = 1000,
  kRightEnd = 1001,
  kGuideButton = 1005,
};

// The outline of the whole panel, left end to right end, in world units at
// the left end piece's place of creation (it moves with the piece).
std::span<const Vec2> Outline();

// Adds the panel's components to MENU_UI_PANEL in their order (those of the
// features that are built), then saves every component's state and the
// drawing order, which the slide and the scene starts return to.
void Build();

}  // namespace uipanel
