// Location 56 on the real GUI manager and the virtual clock: the door that
// drops on the first visit, the jack and the lever's five steps to the way
// on, the pointer hidden only while the lever turns, the light's cycle and
// the hints.
#include "game/scenes/floor1_second/cScene56.h"

#include <gtest/gtest.h>

#include "game/scenes/floor1_second/Scene56Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene56;

class Scene56Test : public SceneTest<cScene56> {
 protected:
  // The text is written before a test calls Enter, so the door's tip has its words by the time the
  // door is clicked.
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene56/text.txt", L"tip0=Too heavy\n");
  }
  // Needs the lever's spot enabled, so the jack must be in place and a step still left. The 0.7
  // seconds let the turn finish, so calls can follow one another.
  void TurnLever() {
    ClickOn(MENU_SCENE_56, CMP_LEVER_SPOT);
    EXPECT_FALSE(Enabled(MENU_SCENE_56, CMP_LEVER_SPOT)) << "no click while it turns";
    RunFor(0.7);
  }
};

TEST_F(Scene56Test, TheDoorDropsOnceOnTheFirstVisit) {
  Enter();
  EXPECT_TRUE(Shown(MENU_SCENE_56, CMP_FIGURE));
  EXPECT_FALSE(Enabled(MENU_SCENE_56, CMP_DOOR));
  EXPECT_TRUE(RunUntil(EV_PLAY_REMARK, 0.6));
  // The remark comes while the drop is still under way; the extra second lets it end before the
  // door's final state is checked.
  RunFor(1.0);
  EXPECT_TRUE(Bit(BIT_DOOR_DROPPED));
  EXPECT_FALSE(Shown(MENU_SCENE_56, CMP_FIGURE));
  EXPECT_TRUE(Enabled(MENU_SCENE_56, CMP_DOOR));
  // The recorded bit alone must bring the door back down, with neither the figure nor the remark
  // playing again.
  Revisit();
  EXPECT_TRUE(Shown(MENU_SCENE_56, CMP_DOOR_DOWN));
  EXPECT_FALSE(Shown(MENU_SCENE_56, CMP_FIGURE));
  EXPECT_FALSE(RunUntil(EV_PLAY_REMARK, 2.0));
  ClickOn(MENU_SCENE_56, CMP_DOOR);
  ASSERT_NE(Message(), nullptr);
  EXPECT_STREQ(Message(), L"Too heavy");
}

TEST_F(Scene56Test, TheJackAndFourTurnsOfTheLeverOpenTheWay) {
  SetOwn(BIT_DOOR_DROPPED);
  // Set by hand so that the 0 expected after the last turn proves that the scene cleared it.
  Record(56)->map_lock[0] = 1;
  Enter();
  Found({ITEM_JACK});
  ExpectHintAt(AskHint(nullptr), EV_FREE_HINT_ANSWER, Vec2(0.0038f, -0.0685f), "the door");
  Use(ITEM_JACK, MENU_SCENE_56, CMP_DOOR);
  EXPECT_EQ(scene.Raised(), 1);
  EXPECT_TRUE(Shown(MENU_SCENE_56, CMP_DOOR_1));
  EXPECT_TRUE(Enabled(MENU_SCENE_56, CMP_LEVER_SPOT));
  Used({ITEM_JACK});
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(-0.0564f, -0.2582f), "the lever");
  // The jack has already made step 1, so the loop starts at 2 and turns the lever four times. Step
  // 2 shows CMP_DOOR_1 + 1, and step 5 shows CMP_DOOR_1 + 4.
  for (int step = 2; step <= POSITIONS; ++step) {
    TurnLever();
    EXPECT_EQ(scene.Raised(), step);
    EXPECT_TRUE(Shown(MENU_SCENE_56, CMP_DOOR_1 + step - 1)) << step;
  }
  EXPECT_FALSE(Enabled(MENU_SCENE_56, CMP_LEVER_SPOT));
  EXPECT_EQ(Record(56)->map_lock[0], 0);
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "nothing left");
  // Emptied so that the move to location 59 can only come from the click on the exit.
  Posted().clear();
  ClickOn(MENU_SCENE_56, CMP_EXIT);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_59));

  Revisit();
  EXPECT_TRUE(Shown(MENU_SCENE_56, CMP_DOOR_1 + 4));
  EXPECT_FALSE(Shown(MENU_SCENE_56, CMP_DOOR_1));
  EXPECT_FALSE(Shown(MENU_SCENE_56, CMP_DOOR_DOWN));
  EXPECT_TRUE(Enabled(MENU_SCENE_56, CMP_EXIT));
}

// Leaving while the lever turns gives the pointer back.
TEST_F(Scene56Test, AVisitLeftMidTurnLeavesThePointerVisible) {
  // These bits stand for a door already raised one step, so the lever can be clicked without
  // playing the jack first.
  for (int bit : {BIT_DOOR_DROPPED, BIT_JACK_USED, BIT_RAISED_1}) SetOwn(bit);
  Enter();
  ClickOn(MENU_SCENE_56, CMP_LEVER_SPOT);
  RunFor(0.1);
  EXPECT_TRUE(scene.GetScreen().IsPointerChanged());
  Leave();
  EXPECT_FALSE(scene.GetScreen().IsPointerChanged());
  EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
  Enter();
  // The turn was cut off after 0.1 seconds but still counts: the step goes from 1 to 2, and the
  // lever is ready again.
  EXPECT_EQ(scene.Raised(), 2);
  EXPECT_TRUE(Enabled(MENU_SCENE_56, CMP_LEVER_SPOT));
}

TEST_F(Scene56Test, TheRoomIsDarkForSixSecondsAndLitForFour) {
  // Keeps the first visit's door drop out of the light's timing.
  SetOwn(BIT_DOOR_DROPPED);
  Enter();
  Step();
  EXPECT_TRUE(scene.IsDark());
  EXPECT_TRUE(Shown(MENU_SCENE_56, CMP_DARK_ROOM));
  EXPECT_TRUE(Shown(MENU_SCENE_56, CMP_DARK_VIGNETTE));
  // The checks fall on both sides of each change: still dark at about 5.8 seconds, lit at 6.2, and
  // dark again at 10.2, just after the full cycle of 6 + 4 = 10.
  RunFor(5.8);
  EXPECT_TRUE(scene.IsDark());
  RunFor(0.4);
  EXPECT_FALSE(scene.IsDark());
  EXPECT_FALSE(Shown(MENU_SCENE_56, CMP_DARK_ROOM));
  EXPECT_FALSE(Shown(MENU_SCENE_56, CMP_SPARK_1));
  EXPECT_TRUE(Shown(MENU_SCENE_56, CMP_LIT_VIGNETTE));
  EXPECT_TRUE(Shown(MENU_SCENE_56, CMP_DARK_VIGNETTE)) << "the dark vignette stays over the lit room";
  RunFor(4.0);
  EXPECT_TRUE(scene.IsDark());
}
