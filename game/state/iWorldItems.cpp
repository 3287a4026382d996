#include "game/state/iWorldItems.h"

#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/iGUIComponent.h"

namespace {

// The scenes' items live in the GUI manager's menus; a menu or component
// that does not exist (the scene is not loaded) has nothing to hide.
class cGUIWorldItems : public iWorldItems {
 public:
  void HideWorldComponent(int menuId, int componentId) override {
    cGUIManager* manager = cGUIManager::GetInstance();
    cGUIMenu* menu = manager != nullptr ? manager->GetMenu(menuId) : nullptr;
    iGUIComponent* component = menu != nullptr ? menu->GetComponent(componentId) : nullptr;
    if (component == nullptr) return;
    component->SetEnabled(false);
    component->SetVisible(false);
  }
};

cGUIWorldItems g_guiItems;
iWorldItems* g_items = nullptr;

}  // namespace

void SetWorldItems(iWorldItems* items) { g_items = items; }

iWorldItems* GetWorldItems() { return g_items != nullptr ? g_items : &g_guiItems; }
