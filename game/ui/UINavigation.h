#pragma once

#include "engine/core/Vec2.h"

// The pieces of moving around that the interface builds: the back zone at
// the bottom of the screen, which takes the player to the previous
// location, and the dark shade behind an open close-up.
//
// The back target (the go-to event the back zone posts, -1 none) is kept as
// the back zone's input channel, so that its own click and hover events
// carry it as their extra desc.
namespace uinav {

enum : int {
  kBackZone = 999,      // of MENU_UI_PANEL
  kBackZoneMark = 998,  // of MENU_UI_PANEL: the band drawn over the back zone
  kPanelMask = 5000,    // the panel picture's hidden alpha mask, of MENU_UI_PANEL
  kMapButton = 1004,    // of MENU_UI_PANEL
  kModalShade = 0,      // of MENU_MODAL_SHADE
  kHelpButton = 0,      // of MENU_HELP
};

// One full-screen black window at 0.85 opacity whose click event asks
// whether a click beside a close-up closes it; built disabled (the
// interface arms it one event pass after the close-up opens).
void BuildModalShade();
// The back zone, first component of MENU_UI_PANEL: an invisible area that
// nothing can hit until a scene start gives it its rectangle.
void BuildBackZone();

// The band that shows where the back zone takes a click, next in the panel
// (so drawn under every other piece of it): a picture stretched over the
// back zone's rectangle, shown while there is a way back. The picture is
// the data folder's "data/ui/backzone.png"; a folder without it shows
// nothing there.
void BuildBackZoneMark();
inline constexpr const wchar_t* kBackZoneMarkFile = L"data/ui/backzone.png";

int BackTarget();
void SetBackTarget(int target);
// The back zone's rectangle for the panel mode (0 inventory, 1 hidden-object).
void SetBackZoneRect(int panelMode);

// Whether a click or hover at p belongs to the panel and not to the back
// zone: the panel picture (by its alpha mask, in inventory mode only), the
// map button and the strategy-guide button.
bool PanelTakesPoint(const Vec2& p, int panelMode);

}  // namespace uinav
