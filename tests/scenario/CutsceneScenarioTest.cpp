// A video cutscene in the whole program on a machine without a sound device:
// the bonus chapter's intro runs its clip on its own clock (there is no sound
// to follow) and its skip button ends it.
#include <gtest/gtest.h>

#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/render/cLibtheoraPlayer.h"
#include "game/cutscenes/CutsceneIds.h"
#include "game/cutscenes/cCEIntroMovie.h"
#include "game/frontend/FrontendIds.h"
#include "game/frontend/cMainMenuCartridge.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "platform/sound/Sound.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "tools/driver/cTestDriver.h"
#include "tests/scenario/ScenarioHelpers.h"

#ifdef KIT_DATA_DIR
namespace {

using namespace scenario;


class CutsceneScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
    plat::sound::SimulateNoDevice(true);
  }
  void TearDown() override {
    plat::sound::SimulateNoDevice(false);
    plat::SetDataRoot(L"");
  }
};

cCEIntroMovie* Intro() {
  return dynamic_cast<cCEIntroMovie*>(cCartridgeManager::GetInstance().Find(CART_CE_INTRO_MOVIE));
}

}  // namespace

TEST_F(CutsceneScenario, WithoutASoundDeviceTheBonusIntroPlaysOnAndItsSkipEndsIt) {
  cTestDriver driver;
  ASSERT_EQ(driver.Start(), cApplication::kGoOn);
  ASSERT_TRUE(driver.RunUntil(
      [&] { return driver.IsCartridgeActive(CART_MAIN_MENU) && !driver.HasCartridge(CART_IR); }, 40 * kSecond));
  ASSERT_TRUE(driver.LogContains("Sound:SE_NOENGINE"));  // the game runs silent
  ASSERT_TRUE(driver.CreateProfile(L"Eve"));
  cPlayerProfile& profile = *driver.CurrentProfile();
  profile.chapterindex = 1;
  profile.chapterExtraDesc = 0;
  profile.lastScene = -1;
  profile.lastChapter = -1;

  cEventManager::GetInstance().PostEvent(cMainMenuCartridge::EV_ENTER_GAME);
  ASSERT_TRUE(driver.RunUntil([&] { return driver.IsCartridgeActive(CART_CE_INTRO_MOVIE); }, 5 * kSecond));
  ASSERT_NE(Intro(), nullptr);
  ASSERT_TRUE(Intro()->IsClipOpened());

  // The title card, then two seconds of the clip.
  driver.RunTicks(6 * kSecond);
  EXPECT_GT(Intro()->GetPlayer()->GetFrameNumber(), 0);
  EXPECT_GT(Intro()->GetPlayer()->GetTime(), 1.0f);

  // The skip records the intro as seen and goes on to the chapter's first
  // location.
  driver.ClearEvents();
  ASSERT_TRUE(driver.ClickComponent(MENU_CE_INTRO_MOVIE, cVideoCutscene::kSkipButton));
  driver.RunTicks(2);
  EXPECT_EQ(driver.CountEvents(EV_GOTO_SCENE_80), 1);
  EXPECT_TRUE(TestBit(driver.CurrentProfile()->GetSceneState(80)->bits, 21));
  EXPECT_EQ(driver.Close(), 0);
}
#endif  // KIT_DATA_DIR
