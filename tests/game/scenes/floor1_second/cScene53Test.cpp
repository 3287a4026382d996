// Location 53 on the real GUI manager and the virtual clock: the blackout
// chain from the front door to the lights coming back, the dark room's
// clicks, a visit left in the dark, and the red cross's close-up with the
// needle behind it.
#include "game/scenes/floor1_second/cScene53.h"

#include <gtest/gtest.h>

#include "game/scenes/floor1_second/Scene53Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene53;

// An item of the floor that no target of this room wants (the taurus sign).
constexpr int kUnwantedItem = 541;

class Scene53Test : public SceneTest<cScene53> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene53/text.txt", L"hint0=Listen\nhint1=A cross\n");
    WritePicture("data/scene53/vinylneedle.png");
  }
  // The front door clicked; runs until the radio call is asked for.
  void StartBlackout() {
    // The interface's panel over the room, which the dark room's blocker
    // goes below.
    gui->CreateMenu(MENU_UI_PANEL);
    gui->ShowMenu(MENU_UI_PANEL, false, true);
    ClickOn(MENU_SCENE_53, CMP_FRONT_DOOR_OPEN);
    ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 2.0));
  }
};

TEST_F(Scene53Test, TheFrontDoorRunsTheBlackoutOnceThenLeads) {
  Enter();
  Posted().clear();
  ClickOn(MENU_SCENE_53, CMP_FRONT_DOOR_OPEN);
  EXPECT_FALSE(WasPosted(EV_GOTO_SCENE_19));
  RunFor(0.1);
  EXPECT_FALSE(Shown(MENU_SCENE_53, CMP_FRONT_DOOR_OPEN));
  EXPECT_FALSE(Enabled(MENU_SCENE_53, CMP_FRONT_DOOR_OPEN)) << "no second click while it slams";
  ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 2.0));
  EXPECT_EQ(RadioRequest().lineId, RADIO_CALL);
  EXPECT_TRUE(Bit(BIT_BLACKOUT_RUN));
  EXPECT_EQ(scene.GetLight(), cScene53::eLight::Dark);
  EXPECT_TRUE(gui->IsMenuShown(MENU_SCENE_53_BLACKOUT));

  Post(EV_RADIO_LINE_ENDED, nullptr, RADIO_CALL);
  RunFor(2.5);
  EXPECT_EQ(scene.GetLight(), cScene53::eLight::Lit);
  EXPECT_FALSE(gui->IsMenuShown(MENU_SCENE_53_BLACKOUT));
  EXPECT_TRUE(Shown(MENU_SCENE_53, CMP_FRONT_DOOR_OPEN));
  Posted().clear();
  ClickOn(MENU_SCENE_53, CMP_FRONT_DOOR_OPEN);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_19));
}

TEST_F(Scene53Test, TheWaitingRemarksGoWhenTheCallIsCutShort) {
  Enter();
  StartBlackout();
  RunFor(3.0);
  Post(EV_RADIO_LINE_ENDED, nullptr, RADIO_CALL);  // the bar clicked away
  EXPECT_FALSE(RunUntil(EV_PLAY_REMARK, 45.0)) << "no 'still waiting' once the lights are back";
  EXPECT_EQ(scene.GetLight(), cScene53::eLight::Lit);
}

TEST_F(Scene53Test, AClickIntoTheDarkSaysListenButTheSpeechBarKeepsItsClicks) {
  Enter();
  StartBlackout();
  gui->CreateMenu(MENU_SPEECH_BAR);
  gui->ShowMenu(MENU_SPEECH_BAR, false, true);
  Click(Vec2(-0.5f, 0.4f));
  ASSERT_NE(Message(), nullptr);
  EXPECT_STREQ(Message(), L"Listen");
}

// A visit left while the room is dark starts lit on the next one, with the
// door open and leading on (the call has been heard).
TEST_F(Scene53Test, AVisitLeftInTheDarkStartsLitAgain) {
  Enter();
  StartBlackout();
  Revisit();
  EXPECT_EQ(scene.GetLight(), cScene53::eLight::Lit);
  EXPECT_FALSE(gui->IsMenuShown(MENU_SCENE_53_BLACKOUT));
  EXPECT_TRUE(Shown(MENU_SCENE_53, CMP_FRONT_DOOR_OPEN));
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 3.0));
  Posted().clear();
  ClickOn(MENU_SCENE_53, CMP_FRONT_DOOR_OPEN);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_19));
}

TEST_F(Scene53Test, TheCrossOpensTheCompartmentAndTheNeedleEndsTheCloseUp) {
  SetOwn(BIT_BLACKOUT_RUN);
  Enter();
  Found({ITEM_REDCROSS});
  ExpectHintAt(AskHint(nullptr), EV_FREE_HINT_ANSWER, Vec2(-0.4864f, 0.1691f), "the cross in the bar");
  HoldItem(kUnwantedItem);
  ClickOn(MENU_SCENE_53, CMP_REDCROSS);
  ASSERT_EQ(scenetest::g_shownCloseUp, MENU_SCENE_53_REDCROSS_ZOOM) << "any item in hand opens the close-up";
  DropItem();
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(-0.0053f, 0.0714f), "the socket");
  Use(ITEM_REDCROSS, MENU_SCENE_53_REDCROSS_ZOOM, CMP_SOCKET);
  EXPECT_TRUE(Bit(BIT_CROSS_INSERTED));
  EXPECT_FALSE(Enabled(MENU_SCENE_53_REDCROSS_ZOOM, CMP_SOCKET));
  EXPECT_FALSE(Shown(MENU_SCENE_53_REDCROSS_ZOOM, CMP_NEEDLE));
  RunFor(0.6);
  EXPECT_TRUE(Shown(MENU_SCENE_53_REDCROSS_ZOOM, CMP_NEEDLE));
  EXPECT_TRUE(Shown(MENU_SCENE_53, CMP_LEFT_DOOR_OPEN));
  Used({ITEM_REDCROSS});
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(0.0654f, -0.2052f), "the needle");
  Posted().clear();
  ClickOn(MENU_SCENE_53_REDCROSS_ZOOM, CMP_NEEDLE);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  RunFor(0.1);
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  Found({ITEM_REDCROSS, ITEM_NEEDLE});
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "nothing left");

  Revisit();
  EXPECT_FALSE(Enabled(MENU_SCENE_53, CMP_REDCROSS));
  EXPECT_TRUE(Shown(MENU_SCENE_53, CMP_LEFT_DOOR_OPEN));
  EXPECT_FALSE(Shown(MENU_SCENE_53, CMP_LEFT_DOOR_CLOSED));
}
