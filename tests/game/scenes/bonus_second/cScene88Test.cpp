// Location 88: the tumbler, its flip and the ride on the virtual clock, a
// visit left before and during the ride, the box and its three items, the
// high striker played to a miss, put down and to the bell, and the hints.
#include "game/scenes/bonus_second/cScene88.h"

#include "engine/core/FrameworkEvents.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene88;

namespace {

constexpr int kRoom = MENU_SCENE_88;
constexpr int kPanel = MENU_SCENE_88_TUMBLER_ZOOM;
constexpr int kBox = MENU_SCENE_88_BOX_ZOOM;
constexpr Vec2 kInZone{-0.3f, 0.1f};   // left of and above the design pixel (600, 600)
// By the mapping in the high striker's model test this is about design pixel (845, 318), as (0.5 *
// 1330.2 + 1025) / 2 = 845. Only x is past 600, and that is enough to leave the zone; kInZone
// comes to about (313, 318).
constexpr Vec2 kOutOfZone{0.5f, 0.1f};

class Scene88Test : public SceneTest<cScene88> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    settleOnEnter = 0.05;
    WriteText("data/ce/scene88/text.txt", L"need_tumbler=tumbler\nneed_box_shim=shim\nneed_hammer=hammer\n");
    WriteAtlas("ce/scene88", "tumbler_anim", 8);
    WriteAtlas("ce/scene88", "rollercoaster_box_anim", 6);
    WriteAtlas("ce/scene88", "hammer_anim", 7);
    WriteAtlas("ce/scene88", "coin_anim", 21);
    WritePicture("data/ce/scene88/puzzle_piece.png");
    WritePicture("data/ce/scene88/pinion_wheel.png");
  }
  // Plays the panel up to the flip: the first click on the slot puts the tumbler in, the second,
  // with an empty hand, flips it. A failed ASSERT ends only this helper, and the calling test runs
  // on.
  void FlipTumbler() {
    ClickOn(kRoom, CMP_PANEL_SPOT);
    ASSERT_EQ(OpenedCloseUp(), kPanel);
    profile->AddFoundInvObject(ITEM_TUMBLER);
    ClickOn(kPanel, CMP_TUMBLER_SLOT, ITEM_TUMBLER);
    ASSERT_TRUE(Bit(BIT_TUMBLER_IN));
    ClickOn(kPanel, CMP_TUMBLER_SLOT);
  }
  // Leaves the striker in Aiming, which AimUntil and the mouse release rely on. It works only
  // while the bell has not been rung in the current record.
  void PlaceHammer() {
    profile->AddFoundInvObject(ITEM_HAMMER);
    ClickOn(kRoom, CMP_STRIKER_BASE, ITEM_HAMMER);
    ASSERT_EQ(scene.Striker().State(), cHighStriker::eState::Aiming);
  }
  // Aims in the zone until the gauge stands above or below the bell's mark.
  void AimUntil(bool bell) {
    PointAt(kInZone);
    for (int frame = 0; frame < 180; ++frame) {
      Step();
      // The bell needs a power above 0.9, so with `bell` false anything from just over 0.05 to 0.9
      // will do. The lower bound rejects a gauge still at 0. Callers must release without another
      // Step, or the power judged may differ from the one found here.
      if (cHighStriker::RingsBell(scene.Striker().Power()) == bell && scene.Striker().Power() > 0.05f) return;
    }
    FAIL() << "the gauge never reached the mark";
  }
};

}  // namespace

TEST_F(Scene88Test, TheFlippedTumblerStartsTheRideWhichOpensTheBox) {
  Enter();
  FlipTumbler();
  EXPECT_TRUE(Bit(BIT_TUMBLER_FLIPPED));
  EXPECT_FALSE(Enabled(kRoom, CMP_PANEL_SPOT));
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 1.4));
  // The ride's bit is set as the ride starts, not when it ends, and the box stays shut until the
  // cars have passed far enough.
  ASSERT_TRUE(RunUntil(EV_SCENE_88_START_RIDE, 0.5));
  EXPECT_TRUE(Bit(BIT_RIDE_RUN));
  EXPECT_FALSE(Enabled(kRoom, CMP_BOX_SPOT));
  ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 3.6));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  RunFor(0.3);
  EXPECT_TRUE(Enabled(kRoom, CMP_BOX_SPOT)) << "from picture 62";
  // Counted from the start of the ride, the waits allow at most 3.6 + 0.3 + 2.0 = 5.9 s for the
  // last picture to stand.
  RunFor(2.0);
  EXPECT_TRUE(Shown(kRoom, CMP_LAST_RIDE));
  EXPECT_FALSE(Shown(kRoom, CMP_FIRST_RIDE));
}

