// Location 33 on the real GUI manager and the virtual clock: the radio check
// asked for once per visit, the eagle taken from its painting, the knob
// fitted and turned with the pointer hidden and given back, the door that
// then leads on, and the hints.
#include "game/scenes/floor1_first/cScene33.h"

#include <gtest/gtest.h>

#include "game/scenes/floor1_first/Scene33Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene33;

// An item of the floor that no target of this room wants (the taurus sign).
constexpr int kUnwantedItem = 541;

class Scene33Test : public SceneTest<cScene33> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene33/text.txt", L"tip0=No knob\n");
    WritePicture("data/scene33/doorknob.png");
  }
  void FitKnob() {
    ClickOn(MENU_SCENE_33, CMP_DOOR_LOCK);
    ASSERT_EQ(scenetest::g_shownCloseUp, MENU_SCENE_33_DOOR_ZOOM);
    Use(ITEM_KNOB, MENU_SCENE_33_DOOR_ZOOM, CMP_KNOB_SLOT);
  }
};

// The check is asked for once, whatever the visit lasts or however long
// the game stays paused, and the line plays 0.75 s after arrival.
TEST_F(Scene33Test, TheRadioCheckIsQueuedOncePerVisit) {
  Enter();
  RunFor(0.5);
  EXPECT_EQ(Count(EV_SCENE_33_RADIO_CHECK), 0);
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.5));
  Posted().clear();
  RunFor(3.0);
  EXPECT_EQ(Count(EV_SCENE_33_RADIO_CHECK), 0);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 0);
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  EXPECT_EQ(RadioRequest().journalEntry, -1);
}

TEST_F(Scene33Test, TheEagleIsTakenFromThePaintingOnce) {
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  HoldItem(kUnwantedItem);  // a held item stays held as the painting opens
  Posted().clear();
  ClickOn(MENU_SCENE_33, CMP_PAINTING);
  EXPECT_EQ(scenetest::g_shownCloseUp, MENU_SCENE_33_PAINTING_ZOOM);
  EXPECT_FALSE(WasPosted(EV_HELD_ITEM_REJECTED));
  DropItem();
  ClickOn(MENU_SCENE_33_PAINTING_ZOOM, CMP_EAGLE);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Bit(BIT_EAGLE_TAKEN));
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_FALSE(Enabled(MENU_SCENE_33, CMP_PAINTING));
  EXPECT_FALSE(Shown(MENU_SCENE_33, CMP_SMALL_EAGLE));
  Revisit();
  EXPECT_FALSE(Enabled(MENU_SCENE_33, CMP_PAINTING));
  EXPECT_FALSE(Shown(MENU_SCENE_33, CMP_SMALL_EAGLE));
}

TEST_F(Scene33Test, TheKnobFittedAndTurnedOpensTheDoor) {
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  // Before: the door does not answer.
  HoverOn(MENU_SCENE_33, CMP_EXIT);
  Step();
  EXPECT_FALSE(Shown(MENU_SCENE_33, CMP_DOOR_OPEN));
  EXPECT_FALSE(Enabled(MENU_SCENE_33, CMP_EXIT));
  FitKnob();
  EXPECT_TRUE(Bit(BIT_KNOB_FITTED));
  EXPECT_EQ(Record(33)->map_lock[0], 0);
  EXPECT_TRUE(Shown(MENU_SCENE_33, CMP_KNOB_ON_DOOR));
  Posted().clear();
  ClickOn(MENU_SCENE_33_DOOR_ZOOM, CMP_KNOB);
  EXPECT_TRUE(Bit(BIT_DOOR_OPEN));
  EXPECT_TRUE(Enabled(MENU_SCENE_33, CMP_EXIT));
  ASSERT_TRUE(RunUntil(EV_SET_CURSOR_OPACITY, 0.05));
  EXPECT_EQ(Last(EV_SET_CURSOR_OPACITY)->desc, 0);
  // 0.6 s there, 0.6 s back, 0.2 s until the close-up shuts and the pointer
  // comes back, 0.5 s more until the door shows open.
  EXPECT_FALSE(RunUntil(EV_RESTORE_CURSOR_OPACITY, 1.3));
  EXPECT_TRUE(RunUntil(EV_RESTORE_CURSOR_OPACITY, 0.3));
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_FALSE(Enabled(MENU_SCENE_33, CMP_DOOR_LOCK));
  EXPECT_TRUE(RunUntil(EV_SCENE_33_DOOR_HOVER, 0.6));
  EXPECT_TRUE(Shown(MENU_SCENE_33, CMP_DOOR_OPEN));
  EXPECT_FALSE(WasPosted(EV_CURSOR_NORTH)) << "the scene's own showing moves no pointer";
  Posted().clear();
  ClickOn(MENU_SCENE_33, CMP_EXIT);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_32));
  // A later visit: the door open under the pointer only.
  Revisit();
  EXPECT_FALSE(Enabled(MENU_SCENE_33, CMP_DOOR_LOCK));
  HoverOn(MENU_SCENE_33, CMP_EXIT);
  EXPECT_TRUE(Shown(MENU_SCENE_33, CMP_DOOR_OPEN));
  Step();
  Hover(Vec2(0.5f, 0.4f));
  Step();
  EXPECT_FALSE(Shown(MENU_SCENE_33, CMP_DOOR_OPEN));
}

TEST_F(Scene33Test, AVisitLeftWhileTheKnobTurnsGivesThePointerBack) {
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  FitKnob();
  ClickOn(MENU_SCENE_33_DOOR_ZOOM, CMP_KNOB);
  RunFor(0.3);
  Posted().clear();
  Leave();
  EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
}

TEST_F(Scene33Test, TheKnobSlotAndTheHints) {
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  ExpectHintAt(AskHint(nullptr), EV_FREE_HINT_ANSWER, Vec2(0.545f, 0.1917f), "the painting");
  Found({ITEM_EAGLE, ITEM_KNOB});
  ExpectHintAt(AskHint(nullptr), EV_FREE_HINT_ANSWER, Vec2(-0.0308f, -0.0413f), "the door lock");
  ClickOn(MENU_SCENE_33, CMP_DOOR_LOCK);
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(-0.0128f, 0.0714f), "the knob slot");
  Posted().clear();
  ClickOn(MENU_SCENE_33_DOOR_ZOOM, CMP_KNOB_SLOT);
  ASSERT_NE(Message(), nullptr);
  EXPECT_STREQ(Message(), L"No knob");
  Used({ITEM_KNOB});
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "nothing left");
}
