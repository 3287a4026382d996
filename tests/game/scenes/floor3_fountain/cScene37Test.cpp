// Location 37 on the real GUI manager and the virtual clock: the knock
// sequence, a visit cut short in the middle of it (and a save holding only
// its first bit), the cup and the pull, the reveal with no clip and with a
// clip too short for the crab's moment, and the radio lines.
#include "game/scenes/floor3_fountain/cScene37.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Utils.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/support/MediaTools.h"

using namespace scene37;

namespace {

constexpr int kRoom = MENU_SCENE_37;
constexpr int kZoom = MENU_SCENE_37_DOWEL_ZOOM;

}  // namespace

class Scene37Test : public SceneTest<cScene37> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene37/text.txt", L"hint0=A dowel\nhint1=Loose\nhint2=Tight\nhint3=Not yet\n");
    WriteAtlas("data/scene37/mallet_anim", 5);
  }
  void OpenZoom() { PostClick(EV_SCENE_37_OPEN_DOWEL_ZOOM, kRoom, CMP_CABINET, CHAN_HELD_ITEM); }
  void UseMallet() {
    Hold(ITEM_MALLET);
    PostClick(EV_SCENE_37_USE_MALLET, kZoom, CMP_MALLET_TARGET, CHAN_HELD_ITEM);
    Drop();
  }
  void PlaceCup() {
    Hold(ITEM_SUCTION_CUP);
    PostClick(EV_SCENE_37_PANEL_CLICK, kZoom, CMP_PANEL, CHAN_HELD_ITEM);
    Drop();
    Step();
  }
  void Pull() { PostClick(EV_SCENE_37_PULL_CUP, kZoom, CMP_CUP); }
};

// The dust of each half of the room is born inside its outline (a margin
// for its fall since).
TEST_F(Scene37Test, TheDustIsBornInsideItsOutlines) {
  constexpr Vec2 kRight[] = {{0.05f, 0.28f},  {0.30f, 0.29f},  {0.55f, 0.25f}, {0.58f, 0.05f},
                             {0.45f, -0.08f}, {0.20f, -0.09f}, {0.03f, 0.05f}};
  constexpr Vec2 kLeft[] = {{-0.57f, 0.27f},  {-0.30f, 0.29f},  {-0.04f, 0.26f}, {-0.03f, 0.02f},
                            {-0.15f, -0.18f}, {-0.45f, -0.17f}, {-0.58f, 0.0f}};
  Enter();
  RunFor(0.5);
  ExpectBornIn(kRoom, 108, kRight, 0.03f);
  ExpectBornIn(kRoom, 109, kLeft, 0.03f);
}

TEST_F(Scene37Test, TheMalletKnocksTheDowelOutAndOnlyThenTheCupPullsThePanelOff) {
  Enter();
  OpenZoom();
  EXPECT_EQ(scenetest::g_shownCloseUp, kZoom);
  EXPECT_EQ(Record(37)->map_minigame[0], 1);
  PlaceCup();
  EXPECT_TRUE(Enabled(kZoom, CMP_CUP));
  EXPECT_TRUE(Shown(kRoom, CMP_CUP_SMALL));
  Pull();
  EXPECT_EQ(std::wstring(MessageText()), L"Not yet");
  EXPECT_FALSE(Bit(37, BIT_CABINET_OPEN));

  UseMallet();
  EXPECT_TRUE(Bit(37, BIT_MALLET_USED));
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_FALSE(Enabled(kZoom, CMP_DOWEL));
  EXPECT_FALSE(Bit(37, BIT_DOWEL_OUT));  // not before the second blow
  RunFor(2.5);
  EXPECT_TRUE(Bit(37, BIT_DOWEL_OUT));
  RunFor(1.1);
  EXPECT_TRUE(Shown(kZoom, CMP_HOLE));

  Pull();
  EXPECT_TRUE(Bit(37, BIT_CABINET_OPEN));
  EXPECT_EQ(Record(37)->map_minigame[0], 0);
  EXPECT_FALSE(Enabled(kRoom, CMP_CABINET));
  RunFor(0.2);
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  // No clip here: the cabinet stands open at once and the crab can be taken.
  EXPECT_TRUE(scene.IsRevealed());
  EXPECT_TRUE(Enabled(kRoom, ITEM_STONECRAB));
  PostClick(EV_SCENE_37_TAKE_STONE_CRAB, kRoom, ITEM_STONECRAB);
  EXPECT_TRUE(Bit(37, BIT_CRAB_TAKEN));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
}

