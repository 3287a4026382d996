// Every segment of the main road played twice: straight, and closing the
// game and starting it again after every change of scene and once in the
// middle of every timed sequence. Both runs must end with the same user
// files, apart from the profile's fields that record time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/cCartridgeManager.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "game/scenes/common/HODrawSeed.h"
#include "game/scenes/common/cHOGameCartridge.h"
#include "game/scenes/floor1_second/Scene68Ids.h"
#include "game/scenes/floor2_corridor/Scene12Ids.h"
#include "platform/system/Files.h"
#include "tests/scenario/PlaythroughSegments.h"
#include "tests/scenario/RestartCompare.h"
#include "tests/support/TempFolder.h"
#include "tools/driver/cPlaythrough.h"
#include "tools/driver/cTestDriver.h"

namespace {

using namespace scenario;

TEST(PlaythroughRestartCompare, OnlyTheTimeFieldsAreBlanked) {
  auto utf16 = [](const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) bytes += {char(unit & 0xFF), char(unit >> 8)};
    return bytes;
  };
  EXPECT_EQ(Comparable(utf16(u"hints=1\nhintRechargeAmount=12.5\nskiplockTIME7=3\nbits7=5\nprevLastScene=3\nlastScene=4\n")),
            "hints=1\nhintRechargeAmount=\nskiplockTIME7=\nbits7=5\nprevLastScene=\nlastScene=4\n");
  EXPECT_NE(Comparable(utf16(u"bits7=5\n")), Comparable(utf16(u"bits7=4\n")));
  EXPECT_EQ(Comparable(utf16(u"Tess.pro=1765990000000000000\n")), "Tess.pro=\n") << "a profile's making time";
  // The raining flag alone is left out of record 26; its other bits and bit 20 of other records count.
  EXPECT_EQ(Comparable(utf16(u"bits26=1050616\n")), Comparable(utf16(u"bits26=2040\n")));
  EXPECT_NE(Comparable(utf16(u"bits26=1050616\n")), Comparable(utf16(u"bits26=1050608\n")));
  EXPECT_NE(Comparable(utf16(u"bits27=1048576\n")), Comparable(utf16(u"bits27=0\n")));
  EXPECT_NE(Comparable(utf16(u"bits260=1048576\n")), Comparable(utf16(u"bits260=0\n")));
  // Component states in key order; their values and the other lines' order still count.
  EXPECT_EQ(Comparable(utf16(u"a=1\nobjectState=5,2,1\nobjectState=5,1,0\nb=2\n")),
            Comparable(utf16(u"a=1\nobjectState=5,1,0\nobjectState=5,2,1\nb=2\n")));
  EXPECT_NE(Comparable(utf16(u"objectState=5,2,1\nobjectState=5,1,0\n")),
            Comparable(utf16(u"objectState=5,2,1\nobjectState=5,1,1\n")));
  EXPECT_EQ(Comparable(utf16(u"discoveredJournalEntries=52,41,38,\n")),
            Comparable(utf16(u"discoveredJournalEntries=52,38,41,\n")));
  EXPECT_NE(Comparable(utf16(u"discoveredJournalEntries=52,41,\n")),
            Comparable(utf16(u"discoveredJournalEntries=52,38,41,\n")));
  EXPECT_NE(Comparable(utf16(u"a=1\nb=2\n")), Comparable(utf16(u"b=2\na=1\n")));
  EXPECT_EQ(Comparable("plain=1"), "plain=1");
}

#if defined(KIT_DATA_DIR) && defined(PLAYTHROUGH_DIR)

std::vector<std::string> RestartSegments() { return scenario::PlaythroughScripts(PLAYTHROUGH_DIR); }

std::string Script(const std::string& name) {
  std::ifstream file(std::filesystem::path(PLAYTHROUGH_DIR) / name);
  std::stringstream script;
  script << file.rdbuf();
  return script.str();
}

class PlaythroughRestarts : public ::testing::TestWithParam<std::string> {
 protected:
  // Both runs draw their hidden-object games from the same dice (see
  // scenario::DrawSeedOfTheGame).
  void SetUp() override {
    plat::SetDataRoot(std::filesystem::path(KIT_DATA_DIR).wstring());
    ho::SetDrawSeed(DrawSeedOfTheGame);
  }
  void TearDown() override {
    ho::SetDrawSeed(nullptr);
    plat::SetDataRoot(L"");
  }

