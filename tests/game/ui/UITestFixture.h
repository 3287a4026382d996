#pragma once

// The interface built on the real GUI manager over the recording device:
// the panel's pictures preloaded as the main menu does, a current player
// profile in a temporary folder, and every event delivered also handed to
// the interface (as the cartridge manager would while it is active).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/cEventManager.h"
#include "engine/core/cGameSettings.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/render/cTextureList.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/ui/UIIds.h"
#include "game/ui/cUICartridge.h"
#include "tests/game/ui/UICartridgeView.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/system/Files.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace uitest {

inline constexpr double kStep = 1.0 / 60.0;  // one frame of the game's clock

// A grid font that answers to a font id of the interface's tables.
class cIdFont : public cGridFont {
 public:
  explicit cIdFont(int id) { fontId = id; }
};


constexpr int kFormatA8R8G8B8 = 21;

class UIFixture : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    plat::SetDataRoot(folder.WFile("data"));
    cEventManager::GetInstance().AddListener(&Forward);
    pictures = std::make_unique<cTextureList>();
    cPlayerProfileDB& db = cPlayerProfileDB::GetInstance();
    db.Clear();
    db.SetFolder(profiles.WPath().c_str());
    db.CreateProfile(L"tester");
    cUICartridge::sHeldObject = nullptr;
  }

  void TearDown() override {
    forwardTo = nullptr;
    cEventManager::GetInstance().RemoveListener(&Forward);
    cPlayerProfileDB::GetInstance().Clear();
    cGameSettings::GetInstance().filmgrain = false;
    cUICartridge::sHeldObject = nullptr;
    GuiFixture::TearDown();  // deletes the menus while the pictures still exist
    pictures.reset();
    plat::SetDataRoot(L"");
  }

  // Writes a picture of the data folder and preloads it.
  void Preload(const std::string& path, int w, int h) {
    std::filesystem::create_directories(std::filesystem::path(folder.File(path)).parent_path());
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0xFF808080u);
    ASSERT_TRUE(plat::WritePng(folder.File(path), pixels.data(), w, h));
    pictures->Load(std::wstring(path.begin(), path.end()).c_str(), kFormatA8R8G8B8);
  }
  void PreloadPanelPictures() {
    Preload("data/ui/uipanel_left.png", 256, 256);
    Preload("data/ui/uipanel_right.png", 256, 256);
    for (const char* name : {"tasks0", "tasks1", "tasks2"}) Preload(std::string("data/ui/") + name + ".png", 128, 128);
    Preload("data/ui/mode0_idle.png", 128, 128);
    Preload("data/ui/mode1_idle.png", 128, 128);
  }

  // The interface loaded, its events forwarded to it from now on.
  void LoadUI() {
    PreloadPanelPictures();
    testsupport::LogCapture quiet;  // the text tables are missing unless a test writes them
    ui.Load();
    forwardTo = &ui;
  }

  iGUIComponent* Component(int menuId, int id) {
    cGUIMenu* menu = gui->GetMenu(menuId);
    return menu != nullptr ? menu->GetComponent(id) : nullptr;
  }
  std::vector<int> Shown() const {
    std::vector<int> ids;
    gui->GetShownMenuIds(ids);
    return ids;
  }
  bool WasPosted(int id) const {
    for (const PostedEvent& e : Posted())
      if (e.id == id) return true;
    return false;
  }
  static cPlayerProfile& Profile() { return *cPlayerProfileDB::GetInstance().GetCurrentProfile(); }

  static void Forward(int id, void* data, int desc) {
    if (forwardTo != nullptr) forwardTo->OnEvent(id, data, desc);
  }

  testsupport::TempFolder folder;
  testsupport::TempFolder profiles;
  std::unique_ptr<cTextureList> pictures;
  cUICartridge ui;
  cUICartridgeView view{ui};
  static inline cUICartridge* forwardTo = nullptr;
};

}  // namespace uitest