// The mallet's offsets and the tug are design pixels with y up.
TEST_F(Scene37Test, TheMalletJumpsLeftAndUpAtItsBlowsAndATugPullsUpAndLeft) {
  Enter();
  OpenZoom();
  UseMallet();
  const struct {
    int step, x, y;
  } blows[] = {{EV_SCENE_37_MALLET_HIT_1, -6, 4}, {EV_SCENE_37_MALLET_RECOIL_1, -4, 2},
               {EV_SCENE_37_MALLET_HIT_2, -8, 6}, {EV_SCENE_37_MALLET_RECOIL_2, -6, 4}};
  for (const auto& b : blows) {
    ASSERT_TRUE(RunUntil(b.step, 1.5)) << b.step;
    const Vec2 offset = *Component(kZoom, CMP_MALLET)->GetOffset();
    const Vec2 expected = PixelsToWorldSize(b.x, b.y);
    EXPECT_FLOAT_EQ(offset.x, expected.x) << b.step;
    EXPECT_FLOAT_EQ(offset.y, expected.y) << b.step;
  }
  PlaceCup();
  const Vec2 before = CentreOf(kZoom, CMP_SHAKE);
  PostClick(EV_SCENE_37_TUG_CUP, kZoom, CMP_CUP);
  RunFor(0.15);  // the tug's furthest point
  const Vec2 during = CentreOf(kZoom, CMP_SHAKE);
  EXPECT_LT(during.x, before.x);
  EXPECT_GT(during.y, before.y);
}

TEST_F(Scene37Test, ADowelHitBeforeTheVisitEndsCountsAsKnockedOutEvenFromASaveOfTheBlowAlone) {
  Enter();
  OpenZoom();
  UseMallet();
  Leave();  // in the middle of the knock
  EXPECT_TRUE(Bit(37, BIT_DOWEL_OUT));

  // A save written at the blow holds bit 0 alone (a quit saves before the
  // rooms unload): the next visit still finds the dowel out.
  SetBit(&Record(37)->bits, BIT_DOWEL_OUT, false);
  Enter();
  EXPECT_TRUE(Bit(37, BIT_DOWEL_OUT));
  EXPECT_TRUE(Shown(kZoom, CMP_HOLE));
  EXPECT_FALSE(Enabled(kZoom, CMP_MALLET_TARGET));
  OpenZoom();
  PlaceCup();
  Pull();
  EXPECT_TRUE(Bit(37, BIT_CABINET_OPEN));
}

TEST_F(Scene37Test, AClipThatEndsBeforeTheCrabsMomentStillRevealsTheCrab) {
  REQUIRE_TOOL("ffmpeg");
  std::filesystem::create_directories(folder.File("data/scene37"));
  ASSERT_FALSE(testsupport::MakeClip(folder.File("data/scene37"), "anim.ogg", 64, 64, 10, 1.0, false).empty());
  SetSceneBit(37, BIT_MALLET_USED);
  SetSceneBit(37, BIT_CUP_PLACED);
  Enter();
  OpenZoom();
  Step();
  Pull();
  RunFor(0.3);
  EXPECT_TRUE(Shown(kRoom, CMP_VIDEO));
  EXPECT_FALSE(scene.IsRevealed());
  RunFor(2.0);  // the clip ends at 1 s, long before 5.5 s
  EXPECT_TRUE(scene.IsRevealed());
  EXPECT_TRUE(Enabled(kRoom, ITEM_STONECRAB));
  RunFor(1.0);
  EXPECT_EQ(Alpha(kRoom, ITEM_STONECRAB), 1.0f);
}

TEST_F(Scene37Test, TheFirstLineLowersTheMusicTheSecondFollowsItAndTheThirdWaitsForTheCabinet) {
  Enter();
  RunFor(1.1);
  EXPECT_EQ(RadioRequest().lineId, 10048);
  EXPECT_TRUE(Bit(37, BIT_LINE_1));
  Post(EV_RADIO_LINE_ENDED, nullptr, 10048);
  RunFor(1.0);
  EXPECT_EQ(RadioRequest().lineId, 10049);
  EXPECT_TRUE(Bit(37, BIT_LINE_2));
  Post(EV_RADIO_LINE_ENDED, nullptr, 10049);
  EXPECT_TRUE(WasPosted(EV_PLAY_REMARK));
  RunFor(1.0);
  EXPECT_FALSE(Bit(37, BIT_LINE_3));

  SetSceneBit(37, BIT_CABINET_OPEN);
  Leave();
  Enter();
  RunFor(0.6);
  EXPECT_EQ(RadioRequest().lineId, 10050);
  EXPECT_TRUE(Bit(37, BIT_LINE_3));
}
