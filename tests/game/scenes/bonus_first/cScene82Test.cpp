// Location 82 on the real GUI manager and the virtual clock: the archery
// stall's entrance while its game is open (and the line once it is passed),
// the pincers, the pinion wheel placed then turned to open the door on the
// way to location 86, the light curve's values and the hint order.
#include "game/scenes/bonus_first/cScene82.h"

#include <gtest/gtest.h>

#include "game/scenes/bonus_first/Scene82Ids.h"
#include "game/state/cPlayerProfile.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene82;

class Scene82Test : public SceneTest<cScene82> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/ce/scene82/text.txt", L"need_pinion_wheel=Needs a wheel\n");
    WritePicture("data/ce/scene82/pincers_scene.png");
  }
  void PassHO() { profile->GetSceneState(HO_SCENE_95)->passed = true; }
};

TEST_F(Scene82Test, TheEntranceGlowsUntilTheStallsGameIsPassedThenTheLinePlaysOnce) {
  Enter();
  EXPECT_TRUE(Enabled(MENU_SCENE_82, CMP_ENTRANCE_95));
  EXPECT_EQ(Record()->map_ho[0], 1);
  Posted().clear();
  ClickOn(MENU_SCENE_82, CMP_ENTRANCE_95);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_95));
  RunFor(0.6);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  Leave();
  PassHO();
  Posted().clear();
  Enter();
  EXPECT_FALSE(Enabled(MENU_SCENE_82, CMP_ENTRANCE_95));
  EXPECT_EQ(Record()->map_ho[0], 0);
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  Revisit();
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
}

TEST_F(Scene82Test, ThePincersAreTakenOnceAndFreeTheBackZone) {
  Enter();
  EXPECT_TRUE(WasPosted(EV_BLOCK_BACK_ZONE));
  Posted().clear();
  ClickOn(MENU_SCENE_82, ITEM_PINCERS);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Bit(BIT_PINCERS_TAKEN));
  Revisit();
  EXPECT_FALSE(WasPosted(EV_BLOCK_BACK_ZONE));
  EXPECT_FALSE(Enabled(MENU_SCENE_82, ITEM_PINCERS));
}

// The wheel goes on with the first click, turns with the second; a visit
// between keeps it on, and the open door leads to location 86.
TEST_F(Scene82Test, ThePinionWheelOpensTheDoorInTwoClicks) {
  Enter();
  HoldItem(ITEM_PINION_WHEEL);
  ClickOn(MENU_SCENE_82, CMP_DOOR);
  EXPECT_EQ(OpenedCloseUp(), MENU_SCENE_82_DOOR_ZOOM);
  DropItem();
  ClickOn(MENU_SCENE_82_DOOR_ZOOM, CMP_MECHANISM);
  ASSERT_NE(Message(), nullptr);
  EXPECT_STREQ(Message(), L"Needs a wheel");
  Use(ITEM_PINION_WHEEL, MENU_SCENE_82_DOOR_ZOOM, CMP_MECHANISM);
  EXPECT_TRUE(Bit(BIT_WHEEL_PLACED));
  EXPECT_FALSE(Bit(BIT_DOOR_OPEN));
  Revisit();
  EXPECT_TRUE(Shown(MENU_SCENE_82_DOOR_ZOOM, CMP_DOOR_PINION_WHEEL));
  ClickOn(MENU_SCENE_82, CMP_DOOR);
  ClickOn(MENU_SCENE_82_DOOR_ZOOM, CMP_MECHANISM);
  EXPECT_TRUE(Bit(BIT_DOOR_OPEN));
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 2.0));
  RunFor(0.3);
  EXPECT_TRUE(Shown(MENU_SCENE_82, CMP_RED_DOOR_AJAR));
  Posted().clear();
  ClickOn(MENU_SCENE_82, CMP_EXIT_86);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_86));
  Revisit();
  EXPECT_FALSE(Enabled(MENU_SCENE_82, CMP_DOOR));
  EXPECT_TRUE(Shown(MENU_SCENE_82, CMP_RED_DOOR_AJAR));
}

TEST_F(Scene82Test, TheLightCurveStaysBetweenHalfAndFull) {
  EXPECT_FLOAT_EQ(cScene82::TableValue(0), 0.75f);
  EXPECT_FLOAT_EQ(cScene82::TableValue(15), 0.5f);
  EXPECT_FLOAT_EQ(cScene82::TableValue(2), 1.0f);
  EXPECT_NEAR(cScene82::StepSeconds() * 20.0f, 100000.0f / 510.0f, 1e-3f);
}

TEST_F(Scene82Test, HintsPointAtTheEntranceThenTheDoorThenThePincers) {
  Enter();
  const std::initializer_list<int> closeUps = {MENU_SCENE_82_DOOR_ZOOM};
  ExpectHints({{{}, {}, {}, -1, EV_FREE_HINT_ANSWER, 0.0639f}}, closeUps);
  PassHO();
  ExpectHints(
      {
          {{ITEM_PINION_WHEEL}, {}, {}, -1, EV_FREE_HINT_ANSWER, -0.6052f},
          {{ITEM_PINION_WHEEL}, {}, {}, MENU_SCENE_82_DOOR_ZOOM, EV_HINT_ANSWER, 0.0263f},
          {{}, {}, {}, -1, EV_HINT_ANSWER, 0.2774f},
          {{}, {}, {BIT_PINCERS_TAKEN}, -1, EV_HINT_ANSWER, std::nullopt},
      },
      closeUps);
}
