// The road played with restarts: within every leg the game is closed and
// started again after every change of scene and once in the middle of every
// timed sequence, and the road must end with the straight road's user files
// (the profiles' time fields apart).
//
// On demand, not in the suite (a restart costs the program's start-up, and
// the road is played twice):
//   GAME_ROAD_RESTARTS=1 test_scenario --gtest_filter=RoadRestarts.*
// plays two short legs of the first room, then the joined road from a new
// player; GAME_ROAD_FIXTURE=1 with GAME_ROAD_FROM=n and GAME_ROAD_THROUGH=m
// plays legs n to m from the fixture of leg n's first script instead, and
// GAME_ROAD_SNAPSHOTS=dir with GAME_ROAD_FROM=n plays them from the straight
// whole road's copy made after leg n-1 (Road.PlaysFromANewPlayerToItsEnd
// with the same folder keeps those copies).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "game/scenes/common/HODrawSeed.h"
#include "platform/system/Files.h"
#include "tests/scenario/RestartCompare.h"
#include "tests/support/TempFolder.h"
#include "tools/driver/cRoad.h"

#if defined(KIT_DATA_DIR) && defined(PLAYTHROUGH_DIR)

namespace {

// The user folder under a player's data home: where the game's log lies.
std::filesystem::path GameFolderUnder(const std::string& home) {
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(home, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    if (it->path().filename() == "TESVANE-log.txt") return it->path().parent_path();
  return {};
}

// Both runs start from the straight road's copy after leg `from`-1 in
// `snapshots`. Each run keeps its own copies in `own` (a folder holding only
// that starting copy), so that neither run writes over the straight road's
// copies the next stretch starts from.
bool StartFromSnapshot(cRoad& road, const std::string& snapshots, size_t from, const std::string& own) {
  namespace fs = std::filesystem;
  if (from < 2) return false;
  const std::string start = std::to_string(from - 1);
  std::error_code error;
  fs::create_directories(fs::path(own) / start, error);
  fs::copy(fs::path(snapshots) / start, fs::path(own) / start, fs::copy_options::recursive, error);
  if (error) return false;
  road.KeepSnapshots(own, from);
  return true;
}

class RoadRestarts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("GAME_ROAD_RESTARTS") == nullptr) GTEST_SKIP() << "played with GAME_ROAD_RESTARTS=1";
    plat::SetDataRoot(std::filesystem::path(KIT_DATA_DIR).wstring());
    ho::SetDrawSeed(scenario::DrawSeedOfTheGame);  // both roads draw alike
  }
  void TearDown() override {
    ho::SetDrawSeed(nullptr);
    plat::SetDataRoot(L"");
  }

  // The legs played on a fresh data home under `home`, straight or with
  // restarts; `configure` sets where the road starts and ends.
  template <typename Configure>
  cRoad::cResult PlayRoad(const std::string& scripts, const std::vector<cRoad::cLeg>& legs, const std::string& home,
                          bool restarts, Configure configure) {
    cRoad road(scripts, home);
    road.SetRestarts(restarts);
    configure(road);
    const cRoad::cResult result = road.Play(legs);
    std::string where;
    for (const std::string& line : result.restartLog) where += "\n  restart in " + line;
    EXPECT_TRUE(result.ok) << (restarts ? "with restarts: " : "straight: ") << result.where << ": " << result.message
                           << where;
    return result;
  }
};

// Two legs of the first room, the second resumed from the first one's save:
// the run with restarts restarts within the legs and ends with the same
// files.
TEST_F(RoadRestarts, ALegRestartsWithinAndTheRoadEndsWithTheStraightFiles) {
  testsupport::TempFolder scripts, straightHome, restartedHome;
  testsupport::WriteFileBytes(scripts.File("a.play"),
                              "player Ann\nnew-game casual\nwait-scene 0 90\nwait-bit 0 6 10\n"
                              "wait-event 110318 5\nclick 103047 401\nwait-shown 103003 2\nclick 103003 4\nwait 1.5\n");
  testsupport::WriteFileBytes(scripts.File("b.play"), "expect-scene 0\nexpect-item 401 bar\nexpect-bit 0 7 set\n");
  std::vector<cRoad::cLeg> legs;
  ASSERT_TRUE(cRoad::ParseList("a\nb\n", &legs).ok);
  const auto asListed = [](cRoad&) {};
  const cRoad::cResult straight = PlayRoad(scripts.Path(), legs, straightHome.Path() + "/share", false, asListed);
  const cRoad::cResult restarted = PlayRoad(scripts.Path(), legs, restartedHome.Path() + "/share", true, asListed);
  ASSERT_TRUE(straight.ok && restarted.ok);
  EXPECT_EQ(straight.restarts, 0);
  ASSERT_GE(restarted.restarts, 2) << "a restart in each leg";
  EXPECT_EQ(restarted.restartLog.front().rfind("a: ", 0), 0u) << restarted.restartLog.front();
  EXPECT_EQ(restarted.restartLog.back().rfind("b: ", 0), 0u) << restarted.restartLog.back();
  EXPECT_EQ(restarted.legsPlayed, 2u);
  scenario::ExpectSameFiles(scenario::UserFiles(GameFolderUnder(straightHome.Path())),
                            scenario::UserFiles(GameFolderUnder(restartedHome.Path())));
}

TEST_F(RoadRestarts, TheRoadEndsWithTheStraightRoadsFiles) {
  std::vector<cRoad::cLeg> legs;
  const std::string list = testsupport::ReadFileBytes(std::string(PLAYTHROUGH_DIR) + "/road.list");
  const cPlaythrough::cResult parsed = cRoad::ParseList(list, &legs);
  ASSERT_TRUE(parsed.ok) << "road.list:" << parsed.line << ": " << parsed.message;
  const char* from = std::getenv("GAME_ROAD_FROM");
  const char* through = std::getenv("GAME_ROAD_THROUGH");
  const char* snapshots = std::getenv("GAME_ROAD_SNAPSHOTS");
  testsupport::TempFolder ownCopies[2];
  int run = 0;
  const auto configure = [&](cRoad& road) {
    if (std::getenv("GAME_ROAD_FIXTURE")) {
      road.StartFromFixture(from ? std::strtoul(from, nullptr, 10) : 1);
    } else if (snapshots && from) {
      EXPECT_TRUE(StartFromSnapshot(road, snapshots, std::strtoul(from, nullptr, 10), ownCopies[run].Path()))
          << "no copy before leg " << from << " in " << snapshots;
    }
    if (through) road.PlayThrough(std::strtoul(through, nullptr, 10));
    ++run;
  };
  testsupport::TempFolder straightHome, restartedHome;
  const cRoad::cResult straight = PlayRoad(PLAYTHROUGH_DIR, legs, straightHome.Path() + "/share", false, configure);
  const cRoad::cResult restarted = PlayRoad(PLAYTHROUGH_DIR, legs, restartedHome.Path() + "/share", true, configure);
  std::cout << "The road with restarts: " << restarted.legsPlayed << " legs played (" << straight.legsPlayed
            << " straight), " << restarted.restarts << " restarts, " << restarted.ticks << " ticks ("
            << straight.ticks << " straight)\n";
  for (const std::string& line : restarted.restartLog) std::cout << "  restart in " << line << "\n";
  ASSERT_TRUE(straight.ok && restarted.ok);
  scenario::ExpectSameFiles(scenario::UserFiles(GameFolderUnder(straightHome.Path())),
                            scenario::UserFiles(GameFolderUnder(restartedHome.Path())));
}

}  // namespace

#endif
