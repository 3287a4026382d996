// The whole road: the legs of tests/playthrough/road.list played one after
// another on one user folder, each handed the last one's saved profile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/system/Files.h"
#include "tests/support/TempFolder.h"
#include "tools/driver/cRoad.h"

namespace {

TEST(RoadList, ReadsLegsAndCutsStretches) {
  std::vector<cRoad::cLeg> legs;
  ASSERT_TRUE(cRoad::ParseList("# the road\nfloor2_opening_1\n\nroad/way + floor2_opening_2 gear  # the door\n", &legs).ok);
  ASSERT_EQ(legs.size(), 2u);
  ASSERT_EQ(legs[0].stretches.size(), 1u);
  EXPECT_EQ(legs[0].stretches[0].script, "floor2_opening_1");
  EXPECT_EQ(legs[0].stretches[0].part, "");
  ASSERT_EQ(legs[1].stretches.size(), 2u);
  EXPECT_EQ(legs[1].stretches[0].script, "road/way");
  EXPECT_EQ(legs[1].stretches[1].script, "floor2_opening_2");
  EXPECT_EQ(legs[1].stretches[1].part, "gear");
  EXPECT_EQ(legs[1].line, 4);
  EXPECT_TRUE(legs[0].joined && legs[1].joined);
  legs.clear();
  ASSERT_TRUE(cRoad::ParseList("a\nstop  # not yet joined\nb\nstop\nc\n", &legs).ok);
  ASSERT_EQ(legs.size(), 3u) << "a stop line is no leg";
  EXPECT_TRUE(legs[0].joined);
  EXPECT_FALSE(legs[1].joined);
  EXPECT_FALSE(legs[2].joined);
  for (const char* bad : {"a\nb c d\n", "a\nb +\n", "a\n+ b\n"}) {
    const cPlaythrough::cResult result = cRoad::ParseList(bad, nullptr);
    EXPECT_FALSE(result.ok) << bad;
    EXPECT_EQ(result.line, 2) << bad;
  }

  // A stretch keeps the script's line numbers and ends at the next part.
  const std::string script = "fixture f.fixture Ann\nnew-game casual\npart one  # first\nwait 1\npart two\nwait 2\n";
  std::string stretch;
  ASSERT_TRUE(cRoad::Cut(script, "one", &stretch));
  EXPECT_EQ(stretch, "\n\npart one  # first\nwait 1\n\n\n");
  ASSERT_TRUE(cRoad::Cut(script, "two", &stretch));
  EXPECT_EQ(stretch, "\n\n\n\npart two\nwait 2\n");
  ASSERT_TRUE(cRoad::Cut(script, "", &stretch));
  EXPECT_EQ(stretch, script);
  EXPECT_FALSE(cRoad::Cut(script, "three", &stretch));
}

#if defined(KIT_DATA_DIR) && defined(PLAYTHROUGH_DIR)

class Road : public ::testing::Test {
 protected:
  void SetUp() override { plat::SetDataRoot(std::filesystem::path(KIT_DATA_DIR).wstring()); }
  void TearDown() override { plat::SetDataRoot(L""); }
  testsupport::TempFolder home;
};

// Three short legs: a new game, a leg whose fixture is passed over (the
// player of the first leg goes on, resumed in the room he was saved in), and
// a stretch from the middle of a script that tries a goto.
TEST_F(Road, HandsTheSavedProfileOnAndRefusesWhatAPlayerCannotDo) {
  testsupport::TempFolder scripts;
  testsupport::WriteFileBytes(scripts.File("a.play"),
                              "player Ann\nnew-game casual\nwait-scene 0 90\nwait-bit 0 6 10\n"
                              "wait-event 110318 5\nclick 103047 401\nwait-shown 103003 2\nclick 103003 4\nwait 1.5\n");
  testsupport::WriteFileBytes(scripts.File("b.play"),
                              "part start\nfixture none.fixture Bob\nnew-game casual\nwait-scene 0 30\nexpect-item 401 bar\n"
                              "part on\nexpect-bit 0 7 set\ngoto 2\n");
  std::vector<cRoad::cLeg> legs;
  ASSERT_TRUE(cRoad::ParseList("a\nb start\nb on\n", &legs).ok);
  cRoad road(scripts.Path(), home.Path() + "/share");
  const cRoad::cResult result = road.Play(legs);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.legsPlayed, 2u) << result.where << ": " << result.message;
  EXPECT_EQ(result.where, "b on:8");
  EXPECT_NE(result.message.find("cannot do this on the road"), std::string::npos) << result.message;
  EXPECT_GT(result.ticks, 0);
}

