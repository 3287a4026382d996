// Location 41 on the real GUI manager and the virtual clock: the sack and
// its pick, the note, the generator pulled dry and with fuel, the lamp's
// burst that a quick exit skips for good, the empty can handed back, the
// shake undone when the visit ends in it, and the hints.
#include "game/scenes/floor3_flooded/cScene41.h"

#include <gtest/gtest.h>

#include "engine/render/cSpriteRenderEngine.h"
#include "game/scenes/floor3_flooded/Scene41Ids.h"
#include "game/scenes/floor3_flooded/Scene41Layout.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene41;

namespace {

constexpr int kRoom = MENU_SCENE_41;
constexpr int kSack = MENU_SCENE_41_SACK_ZOOM;
constexpr int kZoom = MENU_SCENE_41_GENERATOR_ZOOM;

}  // namespace

class Scene41Test : public SceneTest<cScene41> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene41/text.txt", L"tip0=no fuel\ntip1=the cap\ntip3=empty\ntip4=a page\n");
    AnswerUsesOn(EV_HELD_ITEM_USED);
  }
  void OpenGenerator() {
    ClickOn(kRoom, CMP_GENERATOR_SPOT);
    ASSERT_TRUE(gui->IsMenuShown(kZoom));
  }
};

// The sack opens once from its close-up: the pick can be taken only after
// the animation, which gives it its sparkle; taking it closes the close-up
// for good. The spot opens with an item in hand and keeps it there.
TEST_F(Scene41Test, TheSackOpensAndItsPickIsTakenOnce) {
  WritePicture("data/scene41/pickinv.png");
  Enter();
  Hold(ITEM_FULL_CAN);
  cEventManager::GetInstance().QueueEvent(EV_HELD_ITEM_REJECTED);
  ClickOn(kRoom, CMP_SACK_SPOT);
  EXPECT_TRUE(gui->IsMenuShown(kSack));
  EXPECT_FALSE(FiresWithin(EV_HELD_ITEM_REJECTED, 0.05));
  SceneFixture::Drop();

  PostClick(EV_SCENE_41_SACK_CLICK, kSack, CMP_SACK);
  EXPECT_TRUE(BitOf(41, BIT_SACK_OPEN));
  EXPECT_EQ(GridFlipbook(kSack, CMP_SACK)->GetSequence(), (std::vector<int>{5, 4, 3, 2, 1, 0}));
  EXPECT_FALSE(Enabled(kSack, ITEM_PICK));
  EXPECT_TRUE(Shown(kRoom, CMP_SACK_IN_ROOM));
  Posted().clear();
  RunFor(0.5);
  EXPECT_TRUE(Enabled(kSack, ITEM_PICK));
  EXPECT_TRUE(WasPosted(EV_ADD_SPARKLE));

  Posted().clear();
  ClickOn(kSack, ITEM_PICK);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_FALSE(gui->IsMenuShown(kSack));
  EXPECT_TRUE(BitOf(41, BIT_PICK_TAKEN));
  EXPECT_FALSE(Enabled(kRoom, CMP_SACK_SPOT));
  Revisit();
  EXPECT_EQ(GridFlipbook(kSack, CMP_SACK)->GetSequence(), (std::vector<int>{0}));
  EXPECT_TRUE(Shown(kRoom, CMP_SACK_IN_ROOM));
}

TEST_F(Scene41Test, TheNoteIsAJournalPageTakenOnce) {
  WritePicture("data/scene41/note_dark.png");
  Enter();
  Posted().clear();
  ClickOn(kRoom, CMP_NOTE);
  EXPECT_EQ(OpenedCloseUp(), MENU_DOCUMENT_CLOSEUP);
  EXPECT_FALSE(Shown(kRoom, CMP_NOTE));
  EXPECT_TRUE(FiresWithin(EV_ADD_JOURNAL_ENTRY, 0.3));
  EXPECT_EQ(Last(EV_ADD_JOURNAL_ENTRY)->desc, JOURNAL_ENTRY);
  Post(EV_READ_JOURNAL_PAGE);
  EXPECT_STREQ(MessageText(), L"a page");
}

