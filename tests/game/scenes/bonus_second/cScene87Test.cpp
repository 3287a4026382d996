// Location 87, the park plaza: the manhole and the way down to the junk
// store, the ticket booth and the cinema door, the horror door, the piece in
// the booth, the light curve, a revisit after the store is passed, and the
// hint table.
#include "game/scenes/bonus_second/cScene87.h"

#include "tests/game/scenes/SceneFixture.h"

using namespace scene87;

namespace {

constexpr int kRoom = MENU_SCENE_87;
constexpr int kBooth = MENU_SCENE_87_BOOTH_ZOOM;
constexpr int kDoor = MENU_SCENE_87_DOOR_ZOOM;
// An item the manhole does not take. It has to differ from ITEM_OPENER, or the refusal loop in the
// first test would open the manhole.
constexpr int kSomeItem = 245;

class Scene87Test : public SceneTest<cScene87> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    settleOnEnter = 0.05;
    // Each message is one distinct word, so MessageIs can tell which of the three requirements the
    // scene reported.
    WriteText("data/ce/scene87/text.txt",
              L"need_manhole_cover_hook=hook\nneed_ticket=ticket\nneed_door_fragment=fragment\n");
    WritePicture("data/ce/scene87/booth_puzzle_piece.png");
    WriteAtlas("ce/scene87", "manhole_anim", 17);
    WriteAtlas("ce/scene87", "newspaper_anim", 8);
    // The record for location 96 sits in this location's script. Its reward id, 299, is the value
    // the manhole test looks for in Record(96) once the cover is open.
    WriteData("data/scripts/87.xml",
              "<profilestate><record><index>96</index><passed>0</passed><rewardid>299</rewardid></record>"
              "</profilestate>");
  }
};

}  // namespace

TEST_F(Scene87Test, TheManholeTakesOnlyTheOpenerThenOpensTheWayDown) {
  Enter();
  EXPECT_TRUE(Record()->map_minigame.size() > 0 && Record()->map_minigame[0]);
  // The click with nothing held (-1) and the click with a wrong item must end alike: the same
  // message, and the bit left clear.
  for (int item : {-1, kSomeItem}) {
    Posted().clear();
    ClickOn(kRoom, CMP_MANHOLE_SPOT, item);
    EXPECT_TRUE(MessageIs(L"hook")) << item;
    EXPECT_FALSE(Bit(87, BIT_MANHOLE_OPEN)) << item;
  }
  profile->AddFoundInvObject(ITEM_OPENER);
  ClickOn(kRoom, CMP_MANHOLE_SPOT, ITEM_OPENER);
  EXPECT_TRUE(Bit(87, BIT_MANHOLE_OPEN));
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_EQ(Record(96)->rewardid, 299) << "the store's first search is set up";
  EXPECT_FALSE(Record()->map_minigame[0]);
  // Between the click and the opening event neither spot takes clicks, so the manhole can't be
  // used twice and the way down can't be entered early.
  EXPECT_FALSE(Enabled(kRoom, CMP_MANHOLE_SPOT));
  EXPECT_FALSE(Enabled(kRoom, CMP_ENTRANCE));
  // The two waits bracket the opening: nothing by 1.55 s, then the event within another 0.1 s, so
  // it falls between 1.55 and 1.65 s after the checks above.
  EXPECT_FALSE(RunUntil(EV_SCENE_87_OPEN_HO_ENTRANCE, 1.55));
  EXPECT_EQ(RadioRequest().lineId, RADIO_MANHOLE);
  ASSERT_TRUE(RunUntil(EV_SCENE_87_OPEN_HO_ENTRANCE, 0.1));
  EXPECT_TRUE(Enabled(kRoom, CMP_ENTRANCE));
  EXPECT_TRUE(Record()->map_ho[0]);
  EXPECT_TRUE(scene.IsEntranceOpen());
  Posted().clear();
  Click(SpotOf(kRoom, CMP_ENTRANCE));
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_96));
}

