// Location 90, the mini golf: the ball and the club's shot on the virtual
// clock (the ball's run, the nods, the hammer's fall), the club's two need
// texts, the trunk's order, a revisit at each stage, the radio line with its
// answer, and the hints.
#include "game/scenes/bonus_second/cScene90.h"

#include "tests/game/scenes/SceneFixture.h"

using namespace scene90;

namespace {

constexpr int kRoom = MENU_SCENE_90;
constexpr int kTrunk = MENU_SCENE_90_TRUNK;
// An item id that neither the tee nor the ball accepts, held to show that a wrong item brings the
// need text. The trunk's hot spot still opens with it in hand.
constexpr int kSomeItem = 245;

class Scene90Test : public SceneTest<cScene90> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    settleOnEnter = 0.05;
    // Each text is cut to one short word of its own, so a MessageIs check tells exactly which of
    // the five was shown.
    WriteText("data/ce/scene90/text.txt",
              L"need_golf_ball=ball\nneed_golf_club_1=club1\nneed_golf_club_2=club2\nhammer_clutched=held\n"
              L"need_latch_handle=handle\n");
    WriteAtlas("ce/scene90", "hammer_anim", 16);
    WriteAtlas("ce/scene90", "golf_club_anim", 16);
    WritePicture("data/ce/scene90/golf_ball.png", 16, 16);
  }
  // The order of the clicks matters: the ball's hot spot takes clicks once the ball is on the tee,
  // so the club must come second. The used list is then written by hand and replaces whatever it
  // held, because the hints treat a club that is found but not used as still to be played.
  void Shoot() {
    profile->AddFoundInvObject(ITEM_GOLF_BALL);
    profile->AddFoundInvObject(ITEM_GOLF_CLUB);
    ClickOn(kRoom, CMP_TEE, ITEM_GOLF_BALL);
    ClickOn(kRoom, CMP_BALL_SPOT, ITEM_GOLF_CLUB);
    profile->usedInvObjects = {ITEM_GOLF_BALL, ITEM_GOLF_CLUB};  // as the interface records the uses
  }
};

}  // namespace

TEST_F(Scene90Test, TheTeeAndTheBallAskForTheirItems) {
  Enter();
  ClickOn(kRoom, CMP_TEE, kSomeItem);
  EXPECT_TRUE(MessageIs(L"ball"));
  profile->AddFoundInvObject(ITEM_GOLF_BALL);
  ClickOn(kRoom, CMP_TEE, ITEM_GOLF_BALL);
  EXPECT_TRUE(Bit(BIT_BALL_ON_TEE));
  EXPECT_TRUE(Shown(kRoom, CMP_BALL));
  EXPECT_FALSE(Enabled(kRoom, CMP_TEE));
  ASSERT_TRUE(Enabled(kRoom, CMP_BALL_SPOT));
  ClickOn(kRoom, CMP_BALL_SPOT);
  EXPECT_TRUE(MessageIs(L"club1")) << "before the club is found";
  profile->AddFoundInvObject(ITEM_GOLF_CLUB);
  // The club is now found but not held, which moves the text from the first to the second. A wrong
  // item in hand a moment later gets that same second text, so the choice goes by what has been
  // found.
  ClickOn(kRoom, CMP_BALL_SPOT);
  EXPECT_TRUE(MessageIs(L"club2")) << "the club is in the bar";
  ClickOn(kRoom, CMP_BALL_SPOT, kSomeItem);
  EXPECT_TRUE(MessageIs(L"club2"));
  EXPECT_FALSE(Bit(BIT_SHOT_PLAYED));
}

