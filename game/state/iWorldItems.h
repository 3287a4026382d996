#pragma once

// How the profile hides an item's component in its scene once the item is
// held or used: the GUI manager implements it and registers itself. Without
// one, nothing is hidden (as for a menu or component that does not exist).
class iWorldItems {
 public:
  virtual ~iWorldItems() = default;
  // Disables, then hides, component `componentId` of menu `menuId` when both exist.
  virtual void HideWorldComponent(int menuId, int componentId) = 0;
};

void SetWorldItems(iWorldItems* items);  // not owned; null removes it
iWorldItems* GetWorldItems();
