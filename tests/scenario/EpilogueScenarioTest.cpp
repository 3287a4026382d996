// The main story's epilogue in the whole program: a game left during the
// ending chain is resumed into the park epilogue, the player clicks its
// skip button, and the game returns to the main menu with the profile saved
// in the bonus chapter.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/cEventManager.h"
#include "game/frontend/cMainMenuCartridge.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/system/Files.h"
#include "tests/support/TempFolder.h"
#include "tools/driver/cTestDriver.h"
#include "tests/scenario/ScenarioHelpers.h"

namespace {

using namespace scenario;


constexpr int kParkSkipClicked = 109039;
constexpr int kPlayCloseSound = 107135;

std::string Utf16(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

}  // namespace

// A data folder with only the skip button's picture, which the main menu
// preloads and the epilogue finds by name and takes its size from.
class EpilogueScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder.File("data/ui"));
    const std::vector<uint32_t> pixels(64 * 32, 0xFFFFFFFFu);
    ASSERT_TRUE(plat::WritePng(folder.File("data/ui/csskip0.png"), pixels.data(), 64, 32));
    plat::SetDataRoot(folder.WFile("data"));
  }
  void TearDown() override { plat::SetDataRoot(L""); }
  testsupport::TempFolder folder;
};

TEST_F(EpilogueScenario, AResumedEpilogueIsSkippedByAClickAndTheGameEntersTheBonusChapter) {
  cTestDriver driver;
  ASSERT_EQ(driver.Start(), cApplication::kGoOn);
  ASSERT_TRUE(driver.RunUntil([&] { return MainMenuReady(driver); }, 60 * 20));
  ASSERT_TRUE(driver.CreateProfile(L"Eve"));
  cPlayerProfile& profile = *driver.CurrentProfile();
  // Left after the outro video: the ending chain stands at the epilogue.
  profile.chapterindex = 0;
  profile.chapterExtraDesc = 3;
  profile.lastChapter = 0;
  profile.lastScene = 80;
  profile.lastSceneEvent = EV_GOTO_HALVICK_PARK;

  driver.ClearEvents();
  cEventManager::GetInstance().PostEvent(cMainMenuCartridge::EV_ENTER_GAME);  // the play button's event
  EXPECT_EQ(driver.CountEvents(EV_GOTO_HALVICK_PARK), 1);
  ASSERT_TRUE(driver.RunUntil([&] { return driver.IsCartridgeActive(CART_HALVICK_PARK); }, 10));

  // The skip button answers from 3.25 s, while still invisible.
  driver.RunTicks(60 * 4);
  ASSERT_TRUE(driver.ClickComponent(103277, 999));
  driver.RunTicks(2);

  EXPECT_EQ(driver.CountEvents(kParkSkipClicked), 1);
  EXPECT_EQ(driver.CountEvents(kPlayCloseSound), 1);

  // 1.5 s to black, 1 s more, then back to the main menu, which unloads the
  // epilogue and saves.
  ASSERT_TRUE(driver.RunUntil([&] { return driver.CountEvents(EV_RETURN_TO_MAIN_MENU) == 1; }, 60 * 3));
  ASSERT_TRUE(driver.RunUntil([&] { return !driver.HasCartridge(CART_HALVICK_PARK); }, 10));
  const cResumeFields f = driver.ProfileFields();
  EXPECT_EQ(f.chapterindex, 1);
  EXPECT_EQ(f.chapterExtraDesc, 0);
  EXPECT_EQ(f.lastScene, -1);
  EXPECT_EQ(f.lastChapter, -1);
  const std::string saved = driver.ReadUserFile("Eve.pro");
  EXPECT_NE(saved.find(Utf16("chapterindex=1")), std::string::npos);
  EXPECT_NE(saved.find(Utf16("chapterExtraDesc=0")), std::string::npos);

  // The next game entered goes to the bonus chapter's first location (its
  // intro video first).
  driver.ClearEvents();
  cEventManager::GetInstance().PostEvent(cMainMenuCartridge::EV_ENTER_GAME);
  EXPECT_EQ(driver.CountEvents(EV_GOTO_SCENE_80), 1);
  EXPECT_EQ(driver.Close(), 0);
}
