// Location 52, the frozen room: the victim view and the two radio lines, the
// mallet and the bear, the ice and its seven strikes, the button and the key
// card, a visit cut short at each step, and the hint table.
#include "game/scenes/floor1_kitchen/cScene52.h"

#include <initializer_list>
#include <optional>

#include "tests/game/scenes/SceneFixture.h"

using namespace scene52;

namespace {

// Plays the room through clicks, items in the hand and simulated time, and checks the bits of
// record 52, the components and the logged events. Most steps save their bit at the click and
// animate afterwards, so several tests leave in mid-animation and expect the next entry to show
// the finished state. Timed events are bracketed by two RunUntil calls, the first expecting
// silence and the second the event. Revisit begins with an emptied log, which the checks for
// absent events rely on.
constexpr int kRoom = MENU_SCENE_52;
constexpr int kIce = MENU_SCENE_52_ICE_ZOOM;
constexpr int kPainting = MENU_SCENE_52_PAINTING_ZOOM;
// An item the ice has no special answer for; it has to differ from both ITEM_MALLET and
// ITEM_ICE_PICK.
constexpr int kSomeItem = 245;

class Scene52Test : public SceneTest<cScene52> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    settleOnEnter = 0.05;
    WriteText("data/scene52/text.txt", L"mallet_no_good=mallet\nneed_icepick=need\nvictimhint=victim\n");
    for (const char* name : {"mallet_scene", "painting_bear", "puzzle_button", "puzzle_ice"})
      WritePicture(std::string("data/scene52/") + name + ".png");
    WriteAtlas("scene52", "icepick_anim", 6);
  }
  // Into the ice close-up and the pick on the ice.
  void Strike() {
    // Returns with the breaking only begun: the bit is saved and the first strike made, but the
    // ice is not yet gone. Callers decide whether to let it finish or to leave.
    ClickOn(kRoom, CMP_ICE_SPOT);
    ASSERT_EQ(OpenedCloseUp(), kIce);
    profile->AddFoundInvObject(ITEM_ICE_PICK);
    ClickOn(kIce, CMP_ICE, ITEM_ICE_PICK);
  }
  // What a finished break and an interrupted one have in common. Whether the ice is still drawn is
  // left out, because it is still fading right after a break but absent on a revisit.
  void ExpectIceGone() {
    EXPECT_TRUE(Enabled(kIce, CMP_BUTTON));
    EXPECT_FALSE(Enabled(kIce, CMP_ICE));
    EXPECT_TRUE(Shown(kIce, CMP_KEYCARD));
  }
};

}  // namespace

TEST_F(Scene52Test, TheVictimViewComesOnceAndTheFirstLineFiveSecondsAfterIt) {
  Enter();
  ASSERT_TRUE(WasPosted(EV_SHOW_POPUP_ONCE));
  EXPECT_TRUE(Bit(52, BIT_VICTIM_SHOWN));
  // Silence for 4.8 s and then the line within 0.4 s places it between 4.8 and 5.2 s.
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 4.8));
  ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.4));
  EXPECT_EQ(RadioRequest().lineId, RADIO_FIRST);
  EXPECT_EQ(RadioRequest().journalEntry, JOURNAL_ENTRY);
  EXPECT_EQ(RadioRequest().lightComponentId, CMP_RADIO_LIGHT);
  // Later visits: no view, and the line is not played again.
  Revisit();
  // Longer than the five-second delay, so a line that was merely queued again would show up.
  RunFor(6.0);
  EXPECT_FALSE(WasPosted(EV_SHOW_POPUP_ONCE));
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
}

TEST_F(Scene52Test, AFirstLineMissedPlaysAtOnceOnTheNextVisit) {
  Enter();
  // Leaves well before the line is due. The view's bit is already saved but the line has not
  // played, so the next visit skips the view and its five-second wait.
  RunFor(1.0);
  Revisit();
  RunFor(0.1);
  EXPECT_FALSE(WasPosted(EV_SHOW_POPUP_ONCE));
  ASSERT_TRUE(WasPosted(EV_PLAY_RADIO_LINE));
  EXPECT_EQ(RadioRequest().lineId, RADIO_FIRST);
}