// Without fuel the pull shakes the machine from 0.35 s for 1.2 s and says
// so; the handle comes back with its sparkle once its move has ended.
TEST_F(Scene41Test, PulledDryTheGeneratorOnlyShakesAndTheHandleComesBack) {
  Enter();
  OpenGenerator();
  Posted().clear();
  ClickOn(kZoom, CMP_GEN_HANDLE);
  EXPECT_FALSE(Enabled(kZoom, CMP_GEN_HANDLE));
  RunFor(0.3);
  EXPECT_TRUE(ViewNeutral());
  RunFor(0.2);
  EXPECT_STREQ(MessageText(), L"no fuel");
  EXPECT_TRUE(ViewShaken(GROUP_RUNNING, GROUP_COLD));
  RunFor(0.6);
  EXPECT_TRUE(Enabled(kZoom, CMP_GEN_HANDLE));
  EXPECT_TRUE(WasPosted(EV_ADD_SPARKLE));
  RunFor(0.7);
  EXPECT_TRUE(ViewNeutral());
  EXPECT_FALSE(BitOf(41, BIT_GENERATOR_RUNS));
}

// The full can goes into the opening; the pull then starts the machine:
// the close-up closes itself after 3 s, the lamp bursts half a second
// later, the radio line 1.75 s after the close. A later visit finds the
// room lit and the lamp broken.
TEST_F(Scene41Test, WithFuelThePullStartsTheGeneratorAndTheLampBursts) {
  PlayCloseUps();
  Enter();
  OpenGenerator();
  Hold(ITEM_FULL_CAN);
  ClickOn(kZoom, CMP_GEN_FUEL_OPENING);
  EXPECT_TRUE(BitOf(41, BIT_FUELLED));
  EXPECT_FALSE(Enabled(kZoom, CMP_GEN_TANK_CAP));
  RunFor(1.0);
  ClickOn(kZoom, CMP_GEN_HANDLE);
  EXPECT_TRUE(BitOf(41, BIT_GENERATOR_RUNS));
  EXPECT_EQ(Record(41)->map_minigame[0], 0);
  RunFor(2.9);
  EXPECT_TRUE(gui->IsMenuShown(kZoom));
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 0.2));
  EXPECT_FALSE(gui->IsMenuShown(kZoom));
  EXPECT_TRUE(RunUntil(EV_SCENE_41_LAMP_BURST, 0.6));
  EXPECT_TRUE(BitOf(41, BIT_LAMP_BURST));
  RunFor(1.3);
  EXPECT_TRUE(BitOf(41, BIT_RADIO_GENERATOR));
  EXPECT_TRUE(ViewNeutral());
  EXPECT_FALSE(Shown(kRoom, CMP_DARK_ROOM));
  Revisit();
  EXPECT_FALSE(Shown(kRoom, CMP_DARK_ROOM));
  EXPECT_EQ(Alpha(kRoom, CMP_LIT_ROOM), 1.0f);
  EXPECT_EQ(Alpha(kRoom, CMP_LAMP_BROKEN), 1.0f);
  EXPECT_FALSE(Enabled(kRoom, CMP_GENERATOR_SPOT));
}

// Fuel poured while a dry pull's handle still swings back: the handle comes
// back all the same, and the next pull starts the machine.
TEST_F(Scene41Test, FuelPouredDuringADryPullLeavesTheHandleReady) {
  Enter();
  OpenGenerator();
  ClickOn(kZoom, CMP_GEN_HANDLE);
  RunFor(0.2);
  Hold(ITEM_FULL_CAN);
  ClickOn(kZoom, CMP_GEN_FUEL_OPENING);
  ASSERT_TRUE(BitOf(41, BIT_FUELLED));
  RunFor(1.0);
  EXPECT_TRUE(Enabled(kZoom, CMP_GEN_HANDLE));
  RunFor(1.0);
  ClickOn(kZoom, CMP_GEN_HANDLE);
  EXPECT_TRUE(BitOf(41, BIT_GENERATOR_RUNS));
  RunFor(1.2);
  EXPECT_FALSE(Enabled(kZoom, CMP_GEN_HANDLE));  // running, it is never pulled again
}

// Shut by hand just before it closes itself: one close, one burst, and a
// close-up opened meanwhile stays open.
TEST_F(Scene41Test, TheGeneratorShutByHandBeforeItClosesItselfBurstsTheLampOnce) {
  PlayCloseUps();
  SetBits(41, {BIT_FUELLED});
  Enter();
  OpenGenerator();
  ClickOn(kZoom, CMP_GEN_HANDLE);
  RunFor(2.7);
  Posted().clear();
  Post(EV_CLOSE_CLOSEUP);
  ClickOn(kRoom, CMP_SACK_SPOT);
  ASSERT_TRUE(gui->IsMenuShown(kSack));
  RunFor(1.5);
  EXPECT_TRUE(gui->IsMenuShown(kSack));
  EXPECT_EQ(Count(EV_CLOSE_CLOSEUP), 1);
  EXPECT_EQ(Count(EV_SCENE_41_LAMP_BURST), 1);
}

