#pragma once

// The main menu loaded and shown on the real GUI manager, over the recording
// graphics device, the headless sound output and the virtual clock, with a
// player and a data folder of the test's own. Frames run in the framework's
// order; clicks go through the GUI manager at a component's centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cGameSettings.h"
#include "engine/core/cTimer.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cWindow.h"
#include "engine/sound/cSoundEngine.h"
#include "game/frontend/FrontendIds.h"
#include "game/frontend/cMainMenuCartridge.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/sound/Sound.h"
#include "platform/system/Clock.h"
#include "platform/system/Files.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/game/frontend/StandInGameCartridges.h"

namespace testsupport {

class MainMenuFixture : public RenderFixture {
 protected:
  struct cDelivered {
    int id;
    void* data;
    int desc;
  };

  static std::vector<cDelivered>& Delivered() {
    static std::vector<cDelivered> list;
    return list;
  }
  static plat::cVirtualClock& Clock() {
    static plat::cVirtualClock clock{1.0 / 60.0};
    return clock;
  }
  static void Deliver(int id, void* data, int desc) {
    Delivered().push_back({id, data, desc});
    cCartridgeManager::GetInstance().BroadcastEvent(id, data, desc);
  }

  // Pictures the test needs (controls that test their pixels), written
  // before the menu loads.
  virtual std::vector<std::string> Pictures() const { return {}; }
  // The players the database holds, in slot order; the first is current.
  virtual std::vector<std::wstring> Players() const { return {L"Ann"}; }
  // The desktop and the display modes the adapter reports.
  virtual void Screen() {
    Desktop(1024, 768);
    Modes({{1024, 768}});
  }
  // Fills the profile database (its folder is the test's): the players above.
  virtual void FillProfiles(cPlayerProfileDB& profiles) {
    const std::vector<std::wstring> players = Players();
    for (const std::wstring& name : players) profiles.CreateProfile(name.c_str());
    if (!players.empty()) profiles.SelectProfile(players.front().c_str(), false);
  }

  void SetUp() override {
    frontendtest::GiveStandIns(menu);
    RenderFixture::SetUp();
    Screen();
    Start(false);
    plat::SetClock(&Clock());
    cTimer::ResyncAll();
    for (const std::string& name : Pictures()) WritePicture(name, 64, 32);
    plat::SetDataRoot(folder.WFile("data"));
    cGUIManager::ResetInstance();
    gui = cGUIManager::GetInstance();
    // The framework's black cover.
    gui->CreateMenu(MENU_SPLASH);
    Vec2 origin, screen;
    GetVirtualOriginWorld(&origin);
    GetWorldScreenSize(&screen);
    gui->AddWindow(MENU_SPLASH)->Create(0, 0, nullptr, origin, screen);
    cEventManager::GetInstance().Clear();
    cEventManager::GetInstance().AddListener(&Deliver);
    Delivered().clear();
    cSoundEngine::GetInstance().Init(1);
    cGameSettings::GetInstance() = cGameSettings();
    cPlayerProfileDB& profiles = cPlayerProfileDB::GetInstance();
    profiles.Clear();
    profiles.SetFolder(folder.WPath().c_str());
    FillProfiles(profiles);
    {
      LogCapture quiet;  // most shared files are missing here
      cCartridgeManager::GetInstance().Add(&menu, CART_MAIN_MENU);
      cCartridgeManager::GetInstance().Activate(CART_MAIN_MENU);
    }
    Frames(2);
    Delivered().clear();
  }

  void TearDown() override {
    cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
    {
      LogCapture quiet;
      for (int id : {int(CART_EXTRAS), int(CART_MAIN_MENU), int(CART_UI), int(CART_ENTRY)}) cartridges.Remove(id);
    }
    cPlayerProfileDB::GetInstance().Clear();
    cEventManager::GetInstance().RemoveListener(&Deliver);
    cEventManager::GetInstance().Clear();
    cSoundEngine::DestroyInstance();
    plat::sound::Close();
    cGUIManager::ResetInstance();
    cGameSettings::GetInstance() = cGameSettings();
    plat::SetDataRoot(L"");
    plat::SetClock(nullptr);
    cTimer::ResyncAll();
    RenderFixture::TearDown();
  }

  void WritePicture(const std::string& path, int width, int height) {
    std::filesystem::create_directories(std::filesystem::path(folder.File(path)).parent_path());
    const std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0xFFFFFFFFu);
    ASSERT_TRUE(plat::WritePng(folder.File(path), pixels.data(), width, height));
  }
  void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(folder.File(path)).parent_path());
    WriteFileBytes(folder.File(path), bytes);
  }

  // One frame in the framework's order: (input,) cartridges, then the GUI
  // with the event queue.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Clock().Tick();
      cCartridgeManager::GetInstance().Update();
      gui->Update();  // with the event queue's pass
      // Drawn, so that the controls that test their pixels know their picture.
      gui->Render();
      gui->EndRender();
      cEventManager::GetInstance().ClearFrameLog();
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  void Post(int id, int desc = -1, void* data = nullptr) {
    cEventManager::GetInstance().PostEvent(id, data, desc);
    Frames(1);
  }

  // A click on a component's centre through the GUI manager.
  void Click(int menuId, int componentId) {
    iGUIComponent* c = Component(menuId, componentId);
    ASSERT_NE(c, nullptr) << menuId << "/" << componentId;
    Vec2 centre;
    c->GetCenter(&centre);
    gui->OnHover(centre.x, centre.y);
    gui->OnLButtonDown(centre.x, centre.y);
    gui->OnLButtonUp(centre.x, centre.y);
    Frames(1);
  }

  iGUIComponent* Component(int menuId, int id) {
    cGUIMenu* m = gui->GetMenu(menuId);
    return m != nullptr ? m->GetComponent(id) : nullptr;
  }
  bool Shown(int menuId) const { return gui->IsMenuShown(menuId); }

  int Count(int id) const {
    return static_cast<int>(std::count_if(Delivered().begin(), Delivered().end(),
                                          [id](const cDelivered& e) { return e.id == id; }));
  }

  static cPlayerProfile* Current() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }

  TempFolder folder;
  cGUIManager* gui = nullptr;
  cMainMenuCartridge menu;
};

}  // namespace testsupport