TEST_F(Scene90Test, TheShotRunsTheBallRoundThenTheDinosaurNodsAndDropsTheHammer) {
  Enter();
  EXPECT_TRUE(Record()->map_minigame[MINIGAME_SHOT]);
  Shoot();
  EXPECT_TRUE(Bit(BIT_SHOT_PLAYED));
  EXPECT_FALSE(Record()->map_minigame[MINIGAME_SHOT]);
  EXPECT_TRUE(scene.GetScreen().IsPointerChanged()) << "the pointer hides during the shot";
  // These two waits bracket the ball's first step: nothing in the first 1.3 s after the club's
  // click, then the step within 0.1 s more, so it falls between about 1.3 and 1.4 s.
  EXPECT_FALSE(RunUntil(EV_SCENE_90_BALL_STEP, 1.3));
  ASSERT_TRUE(RunUntil(EV_SCENE_90_BALL_STEP, 0.1));
  EXPECT_EQ(Hint(), 0) << "no hammer to point at while the shot runs";
  ASSERT_TRUE(RunUntil(EV_SCENE_90_DROP_HAMMER, 5.8));
  // The fall has begun, but the hammer takes no click until EV_SCENE_90_HAMMER_DOWN, up to 0.8 s
  // later. The pointer and the hint for the hammer come back at that same point.
  EXPECT_FALSE(Enabled(kRoom, CMP_HAMMER));
  ASSERT_TRUE(RunUntil(EV_SCENE_90_HAMMER_DOWN, 0.8));
  EXPECT_TRUE(Enabled(kRoom, CMP_HAMMER));
  EXPECT_FALSE(Enabled(kRoom, CMP_CLUTCHED_HAMMER));
  EXPECT_FALSE(scene.GetScreen().IsPointerChanged());
  EXPECT_EQ(Hint(), EV_HINT_ANSWER);
  EXPECT_TRUE(IsOn(HintSpot(), kRoom, CMP_HAMMER));
  Posted().clear();
  Click(SpotOf(kRoom, CMP_HAMMER));
  EXPECT_TRUE(Bit(BIT_HAMMER_TAKEN));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_FALSE(Shown(kRoom, CMP_DINO_HAMMER));
}

TEST_F(Scene90Test, AVisitLeftDuringTheShotFindsTheHammerDownAndThePointerBack) {
  Enter();
  Shoot();
  // Two seconds is past the ball's first step at about 1.4 s, so the visit is cut with the shot
  // under way. BIT_SHOT_PLAYED was already set by the club's click, and that is why the revisit
  // can show the finished state without playing the rest.
  RunFor(2.0);
  Leave();
  EXPECT_FALSE(scene.GetScreen().IsPointerChanged()) << "the visit gives the pointer back";
  Revisit();
  EXPECT_FALSE(RunUntil(EV_SCENE_90_BALL_STEP, 6.0)) << "the shot ended with the visit";
  EXPECT_FALSE(Shown(kRoom, CMP_BALL));
  EXPECT_TRUE(Shown(kRoom, CMP_DINO_HAMMER));
  EXPECT_TRUE(Enabled(kRoom, CMP_HAMMER));
  EXPECT_FALSE(Enabled(kRoom, CMP_BALL_SPOT));
}