TEST_F(Scene87Test, AVisitAfterTheStoreIsPassedShowsTheManholeOpenAndInert) {
  // Setting the bit before Enter skips the click and the opening animation, so the scene has to
  // build the open manhole from the record alone.
  SetSceneBit(87, BIT_MANHOLE_OPEN);
  Enter();
  EXPECT_TRUE(Enabled(kRoom, CMP_ENTRANCE)) << "the way down works until the store is passed";
  EXPECT_TRUE(scene.IsEntranceOpen());
  // The flag changes between two visits and is expected to show after the next entry. The
  // manhole's own bit stays set, so it is the store's record that closes the way down.
  Record(96)->passed = true;
  Revisit();
  EXPECT_FALSE(Enabled(kRoom, CMP_ENTRANCE));
  EXPECT_FALSE(Enabled(kRoom, CMP_MANHOLE_SPOT));
  EXPECT_FALSE(Record()->map_ho[0]);
  EXPECT_FALSE(scene.IsEntranceOpen());
  EXPECT_FALSE(WasPosted(EV_SCENE_87_OPEN_HO_ENTRANCE));
}

TEST_F(Scene87Test, TheTicketOpensTheCinemaDoorAndTheHeldItemStaysThroughTheBooth) {
  Enter();
  profile->AddFoundInvObject(ITEM_PARK_TICKET);
  // The ticket is held by hand, not through ClickOn, because it has to stay on the pointer over
  // two clicks: the booth in the room, then the slot in the close-up.
  Hold(ITEM_PARK_TICKET);
  cGUIMenu::SetChannelFilter(CHAN_HELD_ITEM);
  Click(SpotOf(kRoom, CMP_BOOTH_SPOT));
  ASSERT_EQ(OpenedCloseUp(), kBooth);
  EXPECT_FALSE(WasPosted(EV_HELD_ITEM_USED)) << "the ticket stays on the pointer";
  Click(SpotOf(kBooth, CMP_TICKET_SLOT));
  Drop();
  // With the filter left on, the plain click on the exit below would be limited to the held item's
  // channel.
  cGUIMenu::SetChannelFilter(-1);
  EXPECT_TRUE(Bit(87, BIT_TICKET_USED));
  EXPECT_FALSE(Record()->map_lock[0]);
  EXPECT_TRUE(Enabled(kRoom, CMP_EXIT_89));
  EXPECT_FALSE(Enabled(kRoom, CMP_BOOTH_SPOT));
  EXPECT_TRUE(Shown(kBooth, CMP_TICKET));
  // The close-up shuts by itself between 2.2 and 2.4 s. The room's door picture comes later still,
  // with its own event, although the exit already works from the moment the ticket is used.
  EXPECT_FALSE(RunUntil(EV_CLOSE_CLOSEUP, 2.2));
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 0.2));
  EXPECT_FALSE(Shown(kRoom, CMP_CINEMA_DOOR));
  ASSERT_TRUE(RunUntil(EV_SCENE_87_SHOW_CINEMA_DOOR, 0.5));
  EXPECT_TRUE(Shown(kRoom, CMP_CINEMA_DOOR));
  Posted().clear();
  Click(SpotOf(kRoom, CMP_EXIT_89));
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_89));
  Revisit();
  EXPECT_TRUE(Shown(kRoom, CMP_CINEMA_DOOR));
  EXPECT_TRUE(Enabled(kRoom, CMP_EXIT_89));
}

TEST_F(Scene87Test, TheFragmentUnlatchesTheHorrorDoorThenTheLineAndTheRemarkFollow) {
  Enter();
  RunFor(0.6);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE)) << "no condition holds yet";
  ClickOn(kRoom, CMP_DOOR_SPOT);
  ASSERT_EQ(OpenedCloseUp(), kDoor);
  ClickOn(kDoor, CMP_FRAGMENT_SPOT);
  EXPECT_TRUE(MessageIs(L"fragment"));
  profile->AddFoundInvObject(ITEM_DOOR_FRAGMENT);
  ClickOn(kDoor, CMP_FRAGMENT_SPOT, ITEM_DOOR_FRAGMENT);
  EXPECT_TRUE(Bit(87, BIT_FRAGMENT_USED));
  EXPECT_FALSE(Record()->map_lock[1]);
  // These waits run on one after another, so they also fix the order: door picture, radio line,
  // remark. Together they allow at most 2.0 + 0.6 + 0.6 = 3.2 s.
  ASSERT_TRUE(RunUntil(EV_SCENE_87_SHOW_HORROR_DOOR, 2.0));
  EXPECT_TRUE(Shown(kRoom, CMP_HORROR_DOOR));
  ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
  EXPECT_EQ(RadioRequest().lineId, RADIO_DOOR);
  ASSERT_TRUE(RunUntil(EV_PLAY_REMARK, 0.6));
  EXPECT_EQ(Last(EV_PLAY_REMARK)->desc, REMARK_HORROR_DOOR);
  EXPECT_TRUE(Enabled(kRoom, CMP_EXIT_91));
  // The line is played once per profile.
  Revisit();
  // One second is longer than the 0.6 s the line was given on the first visit, so a repeat would
  // have been posted by now.
  RunFor(1.0);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
}

