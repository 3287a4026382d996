#pragma once

// A scene under test: the real GUI manager over the recording graphics
// device, the virtual clock, a record of every event posted, a data folder
// of the test's own and a current player profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/cEventManager.h"
#include "engine/core/cTimer.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "game/state/cInventoryObjectManager.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/system/Files.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

class SceneFixture : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // Timers that outlive a test (the event queue's) count from this test's clock.
    cTimer::ResyncAll();
    plat::SetDataRoot(folder.WFile("data"));
    cPlayerProfileDB& db = cPlayerProfileDB::GetInstance();
    db.Clear();
    db.SetFolder(folder.WPath().c_str());
    db.CreateProfile(L"Tess");
    profile = db.GetCurrentProfile();
  }
  void TearDown() override {
    cPlayerProfileDB::GetInstance().Clear();
    cInventoryObjectManager::GetInstance().Clear();
    plat::SetDataRoot(L"");
    GuiFixture::TearDown();
  }

  // A file of the test's data folder ("data/scene0/text.txt").
  void WriteData(const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = folder.File(path);
    std::filesystem::create_directories(file.parent_path());
    testsupport::WriteFileBytes(file.string(), bytes);
  }
  void WriteText(const std::string& path, const std::wstring& records) {
    WriteData(path, testsupport::Utf16Le(L"\xFEFF" + records));
  }
  // An opaque picture, so that pixel hit tests find it everywhere.
  void WritePicture(const std::string& path, int w = 64, int h = 64) {
    const std::filesystem::path file = folder.File(path);
    std::filesystem::create_directories(file.parent_path());
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0xFF808080u);
    ASSERT_TRUE(plat::WritePng(file.string(), pixels.data(), w, h));
  }

  iGUIComponent* Component(int menuId, int id) {
    cGUIMenu* menu = gui->GetMenu(menuId);
    return menu ? menu->GetComponent(id) : nullptr;
  }
  static bool WasPosted(int id) {
    for (const PostedEvent& e : Posted())
      if (e.id == id) return true;
    return false;
  }
  static const PostedEvent* Last(int id) {
    for (auto it = Posted().rbegin(); it != Posted().rend(); ++it)
      if (it->id == id) return &*it;
    return nullptr;
  }
  // One frame of the game for the scene: the clock moves on, the queue and
  // the menus update, the scene updates, the frame log is cleared.
  void Frame(iFrameworkCartridge& scene, double seconds = 1.0 / 60.0) {
    Advance(seconds);
    gui->Update();
    scene.Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  // Frames until `seconds` have passed.
  void Run(iFrameworkCartridge& scene, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) Frame(scene);
  }
  // Whether `id` still comes: the queue is worked off for `seconds` (a
  // cancelled entry stays listed until the next pass, so asking the queue
  // directly is not enough).
  bool FiresWithin(int id, double seconds) {
    Posted().clear();
    for (double t = 0; t < seconds; t += 0.05) {
      Advance(0.05);
      cEventManager::GetInstance().Update();
    }
    return WasPosted(id);
  }
  // Makes item `id` the one on the cursor.
  void Hold(int id) {
    held.SetId(id);
    profile->selectedInvObject = &held;
  }
  void Drop() { profile->ClearSelectedInvObject(); }

  testsupport::TempFolder folder;
  testsupport::LogCapture log;
  cPlayerProfile* profile = nullptr;
  cInventoryObject held;
};