// Work ahead of the joined road: a leg after the stop line starts from its
// script's fixture on a fresh folder (the player it makes goes on, resumed
// where the fixture puts him) and the run plays on past the stop line.
TEST_F(Road, StartsAheadFromALegsFixture) {
  testsupport::TempFolder scripts;
  testsupport::WriteFileBytes(scripts.File("f.fixture"), "difficulty 1\nat 2\ntutorial 0 31\nitems 401\n");
  testsupport::WriteFileBytes(scripts.File("a.play"), "player Ann\nnew-game casual\n");
  testsupport::WriteFileBytes(scripts.File("b.play"),
                              "fixture f.fixture Bob\ngoto 2\npart on\nwait-scene 2 30\nexpect-item 401 bar\n");
  std::vector<cRoad::cLeg> legs;
  ASSERT_TRUE(cRoad::ParseList("a\nstop\nb on\n", &legs).ok);
  cRoad road(scripts.Path(), home.Path() + "/share");
  road.StartFromFixture(2);
  road.PlayThrough(2);
  const cRoad::cResult result = road.Play(legs);
  EXPECT_TRUE(result.ok) << result.where << ": " << result.message;
  EXPECT_EQ(result.legsPlayed, 2u);

  cRoad missing(scripts.Path(), home.Path() + "/share");
  missing.StartFromFixture(1);
  EXPECT_FALSE(missing.Play(legs).ok) << "a leg whose script names no fixture cannot start ahead";
}

// The whole road, from a new player on an empty folder. It runs as a test of
// its own (GAME_WHOLE_ROAD set by its CTest entry), not in the shards. To
// work on a far stretch: GAME_ROAD_SNAPSHOTS names a folder that keeps the
// user folder after every leg, and GAME_ROAD_FROM=n starts at leg n from
// the copy made after the leg before. To work ahead of the joined road:
// GAME_ROAD_FIXTURE=1 with GAME_ROAD_FROM=n starts at leg n from the fixture
// of its first script, and GAME_ROAD_THROUGH=m plays on through leg m, past
// the list's stop line.
TEST_F(Road, PlaysFromANewPlayerToItsEnd) {
  if (std::getenv("GAME_WHOLE_ROAD") == nullptr) GTEST_SKIP() << "the whole road runs as its own test";
  const std::string list = testsupport::ReadFileBytes(std::string(PLAYTHROUGH_DIR) + "/road.list");
  std::vector<cRoad::cLeg> legs;
  const cPlaythrough::cResult parsed = cRoad::ParseList(list, &legs);
  ASSERT_TRUE(parsed.ok) << "road.list:" << parsed.line << ": " << parsed.message;
  ASSERT_FALSE(legs.empty());
  cRoad road(PLAYTHROUGH_DIR, home.Path() + "/share");
  if (const char* snapshots = std::getenv("GAME_ROAD_SNAPSHOTS")) {
    const char* from = std::getenv("GAME_ROAD_FROM");
    road.KeepSnapshots(snapshots, from ? std::strtoul(from, nullptr, 10) : 1);
  }
  if (std::getenv("GAME_ROAD_FIXTURE")) {
    const char* from = std::getenv("GAME_ROAD_FROM");
    road.StartFromFixture(from ? std::strtoul(from, nullptr, 10) : 1);
  }
  if (const char* through = std::getenv("GAME_ROAD_THROUGH")) road.PlayThrough(std::strtoul(through, nullptr, 10));
  const cRoad::cResult result = road.Play(legs);
  std::cout << "The road: " << result.legsPlayed << " of " << legs.size() << " legs, " << result.ticks << " ticks, "
            << result.gameSeconds << " s of game time; " << result.mapChecked
            << " legs ended in a room its map page shows\n";
  for (const std::string& note : result.mapNotes) std::cout << "The map: " << note << "\n";
  EXPECT_TRUE(result.ok) << result.where << ": " << result.message;
  EXPECT_TRUE(result.mapNotes.empty());
}

#endif

}  // namespace