TEST_F(Scene52Test, TheIceTakesOnlyThePick) {
  Enter();
  ClickOn(kRoom, CMP_ICE_SPOT);
  const struct {
    const char* what;
    int item;
    const wchar_t* text;
    // Whether the scene must post EV_RETURN_HELD_ITEM; here only the mallet is sent back that way.
    bool returned;
  } cases[] = {
      {"nothing", -1, L"need", false},
      {"the mallet", ITEM_MALLET, L"mallet", true},
      {"another item", kSomeItem, L"need", false},
  };
  for (const auto& c : cases) {
    // Needed for each row: the mallet's return event would otherwise still be logged when the next
    // row expects none.
    Posted().clear();
    ClickOn(kIce, CMP_ICE, c.item);
    EXPECT_TRUE(MessageIs(c.text)) << c.what;
    EXPECT_EQ(WasPosted(EV_RETURN_HELD_ITEM), c.returned) << c.what;
    EXPECT_FALSE(WasPosted(EV_HELD_ITEM_USED)) << c.what;
    EXPECT_FALSE(Bit(52, BIT_ICE_BROKEN)) << c.what;
    EXPECT_TRUE(Enabled(kIce, CMP_ICE)) << c.what;
  }
}

// The ice is spent at the first strike, but the button is held back until the last. The pick's
// radio line falls in between, so the limits run on from the click: 1.8 s for the line, then 3.5 s
// more for the break.
TEST_F(Scene52Test, SevenStrikesBreakTheIceAndFreeTheButton) {
  Enter();
  RunFor(5.5);  // the first line has played
  Posted().clear();
  Strike();
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_TRUE(Bit(52, BIT_ICE_BROKEN));
  EXPECT_FALSE(Enabled(kIce, CMP_ICE));  // no second use meanwhile
  EXPECT_TRUE(Shown(kIce, CMP_PICK));
  EXPECT_EQ(Count(EV_SCENE_52_PICK_STRIKE), 1);
  // The second line 1.7 s after the pick, while the strikes go on.
  ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 1.8));
  EXPECT_EQ(RadioRequest().lineId, RADIO_PICK);
  EXPECT_FALSE(Enabled(kIce, CMP_BUTTON));
  ASSERT_TRUE(RunUntil(EV_SCENE_52_ICE_BROKEN, 3.5));
  // Walks the ids as a range, so the cracks have to stay numbered without gaps from the first big
  // one to the last.
  for (int crack = CMP_FIRST_BIG_CRACK; crack <= CMP_LAST_CRACK; ++crack) EXPECT_TRUE(Shown(kIce, crack)) << crack;
  ExpectIceGone();
  // The break event starts the fade and does not end it, hence the wait before the alphas are
  // compared with 0.
  RunFor(0.6);
  EXPECT_NEAR(Alpha(kIce, CMP_ICE), 0.0f, 0.01f);
  EXPECT_NEAR(Alpha(kRoom, CMP_ICE_IN_ROOM), 0.0f, 0.01f);
}

TEST_F(Scene52Test, AVisitLeftDuringTheStrikesFindsTheIceGoneAndTheSecondLineStillDue) {
  Enter();
  RunFor(5.5);
  Strike();
  // Short of the 1.7 s at which the second line comes, and before the ice has broken.
  RunFor(1.0);
  Revisit();
  // Holds at once because the broken bit was saved with the first strike; entry does not resume
  // the strikes.
  ExpectIceGone();
  EXPECT_FALSE(Shown(kIce, CMP_ICE));
  EXPECT_FALSE(Shown(kIce, CMP_PICK));
  EXPECT_FALSE(Shown(kRoom, CMP_ICE_IN_ROOM));
  EXPECT_FALSE(RunUntil(EV_SCENE_52_CRACK_STEP, 5.0));  // the strikes ended with the visit
  // The line missed while leaving comes half a second into the next visit.
  Leave();
  // Puts back the state of a visit left before the second line, as the five seconds above gave it
  // time to play. Only this bit is cleared; the ice stays broken.
  Record(52)->bits &= ~(1 << BIT_PICK_RADIO);
  Posted().clear();
  Enter();
  ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
  EXPECT_EQ(RadioRequest().lineId, RADIO_PICK);
}

