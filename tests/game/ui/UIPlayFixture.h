#pragma once

// The interface started over the inventory bar's fixture, with what the
// main menu gives it around play: dialogs opened and closed on request (a
// menu shown on top with its input, hidden again) and the pictures of the
// reward tip, the skip button and the clocks preloaded.
#include <string>

#include "engine/core/cEventManager.h"
#include "game/state/SharedIds.h"
#include "tests/game/ui/UIInventoryFixture.h"
#include "tests/support/LogCapture.h"

namespace uitest {

class UIPlayFixture : public UIInventoryFixture {
 protected:
  void SetUp() override {
    cEventManager::GetInstance().AddListener(&Dialogs);
    UIInventoryFixture::SetUp();
    gui->CreateMenu(MENU_FLAG_ITEM_EFFECT);  // the main menu's flag group
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&Dialogs);
    UIInventoryFixture::TearDown();
  }

  // The main menu's dialog service, in one step each way.
  static void Dialogs(int id, void*, int desc) {
    cGUIManager* gui = cGUIManager::GetInstance();
    cGUIMenu* menu = gui != nullptr ? gui->GetMenu(desc) : nullptr;
    if (menu == nullptr) return;
    if (id == EV_OPEN_DIALOG) {
      gui->ShowMenu(desc, false, false);
      menu->SetVisible(true);
      menu->SetEnabled(true);
    } else if (id == EV_CLOSE_DIALOG) {
      gui->HideMenu(desc);
    }
  }

  bool Shown(int menuId) const { return gui->IsMenuShown(menuId); }
  static bool InputFree() { return cGUIManager::GetInstance()->IsInsideInputRect(0, 0); }

  static bool Logged(const testsupport::LogCapture& log, const char* text) {
    return log.Text().find(text) != std::string::npos;
  }

  // Frames for about `seconds`.
  void RunFor(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) Frame();
  }
};

}  // namespace uitest
