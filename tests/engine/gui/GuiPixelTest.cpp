// A GUI frame on the OpenGL device, checked by pixel: what the components
// queue really reaches the screen through the sprite batcher.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cResourceManager.h"
#include "engine/render/cTexture.h"
#include "platform/window/Window.h"

namespace {

class GuiPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("LP_NUM_THREADS", "0", 0);
    windows = plat::CreateSdlWindowSystem();
    plat::SetWindowSystem(windows.get());
    plat::SetGraphicsFactory([] { return plat::CreateOpenGLGraphics(); });
    try {
      graphics = cDirect3D9Graphics::GetInstance();
      window = windows->CreateWindow(L"gui", plat::STYLE_WINDOWED, 0, 0, 1024, 768);
      if (window == nullptr) GTEST_SKIP() << "no SDL video here";
      graphics->Init(window, false);
    } catch (...) {
      GTEST_SKIP() << "no OpenGL device here";
    }
    cGUIManager::ResetInstance();
  }

  void TearDown() override {
    cGUIManager::ResetInstance();
    cResourceManager::GetInstance()->ReleaseAll();
    cResourceManager::DestroyInstance();
    cDirect3D9Graphics::DestroyInstance();
    if (window != nullptr) windows->DestroyWindow(window);
    plat::WindowMessage m;
    while (windows->PeekMessage(m)) windows->DispatchMessage(m);
    plat::SetGraphicsFactory(nullptr);
    plat::SetWindowSystem(nullptr);
  }

  static uint32_t PixelAt(const std::vector<uint32_t>& pixels, int width, float wx, float wy) {
    Vec2 world{wx, wy}, pixel;
    WorldToPixel(&world, &pixel);
    return pixels[size_t(int(pixel.y)) * size_t(width) + size_t(int(pixel.x))] & 0xFFFFFFu;
  }

  std::unique_ptr<plat::iWindowSystem> windows;
  plat::iWindow* window = nullptr;
  cDirect3D9Graphics* graphics = nullptr;
};

}  // namespace

TEST_F(GuiPixels, PicturesAndPlainWindowsReachTheBackBuffer) {
  cTexture red;
  red.SetPixels(4, 4, std::vector<uint32_t>(16, 0xFFFF0000u));
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->CreateMenu(1);
  gui->AddWindow(1)->Create(1, 1, &red, Vec2(-0.4f, 0.2f), Vec2(0.2f, 0.2f));
  cWindow* plain = gui->AddWindow(1)->Create(1, 2, GetNullTexture(), Vec2(0.2f, 0.2f), Vec2(0.2f, 0.2f));
  plain->SetColor(0, 1, 0);
  gui->ShowMenu(1);

  plat::iDevice* device = graphics->GetDevice();
  device->Clear(plat::CLEAR_TARGET, 0xFF000000, 1, 0);
  device->BeginScene();
  gui->Render();
  gui->EndRender();
  device->EndScene();

  std::shared_ptr<plat::iSurface> back;
  device->GetBackBuffer(&back);
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_EQ(device->ReadSurface(back.get(), &pixels, &w, &h), plat::GFX_OK);
  EXPECT_EQ(PixelAt(pixels, w, -0.3f, 0.1f), 0xFF0000u);  // the picture
  EXPECT_EQ(PixelAt(pixels, w, 0.3f, 0.1f), 0x00FF00u);   // the plain window's colour
  EXPECT_EQ(PixelAt(pixels, w, 0.0f, 0.1f), 0x000000u);   // between them
}
