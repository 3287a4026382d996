#pragma once

// A cutscene on the real GUI manager over the recording device, with the
// virtual clock, a data folder of the test's own, a current player profile,
// the game's fonts (of fixed metrics) and the front end's shared pictures.
// Events reach the cartridges through the cartridge manager, as in the game.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cTimer.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/render/cTextureList.h"
#include "game/cutscenes/CutsceneIds.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/state/cSceneState.h"
#include "platform/system/Files.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

// A font of fixed metrics under one of the game's font ids.
class cIdFont : public cGridFont {
 public:
  cIdFont(int id, int heightPx) : cGridFont(heightPx) { fontId = id; }
};

class CutsceneFixture : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    cTimer::ResyncAll();
    plat::SetDataRoot(folder.WFile("data"));
    cEventManager::GetInstance().AddListener(&Broadcast);
    for (const wchar_t* name : {L"data/ui/csskip0.png", L"data/ui/csskip1.png", L"data/ui/csskip2.png",
                                L"data/mainmenu/close0.png", L"data/mainmenu/close1.png",
                                L"data/mainmenu/close2.png", L"data/ui/videofail.jpg"}) {
      shared.AddVideoTarget(name);
      Filled(shared.Find(name), 128, 64);
    }
    cPlayerProfileDB& db = cPlayerProfileDB::GetInstance();
    db.Clear();
    db.SetFolder(folder.WPath().c_str());
    db.CreateProfile(L"Tess");
  }

  void TearDown() override {
    cCartridgeManager::DestroyInstance();  // unloads what is still added
    cPlayerProfileDB::GetInstance().Clear();
    cEventManager::GetInstance().RemoveListener(&Broadcast);
    shared.ReleaseAll();
    plat::SetDataRoot(L"");
    GuiFixture::TearDown();
  }

  static void Broadcast(int id, void* data, int desc) {
    cCartridgeManager::GetInstance().BroadcastEvent(id, data, desc);
  }

  // A UTF-16 key=value file under the test's data folder.
  void WriteTable(const std::string& path, const std::wstring& records) {
    std::filesystem::create_directories(std::filesystem::path(folder.File(path)).parent_path());
    testsupport::WriteFileBytes(folder.File(path), testsupport::Utf16Le(L"\xFEFF" + records));
  }

  // Adds and starts the cartridge as the scene host does.
  void Start(iFrameworkCartridge* cartridge, int id) {
    cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
    cartridges.Add(cartridge, id);
    cartridges.Activate(id);
  }

  // One frame of the program: cartridges, then the GUI (queue, timers, tweens).
  void Frame() {
    Advance(1.0 / 60.0);
    cCartridgeManager::GetInstance().Update();
    gui->Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  // Seconds of the virtual clock since the test began (the cutscenes start at 0).
  double Now() { return double(clock.Counter()) / double(plat::cVirtualClock::kFrequency); }
  void RunFor(double seconds) {
    for (int i = 0, n = int(seconds * 60.0 + 0.5); i < n; ++i) Frame();
  }

  iGUIComponent* Component(int menuId, int id) {
    cGUIMenu* menu = gui->GetMenu(menuId);
    return menu != nullptr ? menu->GetComponent(id) : nullptr;
  }

  // A left click released over the component's centre, through the GUI.
  void Click(iGUIComponent* component) {
    ASSERT_NE(component, nullptr);
    Vec2 centre;
    component->GetCenter(&centre);
    gui->OnLButtonUp(centre.x, centre.y);
  }

  static int Count(int id) {
    int n = 0;
    for (const PostedEvent& e : Posted()) n += e.id == id;
    return n;
  }
  static const PostedEvent* Last(int id) {
    const PostedEvent* found = nullptr;
    for (const PostedEvent& e : Posted())
      if (e.id == id) found = &e;
    return found;
  }

  static cPlayerProfile* Profile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }

  testsupport::TempFolder folder;
  cTextureList shared;  // what the main menu keeps loaded for everyone
  cIdFont subtitleFont{FONT_TIMES_21, 16};
  cIdFont headingFont{FONT_TIMES_25, 20};
  cIdFont decorativeFont{FONT_ODSTEMPLIK_32, 30};
};
