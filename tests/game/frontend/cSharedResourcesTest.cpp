// The tables of the shared sounds and pictures: which id reads which file,
// and how the loads are grouped into the loading screen's steps.
#include "game/frontend/cSharedResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>

#include "platform/gfx/GfxTypes.h"
#include "platform/system/Text.h"

namespace {

using Load = cSharedResources::cSoundLoad;

// Every sound of the tables by id; ids are unique.
std::map<int, Load> SoundsById() {
  // Built by walking the music tracks first and then the groups in step order; the map itself
  // sorts by id, so nothing about grouping or load order survives here. The step test looks at the
  // groups directly for that.
  std::map<int, Load> byId;
  // When an id is already present, emplace leaves the first entry in place and reports false, so a
  // duplicate shows up as a failed expectation here and as a smaller count in the caller.
  auto add = [&](const Load& load) { EXPECT_TRUE(byId.emplace(load.id, load).second) << "twice: " << load.id; };
  for (const Load& track : cSharedResources::MusicTracks()) add(track);
  for (const auto& group : cSharedResources::SoundGroups()) {
    for (const Load& load : group) add(load);
  }
  return byId;
}

// Keeps the order of the group, duplicates included, so comparing the result with a literal list
// checks both the members and their sequence.
std::vector<int> Ids(const std::vector<Load>& group) {
  std::vector<int> ids;
  for (const Load& load : group) ids.push_back(load.id);
  return ids;
}

TEST(SharedSounds, EachIdReadsItsFileAsStreamOrSample) {
  const std::map<int, Load> sounds = SoundsById();
  // The terms add up to 226 distinct ids. Adding or dropping a sound in the tables means changing
  // this sum as well.
  EXPECT_EQ(sounds.size(), 12u + 3u + 64u + 18u + 63u + 66u);
  // Ids 35, 82 and 83 read the same file, so a path does not identify a sound; these three are
  // also the rows that expect strictId.
  const struct {
    int id;
    const wchar_t* path;
    bool strictId;
    bool stream;
  } kCases[] = {
      {105050, L"data/audio/cues/Main Theme - Tessalyne.ogg", false, true},
      {105061, L"data/audio/cues/Idle madness.ogg", false, true},
      {105075, L"data/audio/cues/rain_0.ogg", false, true},
      {105077, L"data/audio/cues/rain_2.ogg", false, true},
      {105000, L"data/audio/cues/01 Corridor.ogg", false, true},
      {105049, L"data/audio/cues/50 Generator Yard.ogg", false, true},
      {105081, L"data/audio/cues/51 Generator Room.ogg", false, true},
      {105090, L"data/audio/cues/60 Decorator's Room.ogg", false, true},
      {105091, L"data/audio/cues/100 Kitchen Puzzle.ogg", false, true},
      {105093, L"data/audio/cues/102 Weight Puzzle.ogg", false, true},
      {105134, L"data/audio/cues/61_Planetarium_puzzle.ogg", false, true},
      {105118, L"data/ce/audio/cues/01 Entry Square.ogg", false, true},
      {105133, L"data/ce/audio/cues/16 Confectioner's Shop.ogg", false, true},
      {105135, L"data/ce/audio/cues/17 Newspaper.ogg", false, true},
      {105136, L"data/ce/audio/cues/18 Sewerage.ogg", false, true},
      {0, L"data/audio/sfx/0.ogg", false, false},
      {22, L"data/audio/sfx/22.ogg", false, false},
      {35, L"data/audio/sfx/35.ogg", true, false},
      {82, L"data/audio/sfx/35.ogg", true, false},
      {83, L"data/audio/sfx/35.ogg", true, false},
      {50, L"data/audio/sfx/50.ogg", false, false},
      {51, L"data/audio/sfx/01 fright1.ogg", false, false},
      {64, L"data/audio/sfx/02 pressure.ogg", false, false},
      {65, L"data/audio/sfx/09 nervous1.ogg", false, false},
      {80, L"data/audio/sfx/51.ogg", false, false},
      {81, L"data/audio/sfx/334.ogg", false, false},
      {578, L"data/audio/sfx/578.ogg", false, false},
      {1000, L"data/audio/sfx/6(-5).ogg", false, false},
      {1005, L"data/audio/sfx/6(0).ogg", false, false},
      {1010, L"data/audio/sfx/6(+5).ogg", false, false},
      {1037, L"data/audio/sfx/3(-1).ogg", false, false},
      {1065, L"data/audio/sfx/1(+5).ogg", false, false},
  };
  for (const auto& c : kCases) {
    auto found = sounds.find(c.id);
    // A missing id has to end the test here, because the next lines read through the iterator and
    // end() must not be dereferenced.
    ASSERT_NE(found, sounds.end()) << c.id;
    EXPECT_EQ(found->second.path, c.path) << c.id;
    EXPECT_EQ(found->second.strictId, c.strictId) << c.id;
    EXPECT_EQ(found->second.stream, c.stream) << c.id;
  }
  // These ids lie in gaps of the numbering: 47 falls between 46 and 48, while 66 and 79 are the
  // two ends of the gap between 65 and 80.
  for (int missing : {23, 29, 47, 66, 79, 84, 105062, 105117}) EXPECT_EQ(sounds.count(missing), 0u) << missing;
}

TEST(SharedSounds, StepsThreeToFortyNineGroupTheLoadsAsTheLoadingBarExpects) {
  const auto& groups = cSharedResources::SoundGroups();
  ASSERT_EQ(groups.size(), 47u);  // steps 3 to 49
  // Step numbers start at 3 and vector indexes at 0, so step 3 is groups[0] and step 49 is
  // groups[46]. The size assertion above keeps that range valid; a number below 3 would wrap to a
  // huge index.
  auto step = [&](int n) { return Ids(groups[size_t(n - 3)]); };
  // Fourteen ambiences leave three places for the rain, which comes first.
  EXPECT_EQ(groups[0].size(), 17u);  // the rain and ambiences "01" to "14"
  EXPECT_EQ(step(3).front(), 105075);
  // Up to "50" the id is 105000 plus the file's number less one, so "15" gives 105014 and "31"
  // gives 105030. The rule ends there: "51" is 105081.
  EXPECT_EQ(step(4).front(), 105014);  // "15"
  EXPECT_EQ(step(5).front(), 105030);  // "31"
  EXPECT_EQ(step(6).size(), 37u);
  EXPECT_EQ(step(6).back(), 105136);
  EXPECT_EQ(step(7), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(step(14), (std::vector<int>{21, 22}));
  EXPECT_EQ(step(20), (std::vector<int>{45, 46, 48}));
  EXPECT_EQ(step(26), (std::vector<int>{64, 65, 80}));
  // The numbering jumps twice inside this one step, from 83 to 578 and on to 1000, and step 28
  // carries on at 1002.
  EXPECT_EQ(step(27), (std::vector<int>{81, 82, 83, 578, 1000, 1001}));
  EXPECT_EQ(step(28), (std::vector<int>{1002, 1003, 1004}));
  EXPECT_EQ(step(33), (std::vector<int>{1017, 1018}));
  EXPECT_EQ(step(48), (std::vector<int>{1061, 1062, 1063}));
  EXPECT_EQ(step(49), (std::vector<int>{1064, 1065}));
}

TEST(SharedPictures, FourHundredSeventySevenPicturesInFiftySevenSteps) {
  const auto& groups = cSharedResources::PictureGroups();
  ASSERT_EQ(groups.size(), 57u);  // steps 51 to 107
  std::vector<cSharedResources::cPicture> all;
  // Appending the groups in step order gives each picture one running index over all steps. The
  // first step holds eight pictures, so index 8 is the first picture of the second step.
  for (const auto& group : groups) all.insert(all.end(), group.begin(), group.end());
  ASSERT_EQ(all.size(), 477u);
  EXPECT_EQ(groups.front().size(), 8u);
  EXPECT_EQ(groups.back().size(), 29u);

  const struct {
    size_t index;
    const wchar_t* path;
  } kCases[] = {
      {0, L"data/mainmenu/vane_back.jpg"},
      {14, L"data/mainmenu/bonuschapterlight0.png"},
      {63, L"data/mainmenu/filmgrain.png"},
      {64, L"data/ui/videofail.jpg"},
      {476, L"data/extras/bonusna.png"},
  };
  // Index 476 is the last of the 477 pictures, which the size assertion above has already
  // guaranteed to exist.
  for (const auto& c : kCases) EXPECT_EQ(all[c.index].path, c.path) << c.index;

  // No picture twice (lookups ignore case); only the video-failure picture is 16-bit.
  std::set<std::wstring> names;
  // The lower-case copy serves only the duplicate check; the format test compares the path as the
  // table spells it.
  for (const auto& picture : all) {
    std::wstring lower = picture.path;
    for (wchar_t& ch : lower) ch = static_cast<wchar_t>(std::towlower(ch));
    EXPECT_TRUE(names.insert(lower).second) << plat::ToUtf8(picture.path);
    EXPECT_EQ(picture.format, picture.path == L"data/ui/videofail.jpg" ? plat::FMT_R5G6B5 : plat::FMT_A8R8G8B8)
        << plat::ToUtf8(picture.path);
  }

  // The guide texts are read inside the last step, between two of its pictures.
  const auto& last = groups.back();
  // The position is found by path, not by a fixed index, so pictures may be added earlier in the
  // step without touching this check.
  const auto at = std::find_if(last.begin(), last.end(),
                               [](const auto& p) { return p.path == cSharedResources::kGuideTextAfter; });
  ASSERT_NE(at, last.end());
  // The marker must not be the last picture of the step, since the next line reads its successor.
  ASSERT_NE(at + 1, last.end());
  EXPECT_EQ((at + 1)->path, L"data/ce/guide/back.png");
}

}  // namespace
