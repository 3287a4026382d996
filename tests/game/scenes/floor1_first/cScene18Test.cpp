// Location 18 on the real GUI manager and the virtual clock: the machine's
// start-up, a ticket's delivery by the carrier and the pick-up, the return
// and the next start-up, the restore of a thing left waiting, the end of
// the third round with its radio line, the doorway, and the hints.
#include "game/scenes/floor1_first/cScene18.h"

#include <gtest/gtest.h>

#include "game/scenes/floor1_first/Scene18Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene18;

class Scene18Test : public SceneTest<cScene18> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene18/text.txt", L"hint0=Coats\nhint1=Tickets only\n");
  }
  void OpenMachine() {
    ClickOn(MENU_SCENE_18, CMP_MACHINE);
    ASSERT_EQ(scenetest::g_shownCloseUp, MENU_SCENE_18_ZOOM);
  }
  // Opened and started: the lamp's seven blinks (1.7 s) and the scanner's
  // opening (0.35 s), which takes tickets from 0.25 s in.
  void StartMachine() {
    OpenMachine();
    RunFor(2.4);
    ASSERT_TRUE(Enabled(MENU_SCENE_18_ZOOM, CMP_SCANNER_SLOT));
  }
  // A ticket handed in and its thing brought: 0.5 s, the carrier's 1.15 s
  // and its 0.15 s jolt.
  void HandIn(int ticket) {
    Use(ticket, MENU_SCENE_18_ZOOM, CMP_SCANNER_SLOT);
    RunFor(1.9);
  }
  // The thing taken and its tip closed; the machine returns and starts again.
  void Take(int item) {
    ClickOn(MENU_SCENE_18_ZOOM, item);
    Post(EV_REWARD_CLOSED);
  }
};

TEST_F(Scene18Test, ATicketBringsItsThingToTheTrayAndTheMachineStartsAgain) {
  Enter();
  HoldItem(ITEM_TICKET_44);
  OpenMachine();
  EXPECT_FALSE(WasPosted(EV_HELD_ITEM_REJECTED)) << "the ticket stays held as the machine opens";
  EXPECT_EQ(Record(18)->map_minigame[0], 1);
  EXPECT_FALSE(Enabled(MENU_SCENE_18_ZOOM, CMP_SCANNER_SLOT));
  // Seven blinks in 1.7 s, then the scanner opens and takes tickets 0.25 s on.
  EXPECT_FALSE(RunUntil(EV_SCENE_18_SCANNER_READY, 1.9));
  EXPECT_TRUE(RunUntil(EV_SCENE_18_SCANNER_READY, 0.1));
  EXPECT_TRUE(Enabled(MENU_SCENE_18_ZOOM, CMP_SCANNER_SLOT));
  Posted().clear();
  Use(ITEM_TICKET_44, MENU_SCENE_18_ZOOM, CMP_SCANNER_SLOT);
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_TRUE(Bit(BIT_KNOB_WAITING));
  EXPECT_TRUE(Shown(MENU_SCENE_18_ZOOM, CMP_PLATE_44));
  EXPECT_FALSE(Enabled(MENU_SCENE_18_ZOOM, CMP_SCANNER_SLOT));
  EXPECT_TRUE(Shown(MENU_SCENE_18, CMP_WAITING));
  RunFor(0.6);
  EXPECT_TRUE(scene.IsCarrierMoving());
  EXPECT_TRUE(RunUntil(EV_SCENE_18_TRAY_OPEN, 1.5));
  EXPECT_FALSE(scene.IsCarrierMoving());
  EXPECT_TRUE(Shown(MENU_SCENE_18_ZOOM, ITEM_KNOB));
  EXPECT_TRUE(Enabled(MENU_SCENE_18_ZOOM, ITEM_KNOB));
  // The carrier stands in the machine's window now, its followers with it.
  EXPECT_NEAR(CentreOf(MENU_SCENE_18_ZOOM, CMP_CARRIER).x, CentreOf(MENU_SCENE_18_ZOOM, ITEM_KNOB).x, 1e-5f);
  Posted().clear();
  ClickOn(MENU_SCENE_18_ZOOM, ITEM_KNOB);
  ASSERT_NE(Last(EV_TAKE_ITEM), nullptr);
  EXPECT_EQ(Last(EV_TAKE_ITEM)->data, Component(MENU_SCENE_18_ZOOM, ITEM_KNOB));
  EXPECT_TRUE(Bit(BIT_KNOB_TAKEN));
  EXPECT_FALSE(Bit(BIT_KNOB_WAITING));
  EXPECT_FALSE(Shown(MENU_SCENE_18, CMP_WAITING));
  Post(EV_REWARD_CLOSED);
  EXPECT_TRUE(scene.IsCarrierMoving());
  EXPECT_TRUE(RunUntil(EV_SCENE_18_SCANNER_CLOSE, 0.5));
  EXPECT_FALSE(Shown(MENU_SCENE_18_ZOOM, CMP_PLATE_44));
  EXPECT_TRUE(RunUntil(EV_SCENE_18_SCANNER_BOOT, 0.3));
  EXPECT_TRUE(RunUntil(EV_SCENE_18_SCANNER_READY, 2.4));
}

