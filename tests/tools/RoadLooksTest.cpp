// Looks at every screen of the whole road, step by step, as a player sees
// it: words under pictures drawn after them, pictures past their close-up's
// frame or over the interface's panels, and bright names where nothing
// takes a click. It plays the whole road once for all its checks: run it by
// hand with GAME_WHOLE_ROAD=1 tests/test_tools --gtest_filter=RoadLooks.*
// (with GAME_ROAD_SNAPSHOTS=dir it keeps the user folder after every leg);
// CTest runs it as road_looks in a build without sanitizers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/RoadClicks.h"
#include "tests/tools/RoadFrames.h"
#include "tests/tools/RoadWords.h"
#include "tools/driver/cRoad.h"

namespace {

using roadlook::cBrightNamesTakeClicks;
using roadlook::cPicturesInFrames;
using roadlook::cWordsUnderPictures;

// The checks that watched the road, and how the road went.
struct cRoadLooks {
  cWordsUnderPictures words;
  cPicturesInFrames frames;
  cBrightNamesTakeClicks clicks;
  cRoad::cResult result;
};

class RoadLooks : public testing::Test {
 protected:
  // The road is played once, by the first test that asks for it.
  static const cRoadLooks& Played() {
    static const std::unique_ptr<cRoadLooks> looks = Play();
    return *looks;
  }
  void SetUp() override {
    if (std::getenv("GAME_WHOLE_ROAD") == nullptr) GTEST_SKIP() << "plays the whole road: runs as its own test";
  }

 private:
  static std::unique_ptr<cRoadLooks> Play() {
    auto looks = std::make_unique<cRoadLooks>();
    plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
    std::vector<cRoad::cLeg> legs;
    const std::string list = testsupport::ReadFileBytes(std::string(KIT_PLAYTHROUGH_DIR) + "/road.list");
    EXPECT_TRUE(cRoad::ParseList(list, &legs).ok);
    testsupport::TempFolder home;
    cRoad road(KIT_PLAYTHROUGH_DIR, home.Path() + "/share");
    if (const char* snapshots = std::getenv("GAME_ROAD_SNAPSHOTS")) road.KeepSnapshots(snapshots, 1);
    road.WatchSteps([&](const std::string& where) {
      looks->words.Look(where);
      looks->frames.Look(where);
      looks->clicks.Look(where);
    });
    looks->result = road.Play(legs);
    plat::SetDataRoot(L"");
    return looks;
  }
};

// The faults a list of tests/playthrough names, one a line as the failure
// names them ("#" starts a comment): the faults not yet mended. A fault not
// on the list fails, and so does a listed one that is gone (take it off).
std::set<std::string> Listed(const std::string& list) {
  std::istringstream listed(testsupport::ReadFileBytes(std::string(KIT_PLAYTHROUGH_DIR) + "/" + list));
  std::set<std::string> left;
  for (std::string line; std::getline(listed, line);)
    if (!line.empty() && line[0] != '#') left.insert(line);
  return left;
}

TEST_F(RoadLooks, NoPictureDrawnLaterCoversWordsInAnyStateOfTheRoad) {
  const cRoadLooks& looks = Played();
  EXPECT_TRUE(looks.result.ok) << looks.result.where << ": " << looks.result.message;
  std::set<std::string> left = Listed("words-under-pictures.list");
  for (const auto& [key, fault] : looks.words.Faults())
    if (left.erase(key) == 0) ADD_FAILURE() << fault << "\n  " << key;
  for (const std::string& gone : left) ADD_FAILURE() << "listed but not found (mended?): " << gone;
}

// No picture of an open close-up is drawn past its frame or over the
// panels, but those placed there on purpose (the table in RoadFrames.h).
TEST_F(RoadLooks, PicturesKeepToTheirFramesInEveryStateOfTheRoad) {
  const cRoadLooks& looks = Played();
  ASSERT_TRUE(looks.result.ok) << looks.result.where << ": " << looks.result.message;
  std::set<std::string> placed;
  for (const roadlook::cPlacedSpill& spill : roadlook::kPlacedSpills) placed.insert(spill.fault);
  for (const auto& [key, fault] : looks.frames.Faults())
    if (placed.erase(key) == 0) ADD_FAILURE() << fault << "\n  " << key;
  for (const std::string& gone : placed) ADD_FAILURE() << "placed past its frame but not seen so (mended?): " << gone;
}

// What the kit writes bright takes a click, in some state of the road and
// in every one it shows in after that; decor is written faintly.
TEST_F(RoadLooks, BrightNamesLieWhereAClickIsTaken) {
  const cRoadLooks& looks = Played();
  ASSERT_TRUE(looks.result.ok) << looks.result.where << ": " << looks.result.message;
  std::set<std::string> left = Listed("bright-without-click.list");
  for (const auto& [name, fault] : looks.clicks.Faults())
    if (left.erase(name) == 0)
      ADD_FAILURE() << fault << ":\n  " << name
                    << "\n  decor is written faintly (words=faint); a place done with is covered by what its state shows";
  for (const std::string& gone : left) ADD_FAILURE() << "listed but not found (mended?): " << gone;
}

}  // namespace
