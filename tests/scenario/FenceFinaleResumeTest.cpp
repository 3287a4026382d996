// The fence's last slider locked and the game closed before the finale
// begins (the close-up closes itself 1.8 s after the solve): the game
// started again resumes at the fence, which plays the finale and then hands
// over to the newspaper, instead of going on to the newspaper with the
// finale lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/state/SharedIds.h"
#include "game/state/cPlayerProfile.h"
#include "platform/system/Files.h"
#include "tests/scenario/ScenarioHelpers.h"
#include "tests/support/TempFolder.h"
#include "tools/driver/cPlaythrough.h"
#include "tools/driver/cTestDriver.h"

#if defined(KIT_DATA_DIR)

namespace {

using namespace scenario;

// At the fence with the deactivator in its socket and three sliders locked.
constexpr const char* kFixture =
    "difficulty 1\n"
    "at 94\n"
    "used 207\n"
    "bits 94 0 19 1 2 3\n"
    "tutorial 0 31\n";

TEST(FenceFinaleResume, AGameClosedBetweenTheSolveAndTheFinaleResumesWithTheFinale) {
  plat::SetDataRoot(std::filesystem::path(KIT_DATA_DIR).wstring());
  testsupport::TempFolder fixtures;
  std::ofstream(fixtures.File("fence.fixture")) << kFixture;
  cTestDriver driver;
  cPlaythrough runner(driver, fixtures.Path());
  cPlaythrough::cResult result = runner.Run("fixture fence.fixture Fay\n");
  ASSERT_TRUE(result.ok) << result.line << ": " << result.message;
  cPlayerProfile& profile = *driver.CurrentProfile();
  profile.chapterindex = profile.lastChapter = 1;  // the bonus chapter
  result = runner.Run(
      "new-game casual\n"
      "wait-scene 94 30\n"
      "wait 1\n"
      "click 103269 10             # MENU_SCENE_94: the panel's spot\n"
      "wait-shown 120834 2         # MENU_SCENE_94_DEACTIVATOR\n"
      "drag 120834 127 110 0 0.5   # the last slider past its mark\n"
      "wait-bit 94 4 2\n"
      "wait 0.5\n");
  ASSERT_TRUE(result.ok) << result.line << ": " << result.message;

  driver.Close();
  ASSERT_EQ(driver.Start(), cApplication::kGoOn);
  ASSERT_TRUE(driver.RunUntil([&] { return MainMenuReady(driver) && Shown(MENU_MAIN_SCREEN); }, 40 * kSecond));
  result = runner.Run(
      "resume                      # back at the fence\n"
      "wait-shown 103285 5         # MENU_SCENE_94_FINALE\n"
      "wait-enabled 103285 9998 10 # its skip\n"
      "click 103285 9998\n"
      "wait-event 108882 10        # EV_GOTO_CE_NEWSPAPER\n");
  EXPECT_TRUE(result.ok) << result.line << ": " << result.message;
  driver.Close();
  plat::SetDataRoot(L"");
}

}  // namespace

#endif
