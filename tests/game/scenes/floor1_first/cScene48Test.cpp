// Location 48 on the real GUI manager and the virtual clock: the cabinet
// key's chain (key, skeleton, the cord's swings, its glint and the radio
// line), a visit left half-way, the cord taken, and the hints.
#include "game/scenes/floor1_first/cScene48.h"

#include <gtest/gtest.h>

#include "game/scenes/floor1_first/Scene48Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene48;

// An item of the floor that no target of this room wants (the taurus sign).
constexpr int kUnwantedItem = 541;

class Scene48Test : public SceneTest<cScene48> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene48/text.txt", L"tip0=Locked\ntip1=Old quarters\n");
  }
  void OpenCabinet() {
    ClickOn(MENU_SCENE_48, CMP_CABINET);
    ASSERT_EQ(scenetest::g_shownCloseUp, MENU_SCENE_48_ZOOM);
  }
};

// 1.25 s of key, 1.45 s of skeleton, 0.6 s of swings; then the cord
// glints and, 0.3 s later, the radio line plays.
TEST_F(Scene48Test, TheKeyStartsTheSkeletonAndTheCordDropsToItsRest) {
  Enter();
  RunFor(1.0);  // the visit's own check finds the lock shut
  OpenCabinet();
  EXPECT_EQ(Record(48)->map_minigame[0], 1);
  HoldItem(ITEM_CABINET_KEY);
  Posted().clear();
  ClickOn(MENU_SCENE_48_ZOOM, CMP_LOCK);
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_TRUE(Bit(BIT_LOCK_OPEN));
  EXPECT_FALSE(Enabled(MENU_SCENE_48_ZOOM, CMP_LOCK));
  DropItem();
  RunFor(1.2);
  EXPECT_FALSE(Shown(MENU_SCENE_48, CMP_OPENED));
  RunFor(0.1);
  EXPECT_TRUE(Shown(MENU_SCENE_48, CMP_OPENED));
  EXPECT_TRUE(Shown(MENU_SCENE_48_ZOOM, CMP_SKELETON));
  EXPECT_FALSE(Shown(MENU_SCENE_48_ZOOM, CMP_CORD));
  RunFor(1.5);
  EXPECT_TRUE(Shown(MENU_SCENE_48_ZOOM, CMP_CORD));
  EXPECT_TRUE(WasPosted(EV_PLAY_REMARK));
  EXPECT_TRUE(RunUntil(EV_SCENE_48_CORD_SWING_3, 0.6));
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 0.25));
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.2));
  EXPECT_TRUE(Bit(BIT_RADIO_PLAYED));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
}

TEST_F(Scene48Test, AVisitLeftHalfWayComesBackOpenedWithTheCordToTake) {
  Enter();
  RunFor(1.0);  // the visit's own check finds the lock shut
  OpenCabinet();
  Use(ITEM_CABINET_KEY, MENU_SCENE_48_ZOOM, CMP_LOCK);
  RunFor(1.5);
  Leave();
  EXPECT_FALSE(FiresWithin(EV_SCENE_48_CORD_FALLS, 3.0)) << "the chain is cancelled";
  Posted().clear();
  Enter();
  EXPECT_TRUE(Shown(MENU_SCENE_48, CMP_OPENED));
  EXPECT_TRUE(Shown(MENU_SCENE_48, CMP_HANGING_CORD));
  EXPECT_TRUE(Enabled(MENU_SCENE_48_ZOOM, CMP_CORD));
  EXPECT_TRUE(Shown(MENU_SCENE_48_ZOOM, CMP_SKELETON));
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.6)) << "the line the cut visit missed";
  // The cord: its glint again as the cabinet opens, then the item.
  Posted().clear();
  OpenCabinet();
  EXPECT_TRUE(WasPosted(EV_ADD_SPARKLE));
  Posted().clear();
  ClickOn(MENU_SCENE_48_ZOOM, CMP_CORD);
  const PostedEvent* take = Last(EV_TAKE_ITEM);
  ASSERT_NE(take, nullptr);
  EXPECT_EQ(take->data, Component(MENU_SCENE_48_ZOOM, CMP_CORD));
  EXPECT_FALSE(Enabled(MENU_SCENE_48, CMP_CABINET));
  EXPECT_FALSE(Shown(MENU_SCENE_48, CMP_HANGING_CORD));
  EXPECT_EQ(Record(48)->map_minigame[0], 0);
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
}

TEST_F(Scene48Test, TheLockRefusesAnEmptyHandWithItsTip) {
  Enter();
  OpenCabinet();
  Posted().clear();
  ClickOn(MENU_SCENE_48_ZOOM, CMP_LOCK);
  ASSERT_NE(Message(), nullptr);
  EXPECT_STREQ(Message(), L"Locked");
  EXPECT_FALSE(Bit(BIT_LOCK_OPEN));
  HoldItem(kUnwantedItem);
  Posted().clear();
  ClickOn(MENU_SCENE_48_ZOOM, CMP_LOCK);
  EXPECT_FALSE(WasPosted(EV_SHOW_MESSAGE));
  EXPECT_FALSE(Bit(BIT_LOCK_OPEN));
}

TEST_F(Scene48Test, HintsGoFromTheGeminiToTheLockToTheCord) {
  Enter();
  const Vec2 cabinet{0.4864f, -0.0594f};
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(-0.2609f, 0.0519f), "the gemini");
  Found({ITEM_GEMINI, ITEM_CABINET_KEY});
  ExpectHintAt(AskHint(nullptr), EV_FREE_HINT_ANSWER, cabinet, "the cabinet, for the key");
  OpenCabinet();
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(0.0804f, -0.2338f), "the lock");
  Used({ITEM_CABINET_KEY});
  SetOwn(BIT_LOCK_OPEN);
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(-0.1857f, 0.1556f), "the cord");
  Found({ITEM_GEMINI, ITEM_CABINET_KEY, ITEM_CORD});
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "all done");
}
