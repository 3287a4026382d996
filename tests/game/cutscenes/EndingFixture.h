#pragma once

// The picture cutscenes on the real GUI manager over the recording device,
// with a data folder of their own in a temporary folder, the virtual clock,
// a current profile kept in memory and every event delivered to the
// cartridge under test (as the cartridge manager does for an active one).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/cEventManager.h"
#include "engine/core/cEventTimer.h"
#include "engine/core/cTimer.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "engine/vfx/cVFXRain.h"
#include "game/state/SceneFlowProfile.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/system/Files.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

struct DrawRange {
  int minLayer;
  int maxLayer;
  float scale;
  Vec2 offset;
};

class EndingFixture : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    plat::SetDataRoot(folder.WFile("data"));
    cTimer::ResyncAll();
    profile = cStandInSceneProfile();
    profile.exists = true;
    profile.fields = {1, 3, 1, 80, 108879, 80, 108762};
    SetSceneFlowProfile(&profile);
    cEventManager::GetInstance().AddListener(&Deliver);
  }

  void TearDown() override {
    if (Target() && loaded) Target()->Unload();
    Target() = nullptr;
    cEventManager::GetInstance().RemoveListener(&Deliver);
    SetSceneFlowProfile(nullptr);
    plat::SetDataRoot(L"");
    GuiFixture::TearDown();
  }

  // The cartridge that hears the bus, loaded and activated.
  void Start(iFrameworkCartridge* cartridge) {
    Target() = cartridge;
    cartridge->Load();
    loaded = true;
    cartridge->SetActive(true);
    cartridge->Activate();
  }
  void Unload() {
    Target()->Unload();
    Target()->SetActive(false);
    loaded = false;
  }

  static iFrameworkCartridge*& Target() {
    static iFrameworkCartridge* target = nullptr;
    return target;
  }
  static void Deliver(int id, void* data, int desc) {
    if (Target() && Target()->IsActive()) Target()->OnEvent(id, data, desc);
  }

  // One frame: time moves on, the GUI does its pass (deletions, tweens,
  // event queue, event timers, components), then the cartridge's update.
  void Frame() {
    clock.Tick();
    gui->Update();
    if (Target() && Target()->IsActive()) Target()->Update();
    cEventManager::GetInstance().ClearFrameLog();
    ++frames;
  }
  void RunFor(double seconds) {
    const int n = int(seconds * 60.0 + 0.5);
    for (int i = 0; i < n; ++i) Frame();
  }
  double Now() const { return frames / 60.0; }
  // Runs until the event has been posted; the time it took, or -1.
  double RunUntilPosted(int id, double limitSeconds) {
    const size_t from = Posted().size();
    const int n = int(limitSeconds * 60.0 + 0.5);
    for (int i = 0; i < n; ++i) {
      Frame();
      for (size_t k = from; k < Posted().size(); ++k)
        if (Posted()[k].id == id) return Now();
    }
    return -1;
  }
  static int CountPosted(int id) {
    return int(std::count_if(Posted().begin(), Posted().end(), [id](const PostedEvent& e) { return e.id == id; }));
  }

  DrawRange Range() {
    DrawRange r{};
    gui->GetSpriteEngine()->GetDrawRange(&r.minLayer, &r.maxLayer, &r.scale, &r.offset);
    return r;
  }
  void ExpectNeutralRange() {
    const DrawRange r = Range();
    EXPECT_EQ(r.minLayer, -100);
    EXPECT_EQ(r.maxLayer, -100);
    EXPECT_FLOAT_EQ(r.scale, 1.0f);
    EXPECT_FLOAT_EQ(r.offset.x, 0.0f);
    EXPECT_FLOAT_EQ(r.offset.y, 0.0f);
  }

  iGUIComponent* Component(int menuId, int id) {
    cGUIMenu* menu = gui->GetMenu(menuId);
    return menu ? menu->GetComponent(id) : nullptr;
  }

  // ---- data ----
  void MakeFolder(const std::string& relative) { std::filesystem::create_directories(folder.File(relative)); }

  // An atlas of `frames` cells of 4 x 4 pixels and its description.
  void WriteAtlas(const std::string& png, const std::string& xml, int frames) {
    const int columns = 16;
    const int rows = (frames + columns - 1) / columns;
    std::vector<uint32_t> pixels(size_t(columns * 4) * size_t(rows * 4), 0xFFFFFFFFu);
    ASSERT_TRUE(plat::WritePng(folder.File(png), pixels.data(), columns * 4, rows * 4));
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
    char line[200];
    for (int k = 0; k < frames; ++k) {
      std::snprintf(line, sizeof line,
                    "  <frame index=\"%d\" rect=\"%d,%d,4,4\" origsize=\"4,4\" cut_offset=\"0,0\"/>\n", k,
                    (k % columns) * 4, (k / columns) * 4);
      text += line;
    }
    testsupport::WriteFileBytes(folder.File(xml), text + "</root>\n");
  }
  void WritePicture(const std::string& path, int w, int h) {
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0xFF808080u);
    ASSERT_TRUE(plat::WritePng(folder.File(path), pixels.data(), w, h));
  }

  // The rain keeps the last point file it read open; reading a missing one
  // makes the next read open the file afresh (tests rewrite the same path).
  static void ForgetPointFile() {
    cVFXRain none;
    none.LoadSplashPoints(L"data/no-such-points.txt", L"rain0", L"<end>");
  }

  // A UTF-16 point list: each section with its number of points.
  void WritePoints(const std::string& path, const std::vector<std::pair<std::string, int>>& sections) {
    std::wstring text = L"\xFEFF";
    for (const auto& [name, count] : sections) {
      text += std::wstring(name.begin(), name.end()) + L"\n";
      for (int i = 0; i < count; ++i) text += std::to_wstring(-0.5 + 0.01 * i) + L";" + std::to_wstring(-0.3) + L"\n";
      text += L"<end>\n";
    }
    testsupport::WriteFileBytes(folder.File(path), testsupport::Utf16Le(text));
    ForgetPointFile();
  }
  void WriteText(const std::string& path, const std::wstring& records) {
    testsupport::WriteFileBytes(folder.File(path), testsupport::Utf16Le(L"\xFEFF" + records));
  }

  testsupport::TempFolder folder;
  cStandInSceneProfile profile;
  int frames = 0;
  bool loaded = false;
};
