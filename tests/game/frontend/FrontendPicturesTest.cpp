// The loading screen's windows hold the pictures its Load reads, on a
// started graphics device of the recording backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/FrameworkSeams.h"
#include "engine/core/cStandInGui.h"
#include "engine/render/cTexture.h"
#include "game/frontend/cIRCartridge.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/system/Files.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class FrontendPicturesTest : public testsupport::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Desktop(1920, 1080);
    Modes({{1024, 768}});
    Start(false);
    plat::SetDataRoot(folder.WFile("data"));
    // Cleared before it is installed, so that menus left by an earlier test cannot add to the
    // component count checked below.
    StandInGui().Destroy();
    SetFrameworkGui(&StandInGui());
  }
  void TearDown() override {
    SetFrameworkGui(nullptr);
    StandInGui().Destroy();
    plat::SetDataRoot(L"");
    RenderFixture::TearDown();
  }
  void Picture(const std::string& name, int w, int h) {
    std::filesystem::create_directories(folder.File("data/branding"));
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0xFF336699u);
    // A failed ASSERT returns from this helper alone; the test is marked as failed but its body
    // runs on.
    ASSERT_TRUE(plat::WritePng(folder.File("data/branding/" + name), pixels.data(), w, h));
  }
  testsupport::TempFolder folder;
};

TEST_F(FrontendPicturesTest, LoadingScreenWindowsHoldTheirPicturesAndMissingOnesStayPlain) {
  Picture("fade0.png", 64, 32);
  Picture("eyelids.png", 32, 32);
  Picture("loading.png", 128, 8);
  Picture("drop0.png", 64, 256);  // an animated drop of four cells
  // game_back.jpg and decay_base.png are missing: logged, the windows stay plain.
  cIRCartridge loading;
  loading.Load();

  struct Case {
    int id;
    const wchar_t* file;
  };
  for (const Case& c : {Case{1, L"data/branding/fade0.png"}, Case{9997, L"data/branding/eyelids.png"},
                        Case{9998, L"data/branding/loading.png"}, Case{9999, L"data/branding/loading.png"},
                        Case{11, L"data/branding/drop0.png"}}) {
    // Window textures are looked up by menu and component id; a window without a picture gives
    // null, as the checks after the loop rely on.
    cTexture* texture = StandInGui().GetWindowTexture(MENU_LOADING, c.id);
    ASSERT_NE(texture, nullptr) << c.id;
    // The shared null texture is not null itself, so the check above would let it through.
    EXPECT_NE(texture, GetNullTexture()) << c.id;
    ASSERT_NE(texture->GetFileName(), nullptr);
    EXPECT_STREQ(texture->GetFileName(), c.file) << c.id;
  }
  // Both bar windows share one picture.
  EXPECT_EQ(StandInGui().GetWindowTexture(MENU_LOADING, 9998), StandInGui().GetWindowTexture(MENU_LOADING, 9999));
  EXPECT_EQ(StandInGui().GetWindowTexture(MENU_LOADING, 0), nullptr);
  EXPECT_EQ(StandInGui().GetWindowTexture(MENU_LOADING, 40), nullptr);
  EXPECT_EQ(StandInGui().GetWindowTexture(MENU_LOADING, 12), nullptr);  // missing drop: a plain window
  EXPECT_EQ(StandInGui().GetComponentCount(MENU_LOADING), 20);
  loading.Unload();
}

}  // namespace
