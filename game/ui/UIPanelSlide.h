#pragma once

#include "engine/core/Vec2.h"

// The pieces of the bottom panel that the slide itself needs: the panel
// picture, the hidden mask whose opaque pixels tell where the pointer counts
// as over the panel, and the mode indicator. The slide's steps are the
// interface cartridge's (cUICartridgePanelSlide.cpp).
namespace uislide {

// Component ids in MENU_UI_PANEL.
enum : int {
  kPanelPicture = 0,
  kHoverArea = 5000,
  kModeIndicator = 1002,
};

// The panel picture's centre at rest: on the bottom of the design area.
constexpr Vec2 kRestCenter{0.0f, -0.3841f};
constexpr float kDownOffset = -0.13f;  // world units the panel goes down
constexpr float kDelay = 0.35f;        // seconds before it starts down
constexpr float kSpeed = 0.9f;         // world units per second
// A locked panel reaches its place within one frame.
constexpr float kLockedSpeedFactor = 100000.0f;

// Each at its place in the panel's creation order: the picture and the
// mask (rows 4 and 5); the indicator (after the bar frame).
void BuildPanelPicture();
void BuildModeIndicator();

}  // namespace uislide
