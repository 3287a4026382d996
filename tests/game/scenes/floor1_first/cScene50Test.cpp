// Location 50 on the real GUI manager and the virtual clock: the lid's lock
// and its timed opening, the cake taken apart to the saw, what a later visit
// shows, the two radio lines with the remark after the first, the door lit
// under the pointer, and the hints.
#include "game/scenes/floor1_first/cScene50.h"

#include <gtest/gtest.h>

#include "game/scenes/floor1_first/Scene50Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene50;

// Plays the dish from the locked lid to the saw by clicks and held items, and compares two views
// of the same progress: the close-up's components and the one dish picture in the room. OpenLid
// builds on OpenDish and leaves the close-up open with the cake ready, so the scene has to be
// entered before either is called. Bits set with SetOwn skip stages, and Revisit shows which part
// of the progress the record keeps. Most delays are checked by a wait that must fail followed by
// one that must succeed, or by a wait just longer than the delay.
class Scene50Test : public SceneTest<cScene50> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene50/text.txt", L"hint0=A square hole\n");
    WritePicture("data/scene50/cake1.jpg", 512, 512);
  }
  void OpenDish() {
    ClickOn(MENU_SCENE_50, CMP_DISH);
    ASSERT_EQ(scenetest::g_shownCloseUp, MENU_SCENE_50_LID_ZOOM);
  }
  // The lock turned with the handle, and the lid off 1.75 s later.
  void OpenLid() {
    OpenDish();
    Use(ITEM_HANDLE, MENU_SCENE_50_LID_ZOOM, CMP_LOCK);
    RunFor(1.8);
  }
  // Which of the room's dish pictures (17 to 22) shows.
  int DishShown() {
    // The result is -1 when no picture shows, the id when exactly one does, and 0 when several do.
    // With 18 and 20 both showing, `shown` goes from -1 to 18 and then to 0, where it stays, so an
    // overlap of two pictures can never pass as the expected id.
    int shown = -1;
    for (int id = CMP_DISH_TAKEN; id <= CMP_DISH_CLOSED; ++id)
      if (Shown(MENU_SCENE_50, id)) shown = shown < 0 ? id : 0;  // 0: more than one
    return shown;
  }
};

TEST_F(Scene50Test, TheHandleTurnsTheLockAndTheLidComesOff) {
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  OpenDish();
  // The record's flag is 1 from the first look at the dish and goes back to 0 only when the saw is
  // taken, as the next test checks.
  EXPECT_EQ(Record(50)->map_minigame[0], 1);
  Posted().clear();
  // A click with nothing in hand leaves the lock as it is and only shows the text written in
  // SetUp.
  ClickOn(MENU_SCENE_50_LID_ZOOM, CMP_LOCK);
  ASSERT_NE(Message(), nullptr);
  EXPECT_STREQ(Message(), L"A square hole");
  Posted().clear();
  Use(ITEM_HANDLE, MENU_SCENE_50_LID_ZOOM, CMP_LOCK);
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_TRUE(Bit(BIT_LOCK_OPEN));
  EXPECT_TRUE(Shown(MENU_SCENE_50_LID_ZOOM, CMP_KEY_TURNING));
  EXPECT_EQ(DishShown(), CMP_DISH_TURNED);
  // The key turns for about 1.25 s, more than 1.2 s and less than 1.3 s, and the lid follows about
  // half a second later. Together they make the 1.75 s that OpenLid waits out.
  EXPECT_FALSE(RunUntil(EV_SCENE_50_KEY_TURNED, 1.2));
  EXPECT_TRUE(RunUntil(EV_SCENE_50_KEY_TURNED, 0.1));
  EXPECT_TRUE(Shown(MENU_SCENE_50_LID_ZOOM, CMP_OPEN_LOCK));
  EXPECT_TRUE(RunUntil(EV_SCENE_50_LID_OPEN, 0.55));
  EXPECT_FALSE(Shown(MENU_SCENE_50_LID_ZOOM, CMP_LID));
  EXPECT_TRUE(Shown(MENU_SCENE_50_LID_ZOOM, CMP_CAKE_THREE));
  EXPECT_TRUE(Enabled(MENU_SCENE_50_LID_ZOOM, CMP_CAKE));
  EXPECT_EQ(DishShown(), CMP_DISH_LIFTED);
}

TEST_F(Scene50Test, ThreeLayersUncoverTheSawWhichEndsTheDish) {
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  OpenLid();
  // The picture is named by what is left: the first click leaves two layers and the second leaves
  // one. The room's picture is the same for both, so it cannot tell them apart.
  const int layers[] = {CMP_CAKE_TWO, CMP_CAKE_ONE};
  for (int layer : layers) {
    ClickOn(MENU_SCENE_50_LID_ZOOM, CMP_CAKE);
    EXPECT_TRUE(Shown(MENU_SCENE_50_LID_ZOOM, layer));
    EXPECT_EQ(DishShown(), CMP_DISH_CUT);
  }
  Posted().clear();
  ClickOn(MENU_SCENE_50_LID_ZOOM, CMP_CAKE);
  EXPECT_TRUE(Bit(BIT_SAW_UNCOVERED));
  EXPECT_TRUE(Shown(MENU_SCENE_50_LID_ZOOM, CMP_CAKE_EMPTY));
  EXPECT_FALSE(Enabled(MENU_SCENE_50_LID_ZOOM, CMP_CAKE));
  EXPECT_EQ(DishShown(), CMP_DISH_SAW);
  // The click that removes the last layer must not reach the saw beneath it as well, so the saw
  // becomes clickable only after one more Step.
  EXPECT_FALSE(Enabled(MENU_SCENE_50_LID_ZOOM, ITEM_SAW)) << "the saw waits for the next pass";
  Step();
  EXPECT_TRUE(Enabled(MENU_SCENE_50_LID_ZOOM, ITEM_SAW));
  Posted().clear();
  ClickOn(MENU_SCENE_50_LID_ZOOM, ITEM_SAW);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Bit(BIT_SAW_TAKEN));
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_FALSE(Enabled(MENU_SCENE_50, CMP_DISH));
  EXPECT_EQ(DishShown(), CMP_DISH_TAKEN);
  // Taking the saw ends the dish as a puzzle: the close-up closes, the dish can no longer be
  // clicked and the record's flag is cleared.
  EXPECT_EQ(Record(50)->map_minigame[0], 0);
}

