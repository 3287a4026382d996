// Location 4: the house built in its order, the red button's release of the
// snake eye on the virtual clock, leaving during it, the shake, the first
// visit's script and the hints.
#include "game/scenes/floor2_opening/cScene4.h"

#include "engine/gui/cAnimatedWindowUV2.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

constexpr int kRoom = cScene4::MENU_SCENE_4;
constexpr int EV_RED_BUTTON = 108390;
constexpr int EV_FLOOR_ITEM = 108391;
constexpr int EV_TOUCH_HOUSE = 108397;
constexpr int EV_TAKE_SNAKE_EYE = 108405;
constexpr int EV_EYE_RAISED = 109129;
constexpr int kBase = 525, kHouse = 505, kTop = 524;

class Scene4Test : public SceneTest<cScene4> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WritePicture("data/scene4/out_anim.png", 128, 512);
    WriteText("data/scene4/text.txt",
              L"hint0=Nothing happens\nhint1=Something stands here\nhint2=A base\nhint3=A house\n"
              L"hint4=Not yet\nhint5=It rattles\n");
    WriteData("data/scripts/4.xml",
              "<profilestate><record><index>26</index><setbittrue>5</setbittrue></record></profilestate>");
    profile->GetSceneState(4)->map_minigame = {0};
    profile->GetSceneState(26)->map_ho = {0};
  }
  void Offer(int item) {
    Hold(item);
    cEventManager::GetInstance().QueueEvent(EV_HELD_ITEM_REJECTED);
    Posted().clear();
    PostClick(EV_FLOOR_ITEM, kRoom, 7, CHAN_HELD_ITEM);
    Drop();
    cEventManager::GetInstance().CancelQueued(EV_HELD_ITEM_REJECTED);
  }
};

TEST_F(Scene4Test, TheFirstVisitAppliesItsScriptOnceAndMarksTheHiddenObjectEntrance) {
  Enter();
  EXPECT_TRUE(TestBit(profile->GetSceneState(26)->bits, 5));
  EXPECT_EQ(profile->GetSceneState(26)->map_ho[0], 1);
  EXPECT_EQ(profile->GetSceneState(4)->map_minigame[0], 1);
  Leave();
  SetBit(&profile->GetSceneState(26)->bits, 5, false);
  Enter();
  EXPECT_FALSE(TestBit(profile->GetSceneState(26)->bits, 5)) << "never again";
}

TEST_F(Scene4Test, ThePiecesGoOnTheFloorOnlyInTheirOrder) {
  Enter();
  struct Case {
    int item;
    bool returned, used;
    int bit;  // set afterwards, -1: none
  } cases[] = {
      {kHouse, true, false, -1}, {kTop, true, false, -1},  {213, false, false, -1},
      {kBase, false, true, 0},   {kTop, true, false, -1},  {kHouse, false, true, 1},
      {kTop, false, true, 2},
  };
  int placed = 0;
  for (const Case& c : cases) {
    Offer(c.item);
    EXPECT_EQ(WasPosted(EV_RETURN_HELD_ITEM), c.returned) << c.item;
    EXPECT_EQ(WasPosted(EV_HELD_ITEM_USED), c.used) << c.item;
    if (c.returned) {
      EXPECT_STREQ(Message(), L"Not yet") << c.item;
    }
    if (c.bit >= 0) ++placed;
    for (int b = 0; b < 3; ++b) EXPECT_EQ(Bit(b), b < placed) << c.item << " bit " << b;
    if (c.used) {
      // The new piece shows at once and takes clicks from the next pass.
      const int piece = c.bit == 0 ? 8 : c.bit == 1 ? 11 : 12;
      EXPECT_TRUE(Component(kRoom, piece)->IsVisible());
      EXPECT_FALSE(Component(kRoom, piece)->IsEnabled());
      Step();
      EXPECT_TRUE(Component(kRoom, piece)->IsEnabled());
    }
  }
  EXPECT_FALSE(Component(kRoom, 2)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, 8)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, 11)->IsEnabled()) << "each stage is covered by the next";
  EXPECT_TRUE(Component(kRoom, 8)->IsVisible()) << "and stays drawn below it";
}