// The order is left latch, handle into the socket, right latch, lid, tumbler. After a step the
// test checks that the next part is still shut where a condition is missing: the right latch
// without the handle, the lid with one latch undone.
TEST_F(Scene90Test, TheTrunkOpensOnlyInItsOrder) {
  Enter();
  ClickOn(kRoom, CMP_TRUNK_SPOT, kSomeItem);
  ASSERT_EQ(OpenedCloseUp(), kTrunk);
  EXPECT_TRUE(Record()->map_minigame[MINIGAME_TRUNK]);
  EXPECT_FALSE(Enabled(kTrunk, CMP_RIGHT_LATCH)) << "no handle yet";
  ClickOn(kTrunk, CMP_LEFT_LATCH);
  EXPECT_TRUE(Bit(BIT_LEFT_LATCH));
  EXPECT_FALSE(Enabled(kTrunk, CMP_LID));
  ClickOn(kTrunk, CMP_SOCKET_SPOT);
  EXPECT_TRUE(MessageIs(L"handle"));
  profile->AddFoundInvObject(ITEM_LATCH_HANDLE);
  ClickOn(kTrunk, CMP_SOCKET_SPOT, ITEM_LATCH_HANDLE);
  EXPECT_TRUE(Bit(BIT_HANDLE_FITTED));
  ClickOn(kTrunk, CMP_RIGHT_LATCH);
  EXPECT_TRUE(Bit(BIT_RIGHT_LATCH));
  ASSERT_TRUE(Enabled(kTrunk, CMP_LID));
  ClickOn(kTrunk, CMP_LID);
  EXPECT_TRUE(Bit(BIT_LID_OPEN));
  EXPECT_FALSE(Record()->map_minigame[MINIGAME_TRUNK]);
  // The room's picture of the trunk follows the close-up: full once the lid is open, empty on the
  // visit after the tumbler is taken.
  EXPECT_TRUE(Shown(kRoom, CMP_TRUNK_FULL));
  Posted().clear();
  ClickOn(kTrunk, CMP_TUMBLER);
  EXPECT_TRUE(Bit(BIT_TUMBLER_TAKEN));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 1.1));
  Revisit();
  EXPECT_TRUE(Shown(kRoom, CMP_TRUNK_EMPTY));
  EXPECT_FALSE(Shown(kRoom, CMP_TRUNK_FULL));
  EXPECT_FALSE(Enabled(kRoom, CMP_TRUNK_SPOT));
  EXPECT_FALSE(Enabled(kTrunk, CMP_LID));
  EXPECT_FALSE(Enabled(kTrunk, CMP_RIGHT_LATCH));
}

TEST_F(Scene90Test, TheLinePlaysOnceAfterTheHammerWithItsAnswer) {
  SetBits({BIT_BALL_ON_TEE, BIT_SHOT_PLAYED, BIT_HAMMER_TAKEN});
  Enter();
  ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  EXPECT_EQ(RadioRequest().journalEntry, 90);
  ASSERT_TRUE(RunUntil(EV_PLAY_REMARK, 5.8));
  EXPECT_EQ(LastRemark().soundIds[0], 51);
  Revisit();
  // Closing a reward is another moment at which the line could start. One second is longer than
  // the 0.6 s allowed for the first playing, so silence here means that the line is spent.
  Post(EV_REWARD_CLOSED);
  RunFor(1.0);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
}

TEST_F(Scene90Test, HintsFollowTheTable) {
  Enter();
  // A row gives the items found, the items used, the bits set, the open close-up (-1 for the
  // room), the expected answer and its position, with nullopt where no spot is expected. The ball,
  // and later the club with the ball on the tee, lead to the same 0.1376; once the club is used as
  // well, that row has no spot.
  ExpectHints({{{ITEM_LATCH_HANDLE}, {}, {}, -1, EV_FREE_HINT_ANSWER, -0.6443f},
               {{ITEM_GOLF_BALL}, {}, {}, -1, EV_HINT_ANSWER, 0.1376f},
               {{ITEM_GOLF_CLUB}, {}, {BIT_BALL_ON_TEE}, -1, EV_HINT_ANSWER, 0.1376f},
               {{ITEM_GOLF_CLUB}, {ITEM_GOLF_CLUB}, {BIT_BALL_ON_TEE}, -1, EV_HINT_ANSWER, std::nullopt},
               {{}, {}, {}, kTrunk, EV_HINT_ANSWER, -0.3766f},
               {{ITEM_LATCH_HANDLE}, {}, {BIT_LEFT_LATCH}, kTrunk, EV_HINT_ANSWER, 0.3887f},
               {{ITEM_LATCH_HANDLE}, {}, {BIT_LEFT_LATCH, BIT_RIGHT_LATCH}, kTrunk, EV_HINT_ANSWER, 0.0113f},
               {{}, {}, {BIT_LEFT_LATCH}, kTrunk, EV_HINT_ANSWER, std::nullopt}},
              {kTrunk});
}
