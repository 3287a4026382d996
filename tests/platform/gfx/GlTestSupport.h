#pragma once

// An OpenGL device drawing into a hidden window of SDL's offscreen video
// driver (Mesa, no display server), for tests that look at real pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/gfx/Graphics.h"
#include "platform/window/Window.h"

namespace testsupport {

class GlDeviceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Mesa's software rasteriser draws these small pictures in the calling
    // thread: no worker threads left running while the leak checker stops
    // the program at exit.
    ::setenv("LP_NUM_THREADS", "0", 0);
    windows_ = plat::CreateSdlWindowSystem();
    plat::SetWindowSystem(windows_.get());
    window_ = windows_->CreateWindow(L"test", plat::STYLE_WINDOWED, 0, 0, kSize, kSize);
    graphics_ = plat::CreateOpenGLGraphics();
    if (window_ == nullptr || graphics_ == nullptr) GTEST_SKIP() << "no OpenGL here";
    plat::PresentParams params;
    params.backBufferWidth = kSize;
    params.backBufferHeight = kSize;
    params.windowed = true;
    params.deviceWindow = window_;
    if (plat::Failed(graphics_->CreateDevice(window_, 0, &params, &device_))) GTEST_SKIP() << "no OpenGL device";
  }

  void TearDown() override {
    device_.reset();
    graphics_.reset();
    if (window_ != nullptr) windows_->DestroyWindow(window_);
    plat::WindowMessage m;
    while (windows_->PeekMessage(m)) windows_->DispatchMessage(m);
    plat::SetWindowSystem(nullptr);
    windows_.reset();
  }

  static constexpr int kSize = 64;
  std::unique_ptr<plat::iWindowSystem> windows_;
  plat::iWindow* window_ = nullptr;
  std::unique_ptr<plat::iGraphics> graphics_;
  std::unique_ptr<plat::iDevice> device_;
};

}  // namespace testsupport
