// Location 80 on the real GUI manager and the virtual clock: the chapter's
// first sound and radio line (also after a visit cut short), the three
// close-ups with the lever drag, the rhombus-light lock played through its
// board and skipped, the restores of a later visit, and the hint list.
#include "game/scenes/bonus_first/cScene80.h"

#include <gtest/gtest.h>

#include "engine/core/FrameworkEvents.h"
#include "engine/gui/iGUIComponent.h"
#include "game/state/cSparkleDesc.h"
#include "game/scenes/bonus_first/Scene80Ids.h"
#include "game/scenes/bonus_first/Scene80Tables.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene80;
using namespace scene80tables;

class Scene80Test : public SceneTest<cScene80> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/ce/scene80/text.txt", L"hint0=Locked\nhint1=Coin slot\nhint2=Socket\nhint3=Slot\nhelp=Help\n");
    WritePicture("data/ce/scene80/hokeyStick.png");
    WritePicture("data/ce/scene80/zmTick_ticket.png", 128, 64);
    WritePicture("data/ce/scene80/handle.png");
    WritePicture("data/ce/scene80/zmHand_activHand.png");
  }
  // A visit of the square after its first one: no first-visit sound.
  void EnterLater() {
    SetOwn(BIT_FIRST_SOUND);
    SetOwn(BIT_RADIO_PLAYED);
    Enter();
    Step();
  }
  // Plays one step of the lock: the rhombus with `symbol`, through the hit test.
  void PickSymbol(int symbol) {
    for (int k = 0; k < cRhombusLock::kRhombi; ++k) {
      if (cRhombusLock::SymbolOf(k) != symbol) continue;
      ClickOn(kRhombus, CMP_RHOMBUS_0 + k);
      RunFor(0.05);
      return;
    }
    FAIL() << "no rhombus shows symbol " << symbol;
  }
  void OpenLock() {
    ClickOn(kRoom, CMP_GATE);
    Step();
  }
};

TEST_F(Scene80Test, FirstVisitPlaysItsSoundThenTheRadioLineAndLightningComesWithIt) {
  Enter();
  EXPECT_TRUE(Bit(BIT_INTRO_SEEN));
  EXPECT_TRUE(Bit(BIT_SCRIPT_APPLIED));
  EXPECT_FALSE(scene.IsLightningOn());
  EXPECT_TRUE(RunUntil(EV_SCENE_80_FIRST_SOUND, 1.1));
  EXPECT_TRUE(Bit(BIT_FIRST_SOUND));
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 5.0));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  EXPECT_EQ(RadioRequest().journalEntry, 80) << "the line unlocks the chapter's first journal page";
  EXPECT_TRUE(scene.IsLightningOn());
  EXPECT_TRUE(Bit(BIT_RADIO_PLAYED));
  EXPECT_TRUE(RunUntil(EV_PLAY_REMARK, 0.3));
  EXPECT_EQ(LastRemark().soundIds[0], kFirstRemarks[0]);
  Revisit();
  EXPECT_TRUE(scene.IsLightningOn());
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 5.0));
}

// Left while the first sound plays: the line is not lost but comes on the
// next visit.
TEST_F(Scene80Test, TheFirstRadioLineSurvivesAVisitCutShort) {
  Enter();
  ASSERT_TRUE(RunUntil(EV_SCENE_80_FIRST_SOUND, 1.1));
  Leave();
  RunFor(10.0);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  Posted().clear();
  Enter();
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 1.0));
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
}

TEST_F(Scene80Test, TheKeyOpensTheSideDoorForGood) {
  EnterLater();
  HoldItem(ITEM_CANDY_SHOP_KEY);
  ClickOn(kRoom, CMP_LOCK_DOOR);  // opens the close-up; the key stays in hand
  EXPECT_EQ(OpenedCloseUp(), kLock);
  EXPECT_FALSE(WasPosted(EV_GOTO_SCENE_84));
  Use(ITEM_CANDY_SHOP_KEY, kLock, CMP_KEYHOLE);
  EXPECT_TRUE(Bit(BIT_LOCK_OPEN));
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 1.1));
  Revisit();
  EXPECT_FALSE(Shown(kRoom, CMP_SIDE_DOOR));
  Posted().clear();
  ClickOn(kRoom, CMP_LOCK_DOOR);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_84));
}

