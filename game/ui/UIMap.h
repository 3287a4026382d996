#pragma once

// The map's own pieces outside its menus.
namespace uimap {

// The map button of the bottom panel (component 1004 of MENU_UI_PANEL): it
// opens the map. Added by the panel's build at its place in the panel's order.
void BuildMapButton();

}  // namespace uimap