// A close-up closing takes back only the generator's own queued close: a
// close queued by anyone else stays queued.
TEST_F(Scene41Test, AClosingCloseUpCancelsOnlyTheGeneratorsQueuedClose) {
  PlayCloseUps();
  SetBits(41, {BIT_FUELLED});
  Enter();
  OpenGenerator();
  ClickOn(kZoom, CMP_GEN_HANDLE);
  cEventManager& events = cEventManager::GetInstance();
  events.PostEvent(EV_CLOSE_CLOSEUP, nullptr, -1, 5.0f);  // someone else's
  RunFor(0.5);
  Post(EV_CLOSE_CLOSEUP);
  RunFor(3.0);  // past the generator's own close
  EXPECT_TRUE(events.IsQueued(EV_CLOSE_CLOSEUP));
  Posted().clear();
  RunFor(2.0);
  EXPECT_EQ(Count(EV_CLOSE_CLOSEUP), 1);
}

// The sky drifts past the window the whole visit: 810 texture widths in
// 100000 s.
TEST_F(Scene41Test, TheCloudsDriftPastTheWindow) {
  Enter();
  Vec2 before;
  Component(kRoom, CMP_CLOUDS)->GetTexCoord(0, &before);
  RunFor(2.0);
  Vec2 after;
  Component(kRoom, CMP_CLOUDS)->GetTexCoord(0, &after);
  EXPECT_NEAR(after.x - before.x, 0.0081f * 2.0f, 0.002f);
  EXPECT_FLOAT_EQ(after.y, before.y);
}

// Gone before the burst: it never comes, the next visit shows the lamp
// broken. Gone in the middle of the shake: the view is neutral again.
TEST_F(Scene41Test, AVisitCutShortSkipsTheBurstAndLeavesNoShakenView) {
  SetBits(41, {BIT_FUELLED});
  Enter();
  OpenGenerator();
  ClickOn(kZoom, CMP_GEN_HANDLE);
  RunFor(0.6);
  EXPECT_TRUE(ViewShaken(GROUP_RUNNING, GROUP_COLD));
  Leave();
  EXPECT_TRUE(ViewNeutral());
  EXPECT_FALSE(FiresWithin(EV_SCENE_41_LAMP_BURST, 4.0));
  Enter();
  EXPECT_TRUE(BitOf(41, BIT_LAMP_BURST));
  EXPECT_EQ(Alpha(kRoom, CMP_LAMP_BROKEN), 1.0f);
}

TEST_F(Scene41Test, TheEmptyCanIsHandedBackWithAWord) {
  Enter();
  OpenGenerator();
  for (int spot : {CMP_GEN_TANK_CAP, CMP_GEN_FUEL_OPENING}) {
    Hold(ITEM_CAN);
    Posted().clear();
    PostClick(spot == CMP_GEN_TANK_CAP ? EV_SCENE_41_TANK_CLICK : EV_SCENE_41_FUEL_DROP, kZoom, spot, CHAN_HELD_ITEM);
    EXPECT_TRUE(WasPosted(EV_RETURN_HELD_ITEM)) << spot;
    EXPECT_STREQ(MessageText(), L"empty") << spot;
  }
  Hold(9999);
  Posted().clear();
  PostClick(EV_SCENE_41_FUEL_DROP, kZoom, CMP_GEN_FUEL_OPENING, CHAN_HELD_ITEM);
  EXPECT_FALSE(WasPosted(EV_SHOW_MESSAGE));
  EXPECT_FALSE(BitOf(41, BIT_FUELLED));
  PostClick(EV_SCENE_41_TANK_CLICK, kZoom, CMP_GEN_TANK_CAP, CHAN_HELD_ITEM);
  EXPECT_STREQ(MessageText(), L"the cap");
}

TEST_F(Scene41Test, HintsLeadToTheSackThenTheCanThenTheHandle) {
  Enter();
  ExpectHintAt(AskHint(&scene), EV_FREE_HINT_ANSWER, kSackRoomSpot, "the sack");
  gui->ShowMenu(kSack);
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kSackSpot, "in the sack");
  gui->HideMenu(kSack);
  profile->foundInvObjects = {ITEM_PICK, ITEM_FULL_CAN};
  ExpectHintAt(AskHint(&scene), EV_FREE_HINT_ANSWER, kGeneratorRoomSpot, "the generator");
  gui->ShowMenu(kZoom);
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kTankCapSpot, "the tank");
  profile->usedInvObjects = {ITEM_FULL_CAN};
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kHandleSpot, "the handle");
  SetBits(41, {BIT_GENERATOR_RUNS});
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, std::nullopt, "done");
}