TEST_F(Scene52Test, TheButtonRaisesTheCardWhichIsTakenAndClosesTheCloseUp) {
  // With the view already seen, entry does not bring up its popup in front of the clicks.
  SetSceneBit(52, BIT_VICTIM_SHOWN);
  SetSceneBit(52, BIT_ICE_BROKEN);
  Enter();
  ClickOn(kRoom, CMP_ICE_SPOT);
  EXPECT_EQ(Record(52)->map_minigame[0], 1);
  ClickOn(kIce, CMP_BUTTON);
  EXPECT_TRUE(Bit(52, BIT_BUTTON_PRESSED));
  EXPECT_FALSE(Enabled(kIce, CMP_BUTTON));
  EXPECT_TRUE(Shown(kRoom, CMP_KEYCARD_IN_ROOM));
  // The button vanishes for a moment while it moves: hidden at 0.15 s and back by 0.65 s, when the
  // card is up as well.
  RunFor(0.15);
  EXPECT_FALSE(Shown(kIce, CMP_BUTTON));
  RunFor(0.5);
  EXPECT_TRUE(Shown(kIce, CMP_BUTTON));
  EXPECT_TRUE(Enabled(kIce, CMP_KEYCARD_SPOT));
  const Vec2 card = CentreOf(kIce, CMP_KEYCARD);
  EXPECT_NEAR(card.x, -0.0173f, 0.002f);
  EXPECT_NEAR(card.y, 0.1977f, 0.002f);
  Posted().clear();
  ClickOn(kIce, CMP_KEYCARD_SPOT);
  ASSERT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_EQ(Last(EV_TAKE_ITEM)->data, Component(kIce, CMP_KEYCARD_SPOT));
  // The map field and the room's spot change with the take itself, while the close-up stays open
  // for up to 1.1 s more.
  EXPECT_EQ(Record(52)->map_minigame[0], 0);
  EXPECT_FALSE(Enabled(kRoom, CMP_ICE_SPOT));
  EXPECT_FALSE(Shown(kRoom, CMP_KEYCARD_IN_ROOM));
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 1.1));
  Revisit();
  EXPECT_FALSE(Enabled(kRoom, CMP_ICE_SPOT));
  EXPECT_FALSE(Shown(kIce, CMP_KEYCARD));
  EXPECT_FALSE(Enabled(kIce, CMP_KEYCARD_SPOT));
}

// The press queues a hide, a show and the raising of the card. Leaving has to withdraw all three,
// or they would act on a room no longer entered; the saved bit alone then puts the card in its
// raised place.
TEST_F(Scene52Test, AVisitLeftWhileTheButtonMovesLeavesNoChangeQueued) {
  SetSceneBit(52, BIT_VICTIM_SHOWN);
  SetSceneBit(52, BIT_ICE_BROKEN);
  Enter();
  ClickOn(kRoom, CMP_ICE_SPOT);
  ClickOn(kIce, CMP_BUTTON);
  Leave();
  EXPECT_FALSE(FiresWithin(EV_HIDE_COMPONENT, 0.5));
  EXPECT_FALSE(WasPosted(EV_SHOW_COMPONENT));
  EXPECT_FALSE(WasPosted(EV_SCENE_52_RAISE_KEYCARD));
  // Back again: the card stands raised and can be taken.
  Enter();
  EXPECT_TRUE(Enabled(kIce, CMP_KEYCARD_SPOT));
  EXPECT_FALSE(Enabled(kIce, CMP_BUTTON));
  EXPECT_NEAR(CentreOf(kIce, CMP_KEYCARD).y, 0.1977f, 0.002f);
}

