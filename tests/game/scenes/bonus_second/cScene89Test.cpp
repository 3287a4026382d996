// Location 89, the cinema: the first visit's script, the projector's two
// items in either order on the virtual clock, the lights a revisit finds
// with the lamp in, the wheels rolled to the code
// through their hot spots, a revisit before and after the door opens, the
// door's delayed changes cancelled by a visit cut short, and the hints.
#include "game/scenes/bonus_second/cScene89.h"

#include "tests/game/scenes/SceneFixture.h"

using namespace scene89;

namespace {

constexpr int kHall = MENU_SCENE_89;
constexpr int kProjector = MENU_SCENE_89_PROJECTOR;
constexpr int kLock = MENU_SCENE_89_DOOR_LOCK;

class Scene89Test : public SceneTest<cScene89> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    settleOnEnter = 0.05;
    WriteText("data/ce/scene89/text.txt",
              L"need_lamp=lamp\nneed_slide=slide\nneed_code=code\nmust_be_passcode=passcode\n");
    WriteAtlas("ce/scene89", "ceiling_tile_anim", 26);
    WriteAtlas("ce/scene89", "popcorn_anim", 19);
    WritePicture("data/ce/scene89/bent_starter_scene.png");
    WritePicture("data/ce/scene89/door_digits.png", 32, 512);
    WriteData("data/scripts/89.xml",
              "<profilestate><record><index>95</index><passed>0</passed><rewardid>906</rewardid></record>"
              "</profilestate>");
  }
  void BothItems(bool lampFirst) {
    ClickOn(kHall, CMP_PROJECTOR_SPOT);
    ASSERT_EQ(OpenedCloseUp(), kProjector);
    profile->AddFoundInvObject(ITEM_PROJECTOR_LAMP);
    profile->AddFoundInvObject(ITEM_CODE_SLIDE);
    const int first = lampFirst ? CMP_LAMP_SOCKET : CMP_SLIDE_HOLDER;
    const int second = lampFirst ? CMP_SLIDE_HOLDER : CMP_LAMP_SOCKET;
    ClickOn(kProjector, first, lampFirst ? ITEM_PROJECTOR_LAMP : ITEM_CODE_SLIDE);
    ClickOn(kProjector, second, lampFirst ? ITEM_CODE_SLIDE : ITEM_PROJECTOR_LAMP);
  }
  void EnterCode() {
    ClickOn(kHall, CMP_DOOR_SPOT);
    ASSERT_EQ(OpenedCloseUp(), kLock);
    for (int i = 0; i < cWheelLock::kWheels; ++i)
      for (int n = 1; n < kDoorCode[i] - L'0'; ++n) ClickOn(kLock, CMP_FIRST_WHEEL_SPOT + i);
  }
};

}  // namespace

TEST_F(Scene89Test, TheFirstVisitSetsUpTheHuntAndTheLockWantsTheCodeOnTheScreen) {
  Enter();
  EXPECT_EQ(Record(95)->rewardid, 906);
  EXPECT_TRUE(Record(82)->map_ho[0]);
  ClickOn(kHall, CMP_DOOR_SPOT);
  ClickOn(kLock, CMP_LOCK_SPOT);
  EXPECT_TRUE(MessageIs(L"code"));
  EXPECT_FALSE(Enabled(kLock, CMP_FIRST_WHEEL_SPOT));
}

TEST_F(Scene89Test, EitherOrderOfTheItemsShowsTheCodeThenTheAnimationsAndTheLine) {
  for (bool lampFirst : {true, false}) {
    SCOPED_TRACE(lampFirst);
    Record()->bits = 0;
    Enter();
    RunFor(0.6);  // the visit's own radio check has passed
    BothItems(lampFirst);
    EXPECT_TRUE(Bit(BIT_ANIMATIONS_PLAYED));
    EXPECT_FALSE(Enabled(kHall, CMP_PROJECTOR_SPOT));
    EXPECT_TRUE(Enabled(kLock, CMP_FIRST_WHEEL_SPOT));
    EXPECT_FALSE(Record()->map_minigame[0]);
    EXPECT_FALSE(RunUntil(EV_CLOSE_CLOSEUP, 1.2));
    ASSERT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 0.2));
    ASSERT_TRUE(RunUntil(EV_SCENE_89_PLAY_ANIMATION, 0.8));
    ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 1.1));
    EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
    RunFor(1.5);
    EXPECT_NEAR(Alpha(kHall, CMP_SCREEN_CODE), 1.0f, 0.01f);
    Leave();
  }
}