TEST_F(Scene88Test, AVisitLeftBeforeOrDuringTheRideResumesIt) {
  Enter();
  FlipTumbler();
  // One second is too short for the ride to start, so this visit ends with the tumbler flipped but
  // the ride's bit clear. That pair makes the next entry start the ride.
  RunFor(1.0);
  Revisit();
  EXPECT_FALSE(Bit(BIT_RIDE_RUN));
  ASSERT_TRUE(RunUntil(EV_SCENE_88_START_RIDE, 0.6)) << "the ride runs again on return";
  // Now the visit ends mid-ride with the bit already set. The next entry goes straight to the
  // final picture with the box open to clicks, and posts no further ride steps.
  RunFor(1.0);
  Revisit();
  EXPECT_TRUE(Shown(kRoom, CMP_LAST_RIDE));
  EXPECT_TRUE(Enabled(kRoom, CMP_BOX_SPOT));
  EXPECT_FALSE(RunUntil(EV_SCENE_88_RIDE_STEP, 1.0));
}

TEST_F(Scene88Test, TheBoxGivesItsThreeItemsThenClosesForGood) {
  // These three bits are the state after a finished ride, so the box can be clicked on entry
  // without playing the ride.
  SetBits({BIT_TUMBLER_IN, BIT_TUMBLER_FLIPPED, BIT_RIDE_RUN});
  Enter();
  ClickOn(kRoom, CMP_BOX_SPOT);
  ASSERT_EQ(OpenedCloseUp(), kBox);
  EXPECT_TRUE(Record()->map_minigame[MINIGAME_BOX]);
  ClickOn(kBox, CMP_BOX_LOCK);
  EXPECT_TRUE(MessageIs(L"shim"));
  Click(SpotOf(kBox, CMP_PIECE));
  Click(SpotOf(kBox, CMP_WHEEL));
  EXPECT_TRUE(Bit(BIT_PIECE_TAKEN));
  EXPECT_TRUE(Bit(BIT_WHEEL_TAKEN));
  profile->AddFoundInvObject(ITEM_BOX_SHIM);
  ClickOn(kBox, CMP_BOX_LOCK, ITEM_BOX_SHIM);
  EXPECT_TRUE(Bit(BIT_BOX_OPEN));
  // The arrow can't be taken while the lid is still opening; the BOX_OPENED event makes it
  // clickable.
  EXPECT_FALSE(Enabled(kBox, CMP_ARROW));
  ASSERT_TRUE(RunUntil(EV_SCENE_88_BOX_OPENED, 0.8));
  Posted().clear();
  ClickOn(kBox, CMP_ARROW);
  EXPECT_TRUE(Bit(BIT_ARROW_TAKEN));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  // The arrow is the last of the three items here. Taking it ends the mini-game, disables the box
  // in the room and lets the close-up shut by itself.
  EXPECT_FALSE(Record()->map_minigame[MINIGAME_BOX]);
  EXPECT_FALSE(Enabled(kRoom, CMP_BOX_SPOT));
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 1.1));
  Revisit();
  EXPECT_FALSE(Enabled(kRoom, CMP_BOX_SPOT));
  EXPECT_TRUE(Shown(kBox, CMP_BOX_EMPTY));
}

TEST_F(Scene88Test, AMissLetsThePlayerAimAgainAndLeavingTheZonePutsTheHammerDown) {
  Enter();
  PlaceHammer();
  EXPECT_TRUE(scene.GetScreen().IsPointerChanged());
  EXPECT_FALSE(Enabled(kRoom, CMP_PANEL_SPOT));
  AimUntil(false);
  Post(EV_MOUSE_LEFT_UP);
  EXPECT_EQ(scene.Striker().State(), cHighStriker::eState::Swinging);
  Post(EV_MOUSE_LEFT_UP);  // a release during the swing does nothing
  Post(EV_IDLE_TICK);
  // Only remark 61 is refused, other remarks may come. WasPosted is tested first so that Last is
  // read only when a remark exists.
  EXPECT_FALSE(WasPosted(EV_PLAY_REMARK) && Last(EV_PLAY_REMARK)->desc == 61) << "no idle remark mid-swing";
  ASSERT_TRUE(RunUntil(EV_SCENE_88_SWING_OVER, 2.5));
  EXPECT_FALSE(Bit(BIT_BELL_RUNG));
  // A miss goes back to Aiming with the hammer still in hand, so the player needn't pick it up
  // again.
  EXPECT_EQ(scene.Striker().State(), cHighStriker::eState::Aiming);
  PointAt(kOutOfZone);
  ASSERT_TRUE(RunUntil(EV_SCENE_88_HAMMER_RESTED, 0.5));
  EXPECT_TRUE(Enabled(kRoom, CMP_HAMMER_AT_REST));
  EXPECT_TRUE(Enabled(kRoom, CMP_PANEL_SPOT)) << "the panel comes back while the tumbler is not flipped";
  EXPECT_FALSE(scene.GetScreen().IsPointerChanged());
  Click(SpotOf(kRoom, CMP_HAMMER_AT_REST));
  EXPECT_EQ(scene.Striker().State(), cHighStriker::eState::Aiming);
}