TEST_F(Scene18Test, AThingLeftWaitingIsBackInTheTrayAndBarsTheScanner) {
  Enter();
  StartMachine();
  HandIn(ITEM_TICKET_17);
  Revisit();
  RunFor(0.3);  // the quick restore: a tenth of the delivery's time
  EXPECT_TRUE(Shown(MENU_SCENE_18, CMP_WAITING));
  EXPECT_TRUE(Shown(MENU_SCENE_18_ZOOM, ITEM_BOTTLE_OPENER));
  EXPECT_TRUE(Enabled(MENU_SCENE_18_ZOOM, ITEM_BOTTLE_OPENER));
  EXPECT_FALSE(scene.IsCarrierMoving());
  OpenMachine();
  RunFor(3.0);
  EXPECT_FALSE(Enabled(MENU_SCENE_18_ZOOM, CMP_SCANNER_SLOT)) << "no start-up while a thing waits";
  Use(ITEM_TICKET_71, MENU_SCENE_18_ZOOM, CMP_SCANNER_SLOT);
  EXPECT_FALSE(Bit(BIT_SWITCH_WAITING));
  DropItem();  // the interface hands the refused ticket back
  Take(ITEM_BOTTLE_OPENER);
  EXPECT_TRUE(Bit(BIT_BOTTLE_OPENER_TAKEN));
  EXPECT_TRUE(RunUntil(EV_SCENE_18_SCANNER_READY, 3.0)) << "the next round starts";
}

TEST_F(Scene18Test, TheThirdThingEndsTheMachineAndItsRadioLinePlaysOnce) {
  Enter();
  StartMachine();
  HandIn(ITEM_TICKET_17);
  Take(ITEM_BOTTLE_OPENER);
  RunFor(3.0);
  HandIn(ITEM_TICKET_44);
  Take(ITEM_KNOB);
  RunFor(3.0);
  HandIn(ITEM_TICKET_71);
  Posted().clear();
  ClickOn(MENU_SCENE_18_ZOOM, ITEM_SWITCH);
  EXPECT_FALSE(Enabled(MENU_SCENE_18, CMP_MACHINE));
  EXPECT_EQ(Record(18)->map_minigame[0], 0);
  Post(EV_REWARD_CLOSED);
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.4));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  EXPECT_FALSE(RunUntil(EV_SCENE_18_SCANNER_BOOT, 1.0)) << "the scanner stays shut";
  Revisit();
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 1.0));
}

TEST_F(Scene18Test, TheDoorwayShowsOpenUnderThePointerAndTheSpotComments) {
  Enter();
  Step();
  EXPECT_FALSE(Shown(MENU_SCENE_18, CMP_DOOR));
  HoverOn(MENU_SCENE_18, CMP_DOORWAY);
  EXPECT_TRUE(Shown(MENU_SCENE_18, CMP_DOOR));
  EXPECT_TRUE(WasPosted(EV_CURSOR_NORTHWEST));
  Posted().clear();
  ClickOn(MENU_SCENE_18, CMP_SPOT);
  ASSERT_NE(Message(), nullptr);
  EXPECT_STREQ(Message(), L"Coats");
  Posted().clear();
  ClickOn(MENU_SCENE_18, CMP_DOORWAY);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_50));
}

TEST_F(Scene18Test, HintsPointAtTheWaitingThingThenAtEachTicketAtHand) {
  Enter();
  const Vec2 machine{-0.0594f, -0.1887f};
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "no ticket");
  Found({ITEM_TICKET_17});
  ExpectHintAt(AskHint(nullptr), EV_FREE_HINT_ANSWER, machine, "a ticket");
  OpenMachine();
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(0.0008f, -0.0353f), "the scanner");
  RunFor(2.4);
  HandIn(ITEM_TICKET_17);
  Used({ITEM_TICKET_17});
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(0.0023f, 0.0459f), "the tray");
  Take(ITEM_BOTTLE_OPENER);
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "nothing at hand");
}
