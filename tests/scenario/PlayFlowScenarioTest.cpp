// From the main screen into the game and back out, as a player does it: the
// play button, the difficulty dialog, the first location, the return to the
// main menu and the quit confirmation, all through window messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/gui/cCheckbox.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "game/frontend/FrontendIds.h"
#include "game/frontend/cMainMenuCartridge.h"
#include "game/scenes/floor2_opening/cScene0.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/system/Files.h"
#include "tests/support/TempFolder.h"
#include "tools/driver/cTestDriver.h"
#include "tests/scenario/ScenarioHelpers.h"

namespace {

using namespace scenario;


bool Checked(int componentId) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* menu = gui != nullptr ? gui->GetMenu(MENU_DIFFICULTY) : nullptr;
  iGUIComponent* c = menu != nullptr ? menu->GetComponent(componentId) : nullptr;
  return c != nullptr && c->AsCheckbox() != nullptr && c->AsCheckbox()->IsChecked();
}

}  // namespace

// A data folder with the pictures of the difficulty dialog's controls, which
// test their pixels; everything else may be missing.
class PlayFlowScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"data/ui/difc.png", "data/ui/difu.png", "data/ui/play0.png", "data/mainmenu/yes0.png",
                             "data/mainmenu/no0.png"}) {
      std::filesystem::create_directories(std::filesystem::path(folder.File(name)).parent_path());
      const std::vector<uint32_t> pixels(64 * 32, 0xFFFFFFFFu);
      ASSERT_TRUE(plat::WritePng(folder.File(name), pixels.data(), 64, 32));
    }
    plat::SetDataRoot(folder.WFile("data"));
  }
  void TearDown() override { plat::SetDataRoot(L""); }
  testsupport::TempFolder folder;
};

TEST_F(PlayFlowScenario, ThePlayButtonLeadsIntoTheFirstLocationAndTheGameComesBackAndQuits) {
  cTestDriver driver;
  ASSERT_EQ(driver.Start(), cApplication::kGoOn);
  ASSERT_TRUE(driver.RunUntil([&] { return MainMenuReady(driver); }, 60 * 20));
  ASSERT_TRUE(driver.CreateProfile(L"Ann"));
  cPlayerProfile& profile = *driver.CurrentProfile();
  // Standing in the first location, no difficulty chosen yet.
  profile.lastChapter = 0;
  profile.lastScene = 0;
  profile.lastSceneEvent = EV_GOTO_SCENE_0;
  SetBit(&profile.GetSceneState(0)->bits, kIntroSeenBit, true);  // the intro video is behind us
  ASSERT_TRUE(Shown(MENU_MAIN_SCREEN));

  ASSERT_TRUE(driver.ClickComponent(MENU_MAIN_SCREEN, 10));
  ASSERT_TRUE(driver.RunUntil([] { return Shown(MENU_DIFFICULTY); }, 10));
  driver.RunTicks(2);
  EXPECT_TRUE(Checked(2));
  ASSERT_TRUE(driver.ClickComponent(MENU_DIFFICULTY, 3));
  driver.RunTicks(2);
  EXPECT_TRUE(Checked(3));
  EXPECT_FALSE(Checked(2));
  ASSERT_TRUE(driver.ClickComponent(MENU_DIFFICULTY, 4));

  // The fade to black, then the scene host resumes the first location.
  ASSERT_TRUE(driver.RunUntil([&] { return driver.CountEvents(EV_GAME_FADE_DONE) == 1; }, 60));
  EXPECT_EQ(profile.gameDifficulty, 2);
  ASSERT_TRUE(driver.RunUntil([&] { return driver.IsCartridgeActive(cScene0::CART_SCENE_0); }, 60 * 3));
  EXPECT_TRUE(driver.IsCartridgeActive(CART_ENTRY));
  EXPECT_TRUE(driver.IsCartridgeActive(CART_MAIN_MENU));
  EXPECT_FALSE(Shown(MENU_MAIN_SCREEN));
  driver.RunTicks(60);

  // Back to the main menu: the scenes are unloaded and the profile saved.
  driver.ClearEvents();
  cEventManager::GetInstance().PostEvent(EV_RETURN_TO_MAIN_MENU);  // the in-game menu's request
  ASSERT_TRUE(driver.RunUntil([&] { return driver.CountEvents(EV_MAIN_MENU_FADE_DONE) == 1; }, 60));
  ASSERT_TRUE(driver.RunUntil([&] { return !driver.IsCartridgeActive(cScene0::CART_SCENE_0); }, 10));
  EXPECT_FALSE(driver.IsCartridgeActive(CART_ENTRY));
  EXPECT_TRUE(Shown(MENU_MAIN_SCREEN));
  EXPECT_FALSE(Shown(MENU_DIFFICULTY));
  EXPECT_FALSE(Shown(MENU_SPLASH));
  EXPECT_GE(driver.CountEvents(EV_SAVE), 1);
  EXPECT_FALSE(driver.ReadUserFile("Ann.pro").empty());

  // Quit, confirmed.
  ASSERT_TRUE(driver.ClickComponent(MENU_MAIN_SCREEN, 14));
  ASSERT_TRUE(driver.RunUntil([] { return Shown(MENU_QUIT_CONFIRM); }, 10));
  driver.RunTicks(2);
  ASSERT_TRUE(driver.ClickComponent(MENU_QUIT_CONFIRM, 0));
  driver.RunTicks(2);
  EXPECT_EQ(driver.CountEvents(EV_QUIT_REQUEST), 1);
  EXPECT_FALSE(driver.IsRunning());
  EXPECT_EQ(driver.GetExitCode(), 0);
}
