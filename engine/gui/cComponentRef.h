#pragma once

#include "engine/gui/cGUIMenu.h"

class iGUIComponent;

// A component found by its menu's id and its own, as the GUI manager's
// GetMenu and that menu's GetComponent find it (null when either is
// missing), kept from one call to the next: the search is made again only
// when the ids asked for differ or a change since may have altered its
// answer (cGUIMenu::GetLookupStamp). For callers that find the same
// component every frame.
class cComponentRef {
 public:
  iGUIComponent* Find(int menu, int component) {
    if (stamp == cGUIMenu::GetLookupStamp() && menuId == menu && componentId == component) return kept;
    return Look(menu, component);
  }

 private:
  iGUIComponent* Look(int menu, int component);

  unsigned long long stamp = 0;  // 0: not looked up yet
  int menuId = 0;
  int componentId = 0;
  iGUIComponent* kept = nullptr;
};

// GetMenu(menuId)->GetComponent(componentId), null when either is missing,
// answered from a small table of kept references (one per pair of ids,
// shared by pairs that fall in the same place): for look-ups made every
// frame from places that keep nothing themselves.
iGUIComponent* FindKept(int menuId, int componentId);
