// Puzzle mode: the skip button and clock in place of the hint button, the
// skip lock counted down in the profile (half speed outside casual mode),
// the confirmation, and the lock states a puzzle passes through.
#include <gtest/gtest.h>

#include <vector>

#include "engine/gui/cAnimatedWindow.h"
#include "game/state/SceneEvents.h"
#include "game/state/cPuzzleModeDesc.h"
#include "game/ui/UIHintIds.h"
#include "game/ui/UIRewardIds.h"
#include "tests/game/ui/UIPlayFixture.h"

namespace {

using testsupport::LogCapture;
using uitest::UIPlayFixture;

constexpr int kRecord = 6;

class UIPuzzleModeTest : public UIPlayFixture {
 protected:
  void SetUp() override {
    UIPlayFixture::SetUp();
    Start();
    Post(EV_HINT_MODE);
  }
  void EnterPuzzle(float lockTime = 60.0f, int record = kRecord) {
    cPuzzleModeDesc desc;
    desc.skipRecord = record;
    desc.skipLockTime = lockTime;
    desc.helpText = L"Turn the wheels until the lamps are lit.";
    Post(EV_PUZZLE_MODE, -1, &desc);
  }
  float& Lock() { return Profile().skipLockTime[kRecord]; }
  iGUIComponent* SkipButton() { return Panel(CMP_SKIP_BUTTON); }
  bool SkipUsable() { return SkipButton()->IsEnabled() && SkipButton()->GetEffectiveAlpha() > 0.9f; }
  // Whole seconds of play.
  void Play(int seconds) {
    for (int i = 0; i < seconds; ++i) Frame(false, 1.0);
  }
  Vec2 OffsetOf(int id) { return *Panel(id)->GetOffset(); }
};

TEST_F(UIPuzzleModeTest, EnteringArmsTheSkipButtonDimmedBringsItsClockAndHelpAndLeavesHintMode) {
  EnterPuzzle();
  EXPECT_EQ(SkipButton()->GetInputChannel(), 1);
  EXPECT_TRUE(SkipButton()->IsVisible());
  EXPECT_FALSE(SkipButton()->IsEnabled());
  EXPECT_FLOAT_EQ(SkipButton()->GetEffectiveAlpha(), 0.3f);
  for (int id = CMP_SKIP_CLOCK_FIRST; id <= CMP_SKIP_CLOCK_LAST; ++id) EXPECT_EQ(OffsetOf(id), Vec2(0, 0)) << id;
  EXPECT_EQ(OffsetOf(CMP_HINT_CLOCK_BASE), Vec2(2, 2));
  EXPECT_FALSE(view.IsHintModeOn());
  EXPECT_FALSE(Panel(CMP_HINT_BUTTON)->IsVisible());
  EXPECT_TRUE(Shown(MENU_HELP));
  EXPECT_FLOAT_EQ(Lock(), 60.0f);
  EXPECT_EQ(view.GetPuzzleRecord().skipRecord, kRecord);
  EXPECT_EQ(view.GetPuzzleRecord().helpText, nullptr);  // the scene's text is not kept
}

// The default lock of 60 s takes 120 s of play, or 60 s in casual mode.
TEST_F(UIPuzzleModeTest, TheLockRunsOutAfterTwiceItsTimeOrItsTimeInCasualMode) {
  struct Case {
    int difficulty;
    int seconds;
  };
  for (const Case c : {Case{2, 120}, Case{1, 60}}) {
    Profile().gameDifficulty = c.difficulty;
    Lock() = 1000.0f;
    EnterPuzzle();
    Play(c.seconds - 1);
    EXPECT_FALSE(SkipUsable()) << c.difficulty;
    EXPECT_GT(Lock(), 0.0f);
    Play(1);
    EXPECT_TRUE(SkipUsable()) << c.difficulty;
    cAnimatedWindow* lid = Panel(CMP_HINT_CLOCK_LID + SKIP_CLOCK_OFFSET)->AsAnimatedWindow();
    EXPECT_TRUE(lid->IsVisible());
    EXPECT_FALSE(lid->IsReversed());  // opening
    Post(EV_HINT_MODE);
  }
}

// The face shows the lock left against the puzzle's own lock time, and a
// puzzle reopened goes on where it stopped.
TEST_F(UIPuzzleModeTest, AReopenedPuzzleContinuesItsLockAndItsFaceUsesTheFullLockTime) {
  Profile().gameDifficulty = 1;
  Lock() = 30.0f;
  EnterPuzzle(60.0f);
  EXPECT_FLOAT_EQ(Lock(), 30.0f);
  Play(1);
  EXPECT_FLOAT_EQ(Lock(), 29.0f);
  cAnimatedWindow* filling = Panel(CMP_HINT_CLOCK_FILLING + SKIP_CLOCK_OFFSET)->AsAnimatedWindow();
  EXPECT_NEAR(filling->GetProgress(), 1.0f - 29.0f / 60.0f, 0.01f);
  Post(EV_HINT_MODE);
  Play(10);
  EXPECT_FLOAT_EQ(Lock(), 29.0f);  // not counted outside the puzzle
  EnterPuzzle(60.0f);
  Play(29);
  EXPECT_TRUE(SkipUsable());
}

TEST_F(UIPuzzleModeTest, WhatTheStoredLockMeansOnOpening) {
  struct Case {
    float stored;
    float after;  // the lock after opening
    bool help;
  };
  for (const Case c : {Case{1000.0f, 60.0f, true}, Case{1000.9f, 60.0f, true}, Case{1001.5f, 1001.5f, true},
                       Case{20000.0f, 20000.0f, false}, Case{-3.0f, -3.0f, true}}) {
    Post(EV_HINT_MODE);
    gui->HideMenu(MENU_HELP);
    Lock() = c.stored;
    EnterPuzzle(60.0f);
    EXPECT_FLOAT_EQ(Lock(), c.after) << c.stored;
    EXPECT_EQ(Shown(MENU_HELP), c.help) << c.stored;
  }
}

TEST_F(UIPuzzleModeTest, APuzzleThatCannotBeSkippedKeepsItsButtonDimmed) {
  EnterPuzzle(20000.0f);
  Play(200);
  EXPECT_FALSE(SkipButton()->IsEnabled());
  EXPECT_FLOAT_EQ(SkipButton()->GetEffectiveAlpha(), 0.3f);
  EXPECT_FALSE(Shown(MENU_HELP));
}

// The confirmed skip solves the puzzle for the interface before the scene
// hears of it; the scene's own "solved" then finds it solved already.
TEST_F(UIPuzzleModeTest, AConfirmedSkipSolvesThePuzzleFirstAndThenAsksTheSceneToSolveIt) {
  Lock() = 0.0f;
  EnterPuzzle();
  Frame();
  ASSERT_TRUE(SkipUsable());
  Post(EV_SKIP_BUTTON_CLICKED);
  ASSERT_TRUE(Shown(MENU_SKIP_CONFIRM));
  Post(EV_SKIP_CONFIRM_NO);
  EXPECT_FALSE(Shown(MENU_SKIP_CONFIRM));
  EXPECT_LE(Lock(), 0.0f);  // still open, and counting on below 0

  static float lockWhenAsked = 0;
  lockWhenAsked = 0;
  auto watch = [](int id, void*, int) {
    if (id == EV_SKIP_PUZZLE) lockWhenAsked = cPlayerProfileDB::GetInstance().GetCurrentProfile()->skipLockTime[kRecord];
  };
  cEventManager::GetInstance().AddListener(watch);
  Post(EV_SKIP_BUTTON_CLICKED);
  Posted().clear();
  Post(EV_SKIP_CONFIRM_YES);
  cEventManager::GetInstance().RemoveListener(watch);
  EXPECT_FALSE(Shown(MENU_SKIP_CONFIRM));
  EXPECT_FALSE(Shown(MENU_HELP));
  EXPECT_EQ(CountPosted(EV_SKIP_PUZZLE), 1);
  EXPECT_FLOAT_EQ(lockWhenAsked, 1000000.0f);
  EXPECT_FALSE(Panel(CMP_HINT_CLOCK_FILLING + SKIP_CLOCK_OFFSET)->IsVisible());

  Post(EV_PUZZLE_SOLVED);  // the scene, solving itself
  EXPECT_FLOAT_EQ(Lock(), 1000000.0f);
  Frame();
  EXPECT_FALSE(SkipButton()->IsEnabled());
  EXPECT_EQ(SkipButton()->GetInputChannel(), 1);  // armed, dimmed
}

// The record names one of the profile's hundred locks: another number is
// refused, and a skip with no puzzle current changes nothing.
TEST_F(UIPuzzleModeTest, RecordsOutsideTheProfilesLocksAreRefusedAndLogged) {
  for (int record : {-1, 100, 1 << 20}) {
    LogCapture log;
    EnterPuzzle(60.0f, record);
    EXPECT_TRUE(log.HasErrors()) << record;
    EXPECT_EQ(view.GetPuzzleRecord().skipRecord, -1) << record;
    EXPECT_FALSE(SkipButton()->IsVisible()) << record;
  }
  LogCapture log;
  Post(EV_SKIP_CONFIRMED);
  EXPECT_TRUE(log.HasErrors());
  EXPECT_EQ(CountPosted(EV_SKIP_PUZZLE), 0);
}

TEST_F(UIPuzzleModeTest, LeavingThePuzzleOrTheSceneStopsTheCountdown) {
  EnterPuzzle();
  Post(EV_SKIP_BUTTON_CLICKED);
  Post(EV_HINT_MODE);
  EXPECT_FALSE(SkipButton()->IsVisible());
  EXPECT_EQ(SkipButton()->GetInputChannel(), -1);
  EXPECT_FALSE(Shown(MENU_HELP));
  EXPECT_FALSE(Shown(MENU_SKIP_CONFIRM));
  EXPECT_EQ(OffsetOf(CMP_SKIP_CLOCK_FIRST), Vec2(2, 2));

  EnterPuzzle();
  Play(2);
  const float left = Lock();
  Post(EV_SCENES_UNLOADED);
  EXPECT_EQ(view.GetPuzzleRecord().skipRecord, -1);
  Play(5);
  EXPECT_FLOAT_EQ(Lock(), left);
}

}  // namespace
