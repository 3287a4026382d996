// The splash and loading screens built on the real GUI manager over a
// started graphics device of the recording backend.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cText.h"
#include "engine/render/cFont.h"
#include "game/frontend/cIRCartridge.h"
#include "game/frontend/cSplashScreenCartridge.h"
#include "platform/system/Files.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// Builds the splash and loading screens on the real GUI manager and reads back their components:
// text, font, colour, position and texture coordinates. Each test calls Begin first, which picks
// the display, starts the device and creates a fresh GUI manager; until then gui is null and
// Component must not be called. Files a test wants found go into the temporary data folder before
// the cartridge loads. TearDown resets the GUI manager, the event queue and the data root, all of
// them shared between tests.
class FrontendScreensTest : public testsupport::RenderFixture {
 protected:
  // The two displays differ in shape, not height: 1366 / 768 is about 1.78 and 1024 / 768 is 1.33.
  // The desktop and modes are set before Start so that the device starts with them.
  void Begin(bool widescreen) {
    if (widescreen) {
      Desktop(1366, 768);
      Modes({{1024, 768}, {1366, 768}});
    } else {
      Desktop(1024, 768);
      Modes({{1024, 768}});
    }
    Start(false);
    plat::SetDataRoot(folder.WFile("data"));
    cGUIManager::ResetInstance();
    // Fetched after the reset, because a pointer taken earlier would refer to the destroyed
    // manager.
    gui = cGUIManager::GetInstance();
  }
  void TearDown() override {
    cGUIManager::ResetInstance();
    cEventManager::GetInstance().Clear();
    plat::SetDataRoot(L"");
    RenderFixture::TearDown();
  }
  // Gives null for a missing menu as well as a missing component, so a null result does not tell
  // which of the two is absent.
  iGUIComponent* Component(int menuId, int id) {
    cGUIMenu* menu = gui->GetMenu(menuId);
    return menu ? menu->GetComponent(id) : nullptr;
  }
  static void ExpectNear(const Vec2& a, const Vec2& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
  }

  void CheckSideBars(bool wide);

  testsupport::TempFolder folder;
  cGUIManager* gui = nullptr;
};

TEST_F(FrontendScreensTest, SplashBuildsTheRedSoundWarningAndAClickAreaAndDropsItsFontOnUnload) {
  Begin(false);
  std::filesystem::create_directories(folder.File("data/Text"));
  // The table is written as UTF-16 little-endian with a byte order mark. The ^ in the value comes
  // back as a line break in the text checked below.
  testsupport::WriteFileBytes(folder.File("data/Text/ui.txt"),
                              testsupport::Utf16Le(L"\xFEFF" L"audiowarning=No sound device^was found\n"));
  cSplashScreenCartridge splash;
  splash.Load();
  const int menu = cSplashScreenCartridge::MENU_SPLASH_PICTURES;

  iGUIComponent* warning = Component(menu, 5);
  ASSERT_NE(warning, nullptr);
  cText* text = warning->AsText();
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->GetText(), L"No sound device\nwas found");
  ASSERT_NE(text->GetFont(), nullptr);
  EXPECT_EQ(text->GetFont(), cFont::Find(11112222));
  EXPECT_EQ(text->GetFormat(), 21);
  D3DXVECTOR3 colour;
  warning->GetColor(&colour);
  EXPECT_EQ(colour.x, 1.0f);
  EXPECT_EQ(colour.y, 0.0f);
  EXPECT_EQ(warning->GetAlpha(), 0.0f);
  Vec2 centre, expected;
  // (512, 384) is the middle of the 1024 by 768 design area.
  VirtualToWorld(&expected, 512, 384);
  ExpectNear(*warning->GetCenter(&centre), expected);

  // The pictures sit at the design area's top-left, 1024 by 1024 pixels.
  Vec2 origin, pictureSize;
  GetVirtualOriginWorld(&origin);
  PixelsToWorldSize(&pictureSize, 1024, 1024);
  for (int id : {0, 2, 3}) {
    ASSERT_NE(Component(menu, id), nullptr) << id;
    ExpectNear(*Component(menu, id)->GetPosition(), origin);
    ExpectNear(*Component(menu, id)->GetSize(), pictureSize);
  }
  iGUIComponent* area = Component(menu, 4);
  ASSERT_NE(area, nullptr);
  EXPECT_NE(area->AsHotlink(), nullptr);
  Vec2 screen;
  // The click area is compared with the whole screen, not with the 1024 by 1024 pictures.
  GetWorldScreenSize(&screen);
  ExpectNear(*area->GetSize(), screen);

  splash.Unload();
  // The font was found under this id while the screen was loaded, so a null result shows that
  // Unload released it.
  EXPECT_EQ(cFont::Find(11112222), nullptr);
}

TEST_F(FrontendScreensTest, SplashWarningIsEmptyWithoutItsText) {
  Begin(false);
  cSplashScreenCartridge splash;
  {
    testsupport::LogCapture log;  // ui.txt is missing: logged by the table
    splash.Load();
  }
  cText* text = Component(cSplashScreenCartridge::MENU_SPLASH_PICTURES, 5)->AsText();
  ASSERT_NE(text, nullptr);
  // Both a null pointer and an empty string count as no text.
  EXPECT_TRUE(text->GetText() == nullptr || text->GetText()[0] == L'\0');
  splash.Unload();
}

// Shared body of the two side bar tests. The same four ids must all exist on a wide screen and all
// be absent on a 4:3 one.
void FrontendScreensTest::CheckSideBars(bool wide) {
  Begin(wide);
  ASSERT_EQ(GetScreenMetrics().IsWidescreen(), wide);
  cIRCartridge loading;
  {
    testsupport::LogCapture log;  // the kit's pictures are missing here
    loading.Load();
  }
  for (int id = 661; id <= 664; ++id) {
    iGUIComponent* bar = Component(MENU_LOADING, id);
    EXPECT_EQ(bar != nullptr, wide) << id;
    if (bar != nullptr) {
      EXPECT_EQ(bar->GetGroup(), 10000) << id;
    }
  }
  if (wide) {
    // The right-hand bar is the left one mirrored; the strips are black.
    Vec2 uv;
    Component(MENU_LOADING, 662)->GetTexCoord(0, &uv);
    // Corner 0 has u = 1 here and u = 0 on the left bar, so the picture runs the other way across.
    EXPECT_EQ(uv.x, 1.0f);
    Component(MENU_LOADING, 661)->GetTexCoord(0, &uv);
    EXPECT_EQ(uv.x, 0.0f);
    D3DXVECTOR3 colour;
    Component(MENU_LOADING, 663)->GetColor(&colour);
    // One sum stands for three checks: with no negative components it is zero only for black.
    EXPECT_EQ(colour.x + colour.y + colour.z, 0.0f);
    Vec2 expected;
    // The design area starts at x = 0, so the left bar begins 256 design pixels outside it.
    VirtualToWorld(&expected, -256, 0);
    ExpectNear(*Component(MENU_LOADING, 661)->GetPosition(), expected);
  }
  loading.Unload();
}

TEST_F(FrontendScreensTest, LoadingScreenHasNoSideBarsOnAFourByThreeScreen) { CheckSideBars(false); }
TEST_F(FrontendScreensTest, LoadingScreenHasMirroredSideBarsOnAWideScreen) { CheckSideBars(true); }

}  // namespace
