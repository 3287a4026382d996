#pragma once

// How the profile hides an item's component in its scene once the item is
// held or used. By default the GUI manager's menus answer; tests register
// their own.
class iWorldItems {
 public:
  virtual ~iWorldItems() = default;
  // Disables, then hides, component `componentId` of menu `menuId` when both exist.
  virtual void HideWorldComponent(int menuId, int componentId) = 0;
};

void SetWorldItems(iWorldItems* items);  // not owned; null restores the GUI manager's menus
iWorldItems* GetWorldItems();