TEST_F(Scene87Test, ThePieceInTheBoothIsTakenOnceAndStaysGone) {
  Enter();
  ClickOn(kRoom, CMP_BOOTH_SPOT);
  Click(SpotOf(kBooth, CMP_PIECE));
  EXPECT_TRUE(Bit(87, BIT_PIECE_TAKEN));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  // The bit carries the taking over to later visits: the piece is then neither drawn nor
  // clickable.
  Revisit();
  EXPECT_FALSE(Shown(kBooth, CMP_PIECE));
  EXPECT_FALSE(Enabled(kBooth, CMP_PIECE));
}

TEST_F(Scene87Test, TheLightCurveRunsItsTwentyStepsAndWraps) {
  EXPECT_FLOAT_EQ(cScene87::TableValue(0), 0.5f);
  EXPECT_FLOAT_EQ(cScene87::TableValue(15), 0.0f);
  EXPECT_NEAR(cScene87::LightStepSeconds(), 9.804f, 0.001f);
  Enter();
  ASSERT_TRUE(WasPosted(EV_SCENE_87_LIGHT_STEP));
  EXPECT_EQ(Last(EV_SCENE_87_LIGHT_STEP)->desc, 0);
  // Posting step 19 by hand saves running 19 steps of 9.804 s, about 186 s. It starts a second
  // chain beside the visit's own, a little later, so step 1 of the first chain arrives just before
  // step 0 of this one.
  Post(EV_SCENE_87_LIGHT_STEP, nullptr, 19);
  ASSERT_TRUE(RunUntil(EV_SCENE_87_LIGHT_STEP, 10.0));
  EXPECT_EQ(Last(EV_SCENE_87_LIGHT_STEP)->desc, 1) << "the visit's own cycle";
  ASSERT_TRUE(RunUntil(EV_SCENE_87_LIGHT_STEP, 0.1));
  EXPECT_EQ(Last(EV_SCENE_87_LIGHT_STEP)->desc, 0) << "step 19 wraps to 0";
}

TEST_F(Scene87Test, HintsFollowTheTable) {
  Enter();
  const float manhole = 0.0203f, booth = -0.2759f, door = 0.5811f;
  // Each row gives the items carried, the bits set, the open close-up (-1 for the room), then the
  // expected answer and its x position; nullopt means no position is expected. The booth answers
  // for the ticket and also for the piece still inside, so with the piece taken and nothing
  // carried the room has no spot left to show.
  ExpectHints({{{ITEM_OPENER}, {}, {}, -1, EV_HINT_ANSWER, manhole},
               {{ITEM_PARK_TICKET}, {}, {}, -1, EV_FREE_HINT_ANSWER, booth},
               {{}, {}, {}, -1, EV_FREE_HINT_ANSWER, booth},
               {{ITEM_DOOR_FRAGMENT}, {}, {BIT_PIECE_TAKEN}, -1, EV_FREE_HINT_ANSWER, door},
               {{}, {}, {BIT_PIECE_TAKEN}, -1, EV_HINT_ANSWER, std::nullopt},
               {{}, {}, {}, kBooth, EV_HINT_ANSWER, -0.1421f},
               {{ITEM_PARK_TICKET}, {}, {BIT_PIECE_TAKEN}, kBooth, EV_HINT_ANSWER, 0.0098f},
               {{ITEM_DOOR_FRAGMENT}, {}, {}, kDoor, EV_HINT_ANSWER, -0.2834f},
               {{}, {}, {}, kDoor, EV_HINT_ANSWER, std::nullopt}},
              {kBooth, kDoor});
}