  // The segment played to its end and the game closed: its user files.
  std::map<std::string, std::string> Play(bool restarts, int* count) {
    cTestDriver driver;
    cPlaythrough::cOptions options;
    options.restarts = restarts;
    cPlaythrough runner(driver, PLAYTHROUGH_DIR, options);
    const cPlaythrough::cResult result = runner.Run(Script(GetParam()));
    std::string where;
    for (const std::string& line : runner.RestartLog()) where += "\n  restart at " + line;
    EXPECT_TRUE(result.ok) << GetParam() << (restarts ? " with restarts:" : ":") << result.line << ": "
                           << result.message << where;
    if (restarts) std::cout << GetParam() << ", where it restarted:" << where << "\n";
    driver.Close();
    if (count) *count = runner.Restarts();
    return UserFiles(driver.UserFolder());
  }
};

// The first room restarts once it is entered; the game comes back in it
// and the script goes on with the room's opening.
TEST_F(PlaythroughRestarts, ARestartComesBackInTheSameSceneAndTheScriptGoesOn) {
  cTestDriver driver;
  cPlaythrough::cOptions options;
  options.restarts = true;
  cPlaythrough runner(driver, PLAYTHROUGH_DIR, options);
  const cPlaythrough::cResult result =
      runner.Run("player Ann\nnew-game casual\nwait-scene 0 90\nwait-bit 0 6 10\nexpect-scene 0\n");
  std::string where;
  for (const std::string& line : runner.RestartLog()) where += "\n  " + line;
  ASSERT_TRUE(result.ok) << result.line << ": " << result.message << where;
  ASSERT_GE(runner.Restarts(), 1) << where;
  EXPECT_NE(runner.RestartLog()[0].find("scene 0: a new scene"), std::string::npos) << where;
  EXPECT_TRUE(driver.IsRunning());
}

// Location 19 shows its victim once, as a pop-up marked seen as it shows: a
// restart on entering closes it for good, and the script's wait for the
// pop-up to close is met by the restart.
TEST_F(PlaythroughRestarts, APopupClosedByARestartIsNotWaitedFor) {
  cTestDriver driver;
  cPlaythrough::cOptions options;
  options.restarts = true;
  cPlaythrough runner(driver, PLAYTHROUGH_DIR, options);
  const cPlaythrough::cResult result = runner.Run(
      "fixture floor1_first_4.fixture Four\nnew-game casual\nwait-scene 19 30\nwait-event 108084 15\n"
      "expect-bit 19 31 set\nexpect-scene 19\n");
  std::string where;
  for (const std::string& line : runner.RestartLog()) where += "\n  " + line;
  EXPECT_TRUE(result.ok) << result.line << ": " << result.message << where;
  ASSERT_GE(runner.Restarts(), 1) << where;
  EXPECT_NE(runner.RestartLog()[0].find("scene 19: a new scene"), std::string::npos) << where;
}

std::string Where(const cPlaythrough& runner) {
  std::string where;
  for (const std::string& line : runner.RestartLog()) where += "\n  " + line;
  return where;
}

