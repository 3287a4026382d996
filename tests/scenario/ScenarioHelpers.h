// What the scenario tests ask of the running game: how many ticks make a
// second, the menus and components the GUI holds, and whether the main menu is
// up with no game behind it.
#pragma once

#include "engine/core/FrameworkEvents.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "tools/driver/cTestDriver.h"

namespace scenario {

inline constexpr int kSecond = 60;        // ticks of the driver's clock
inline constexpr int kIntroSeenBit = 21;  // of record 0: the opening video is behind us

inline cGUIMenu* Menu(int menuId) {
  cGUIManager* gui = cGUIManager::GetInstance();
  return gui != nullptr ? gui->GetMenu(menuId) : nullptr;
}

inline iGUIComponent* Component(int menuId, int id) {
  cGUIMenu* menu = Menu(menuId);
  return menu != nullptr ? menu->GetComponent(id) : nullptr;
}

inline bool Shown(int menuId) {
  cGUIManager* gui = cGUIManager::GetInstance();
  return gui != nullptr && gui->IsMenuShown(menuId);
}

// The main menu runs and the in-game interface is gone.
inline bool MainMenuReady(cTestDriver& driver) {
  return driver.IsCartridgeActive(CART_MAIN_MENU) && !driver.HasCartridge(CART_IR);
}

}  // namespace scenario
