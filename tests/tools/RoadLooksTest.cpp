// Looks at every screen of the whole road, step by step, as a player sees
// it: words under pictures drawn after them, and pictures past their
// close-up's frame or over the interface's panels. It plays the whole road
// once for both: run it by hand with GAME_WHOLE_ROAD=1 tests/test_tools
// --gtest_filter=RoadLooks.* (with GAME_ROAD_SNAPSHOTS=dir it keeps the
// user folder after every leg); CTest runs it as road_looks in a build
// without sanitizers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/RoadFrames.h"
#include "tests/tools/RoadWords.h"
#include "tools/driver/cRoad.h"

namespace {

using roadlook::cPicturesInFrames;
using roadlook::cWordsUnderPictures;

TEST(RoadLooks, WordsReadAndPicturesKeepToTheirFramesInEveryStateOfTheRoad) {
  if (std::getenv("GAME_WHOLE_ROAD") == nullptr) GTEST_SKIP() << "plays the whole road: runs as its own test";
  plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
  std::vector<cRoad::cLeg> legs;
  const std::string list = testsupport::ReadFileBytes(std::string(KIT_PLAYTHROUGH_DIR) + "/road.list");
  ASSERT_TRUE(cRoad::ParseList(list, &legs).ok);
  testsupport::TempFolder home;
  cRoad road(KIT_PLAYTHROUGH_DIR, home.Path() + "/share");
  if (const char* snapshots = std::getenv("GAME_ROAD_SNAPSHOTS")) road.KeepSnapshots(snapshots, 1);
  cWordsUnderPictures words;
  cPicturesInFrames frames;
  road.WatchSteps([&](const std::string& where) {
    words.Look(where);
    frames.Look(where);
  });
  const cRoad::cResult result = road.Play(legs);
  EXPECT_TRUE(result.ok) << result.where << ": " << result.message;

  std::istringstream listed(testsupport::ReadFileBytes(std::string(KIT_PLAYTHROUGH_DIR) + "/words-under-pictures.list"));
  std::set<std::string> left;
  for (std::string line; std::getline(listed, line);)
    if (!line.empty() && line[0] != '#') left.insert(line);
  for (const auto& [key, fault] : words.Faults())
    if (left.erase(key) == 0) ADD_FAILURE() << fault << "\n  " << key;
  for (const std::string& gone : left) ADD_FAILURE() << "listed but not found (mended?): " << gone;

  std::set<std::string> placed;
  for (const roadlook::cPlacedSpill& spill : roadlook::kPlacedSpills) placed.insert(spill.fault);
  for (const auto& [key, fault] : frames.Faults())
    if (placed.erase(key) == 0) ADD_FAILURE() << fault << "\n  " << key;
  for (const std::string& gone : placed) ADD_FAILURE() << "placed past its frame but not seen so (mended?): " << gone;
  plat::SetDataRoot(L"");
}

}  // namespace