// The lamp went in on an earlier visit: the hall is dark and everything the
// lamp lit is lit again, the screen and the beam included.
TEST_F(Scene89Test, ARevisitWithTheLampInShowsEveryLightItLit) {
  SetBits({BIT_LAMP_IN});
  Enter();
  EXPECT_FLOAT_EQ(Alpha(kHall, CMP_HALL_LIT), 0.0f);
  for (int id : {CMP_SCREEN_CANVAS, CMP_SCREEN_LIGHT, CMP_LAMP_IN_HALL}) EXPECT_FLOAT_EQ(Alpha(kHall, id), 1.0f) << id;
  for (int id : {CMP_LAMP_ON, CMP_PROJECTOR_LIGHT}) EXPECT_FLOAT_EQ(Alpha(kProjector, id), 1.0f) << id;
}

TEST_F(Scene89Test, TheWheelsOpenTheDoorOnTheLastRightClickAndTheWheelsResetPerVisit) {
  SetBits({BIT_LAMP_IN, BIT_SLIDE_IN, BIT_ANIMATIONS_PLAYED});
  Enter();
  ClickOn(kHall, CMP_DOOR_SPOT);
  ClickOn(kLock, CMP_FIRST_WHEEL_SPOT + 2);
  EXPECT_EQ(scene.Lock().Code(), L"11211");
  Revisit();
  EXPECT_EQ(scene.Lock().Code(), L"11111");
  EnterCode();
  EXPECT_TRUE(Bit(BIT_DOOR_UNLOCKED));
  EXPECT_FALSE(Enabled(kLock, CMP_FIRST_WHEEL_SPOT));
  EXPECT_FALSE(Enabled(kHall, CMP_EXIT));
  ASSERT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 1.1));
  RunFor(0.7);
  EXPECT_TRUE(Shown(kHall, CMP_DOOR_OPEN));
  EXPECT_TRUE(Enabled(kHall, CMP_EXIT));
  Posted().clear();
  Click(SpotOf(kHall, CMP_EXIT));
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_92));
}

TEST_F(Scene89Test, AVisitCutShortAfterTheCodeStillFindsTheDoorOpenAndNothingStale) {
  SetBits({BIT_LAMP_IN, BIT_SLIDE_IN, BIT_ANIMATIONS_PLAYED});
  Enter();
  EnterCode();
  Leave();
  RunFor(2.0);  // the door's delayed changes were cancelled with the visit
  Posted().clear();
  Enter();
  EXPECT_TRUE(Shown(kHall, CMP_DOOR_OPEN));
  EXPECT_TRUE(Enabled(kHall, CMP_EXIT));
  EXPECT_FALSE(Enabled(kHall, CMP_SCREEN_SPOT));
  EXPECT_FALSE(RunUntil(EV_SCENE_89_PLAY_ANIMATION, 3.5)) << "the animations played before";
}

TEST_F(Scene89Test, HintsFollowTheTable) {
  Enter();
  ExpectHints({{{}, {}, {}, -1, EV_HINT_ANSWER, -0.4278f},
               {{ITEM_PROJECTOR_LAMP}, {}, {BIT_STARTER_TAKEN}, -1, EV_FREE_HINT_ANSWER, -0.5676f},
               {{}, {}, {BIT_STARTER_TAKEN}, -1, EV_HINT_ANSWER, std::nullopt},
               {{ITEM_PROJECTOR_LAMP}, {}, {}, kProjector, EV_HINT_ANSWER, -0.1361f},
               {{ITEM_CODE_SLIDE}, {}, {BIT_LAMP_IN}, kProjector, EV_HINT_ANSWER, 0.0699f},
               {{}, {}, {BIT_LAMP_IN, BIT_SLIDE_IN}, kLock, EV_FREE_HINT_ANSWER, 0.0218f}},
              {kProjector, kLock});
}