TEST_F(Scene80Test, TheCoinBuysATicketThatWaitsOnLaterVisits) {
  EnterLater();
  ClickOn(kRoom, CMP_BOOTH);
  EXPECT_EQ(Record()->map_minigame[1], 1);
  ClickOn(kTicket, CMP_COIN_SLOT);
  ASSERT_NE(Message(), nullptr);
  EXPECT_STREQ(Message(), L"Coin slot");
  Use(ITEM_COIN, kTicket, CMP_COIN_SLOT);
  EXPECT_EQ(Record()->map_minigame[1], 0);
  EXPECT_FALSE(Enabled(kTicket, ITEM_PARK_TICKET));
  RunFor(1.9);
  EXPECT_TRUE(Enabled(kTicket, ITEM_PARK_TICKET));
  EXPECT_TRUE(Shown(kRoom, CMP_ROOM_TICKET));
  Revisit();
  EXPECT_TRUE(Enabled(kTicket, ITEM_PARK_TICKET));
  EXPECT_EQ(*Component(kTicket, ITEM_PARK_TICKET)->GetPosition(), kTicketOut);
  ClickOn(kRoom, CMP_BOOTH);
  Posted().clear();
  ClickOn(kTicket, ITEM_PARK_TICKET);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Bit(BIT_TICKET_TAKEN));
  EXPECT_FALSE(Enabled(kRoom, CMP_BOOTH));
}

// The lever follows the pointer down; a drag that strays sideways lets the
// lever go where it is, usable again with its sparkle there.
TEST_F(Scene80Test, TheLeverStaysUsableAfterADragStraysAndOpensTheHandAtTheBottom) {
  EnterLater();
  ClickOn(kRoom, CMP_HAND);
  Use(ITEM_PANEL_HANDLE, kHand, CMP_SOCKET);
  ASSERT_TRUE(Enabled(kHand, CMP_LEVER));
  Vec2 c = CentreOf(kHand, CMP_LEVER);
  const Vec2 p = PointAt(c);
  gui->OnLButtonDown(p.x, p.y);
  Step();
  ASSERT_TRUE(scene.IsLeverHeld());
  PointAt({c.x, c.y - 0.1f});
  Step();
  EXPECT_NEAR(CentreOf(kHand, CMP_LEVER).y, c.y - 0.1f, 0.01f);
  Posted().clear();
  PointAt({c.x + 0.3f, c.y - 0.1f});  // out of its band
  Step();
  EXPECT_FALSE(scene.IsLeverHeld());
  EXPECT_TRUE(Enabled(kHand, CMP_LEVER));
  const PostedEvent* sparkle = Last(EV_ADD_SPARKLE);
  ASSERT_NE(sparkle, nullptr);
  EXPECT_NEAR(static_cast<const cSparkleDesc*>(sparkle->data)->offset.y, c.y - 0.1f, 0.01f);
  // Pulled to the bottom, the hand opens and the opener can be taken.
  c = CentreOf(kHand, CMP_LEVER);
  const Vec2 q = PointAt(c);
  gui->OnLButtonDown(q.x, q.y);
  Step();
  PointAt({c.x, kLeverBottom - 0.05f});
  Step();
  EXPECT_TRUE(Bit(BIT_HAND_OPEN));
  RunFor(0.6);
  EXPECT_TRUE(Enabled(kHand, ITEM_OPENER));
  ClickOn(kHand, ITEM_OPENER);
  EXPECT_TRUE(Bit(BIT_OPENER_TAKEN));
  Revisit();
  EXPECT_FALSE(Enabled(kRoom, CMP_HAND));
  EXPECT_TRUE(Shown(kRoom, CMP_COUNTER_DOOR));
}

TEST_F(Scene80Test, TheRhombusLockOpensTheGateAfterThreeRounds) {
  EnterLater();
  OpenLock();
  EXPECT_EQ(OpenedCloseUp(), kRhombus);
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_FALSE(Enabled(kRhombus, CMP_RHOMBUS_0));  // nothing reacts before the piece
  Use(ITEM_RHOMBUS_PIECE, kRhombus, CMP_PIECE_SLOT);
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_TRUE(Shown(kRhombus, CMP_PIECE));
  Posted().clear();
  for (const cRhombusRound& round : cRhombusLock::kRoundData) {
    for (int symbol : round.expected) PickSymbol(symbol);
    RunFor(1.0);
  }
  EXPECT_TRUE(Bit(BIT_GATE_OPEN));
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_EQ(Record()->map_puzzle[0], 0);
  EXPECT_TRUE(Shown(kRoom, CMP_OPEN_GATE));
  Revisit();
  Posted().clear();
  ClickOn(kRoom, CMP_GATE);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_83));
}