// A second layer is not kept: the cake comes back with one off and two to
// go; each later state of the dish comes back as it was left.
TEST_F(Scene50Test, AVisitComesBackToTheDishAsTheRecordKeepsIt) {
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  OpenLid();
  ClickOn(MENU_SCENE_50_LID_ZOOM, CMP_CAKE);
  ClickOn(MENU_SCENE_50_LID_ZOOM, CMP_CAKE);
  Revisit();
  // Two layers were removed, but the step comes back as 1, because the record knows only that the
  // cake was cut.
  EXPECT_EQ(scene.GetCakeStep(), 1);
  EXPECT_EQ(DishShown(), CMP_DISH_CUT);
  EXPECT_TRUE(Shown(MENU_SCENE_50_LID_ZOOM, CMP_CAKE_TWO));
  EXPECT_FALSE(Shown(MENU_SCENE_50_LID_ZOOM, CMP_CAKE_THREE));
  OpenDish();
  // From step 1 two more clicks are needed: the first must leave the saw covered and the second
  // uncovers it.
  ClickOn(MENU_SCENE_50_LID_ZOOM, CMP_CAKE);
  EXPECT_FALSE(Bit(BIT_SAW_UNCOVERED));
  ClickOn(MENU_SCENE_50_LID_ZOOM, CMP_CAKE);
  EXPECT_TRUE(Bit(BIT_SAW_UNCOVERED));
  Revisit();
  EXPECT_EQ(DishShown(), CMP_DISH_SAW);
  EXPECT_TRUE(Enabled(MENU_SCENE_50_LID_ZOOM, ITEM_SAW));
  EXPECT_TRUE(Shown(MENU_SCENE_50_LID_ZOOM, CMP_CAKE_EMPTY));
  SetOwn(BIT_SAW_TAKEN);
  Revisit();
  EXPECT_EQ(DishShown(), CMP_DISH_TAKEN);
  EXPECT_FALSE(Enabled(MENU_SCENE_50, CMP_DISH));
}

TEST_F(Scene50Test, TheFirstLineEndsWithARemarkAndTheSecondWaitsForTheSaw) {
  Enter();
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 1.0));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  EXPECT_EQ(RadioRequest().journalEntry, JOURNAL_ENTRY);
  RunFor(2.0);
  Posted().clear();
  // The event carries the id of the line that ended, and the remark must be posted in direct
  // response, before the clock moves on.
  Post(EV_RADIO_LINE_ENDED, nullptr, RADIO_LINE);
  const PostedEvent* remark = Last(EV_PLAY_REMARK);
  ASSERT_NE(remark, nullptr);
  EXPECT_EQ(remark->desc, 57);
  EXPECT_FALSE(RunUntil(EV_PLAY_REMARK, 6.0)) << "the answer queued for the line is dropped";
  // The saw's tip closed: the second line 0.4 s later, once.
  SetOwn(BIT_SAW_TAKEN);
  Post(EV_REWARD_CLOSED);
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.5));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE_2);
  // The second line is also kept as played, so a new visit with the saw already taken stays
  // silent.
  Revisit();
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 1.0));
}

TEST_F(Scene50Test, TheDoorIsLitWhileHoveredAndStaysLitAsThePlayerGoes) {
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  HoverOn(MENU_SCENE_50, CMP_DOOR);
  EXPECT_TRUE(Shown(MENU_SCENE_50, CMP_LIT_DOOR));
  // Moves the pointer off the door; the light is checked after two more passes rather than at
  // once.
  Hover(Vec2(0.0f, 0.0f));
  Step();
  Step();
  EXPECT_FALSE(Shown(MENU_SCENE_50, CMP_LIT_DOOR));
  Posted().clear();
  ClickOn(MENU_SCENE_50, CMP_DOOR);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_51));
  // Time passes after the exit is posted, to prove that the light is held while the player leaves
  // and does not go out as it did after the hover.
  RunFor(0.2);
  EXPECT_TRUE(Shown(MENU_SCENE_50, CMP_LIT_DOOR));
}

// The aquarius is asked for first, and without the handle there is no place to point at. The dish,
// which opens a close-up, gets EV_FREE_HINT_ANSWER, while the aquarius in the room and the spot
// inside the close-up get EV_HINT_ANSWER.
TEST_F(Scene50Test, HintsGoFromTheAquariusToTheDish) {
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(0.3255f, -0.3315f), "the aquarius");
  Found({ITEM_AQUARIUS});
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "no handle yet");
  Found({ITEM_AQUARIUS, ITEM_HANDLE});
  ExpectHintAt(AskHint(nullptr), EV_FREE_HINT_ANSWER, Vec2(-0.2654f, -0.2488f), "the dish");
  OpenDish();
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(-0.0308f, 0.1225f), "inside");
  Found({ITEM_AQUARIUS, ITEM_HANDLE, ITEM_SAW});
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "all done");
}
