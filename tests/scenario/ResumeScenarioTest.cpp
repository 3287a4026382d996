// A profile whose resume fields lead to no scene of this build still lets the
// player in: Play starts the chapter's first location, which the profile then
// records, and the refused field is named in the log.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "game/frontend/FrontendIds.h"
#include "game/scenes/floor2_opening/cScene0.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "tests/scenario/ScenarioHelpers.h"
#include "tests/support/TempFolder.h"
#include "tools/driver/cTestDriver.h"

namespace {

using namespace scenario;

struct cBadResume {
  const char* what;
  int chapter;
  int lastSceneEvent;
  const char* logged;
};

class ResumeScenario : public ::testing::TestWithParam<cBadResume> {};

// Before, the quit request closed the game at Play, and the others left an
// empty screen at every start.
TEST_P(ResumeScenario, PlayLandsInTheFirstLocation) {
  const cBadResume& bad = GetParam();
  testsupport::TempFolder home;
  cTestDriver::cOptions options;
  options.userDataHome = home.Path();
  cTestDriver driver(options);
  ASSERT_EQ(driver.Start(), cApplication::kGoOn);
  ASSERT_TRUE(driver.RunUntil([&] { return MainMenuReady(driver) && Shown(MENU_MAIN_SCREEN); }, 40 * kSecond));
  ASSERT_TRUE(driver.CreateProfile(L"Ann"));
  cPlayerProfile& profile = *driver.CurrentProfile();
  profile.gameDifficulty = 2;
  profile.chapterindex = bad.chapter;
  profile.lastChapter = bad.chapter;
  profile.lastScene = 12;
  profile.lastSceneEvent = bad.lastSceneEvent;
  SetBit(&profile.GetSceneState(0)->bits, kIntroSeenBit, true);

  ASSERT_TRUE(driver.ClickComponent(MENU_MAIN_SCREEN, 10));
  ASSERT_TRUE(driver.RunUntil([&] { return driver.IsCartridgeActive(cScene0::CART_SCENE_0); }, 5 * kSecond))
      << bad.what;
  EXPECT_TRUE(driver.IsRunning());
  EXPECT_EQ(driver.CountEvents(EV_QUIT_REQUEST), 0);
  EXPECT_TRUE(driver.LogContains(bad.logged));
  EXPECT_TRUE(driver.LogContains("--->Data file: " + driver.UserFolder() + "Ann.pro")) << "the profile is named";
  EXPECT_EQ(profile.chapterindex, 0);
  EXPECT_EQ(profile.lastSceneEvent, EV_GOTO_SCENE_0);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ResumeScenario,
    ::testing::Values(cBadResume{"the quit request", 0, EV_QUIT_REQUEST, "the chapter starts=107494"},
                      cBadResume{"the save event", 0, EV_SAVE, "the chapter starts=107510"},
                      cBadResume{"no such location", 0, 110258, "the chapter starts=110258"},
                      // An ending's cutscene would skip the rest of the story
                      // (the sewerage) or finish both chapters (the newspaper).
                      cBadResume{"the sewerage mid-story", 0, EV_GOTO_HALVICK_SEWERAGE,
                                 "outside its place in the chapter, the chapter starts=108876"},
                      cBadResume{"the bonus newspaper", 0, EV_GOTO_CE_NEWSPAPER,
                                 "outside its place in the chapter, the chapter starts=108882"},
                      cBadResume{"chapter out of range", 9, EV_GOTO_SCENE_12, "the main story is played=9"}));

}  // namespace
