#pragma once

// The graphics device on the recording backend, in a scripted window: the
// adapter is whatever the test told GetRecordingConfig before Start.

#include <gtest/gtest.h>

#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cResourceManager.h"
#include "platform/gfx/cRecorder.h"
#include "platform/system/MessageBox.h"
#include "platform/window/Window.h"

namespace testsupport {

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetRecordingConfig();
    plat::ClearRecordedMessageBoxes();
  }

  void TearDown() override {
    cResourceManager::GetInstance()->ReleaseAll();
    cResourceManager::DestroyInstance();
    cDirect3D9Graphics::DestroyInstance();
    cDirect3D9Graphics::SetCompatibilityMode(false);
    if (window != nullptr) plat::GetWindowSystem().DestroyWindow(window);
    plat::WindowMessage m;
    while (plat::GetWindowSystem().PeekMessage(m)) plat::GetWindowSystem().DispatchMessage(m);
    plat::ResetRecordingConfig();
  }

  static void Modes(std::initializer_list<std::pair<int, int>> sizes, int refresh = 60) {
    auto& modes = plat::GetRecordingConfig().modes;
    modes.clear();
    for (plat::Format f : {plat::FMT_X8R8G8B8, plat::FMT_R5G6B5}) {
      for (const auto& [w, h] : sizes) modes.push_back({w, h, refresh, f});
    }
  }

  static void Desktop(int w, int h, int refresh = 60) {
    plat::GetRecordingConfig().desktop = {w, h, refresh, plat::FMT_X8R8G8B8};
  }

  // Constructs the device object and starts it in a window of its size.
  cDirect3D9Graphics* Start(bool fullscreen = false) {
    cDirect3D9Graphics* g = cDirect3D9Graphics::GetInstance();
    Vec2 size;
    g->GetWindowSize(&size);
    const plat::Rect outer =
        plat::GetWindowSystem().AdjustWindowRect({0, 0, int(size.x), int(size.y)}, plat::STYLE_WINDOWED);
    window = plat::GetWindowSystem().CreateWindow(L"test", plat::STYLE_WINDOWED, 0, 0, outer.Width(), outer.Height());
    // The tests read what was drawn.
    plat::GetRecordingConfig().keepCalls = true;
    g->Init(window, fullscreen);
    return g;
  }

  plat::cRecorder* Recorder() {
    return cDirect3D9Graphics::GetInstance()->GetDevice()->GetRecorder();
  }

  plat::iWindow* window = nullptr;
};

}  // namespace testsupport
