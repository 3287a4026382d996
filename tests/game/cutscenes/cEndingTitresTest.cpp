// The credits: reading the list, the layout of a credit, the timing of the
// roll, the close button's window and the end event of both rolls.
#include <gtest/gtest.h>

#include "engine/gui/cText.h"
#include "game/cutscenes/cEndingTitres.h"
#include "game/cutscenes/cEndingTitres2.h"
#include "game/state/SceneRegistry.h"
#include "tests/game/cutscenes/CutsceneFixture.h"

namespace {

class EndingTitresTest : public CutsceneFixture {
 protected:
  // Credits "head<i>" with a description for the numbers in `described`.
  void WriteCredits(int count, std::initializer_list<int> described = {}) {
    std::wstring records;
    for (int i = 0; i < count; ++i) records += L"head" + std::to_wstring(i) + L"=Heading " + std::to_wstring(i) + L"\n";
    for (int i : described) records += L"desc" + std::to_wstring(i) + L"=Text " + std::to_wstring(i) + L"\n";
    WriteTable("data/titres/text.txt", records);
  }
  iGUIComponent* Line(int id) { return Component(MENU_ENDING_TITRES, id); }
  const wchar_t* TextOf(int id) { return Line(id)->AsText()->GetText(); }
  static Vec2 Centre(iGUIComponent* c) {
    Vec2 centre;
    c->GetCenter(&centre);
    return centre;
  }
  static float WorldHeight(int px) {
    Vec2 size;
    PixelsToWorldSize(&size, 0, px);
    return size.y;
  }
  // Runs frames until the event has been posted `n` times; false when it
  // does not come within the time.
  bool RunUntil(int id, int n, double maxSeconds) {
    for (int i = 0; i < int(maxSeconds * 60); ++i) {
      if (Count(id) >= n) return true;
      Frame();
    }
    return Count(id) >= n;
  }

  // Members, so that they outlive the cartridge manager's last unload.
  cEndingTitres endCredits;
  cEndingTitres2 menuCredits;

  static constexpr float kBaseX = -0.000752f, kBaseY = 0.000752f;
};

}  // namespace

TEST_F(EndingTitresTest, TheListStopsAtTheFirstGapAndAtFifteen) {
  WriteTable("data/titres/text.txt", L"head0=a\nhead1=b\nhead3=d\n");
  cEndingTitres2& credits = menuCredits;
  credits.Load();
  EXPECT_EQ(credits.GetCreditCount(), 2);
  credits.Unload();

  WriteCredits(20);
  credits.Load();  // loaded again: the list is read afresh
  EXPECT_EQ(credits.GetCreditCount(), 15);
  EXPECT_EQ(credits.FindCredit(15), nullptr);
  EXPECT_STREQ(credits.FindCredit(14)->head, L"Heading 14");
  credits.Unload();
}

TEST_F(EndingTitresTest, ACreditWithADescriptionStacksTheTwoLinesAroundTheBasePoint) {
  WriteCredits(2, {0});
  cEndingTitres2& credits = menuCredits;
  Start(&credits, CART_ENDING_TITRES2);
  RunFor(1.75);  // the first credit comes at 1.7 s
  EXPECT_EQ(credits.GetCurrentCredit(), 0);
  EXPECT_STREQ(TextOf(cEndingTitres::kHeading), L"Heading 0");
  EXPECT_STREQ(TextOf(cEndingTitres::kDescription), L"Text 0");
  // Heading 20 px and description 30 px high (the test fonts).
  EXPECT_NEAR(Centre(Line(cEndingTitres::kHeading)).y, kBaseY + WorldHeight(25), 1e-5f);
  EXPECT_NEAR(Centre(Line(cEndingTitres::kDescription)).y, kBaseY - WorldHeight(15), 1e-5f);
  EXPECT_NEAR(Centre(Line(cEndingTitres::kHeading)).x, kBaseX, 1e-5f);
  EXPECT_GT(Line(cEndingTitres::kDescription)->GetAlpha(), 0.0f);

  RunFor(4.25);  // the second credit has a heading alone, on the base point
  EXPECT_EQ(credits.GetCurrentCredit(), 1);
  EXPECT_STREQ(TextOf(cEndingTitres::kHeading), L"Heading 1");
  EXPECT_NEAR(Centre(Line(cEndingTitres::kHeading)).y, kBaseY, 1e-5f);
  EXPECT_EQ(Line(cEndingTitres::kDescription)->GetAlpha(), 0.0f);
  EXPECT_STREQ(TextOf(cEndingTitres::kDescription), L"Text 0");  // kept, unseen
}

TEST_F(EndingTitresTest, EachTurnShowsItsOwnCreditEvenWhenTwoHeadingsMatch) {
  WriteTable("data/titres/text.txt", L"head0=Music\ndesc0=First\nhead1=MUSIC\ndesc1=Second\n");
  cEndingTitres2& credits = menuCredits;
  Start(&credits, CART_ENDING_TITRES2);
  RunFor(1.75);
  EXPECT_STREQ(TextOf(cEndingTitres::kDescription), L"First");
  RunFor(4.25);
  EXPECT_STREQ(TextOf(cEndingTitres::kHeading), L"MUSIC");
  EXPECT_STREQ(TextOf(cEndingTitres::kDescription), L"Second");
}