// A wrong rhombus bars itself until another is tried; a skip mid-round
// solves at once, and the round end still queued does not solve again.
TEST_F(Scene80Test, WrongTriesAreBarredAndASkipSolvesOnce) {
  SetOwn(BIT_PIECE_IN);
  EnterLater();
  OpenLock();
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  const int wrong = 0;
  ASSERT_NE(cRhombusLock::SymbolOf(wrong), cRhombusLock::kRoundData[0].expected[0]);
  ClickOn(kRhombus, CMP_RHOMBUS_0 + wrong);
  RunFor(0.05);
  EXPECT_FALSE(Enabled(kRhombus, CMP_RHOMBUS_0 + wrong));
  EXPECT_TRUE(Enabled(kRhombus, CMP_RHOMBUS_0 + 1));
  const cRhombusRound& round = cRhombusLock::kRoundData[0];
  for (int symbol : round.expected) PickSymbol(symbol);  // the round end is queued
  Posted().clear();
  Post(EV_SKIP_PUZZLE);
  EXPECT_TRUE(Bit(BIT_GATE_OPEN));
  RunFor(1.5);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_FALSE(Enabled(kRhombus, CMP_RHOMBUS_0 + 1));
}

TEST_F(Scene80Test, HintsFollowTheListInOrder) {
  EnterLater();
  const std::initializer_list<int> closeUps = {kLock, kTicket, kHand, kRhombus};
  ExpectHints(
      {
          {{}, {}, {}, -1, EV_HINT_ANSWER, kGolfClubSpot.x},
          {{ITEM_GOLF_CLUB, ITEM_CANDY_SHOP_KEY}, {}, {}, -1, EV_FREE_HINT_ANSWER, kSideDoorSpot.x},
          {{ITEM_GOLF_CLUB, ITEM_CANDY_SHOP_KEY}, {}, {}, kLock, EV_HINT_ANSWER, kKeyholeSpot.x},
          {{ITEM_GOLF_CLUB, ITEM_COIN}, {}, {}, kTicket, EV_HINT_ANSWER, kCoinSlotSpot.x},
          {{ITEM_GOLF_CLUB}, {}, {BIT_COIN_IN}, kTicket, EV_HINT_ANSWER, kTicketSpot.x},
          {{ITEM_GOLF_CLUB, ITEM_PANEL_HANDLE}, {}, {}, -1, EV_FREE_HINT_ANSWER, kHandSpot.x},
          {{ITEM_GOLF_CLUB, ITEM_PANEL_HANDLE}, {}, {}, kHand, EV_HINT_ANSWER, kSocketSpot.x},
          {{ITEM_GOLF_CLUB, ITEM_PANEL_HANDLE}, {}, {BIT_HANDLE_FITTED}, kHand, EV_FREE_HINT_ANSWER, kSocketSpot.x},
          {{ITEM_GOLF_CLUB, ITEM_PANEL_HANDLE}, {}, {BIT_HANDLE_FITTED, BIT_HAND_OPEN}, kHand, EV_HINT_ANSWER,
           kOpenerSpot.x},
          {{ITEM_GOLF_CLUB, ITEM_RHOMBUS_PIECE}, {ITEM_RHOMBUS_PIECE}, {}, -1, EV_HINT_ANSWER, kGateSpot.x},
          {{ITEM_GOLF_CLUB, ITEM_RHOMBUS_PIECE}, {}, {}, -1, EV_FREE_HINT_ANSWER, kGateSpot.x},
          {{ITEM_GOLF_CLUB, ITEM_RHOMBUS_PIECE}, {}, {}, kRhombus, EV_HINT_ANSWER, kPieceSlotSpot.x},
          {{ITEM_GOLF_CLUB}, {}, {}, -1, EV_HINT_ANSWER, std::nullopt},
      },
      closeUps);
}
