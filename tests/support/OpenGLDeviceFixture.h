#pragma once

// The graphics device on the OpenGL backend, in a hidden 1024x768 window of
// SDL's offscreen driver (Mesa): what a frame really looks like, pixel by
// pixel. Skips the test where no SDL video or OpenGL device can be had.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cResourceManager.h"
#include "platform/window/Window.h"

namespace testsupport {

class OpenGLDeviceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("LP_NUM_THREADS", "0", 0);  // rasterise in the calling thread
    windows = plat::CreateSdlWindowSystem();
    plat::SetWindowSystem(windows.get());
    plat::SetGraphicsFactory([] { return plat::CreateOpenGLGraphics(); });
    try {
      graphics = cDirect3D9Graphics::GetInstance();
      window = windows->CreateWindow(L"test", plat::STYLE_WINDOWED, 0, 0, 1024, 768);
      if (window == nullptr) GTEST_SKIP() << "no SDL video here";
      graphics->Init(window, false);
    } catch (...) {
      GTEST_SKIP() << "no OpenGL device here";
    }
  }

  void TearDown() override {
    cResourceManager::GetInstance()->ReleaseAll();
    cResourceManager::DestroyInstance();
    cDirect3D9Graphics::DestroyInstance();
    if (window != nullptr) windows->DestroyWindow(window);
    plat::WindowMessage m;
    while (windows->PeekMessage(m)) windows->DispatchMessage(m);
    plat::SetGraphicsFactory(nullptr);
    plat::SetWindowSystem(nullptr);
  }

  // The pixel (0xAARRGGBB) under a world position of a frame read back.
  static uint32_t PixelAt(const std::vector<uint32_t>& pixels, int width, float wx, float wy) {
    Vec2 world{wx, wy}, pixel;
    WorldToPixel(&world, &pixel);
    return pixels[size_t(int(pixel.y)) * size_t(width) + size_t(int(pixel.x))];
  }

  std::unique_ptr<plat::iWindowSystem> windows;
  plat::iWindow* window = nullptr;
  cDirect3D9Graphics* graphics = nullptr;
};

}  // namespace testsupport