TEST_F(EndingTitresTest, TheBonusChapterRollHoldsTheEndPictureThenGoesBackToTheMenu) {
  WriteCredits(2);
  cEndingTitres& credits = endCredits;
  {
    testsupport::LogCapture log;  // the pictures are not in the test's data
    Start(&credits, CART_ENDING_TITRES);
  }
  ASSERT_NE(Line(cEndingTitres::kEndPicture), nullptr);
  EXPECT_EQ(Line(cEndingTitres::kCover)->GetAlpha(), 1.0f);
  RunFor(1.6);
  EXPECT_EQ(Line(cEndingTitres::kCover)->GetAlpha(), 0.0f);
  EXPECT_EQ(Line(cEndingTitres::kEndPicture)->GetAlpha(), 1.0f);  // held until 3.5 s

  // Credits at 5.0 and 9.25 s, the empty turn at 13.5 s, the close at 14.5 s
  // and the end event half a second later.
  ASSERT_TRUE(RunUntil(EV_ENDING_TITRES_NEXT, 1, 5.0));
  EXPECT_NEAR(Now(), 5.0, 0.05);
  ASSERT_TRUE(RunUntil(EV_ENDING_TITRES_NEXT, 2, 5.0));
  EXPECT_NEAR(Now(), 9.25, 0.05);
  ASSERT_TRUE(RunUntil(EV_ENDING_TITRES_CLOSE, 1, 6.0));
  EXPECT_NEAR(Now(), 14.5, 0.05);
  ASSERT_TRUE(RunUntil(EV_RETURN_TO_MAIN_MENU, 1, 1.0));
  EXPECT_NEAR(Now(), 15.0, 0.05);
  EXPECT_EQ(Count(EV_PLAY_CLOSE_SOUND), 0);
  EXPECT_EQ(Count(EV_CREDITS_FINISHED), 0);
  EXPECT_TRUE(credits.IsClosing());
}

TEST_F(EndingTitresTest, TheCloseButtonAnswersFromTwoSecondsOnOnce) {
  WriteCredits(3);
  cEndingTitres2& credits = menuCredits;
  Start(&credits, CART_ENDING_TITRES2);
  iGUIComponent* close = Line(cEndingTitres::kCloseButton);
  RunFor(1.9);
  Click(close);
  EXPECT_EQ(Count(EV_ENDING_TITRES_CLOSE), 0);
  RunFor(0.2);
  Click(close);  // still nearly transparent, but enabled
  EXPECT_EQ(Count(EV_PLAY_CLOSE_SOUND), 1);
  EXPECT_FALSE(close->IsEnabled());
  RunFor(0.45);
  EXPECT_EQ(Count(EV_CREDITS_FINISHED), 0);
  RunFor(0.1);
  EXPECT_EQ(Count(EV_CREDITS_FINISHED), 1);
  EXPECT_EQ(Count(EV_RETURN_TO_MAIN_MENU), 0);
  RunFor(20.0);  // the roll runs out: a second close does nothing
  EXPECT_GE(Count(EV_ENDING_TITRES_CLOSE), 2);
  EXPECT_EQ(Count(EV_PLAY_CLOSE_SOUND), 1);
  EXPECT_EQ(Count(EV_CREDITS_FINISHED), 1);
}

TEST_F(EndingTitresTest, AfterFiftyThreeSecondsOnlyTheEndOfTheListCloses) {
  WriteCredits(15);
  cEndingTitres& credits = endCredits;
  {
    testsupport::LogCapture log;
    Start(&credits, CART_ENDING_TITRES);
  }
  RunFor(53.1);
  Click(Line(cEndingTitres::kCloseButton));
  EXPECT_EQ(Count(EV_ENDING_TITRES_CLOSE), 0);
  // 5.0 + 15 x 4.25 + 1.0 = 69.75 s, and the end event 0.5 s later.
  ASSERT_TRUE(RunUntil(EV_ENDING_TITRES_CLOSE, 1, 17.0));
  EXPECT_NEAR(Now(), 69.75, 0.1);
  ASSERT_TRUE(RunUntil(EV_RETURN_TO_MAIN_MENU, 1, 1.0));
  EXPECT_EQ(Count(EV_PLAY_CLOSE_SOUND), 0);
}

TEST_F(EndingTitresTest, WithoutItsTextFileTheRollClosesAfterTheFirstTurn) {
  cEndingTitres2& credits = menuCredits;
  {
    testsupport::LogCapture log;
    Start(&credits, CART_ENDING_TITRES2);
  }
  EXPECT_EQ(credits.GetCreditCount(), 0);
  ASSERT_TRUE(RunUntil(EV_ENDING_TITRES_CLOSE, 1, 3.0));
  EXPECT_NEAR(Now(), 2.7, 0.05);
  ASSERT_TRUE(RunUntil(EV_CREDITS_FINISHED, 1, 1.0));
  EXPECT_EQ(Count(EV_PLAY_CLOSE_SOUND), 0);
}

TEST_F(EndingTitresTest, UnloadCancelsTheRollButNotTheEndEvent) {
  WriteCredits(3);
  cEndingTitres2& credits = menuCredits;
  Start(&credits, CART_ENDING_TITRES2);
  RunFor(2.1);
  Click(Line(cEndingTitres::kCloseButton));
  cCartridgeManager::GetInstance().Remove(CART_ENDING_TITRES2);
  Frame();  // the pass drops what was cancelled
  cEventManager& events = cEventManager::GetInstance();
  for (int id : {EV_ENDING_TITRES_NEXT, EV_ENDING_TITRES_FADE_OUT, EV_ENDING_TITRES_CLOSE_BUTTON_OUT}) {
    EXPECT_FALSE(events.IsQueued(id)) << id;
  }
  EXPECT_TRUE(events.IsQueued(EV_CREDITS_FINISHED));
  EXPECT_EQ(credits.GetCreditCount(), 0);
}