// The number triangle of location 12 is laid out anew whenever the room is
// entered, so a restart during a swap undoes it: the runner opens the
// close-up again and makes the swap again from the triangle's start, and
// the tiles lie where the straight swap put them.
TEST_F(PlaythroughRestarts, ASwapCutByARestartIsMadeAgainFromTheTrianglesStart) {
  testsupport::TempFolder folder;
  // In location 12 with the missing tile placed (bit 2) and the room's radio
  // line heard (bit 10).
  testsupport::WriteFileBytes(folder.File("triangle.fixture"), "difficulty 1\nat 12\nbits 12 2 10\ntutorial 0 31\n");
  cTestDriver driver;
  cPlaythrough::cOptions options;
  options.restarts = true;
  cPlaythrough runner(driver, folder.Path(), options);
  const cPlaythrough::cResult result = runner.Run(
      "fixture triangle.fixture Tri\nnew-game casual\nwait-scene 12 30\nwait 1\n"
      "click 103100 9\nwait-shown 103220 2\nwait 1\n"
      "click 103220 101\nclick 103220 107\nwait 1\n");
  ASSERT_TRUE(result.ok) << result.line << ": " << result.message << Where(runner);
  const std::vector<std::string>& log = runner.RestartLog();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("the close-up opened again, 2 of its 2 clicks made again"), std::string::npos)
      << Where(runner);
  // The 2 at the right of the second row and the 3 below it in the middle
  // cell have changed places.
  cGUIMenu* puzzle = cGUIManager::GetInstance()->GetMenu(scene12::MENU_SCENE_12_PUZZLE);
  ASSERT_NE(puzzle, nullptr);
  Vec2 two, three;
  puzzle->GetComponent(101)->GetCenter(&two);
  puzzle->GetComponent(107)->GetCenter(&three);
  EXPECT_NEAR(two.x, 0.0203f, 1e-3f);
  EXPECT_NEAR(two.y, -0.0053f, 1e-3f);
  EXPECT_NEAR(three.x, 0.1195f, 1e-3f);
  EXPECT_NEAR(three.y, 0.1917f, 1e-3f);
}

// A hidden-object game goes into the record with its first find only, so
// a restart before it draws the game afresh; with the draws seeded from the
// game alone, the study comes back after its restart with the objects a
// straight run draws.
TEST_F(PlaythroughRestarts, AHiddenObjectGameDrawnAgainAfterARestartListsTheStraightRunsObjects) {
  auto drawnOnEntering = [](bool restarts, std::string* where) {
    cTestDriver driver;
    cPlaythrough::cOptions options;
    options.restarts = restarts;
    cPlaythrough runner(driver, PLAYTHROUGH_DIR, options);
    const cPlaythrough::cResult result = runner.Run(
        "fixture floor1_second_68_2.fixture Study\nnew-game casual\nwait-scene 54 30\nwait 1\n"
        "click 103069 32\nwait-scene 68 10\nwait 2\nexpect-scene 68\n");
    *where = Where(runner);
    EXPECT_TRUE(result.ok) << result.line << ": " << result.message << *where;
    std::vector<int> ids;
    const auto* study =
        dynamic_cast<const cHOGameCartridge*>(cCartridgeManager::GetInstance().Find(scene68::CART_SCENE_68));
    if (study != nullptr) study->hoManager.CollectOriginalIds(ids);
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  std::string where;
  const std::vector<int> straight = drawnOnEntering(false, &where);
  const std::vector<int> restarted = drawnOnEntering(true, &where);
  ASSERT_FALSE(straight.empty());
  EXPECT_NE(where.find("scene 68: a new scene"), std::string::npos) << where;
  EXPECT_EQ(restarted, straight) << where;
}

// A segment with restarts costs the straight run again plus about ten
// seconds of the program's start-up a restart: the suite plays these
// segments, and GAME_RESTARTS_ALL=1 plays every segment.
bool PlayedInSuite(const std::string& segment) {
  static const char* const kSuite[] = {"floor2_opening_1.play"};
  const char* all = std::getenv("GAME_RESTARTS_ALL");
  if (all != nullptr && std::string(all) == "1") return true;
  return std::find(std::begin(kSuite), std::end(kSuite), segment) != std::end(kSuite);
}

TEST_P(PlaythroughRestarts, EndWithTheStraightRunsFiles) {
  if (!PlayedInSuite(GetParam())) GTEST_SKIP() << "played with GAME_RESTARTS_ALL=1";
  const std::map<std::string, std::string> straight = Play(false, nullptr);
  int restarts = 0;
  const std::map<std::string, std::string> restarted = Play(true, &restarts);
  RecordProperty("restarts", restarts);
  std::cout << GetParam() << ": " << restarts << " restarts\n";
  ExpectSameFiles(straight, restarted);
}

INSTANTIATE_TEST_SUITE_P(MainRoad, PlaythroughRestarts, ::testing::ValuesIn(RestartSegments()), scenario::SegmentTestName);

#endif

}  // namespace
