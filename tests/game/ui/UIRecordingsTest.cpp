// The recordings tab: the list of heard lines fifteen at a time, its
// arrows, the recorder's buttons with their wrap-around and reel spins,
// what stops a recording, and the end of a recording noticed every frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/cText.h"
#include "game/state/SceneEvents.h"
#include "game/ui/UIJournalIds.h"
#include "tests/game/ui/UIStoryFixture.h"

namespace {

using uitest::UIStoryFixture;

// The tests drive the tab only by posting events, then read the outcome from the view, the menu's
// components, the profile and the sound engine. Those that check voices must start the sound
// first.
class UIRecordingsTest : public UIStoryFixture {
 protected:
  void SetUp() override {
    UIStoryFixture::SetUp();
    Start();
  }
  // Adds consecutive line ids, so recording index i is line kFirstLine + i; the tests rely on that
  // to tell which voice should sound. Call it before OpenTab.
  void Hear(int count) {
    for (int i = 0; i < count; ++i) Profile().AddRecording(kFirstLine + i);
  }
  void OpenTab() {
    Post(EV_OPEN_JOURNAL);
    Post(EV_SHOW_RECORDINGS_TAB);
    StoryFrame();
  }
  iGUIComponent* Book(int id) { return Component(MENU_JOURNAL, id); }
  iGUIComponent* Row(int i) { return Book(CMP_RECORDINGS_ROW_FIRST + i); }
  // A text component may hand back null, which must not reach the wstring constructor; it counts
  // as empty here.
  std::wstring RowText(int i) {
    cText* text = Row(i)->AsText();
    return text->GetText() != nullptr ? text->GetText() : L"";
  }
  // An arrow that is off is both disabled and dimmed (to 0.4), so both signs must agree before it
  // counts as usable.
  bool ArrowUsable(int id) { return Book(id)->IsEnabled() && Book(id)->GetEffectiveAlpha() > 0.9f; }
  float ReelAngle() { return Book(CMP_RECORDER_REEL_UPPER)->GetRotation(); }
  static bool VoicePlaying(int line) { return cSoundEngine::GetInstance().IsVoicePlaying(line); }
};

TEST_F(UIRecordingsTest, AShortListShowsItsRowsNumberedWithBothArrowsOff) {
  Hear(5);
  OpenTab();
  for (int i = 0; i < RECORDINGS_ROWS; ++i) EXPECT_EQ(Row(i)->IsVisible(), i < 5) << i;
  // Numbers below ten are padded with a space. The number is the place in the whole list, not the
  // row on screen: after one scroll, row 0 reads " 2. ".
  EXPECT_EQ(RowText(0), L" 1. " + LineTitle(kFirstLine));
  EXPECT_EQ(RowText(4), L" 5. " + LineTitle(kFirstLine + 4));
  EXPECT_FALSE(ArrowUsable(CMP_RECORDINGS_UP));
  EXPECT_FALSE(ArrowUsable(CMP_RECORDINGS_DOWN));
  EXPECT_FLOAT_EQ(Book(CMP_RECORDINGS_DOWN)->GetEffectiveAlpha(), 0.4f);
}

TEST_F(UIRecordingsTest, SixteenRecordingsScrollOneRowDown) {
  Hear(16);
  OpenTab();
  EXPECT_FALSE(ArrowUsable(CMP_RECORDINGS_UP));
  EXPECT_TRUE(ArrowUsable(CMP_RECORDINGS_DOWN));
  // Sixteen recordings on fifteen rows leave one hidden, so the first row can only be 0 or 1. One
  // step reaches the end and the arrows swap.
  Post(EV_RECORDINGS_SCROLL_DOWN);
  EXPECT_EQ(view.GetRecordingsFirstRow(), 1);
  EXPECT_EQ(RowText(0), L" 2. " + LineTitle(kFirstLine + 1));
  EXPECT_TRUE(ArrowUsable(CMP_RECORDINGS_UP));
  EXPECT_FALSE(ArrowUsable(CMP_RECORDINGS_DOWN));
}

// Next on the last recording plays the first with the reels starting
// forwards; previous on the first plays the last, starting backwards.
TEST_F(UIRecordingsTest, NextAndPreviousWrapAroundWithTheirSpins) {
  if (!StartSound()) GTEST_SKIP() << "sox is needed for the voices";
  Hear(3);
  OpenTab();
  Post(EV_RECORDER_PLAY);  // nothing selected: the first
  EXPECT_EQ(view.GetSelectedRecording(), 0);
  EXPECT_TRUE(VoicePlaying(kFirstLine));
  EXPECT_TRUE(Book(CMP_RECORDINGS_MARKER)->IsVisible());

  float before = ReelAngle();
  // From index 0 of three, one step back wraps to index 2.
  Post(EV_RECORDER_PREVIOUS);
  EXPECT_EQ(view.GetSelectedRecording(), 2);
  // Gives the reels time to turn and the engine a frame to drop the voice that was cut.
  StoryRun(0.2);
  EXPECT_TRUE(VoicePlaying(kFirstLine + 2));
  EXPECT_FALSE(VoicePlaying(kFirstLine));
  EXPECT_LT(ReelAngle(), before);

  // Measured again because the reel has turned backwards since the first reading.
  before = ReelAngle();
  Post(EV_RECORDER_NEXT);
  EXPECT_EQ(view.GetSelectedRecording(), 0);
  EXPECT_TRUE(VoicePlaying(kFirstLine));
  StoryRun(0.2);
  EXPECT_GT(ReelAngle(), before);
}

TEST_F(UIRecordingsTest, TheNotesTabStopsARecordingAtOnceAndScrollingOnlyStopsTheReels) {
  if (!StartSound()) GTEST_SKIP() << "sox is needed for the voices";
  Hear(16);
  OpenTab();
  // The clicked row travels as the event's data. The list is not scrolled yet, so row 1 is
  // recording 1.
  Post(EV_RECORDING_ROW_CLICKED, -1, Row(1));
  EXPECT_EQ(view.GetSelectedRecording(), 1);
  ASSERT_TRUE(VoicePlaying(kFirstLine + 1));
  EXPECT_TRUE(Book(CMP_RECORDER_RED_LIGHT)->IsVisible());
  Post(EV_RECORDINGS_SCROLL_DOWN);
  EXPECT_TRUE(VoicePlaying(kFirstLine + 1));
  EXPECT_FALSE(Book(CMP_RECORDER_RED_LIGHT)->IsVisible());
  Post(EV_SHOW_NOTES_TAB);
  // The view forgets the recording within the event itself, while the engine's own answer needs a
  // frame more.
  EXPECT_EQ(view.GetPlayingRecording(), nullptr);
  StoryFrame();  // the engine notices the stopped voice
  EXPECT_FALSE(VoicePlaying(kFirstLine + 1));
}

// A stopped recording leaves the engine's playing list, so it plays again.
TEST_F(UIRecordingsTest, ARecordingStoppedOnTheRecorderPlaysAgain) {
  if (!StartSound()) GTEST_SKIP() << "sox is needed for the voices";
  Hear(2);
  OpenTab();
  Post(EV_RECORDING_ROW_CLICKED, -1, Row(0));
  Post(EV_RECORDER_STOP);
  StoryFrame();
  EXPECT_FALSE(VoicePlaying(kFirstLine));
  Post(EV_RECORDING_ROW_CLICKED, -1, Row(0));
  EXPECT_TRUE(VoicePlaying(kFirstLine));
  Post(EV_RECORDING_ROW_CLICKED, -1, Row(0));  // clicked again while it plays: from the start
  EXPECT_TRUE(VoicePlaying(kFirstLine));
}

TEST_F(UIRecordingsTest, ARecordingPlayedToItsEndStopsTheRecorder) {
  if (!StartSound()) GTEST_SKIP() << "sox is needed for the voices";
  Hear(2);
  OpenTab();
  Post(EV_RECORDER_PLAY);
  ASSERT_NE(view.GetPlayingRecording(), nullptr);
  // Cleared so that the stop event found below can only come from the voice running out.
  Posted().clear();
  StoryRun(kVoiceSeconds + 0.2);
  EXPECT_EQ(view.GetPlayingRecording(), nullptr);
  EXPECT_TRUE(WasPosted(EV_RECORDING_STOPPED));
  EXPECT_FALSE(Book(CMP_RECORDER_YELLOW_LIGHT)->IsVisible());
}

TEST_F(UIRecordingsTest, WithoutRecordingsTheButtonsOnlyShowAHint) {
  OpenTab();
  for (int id : {EV_RECORDER_PLAY, EV_RECORDER_NEXT, EV_RECORDER_PREVIOUS}) {
    // Without this, the hint of the previous button would satisfy the check for the next one.
    Posted().clear();
    Post(id);
    ASSERT_TRUE(WasPosted(EV_SHOW_MESSAGE)) << id;
    for (const PostedEvent& e : Posted()) {
      if (e.id != EV_SHOW_MESSAGE) continue;
      EXPECT_STREQ(static_cast<const wchar_t*>(e.data), L"Click a recording to play it");
    }
    EXPECT_EQ(view.GetSelectedRecording(), -1);
  }
}

TEST_F(UIRecordingsTest, ANewGameStartsTheListAtItsFirstRowWithNothingSelected) {
  Hear(20);
  OpenTab();
  Post(EV_RECORDER_PREVIOUS);
  EXPECT_EQ(view.GetSelectedRecording(), 19);
  // Selecting the last recording also scrolls to it: 20 recordings less 15 rows puts row 5 first,
  // showing indexes 5 to 19.
  EXPECT_EQ(view.GetRecordingsFirstRow(), 5);
  ui.ResetForGame();
  EXPECT_EQ(view.GetSelectedRecording(), -1);
  EXPECT_EQ(view.GetRecordingsFirstRow(), 0);
}

}  // namespace