TEST_F(Scene52Test, TheMalletAndTheBearAreTakenOnceAndThePaintingClosesBehindTheBear) {
  Enter();
  // The item's id is also the id of its component in the room, and the bear's likewise in the
  // painting.
  ClickOn(kRoom, ITEM_MALLET);
  EXPECT_TRUE(Bit(52, BIT_MALLET_TAKEN));
  EXPECT_EQ(Last(EV_TAKE_ITEM)->data, Component(kRoom, ITEM_MALLET));
  ClickOn(kRoom, CMP_PAINTING_SPOT);
  ASSERT_EQ(OpenedCloseUp(), kPainting);
  ClickOn(kPainting, ITEM_BEAR);
  EXPECT_TRUE(Bit(52, BIT_BEAR_TAKEN));
  // Disabled at the take, not at the close, which follows between 0.9 and 1.1 s later.
  EXPECT_FALSE(Enabled(kRoom, CMP_PAINTING_SPOT));
  EXPECT_FALSE(RunUntil(EV_CLOSE_CLOSEUP, 0.9));
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 0.2));
  Revisit();
  EXPECT_FALSE(Enabled(kRoom, ITEM_MALLET));
  EXPECT_FALSE(Enabled(kRoom, CMP_PAINTING_SPOT));
}

// Each row sets the bits, the pick and the open close-up anew under one entered scene. With the
// mallet and bear taken but no pick found, the answer has no place; finding the pick turns it to
// the ice at (-0.5465, 0.0489).
TEST_F(Scene52Test, TheHintFollowsTheRoomAndTheOpenCloseUp) {
  SetSceneBit(52, BIT_VICTIM_SHOWN);
  Enter();
  const struct {
    const char* what;
    std::initializer_list<int> bits;
    bool pickFound;
    int closeUp;
    int event;
    std::optional<Vec2> spot;
  } cases[] = {
      {"the mallet", {}, false, -1, EV_HINT_ANSWER, Vec2(0.2248f, -0.1616f)},
      {"the painting", {BIT_MALLET_TAKEN}, false, -1, EV_FREE_HINT_ANSWER, Vec2(-0.0549f, -0.2173f)},
      {"the bear", {BIT_MALLET_TAKEN}, false, kPainting, EV_HINT_ANSWER, Vec2(-0.0413f, 0.0383f)},
      {"nothing without the pick", {BIT_MALLET_TAKEN, BIT_BEAR_TAKEN}, false, -1, EV_HINT_ANSWER, std::nullopt},
      {"the ice in the room", {BIT_MALLET_TAKEN, BIT_BEAR_TAKEN}, true, -1, EV_FREE_HINT_ANSWER,
       Vec2(-0.5465f, 0.0489f)},
      {"the ice", {BIT_MALLET_TAKEN, BIT_BEAR_TAKEN}, true, kIce, EV_HINT_ANSWER, Vec2(0.0023f, 0.0669f)},
      {"the button", {BIT_ICE_BROKEN}, true, kIce, EV_HINT_ANSWER, Vec2(0.121f, -0.1376f)},
      {"the card", {BIT_ICE_BROKEN, BIT_BUTTON_PRESSED}, true, kIce, EV_HINT_ANSWER, Vec2(-0.1481f, 0.3285f)},
      {"all done", {BIT_MALLET_TAKEN, BIT_BEAR_TAKEN, BIT_KEYCARD_TAKEN}, true, -1, EV_HINT_ANSWER, std::nullopt},
  };
  for (const auto& c : cases) {
    // An assignment, so the last row's bits are dropped while the victim view stays marked as
    // seen.
    Record(52)->bits = 1 << BIT_VICTIM_SHOWN;
    for (int bit : c.bits) SetSceneBit(52, bit);
    profile->foundInvObjects.clear();
    if (c.pickFound) profile->AddFoundInvObject(ITEM_ICE_PICK);
    if (c.closeUp >= 0) gui->ShowMenu(c.closeUp);
    ExpectHintAt(AskHint(&scene), c.event, c.spot, c.what);
    if (c.closeUp >= 0) gui->HideMenu(c.closeUp);
  }
}
