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
#include "tests/support/OpenGLDeviceFixture.h"

namespace {

// Draws one GUI frame on the OpenGL device and reads the back buffer to see that queued components
// end up as pixels. The test fills a menu, renders it between BeginScene and EndScene, then
// samples points inside and between two windows. The manager is a singleton, so it is reset around
// the test, after the device starts and before it goes.
class GuiPixels : public testsupport::OpenGLDeviceFixture {
 protected:
  void SetUp() override {
    OpenGLDeviceFixture::SetUp();
    cGUIManager::ResetInstance();
  }
  void TearDown() override {
    cGUIManager::ResetInstance();
    OpenGLDeviceFixture::TearDown();
  }
  static uint32_t RgbAt(const std::vector<uint32_t>& pixels, int width, float wx, float wy) {
    // Drops the alpha byte, so the checks compare colour only.
    return PixelAt(pixels, width, wx, wy) & 0xFFFFFFu;
  }
};

}  // namespace

TEST_F(GuiPixels, PicturesAndPlainWindowsReachTheBackBuffer) {
  cTexture red;
  red.SetPixels(4, 4, std::vector<uint32_t>(16, 0xFFFF0000u));
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->CreateMenu(1);
  gui->AddWindow(1)->Create(1, 1, &red, Vec2(-0.4f, 0.2f), Vec2(0.2f, 0.2f));
  // The null texture adds no picture, so what shows is the colour set next, full green.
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
  // Windows extend right and down from their position: -0.4 to -0.2 across and 0.2 to 0.0 in
  // height, so (-0.3, 0.1) is the centre.
  EXPECT_EQ(RgbAt(pixels, w, -0.3f, 0.1f), 0xFF0000u);  // the picture
  EXPECT_EQ(RgbAt(pixels, w, 0.3f, 0.1f), 0x00FF00u);   // the plain window's colour
  EXPECT_EQ(RgbAt(pixels, w, 0.0f, 0.1f), 0x000000u);   // between them
}