TEST_F(Scene88Test, ABellStrikeGivesTheCoinOnceAndALaterVisitShowsItAtTheBell) {
  Enter();
  PlaceHammer();
  AimUntil(true);
  Post(EV_MOUSE_LEFT_UP);
  ASSERT_TRUE(RunUntil(EV_SCENE_88_STRIKE, 1.2));
  // The win is recorded at the strike itself, while the coin becomes clickable only with the later
  // BELL_RUNG event.
  EXPECT_TRUE(Bit(BIT_BELL_RUNG));
  EXPECT_FALSE(Record()->map_minigame[MINIGAME_STRIKER]);
  ASSERT_TRUE(RunUntil(EV_SCENE_88_BELL_RUNG, 1.6));
  EXPECT_TRUE(Enabled(kRoom, CMP_COIN));
  // The coin has not been taken yet, so the new visit must offer it at once, without the hammer
  // and without replaying the strike.
  Revisit();
  EXPECT_TRUE(Enabled(kRoom, CMP_COIN));
  EXPECT_FALSE(Shown(kRoom, CMP_HAMMER));
  EXPECT_FALSE(Record()->map_minigame[MINIGAME_STRIKER]);
  Posted().clear();
  Click(SpotOf(kRoom, CMP_COIN));
  EXPECT_TRUE(Bit(BIT_COIN_TAKEN));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_FALSE(Shown(kRoom, CMP_COIN_RUN));
}

// The hammer in hand keeps the box shut; once it is put down or the bell
// rings, the box takes clicks again while it holds something and the ride
// has reached it.
TEST_F(Scene88Test, TheBoxComesBackWhenTheHammerIsPutDownOrTheBellRings) {
  SetBits({BIT_TUMBLER_IN, BIT_TUMBLER_FLIPPED, BIT_RIDE_RUN});
  Enter();
  ASSERT_TRUE(Enabled(kRoom, CMP_BOX_SPOT));
  PlaceHammer();
  EXPECT_FALSE(Enabled(kRoom, CMP_BOX_SPOT));
  PointAt(kOutOfZone);
  ASSERT_TRUE(RunUntil(EV_SCENE_88_HAMMER_RESTED, 0.5));
  EXPECT_TRUE(Enabled(kRoom, CMP_BOX_SPOT)) << "the hammer put down";
  Click(SpotOf(kRoom, CMP_HAMMER_AT_REST));
  EXPECT_FALSE(Enabled(kRoom, CMP_BOX_SPOT));
  AimUntil(true);
  Post(EV_MOUSE_LEFT_UP);
  ASSERT_TRUE(RunUntil(EV_SCENE_88_BELL_RUNG, 3.0));
  EXPECT_TRUE(Enabled(kRoom, CMP_BOX_SPOT)) << "the bell rung";

  // Before the ride, or with the box emptied, it stays shut.
  const std::vector<std::vector<int>> shut = {
      {}, {BIT_TUMBLER_IN, BIT_TUMBLER_FLIPPED, BIT_RIDE_RUN, BIT_ARROW_TAKEN, BIT_PIECE_TAKEN, BIT_WHEEL_TAKEN}};
  for (const std::vector<int>& bits : shut) {
    // The bell rung above is still in the record and would keep the hammer away. Clearing all bits
    // lets each pass place it again, and Revisit then enters with just the listed ones.
    Record()->bits = 0;
    for (int bit : bits) SetSceneBit(88, bit);
    Revisit();
    PlaceHammer();
    PointAt(kOutOfZone);
    ASSERT_TRUE(RunUntil(EV_SCENE_88_HAMMER_RESTED, 0.5));
    // The count names the failing case: 0 bits is before the ride, 6 bits is the emptied box.
    EXPECT_FALSE(Enabled(kRoom, CMP_BOX_SPOT)) << bits.size() << " bits";
  }
}

TEST_F(Scene88Test, AVisitLeftWhileAimingResumesWithTheHammerAtRestAndThePointerBack) {
  Enter();
  PlaceHammer();
  RunFor(0.2);
  // Leaving on its own first shows that the end of the visit restores the pointer, not the next
  // entry.
  Leave();
  EXPECT_FALSE(scene.GetScreen().IsPointerChanged());
  Revisit();
  EXPECT_EQ(scene.Striker().State(), cHighStriker::eState::Resting);
  EXPECT_TRUE(Enabled(kRoom, CMP_HAMMER_AT_REST));
  EXPECT_FALSE(Shown(kRoom, CMP_GAUGE_COVER));
}

TEST_F(Scene88Test, HintsFollowTheTable) {
  Enter();
  EXPECT_EQ(Hint(), 0);
  profile->AddFoundInvObject(ITEM_TUMBLER);
  EXPECT_EQ(Hint(), EV_FREE_HINT_ANSWER);
  EXPECT_TRUE(IsOn(HintSpot(), kRoom, CMP_PANEL_SPOT));
  profile->AddFoundInvObject(ITEM_HAMMER);
  // The tumbler stays among the found items; listing it as used is what moves the hint on from the
  // panel to the hammer.
  profile->usedInvObjects = {ITEM_TUMBLER};
  EXPECT_EQ(Hint(), EV_HINT_ANSWER);
  EXPECT_NEAR(HintSpot().x, -0.5736f, 1e-4f);
  EXPECT_EQ(HintWith(kPanel, {kBox}).event, EV_HINT_ANSWER);
}
