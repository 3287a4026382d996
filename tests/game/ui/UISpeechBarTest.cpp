// The radio speech bar: a line's text, voice, light and recording; its end
// reported twice and its journal entry granted; the single waiting slot;
// stopping by a click; the faces and the frame's width by the text; the
// collapsed form kept in the profile; and the broadcast grain.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/cGameSettings.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "game/state/SceneEvents.h"
#include "game/ui/UISpeechIds.h"
#include "game/ui/UITopBarIds.h"
#include "tests/game/ui/UIStoryFixture.h"

namespace {

using testsupport::LogCapture;
using uitest::UIStoryFixture;

constexpr int kLight = 21;

class UISpeechBarTest : public UIStoryFixture {
 protected:
  static constexpr int kSceneMenu = 777001;

  void SetUp() override {
    UIStoryFixture::SetUp();
    Start();
    gui->CreateMenu(kSceneMenu);
    gui->ShowMenu(kSceneMenu);
    cWindow* light = gui->AddWindow(kSceneMenu);
    light->Create(0, kLight, GetNullTexture(), Vec2(0, 0), Vec2(0.1f, 0.1f));
    light->SetVisible(false);
  }
  void PlayLine(int line, int journalEntry = -1, bool withLight = true) {
    cDialogueRequest request;
    request.lineId = line;
    request.journalEntry = journalEntry;
    if (withLight) {
      request.lightComponentId = kLight;
      request.lightMenuId = kSceneMenu;
    }
    Post(EV_PLAY_RADIO_LINE, -1, &request);
  }
  std::wstring BarText() {
    cText* text = Component(MENU_SPEECH_BAR, CMP_SPEECH_TEXT)->AsText();
    return text->GetText() != nullptr ? text->GetText() : L"";
  }
  std::vector<int> Ended() const {
    std::vector<int> descs;
    for (const PostedEvent& e : Posted())
      if (e.id == EV_RADIO_LINE_ENDED) descs.push_back(e.desc);
    return descs;
  }
  // Frames until the bar has closed; false past the limit.
  bool UntilClosed(double limit = 10) {
    for (double t = 0; t < limit; t += 1.0 / 60.0) {
      StoryFrame();
      if (!Shown(MENU_SPEECH_BAR)) return true;
    }
    return false;
  }
  iGUIComponent* Light() { return Component(kSceneMenu, kLight); }
};

TEST_F(UISpeechBarTest, ALineShowsItsTextPlaysItsVoiceAndEndsReportedTwiceWithItsJournalEntry) {
  if (!StartSound()) GTEST_SKIP() << "sox is needed for the voices";
  PlayLine(10003, 4);
  ASSERT_TRUE(Shown(MENU_SPEECH_BAR));
  EXPECT_EQ(BarText(), LineText(10003));
  EXPECT_EQ(view.GetSpeechState(), 0);
  EXPECT_TRUE(cSoundEngine::GetInstance().IsVoicePlaying(10003));
  EXPECT_EQ(Profile().waitingJournalEntry, 4);
  ASSERT_EQ(Profile().GetRecordingCount(), 1);
  EXPECT_EQ(Profile().discoveredRecordings[0], 10003);
  EXPECT_TRUE(Light()->IsVisible());
  // The light stays off when the scene is built again.
  ASSERT_FALSE(Profile().objectState.empty());
  EXPECT_EQ(Profile().objectState.back().componentId, kLight);
  EXPECT_FALSE(Profile().objectState.back().visible);

  ASSERT_TRUE(UntilClosed());
  EXPECT_EQ(Ended(), (std::vector<int>{-1, 10003}));
  EXPECT_TRUE(Profile().HasJournalEntry(4));
  EXPECT_EQ(Profile().waitingJournalEntry, -1);
  EXPECT_FALSE(Light()->IsVisible());
  StoryRun(1);
  EXPECT_EQ(view.GetSpeechState(), -1);
  EXPECT_EQ(Ended().size(), 2u);
}

TEST_F(UISpeechBarTest, TheSameLineRequestedWhileItShowsIsIgnored) {
  if (!StartSound()) GTEST_SKIP() << "sox is needed for the voices";
  PlayLine(10003);
  PlayLine(10003);
  EXPECT_EQ(view.GetSpeechState(), 0);
  EXPECT_TRUE(cSoundEngine::GetInstance().IsVoicePlaying(10003));
}

// Of several lines that arrive while one plays, the first stops, the bar
// fades out, and only the last waiting one plays, with its journal entry.
TEST_F(UISpeechBarTest, OnlyTheLastOfSeveralWaitingLinesPlaysNextWithItsJournalEntry) {
  if (!StartSound()) GTEST_SKIP() << "sox is needed for the voices";
  PlayLine(10001);
  PlayLine(10002, 7);
  PlayLine(10003, 8);
  PlayLine(10004, 9);
  EXPECT_EQ(view.GetSpeechState(), 2);
  EXPECT_EQ(view.GetQueuedLine().lineId, 10004);
  // The bar fades out in 0.25 s and opens again on the last line at once.
  StoryRun(0.35);
  EXPECT_EQ(Ended(), (std::vector<int>{10001}));
  ASSERT_TRUE(Shown(MENU_SPEECH_BAR));
  EXPECT_EQ(view.GetSpeechState(), 0);
  EXPECT_EQ(BarText(), LineText(10004));
  EXPECT_EQ(Profile().GetRecordingCount(), 2);
  ASSERT_TRUE(UntilClosed());
  EXPECT_EQ(Ended(), (std::vector<int>{10001, -1, 10004}));
  EXPECT_FALSE(Profile().HasJournalEntry(7));
  EXPECT_FALSE(Profile().HasJournalEntry(8));
  EXPECT_TRUE(Profile().HasJournalEntry(9));
}

TEST_F(UISpeechBarTest, AClickOnTheBarStopsTheVoiceAndTheLineIsReportedWithItsEntryAfterTheFade) {
  if (!StartSound()) GTEST_SKIP() << "sox is needed for the voices";
  PlayLine(10005, 3);
  StoryFrame();
  Post(EV_STOP_RADIO_LINE);
  EXPECT_EQ(view.GetSpeechState(), 1);
  EXPECT_TRUE(Ended().empty());
  ASSERT_TRUE(UntilClosed(1));
  EXPECT_EQ(Ended(), (std::vector<int>{10005}));
  EXPECT_TRUE(Profile().HasJournalEntry(3));
}

// A text of the waiting slot is the interface's own copy, kept whole.
TEST_F(UISpeechBarTest, AWaitingLinesTextIsKeptWholeAfterTheRequestIsGone) {
  PlayLine(10001);
  const std::wstring longText(900, L'a');
  {
    cDialogueRequest request;
    request.lineId = 424242;  // not in the table: its text stays the scene's
    std::wstring text = longText;
    request.text = text.c_str();
    LogCapture quiet;
    Post(EV_PLAY_RADIO_LINE, -1, &request);
    text.assign(900, L'z');
  }
  EXPECT_EQ(std::wstring(view.GetQueuedLine().text), longText);
  LogCapture quiet;
  StoryRun(0.35);  // the first line's bar fades out, the waiting one opens it again
  EXPECT_EQ(view.GetSpeechState(), 0);
  EXPECT_EQ(BarText(), longText);
}

TEST_F(UISpeechBarTest, ALineWithoutVoiceShowsItsTextForFiveSecondsAndReportsNoLine) {
  PlayLine(10006, -1, false);
  ASSERT_TRUE(Shown(MENU_SPEECH_BAR));
  EXPECT_FALSE(Component(MENU_SPEECH_BAR, CMP_SPEECH_RADIO_LIGHT)->IsVisible());
  StoryRun(4.9);
  EXPECT_TRUE(Shown(MENU_SPEECH_BAR));
  ASSERT_TRUE(UntilClosed(0.5));
  EXPECT_EQ(Ended(), (std::vector<int>{-1}));
}

TEST_F(UISpeechBarTest, AnUnknownLineIsLoggedAndShowsNothing) {
  LogCapture log;
  PlayLine(5);
  EXPECT_TRUE(Logged(log, "on line:4711"));
  EXPECT_TRUE(Logged(log, "on line:4788"));
  EXPECT_EQ(Profile().GetRecordingCount(), 0);
  EXPECT_FALSE(Light()->IsVisible());
}

TEST_F(UISpeechBarTest, TheFaceFollowsTheTextsLength) {
  struct Case {
    size_t length;
    int font;
  };
  for (const Case c : {Case{275, FONT_TIMES_22}, Case{276, FONT_TIMES_20_B}, Case{419, FONT_TIMES_20_B},
                       Case{420, FONT_TIMES_18}}) {
    Post(EV_STOP_RADIO_LINE);
    ASSERT_TRUE(UntilClosed(1));
    const std::wstring text(c.length, L'w');
    cDialogueRequest request;
    request.lineId = 999999;
    request.text = text.c_str();
    LogCapture quiet;
    Post(EV_PLAY_RADIO_LINE, -1, &request);
    EXPECT_EQ(Component(MENU_SPEECH_BAR, CMP_SPEECH_TEXT)->AsText()->GetFont()->GetId(), c.font) << c.length;
  }
}

// The radio slides out from the text's left end: a short text gets a frame
// of nearly twice its width, one 0.95 world units wide or more none.
TEST_F(UISpeechBarTest, AShortTextGetsAWiderFrameAndAWideOneNone) {
  const float pixel = PixelsToWorldSize(1, 0).x;
  struct Case {
    int chars;  // eight pixels each
    float least, most;  // the frame's width over the text's
  };
  for (const Case c : {Case{2, 1.9f, 2.0f}, Case{100, 1.0f, 1.0f}}) {
    Post(EV_STOP_RADIO_LINE);
    ASSERT_TRUE(UntilClosed(1));
    const std::wstring text(size_t(c.chars), L'w');
    cDialogueRequest request;
    request.lineId = 999999;
    request.text = text.c_str();
    LogCapture quiet;
    Post(EV_PLAY_RADIO_LINE, -1, &request);
    const float w = float(c.chars * 8) * pixel;
    const float expected = w * (w < 0.95f ? 1.0f + std::pow(1.0f - w / 0.95f, 2.5f) : 1.0f);
    EXPECT_GE(expected / w, c.least);
    EXPECT_LE(expected / w, c.most);
    StoryRun(0.6);  // the slide is over
    Vec2 radio;
    Component(MENU_SPEECH_BAR, CMP_SPEECH_RADIO)->GetCenter(&radio);
    EXPECT_NEAR(radio.x, -expected / 2.0f - 0.05f * expected, 0.002f) << c.chars;
  }
}

// The collapsed form stays from line to line and is kept in the profile;
// a right click on the bar switches the form.
TEST_F(UISpeechBarTest, TheCollapsedFormIsKeptAcrossLinesAndARightClickSwitchesIt) {
  PlayLine(10001, -1, false);
  StoryFrame();
  EXPECT_FALSE(Profile().collapseSpeech);
  EXPECT_TRUE(Component(MENU_SPEECH_BAR, CMP_SPEECH_BACK)->IsEnabled());
  PointAt(Vec2(0.0f, 0.5f));
  Post(EV_MOUSE_RIGHT_UP);
  StoryFrame();
  EXPECT_TRUE(Profile().collapseSpeech);
  EXPECT_FALSE(Component(MENU_SPEECH_BAR, CMP_SPEECH_BACK)->IsEnabled());
  EXPECT_TRUE(Component(MENU_SPEECH_BAR, CMP_SPEECH_BACK + SPEECH_COLLAPSED)->IsEnabled());
  EXPECT_FLOAT_EQ(Component(MENU_SPEECH_BAR, CMP_SPEECH_TEXT)->GetEffectiveAlpha(), 0.0f);

  Post(EV_STOP_RADIO_LINE);
  ASSERT_TRUE(UntilClosed(1));
  PlayLine(10002, -1, false);
  StoryRun(0.5);
  EXPECT_TRUE(Profile().collapseSpeech);
  EXPECT_NEAR(Component(MENU_SPEECH_BAR, CMP_SPEECH_TEXT + SPEECH_COLLAPSED)->GetEffectiveAlpha(), 0.85f, 0.01f);
  EXPECT_FLOAT_EQ(Component(MENU_SPEECH_BAR, CMP_SPEECH_TEXT)->GetEffectiveAlpha(), 0.0f);
  Post(EV_MOUSE_RIGHT_UP);
  StoryFrame();
  EXPECT_FALSE(Profile().collapseSpeech);
}

TEST_F(UISpeechBarTest, TheGrainFlickersOnlyWithTheFilmGrainOption) {
  for (bool grain : {false, true}) {
    cGameSettings::GetInstance().filmgrain = grain;
    Post(EV_STOP_RADIO_LINE);
    ASSERT_TRUE(UntilClosed(1));
    PlayLine(10001);
    bool seen = false;
    for (double t = 0; t < 3.0; t += 1.0 / 60.0) {
      StoryFrame();
      for (int id = CMP_SPEECH_GRAIN_FIRST; id <= CMP_SPEECH_GRAIN_LAST; ++id) {
        iGUIComponent* strip = Component(MENU_SPEECH_BAR, id);
        seen |= strip->IsVisible() && strip->GetEffectiveAlpha() > 0.0f;
      }
    }
    EXPECT_EQ(seen, grain);
  }
}

// The bar moves down out of the way while a top-bar message shows.
TEST_F(UISpeechBarTest, TheBarMovesUnderAShownTopBar) {
  PlayLine(10001, -1, false);
  StoryFrame();
  EXPECT_EQ(*Component(MENU_SPEECH_BAR, CMP_SPEECH_TEXT)->GetOffset(), Vec2(0, 0));
  gui->ShowMenu(MENU_TOP_BAR);
  StoryFrame();
  EXPECT_NEAR(Component(MENU_SPEECH_BAR, CMP_SPEECH_TEXT)->GetOffset()->y, -PixelsToWorldSize(0, 105).y, 1e-5f);
}

}  // namespace