TEST_F(Scene4Test, TheButtonWaitsForTheHouseThenReleasesTheEyeInThreeAndAQuarterSeconds) {
  Enter();
  for (int k = 0; k < 2; ++k) {
    Posted().clear();
    PostClick(EV_RED_BUTTON, kRoom, 4);
    EXPECT_STREQ(Message(), L"Nothing happens");
  }
  EXPECT_FALSE(Bit(cScene4::BIT_EYE_RELEASED));
  Leave();
  SetBits({0, 1, 2});
  profile->usedInvObjects = {kBase, kHouse, kTop};
  Enter();
  EXPECT_TRUE(Component(kRoom, 12)->IsEnabled()) << "a later visit shows the house ready";
  Posted().clear();
  PostClick(EV_RED_BUTTON, kRoom, 4);
  EXPECT_TRUE(Bit(cScene4::BIT_EYE_RELEASED));
  EXPECT_EQ(profile->GetSceneState(4)->map_minigame[0], 0);
  EXPECT_FALSE(Component(kRoom, 4)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, 12)->IsEnabled());
  iGUIComponent* eye = Component(kRoom, 511);
  EXPECT_TRUE(eye->IsVisible());
  EXPECT_FALSE(eye->IsEnabled());
  RunFor(3.1);
  EXPECT_FALSE(eye->IsEnabled());
  EXPECT_FALSE(WasPosted(EV_EYE_RAISED));
  RunFor(0.3);
  EXPECT_TRUE(WasPosted(EV_EYE_RAISED));
  EXPECT_TRUE(eye->IsEnabled());
  Vec2 light;
  Component(kRoom, 10)->GetCenter(&light);
  EXPECT_NEAR(light.x, -0.2127f, 1e-3f);
  EXPECT_NEAR(light.y, 0.1676f, 1e-3f);

  Posted().clear();
  PostClick(EV_TAKE_SNAKE_EYE, kRoom, 511, 2);
  ASSERT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Bit(cScene4::BIT_EYE_TAKEN));
}

TEST_F(Scene4Test, LeavingDuringTheReleaseLeavesTheEyeReadyOnTheNextVisit) {
  SetBits({0, 1, 2});
  Enter();
  PostClick(EV_RED_BUTTON, kRoom, 4);
  RunFor(1.0);
  Leave();
  Enter();
  EXPECT_TRUE(Component(kRoom, 511)->IsVisible());
  EXPECT_TRUE(Component(kRoom, 511)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, 10)->IsVisible()) << "the travelling light is gone";
  EXPECT_FALSE(Component(kRoom, 1010)->IsVisible());
  EXPECT_EQ(Component(kRoom, 13)->AsAnimatedWindowUV2()->GetSequence(), std::vector<int>{0});
  EXPECT_FALSE(Component(kRoom, 4)->IsEnabled());
}

TEST_F(Scene4Test, TouchingTheHouseShakesItOnceAtATimeAndPutsItBack) {
  SetBits({0, 1, 2});
  Enter();
  Posted().clear();
  PostClick(EV_TOUCH_HOUSE, kRoom, 12);
  EXPECT_STREQ(Message(), L"It rattles");
  EXPECT_EQ(Count(EV_PLAY_REMARK), 1);
  EXPECT_TRUE(scene.IsShaking());
  RunFor(0.3);
  Posted().clear();
  PostClick(EV_TOUCH_HOUSE, kRoom, 12);
  EXPECT_STREQ(Message(), L"It rattles");
  EXPECT_EQ(Count(EV_PLAY_REMARK), 0) << "a running shake is not started again";
  RunFor(0.6);
  EXPECT_FALSE(scene.IsShaking());
  for (int id : {8, 9, 10, 11, 12, 13, 1010}) {
    EXPECT_EQ(Component(kRoom, id)->GetOffset()->x, 0.0f) << id;
    EXPECT_EQ(Component(kRoom, id)->GetOffset()->y, 0.0f) << id;
  }
}

TEST_F(Scene4Test, HintsFollowTheHouseAndThePin) {
  Enter();
  const int charged = EV_HINT_ANSWER;
  ExpectHints({{{}, {}, {}, -1, charged, -0.4924f},
               {{204, kBase}, {}, {}, -1, charged, -0.2203f},
               {{204, kBase, kHouse}, {kBase}, {0}, -1, charged, -0.2263f},
               {{204, kBase, kHouse, kTop}, {kBase, kHouse}, {0, 1}, -1, charged, -0.2173f},
               {{kBase, kHouse, kTop}, {kBase, kHouse, kTop}, {0, 1, 2}, -1, charged, -0.2037f},  // the button first
               {{204, kBase, kHouse, kTop, 511}, {kBase, kHouse, kTop}, {0, 1, 2, 3, 4}, -1, charged, std::nullopt}},
              {});
  // With the eye out and waiting, the hint points at it.
  SetBits({0, 1, 2, 3});
  profile->foundInvObjects = {204, kBase, kHouse, kTop};
  profile->usedInvObjects = {kBase, kHouse, kTop};
  Component(kRoom, 511)->SetEnabled(true);
  const scenetest::cHintAnswer eye = HintWith();
  ASSERT_TRUE(eye.spot.has_value());
  EXPECT_FLOAT_EQ(eye.spot->x, -0.2158f);
}

}  // namespace
