// Scene 71 on the real GUI manager and the virtual clock: the figures
// placed from the bag, their streams and water loops, the turns to the
// targets and the solve that leads back to location 34, a revisit, and the
// hints.
#include "game/scenes/floor3_fountain/cScene71.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/sound/cSoundEngine.h"
#include "tests/support/MediaTools.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene71;

namespace {

constexpr int kPool = MENU_SCENE_71;
constexpr int kItems[3] = {ITEM_FISH, ITEM_STONECRAB, ITEM_SEAHORSE};

}  // namespace

class Scene71Test : public SceneTest<cScene71> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene71/text.txt", L"hint0=The pool\nhint1=The victim\n");
    for (const char* figure : {"fish_anim", "crab_anim", "seahorse_anim"})
      WriteAtlas(std::string("data/scene71/") + figure, 7);
    Record(54)->map_ho = {0};
  }
  // The figure held and dropped on its spot.
  void Place(int figure) {
    Hold(kItems[figure]);
    PostClick(EV_SCENE_71_USE_ON_POOL, kPool, CMP_FIRST_DROP_SPOT + figure, CHAN_HELD_ITEM);
    Drop();
  }
  void Turn(int figure) { PostClick(EV_SCENE_71_CREATURE_CLICKED, kPool, CMP_FIRST_FIGURE + figure); }
  static bool Playing(int id) { return cSoundEngine::GetInstance().IsSoundPlaying(id); }
};

TEST_F(Scene71Test, PlacingFiguresStartsTheirStreamsEachOnAWaterLoopOfItsOwn) {
  Enter();
  PostClick(EV_SCENE_71_USE_ON_POOL, kPool, CMP_FIRST_DROP_SPOT, CHAN_HELD_ITEM);
  EXPECT_TRUE(WasPosted(EV_SHOW_MESSAGE));  // nothing held: the pool's text
  EXPECT_FALSE(Bit(71, BIT_FISH_PLACED));

  Place(0);
  EXPECT_TRUE(Bit(71, BIT_FISH_PLACED));
  EXPECT_TRUE(Shown(kPool, CMP_FIRST_FIGURE));
  EXPECT_FALSE(Enabled(kPool, CMP_FIRST_DROP_SPOT));
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_FALSE(WasPosted(EV_CLEAR_BACK_ZONE_BLOCKS));
  Place(1);
  Place(2);
  EXPECT_TRUE(WasPosted(EV_CLEAR_BACK_ZONE_BLOCKS));  // the last figure frees the strip
}

TEST_F(Scene71Test, ThreeStreamsPlayThreeCopiesOfTheOneWaterLoopSideBySide) {
  REQUIRE_TOOL("sox");
  std::filesystem::create_directories(folder.File("data/scene71"));
  ASSERT_FALSE(testsupport::MakeTone(folder.File("data/scene71"), "466.ogg", 1.0, 22050, 1, 0.5).empty());
  cSoundEngine& sound = cSoundEngine::GetInstance();
  sound.Init(1);
  Enter();
  Place(0);
  EXPECT_TRUE(Playing(SND_WATER));
  EXPECT_FALSE(Playing(SND_WATER_2));
  Place(1);
  Place(2);
  EXPECT_TRUE(Playing(SND_WATER) && Playing(SND_WATER_2) && Playing(SND_WATER_3));
  sound.StopSound(SND_WATER, 0.0f);
  EXPECT_TRUE(Playing(SND_WATER_2) && Playing(SND_WATER_3));  // each on its own channel
  Turn(0);  // the turned stream takes the free copy
  EXPECT_TRUE(Playing(SND_WATER));
  Leave();
  cSoundEngine::DestroyInstance();
}

// The solve opens the study (hidden-object scene 68) again for its second
// game, and a game under way there keeps its finds.
TEST_F(Scene71Test, TurningTheFiguresToTheirTargetsSolvesThePoolAndLeadsBackToTheSquare) {
  SetSceneBit(71, BIT_FISH_PLACED);
  SetSceneBit(71, BIT_CRAB_PLACED);
  SetSceneBit(71, BIT_SEAHORSE_PLACED);
  Record(68)->passed = true;
  Record(68)->activeItems = {30, 33};
  Enter();
  EXPECT_EQ(Record(34)->map_minigame[0], 1);
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(Shown(kPool, CMP_FIRST_FIGURE + c)) << c;  // restored from the bits
  const std::vector<int> clicks = scene71::Solve(cPoolFigures{});
  for (size_t i = 0; i < clicks.size(); ++i) {
    ASSERT_TRUE(Enabled(kPool, CMP_FIRST_FIGURE + clicks[i])) << i;
    Turn(clicks[i]);
    Step();
  }
  EXPECT_TRUE(scene.GetFigures().IsSolved());
  EXPECT_EQ(Record(54)->map_ho[0], 1);
  EXPECT_FALSE(Record(68)->passed);
  EXPECT_EQ(Record(68)->activeItems, (std::vector<int>{30, 33}));
  EXPECT_TRUE(Bit(71, BIT_SOLVED));  // saved with the script, before the room is left
  EXPECT_EQ(Record(34)->map_minigame[0], 0);
  Rect4f r;
  gui->GetInputRect(&r);
  EXPECT_GT(r.left, r.right - 0.001f);  // no click reaches a menu while it ends
  ASSERT_TRUE(RunUntil(EV_GOTO_SCENE_34, 0.6));
  gui->GetInputRect(&r);
  EXPECT_LT(r.left, r.right);

  // Solved, the pool is entered again only by resuming a game closed in
  // that half second: it goes on to 34 at once.
  Leave();
  Posted().clear();
  Enter();
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_34));
}

// The figures' stops are not kept: were the solve saved only as the room
// is left, a game closed in the solve's half second (input locked, nothing
// the player can do) would come back to the pool unsolved, its script
// already applied and its map mark set, and the player would solve it a
// second time. Saved with the script, it resumes as a solved pool does.
TEST_F(Scene71Test, AGameClosedInTheSolvesHalfSecondComesBackSolved) {
  SetSceneBit(71, BIT_FISH_PLACED);
  SetSceneBit(71, BIT_CRAB_PLACED);
  SetSceneBit(71, BIT_SEAHORSE_PLACED);
  Enter();
  for (int figure : scene71::Solve(cPoolFigures{})) {
    Turn(figure);
    Step();
  }
  ASSERT_TRUE(scene.GetFigures().IsSolved());
  ASSERT_EQ(Record(54)->map_ho[0], 1);
  RunFor(0.2);
  Leave();  // the game closed: the room unloads, its last half second cut
  EXPECT_TRUE(Bit(71, BIT_SOLVED));
  EXPECT_EQ(Record(34)->map_minigame[0], 0);
  Posted().clear();
  Enter();
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_34));
}

TEST_F(Scene71Test, AFigureSwingsBackFromItsLastStopAndHintsNameTheFiguresInTheBag) {
  SetSceneBit(71, BIT_SEAHORSE_PLACED);
  Enter();
  Turn(2);  // the sea horse starts on stop 6: back to 5
  EXPECT_EQ(scene.GetFigures().Stop(2), 5);
  Turn(2);
  EXPECT_EQ(scene.GetFigures().Stop(2), 4);

  profile->foundInvObjects = {ITEM_STONECRAB};
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, 0.0f);
  profile->usedInvObjects = {ITEM_STONECRAB};
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, std::nullopt);  // two figures missing: nothing to do here
}
