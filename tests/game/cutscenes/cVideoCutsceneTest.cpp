// The video cutscenes: cues by frame number, the skip button, the end's
// profile write and go-to, the failed clip and the bonus intro's title card.
#include <gtest/gtest.h>

#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cLibtheoraPlayer.h"
#include "game/cutscenes/cCEIntroMovie.h"
#include "game/cutscenes/cIntroMovie.h"
#include "game/cutscenes/cSEOutroMovie.h"
#include "game/state/SceneRegistry.h"
#include "tests/game/cutscenes/CutsceneFixture.h"
#include "tests/support/MediaTools.h"

namespace {

// Whether scene record 0 had its bit 21 when the go-to to location 0 came.
bool g_bitAtGoto = false;
void WatchGoto(int id, void*, int) {
  if (id != EV_GOTO_SCENE_0) return;
  cPlayerProfile* p = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  g_bitAtGoto = p != nullptr && TestBit(p->GetSceneState(0)->bits, 21);
}

class VideoCutsceneTest : public CutsceneFixture {
 protected:
  void SetUp() override {
    CutsceneFixture::SetUp();
    g_bitAtGoto = false;
    cEventManager::GetInstance().AddListener(&WatchGoto);
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&WatchGoto);
    CutsceneFixture::TearDown();
  }

  // Five frames at 10 a second: short enough that opening the clip decodes
  // all of it, so the frames come at known times.
  bool MakeClip(const std::string& folderName, const std::string& file) {
    std::filesystem::create_directories(folder.File(folderName));
    return !testsupport::MakeClip(folder.File(folderName), file, 32, 32, 10, 0.5, false).empty();
  }

  void IntroTexts() {
    std::wstring records = L"cgintro0=...\n";
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13}) {
      records += L"video0_" + std::to_wstring(i) + L"=line " + std::to_wstring(i) + L"\n";
    }
    WriteTable("data/video/intro/text.txt", records);
  }

  // Members, so that they outlive the cartridge manager's last unload.
  cIntroMovie intro;
  cCEIntroMovie ceIntro;
  cSEOutroMovie outro;

  cText* Subtitle(int menu) {
    iGUIComponent* c = Component(menu, cVideoCutscene::kSubtitle);
    return c != nullptr ? c->AsText() : nullptr;
  }
};

}  // namespace

TEST_F(VideoCutsceneTest, IntroCuesFollowTheFrameNumberOneStepPerFrame) {
  REQUIRE_TOOL("ffmpeg");
  ASSERT_TRUE(MakeClip("data/video/intro", "introhi.ogg"));
  IntroTexts();
  Start(&intro, CART_INTRO_MOVIE);
  ASSERT_TRUE(intro.IsClipOpened());
  cText* subtitle = Subtitle(MENU_INTRO_MOVIE);
  ASSERT_NE(subtitle, nullptr);
  EXPECT_FALSE(subtitle->IsVisible());

  struct Step {
    int frame;
    int nextSound, nextSubtitle;
    bool shown;
    const wchar_t* text;  // the subtitle's text while shown
  };
  const Step steps[] = {
      {0, 1, 0, true, L"line 1"},      // the first voice and subtitle start together
      {620, 2, 0, true, L"line 1"},    // the second voice starts under the first subtitle
      {630, 2, 1, false, nullptr},     // the first subtitle ends ...
      {630, 2, 1, true, L"line 2"},    // ... and the second shows on the next frame
      {3000, 3, 2, false, nullptr},    // a jump: one voice, and a cue shown and hidden at once
      {3000, 4, 3, false, nullptr},    // the rest follow one per frame, in order
  };
  for (const Step& s : steps) {
    intro.StepCues(s.frame);
    EXPECT_EQ(intro.GetNextSoundCue(), s.nextSound) << s.frame;
    EXPECT_EQ(intro.GetNextSubtitleCue(), s.nextSubtitle) << s.frame;
    EXPECT_EQ(subtitle->IsVisible(), s.shown) << s.frame;
    if (s.shown) {
      EXPECT_STREQ(subtitle->GetText(), s.text) << s.frame;
    }
  }
  for (int i = 0; i < 20; ++i) intro.StepCues(3300);
  EXPECT_EQ(intro.GetNextSoundCue(), 11);     // every voice of the clip
  EXPECT_EQ(intro.GetNextSubtitleCue(), 11);  // the twelfth cue is never reached
  EXPECT_EQ(intro.GetCue(10).soundId, 105112);
  EXPECT_STREQ(intro.GetCue(10).text, L"line 13");
}

TEST_F(VideoCutsceneTest, SkipAtAlphaZeroRecordsTheIntroBeforeItsGotoAndOnlyOnce) {
  REQUIRE_TOOL("ffmpeg");
  ASSERT_TRUE(MakeClip("data/video/intro", "introhi.ogg"));
  IntroTexts();
  Start(&intro, CART_INTRO_MOVIE);
  Frame();
  iGUIComponent* skip = Component(MENU_INTRO_MOVIE, cVideoCutscene::kSkipButton);
  ASSERT_NE(skip, nullptr);
  EXPECT_EQ(skip->GetAlpha(), 0.0f);
  Click(skip);
  EXPECT_EQ(Count(EV_PLAY_CLOSE_SOUND), 1);
  EXPECT_EQ(Count(EV_GOTO_SCENE_0), 1);
  EXPECT_TRUE(g_bitAtGoto);
  EXPECT_TRUE(intro.IsFinished());
  EXPECT_EQ(intro.GetPlayer()->GetFrameNumber(), 0);  // rewound and held

  Frame();
  Click(skip);  // before the next location is loaded
  RunFor(0.5);
  EXPECT_EQ(Count(EV_PLAY_CLOSE_SOUND), 1);
  EXPECT_EQ(Count(EV_GOTO_SCENE_0), 1);
}

TEST_F(VideoCutsceneTest, OutroRunsToItsEndThenWritesProgressThreeAndGoesToThePark) {
  REQUIRE_TOOL("ffmpeg");
  ASSERT_TRUE(MakeClip("data/Video/Outro", "seoutrohi.ogg"));
  WriteTable("data/Video/Outro/text.txt", L"video1_0=first\nvideo1_1=second\n");
  Profile()->chapterExtraDesc = 2;
  Start(&outro, CART_SE_OUTRO_MOVIE);
  RunFor(0.1);
  EXPECT_EQ(Count(EV_SE_OUTRO_MOVIE_MUSIC), 1);  // 0.05 s after the start
  EXPECT_EQ(Count(EV_GOTO_HALVICK_PARK), 0);
  for (int i = 0; i < 600 && Count(EV_GOTO_HALVICK_PARK) == 0; ++i) Frame();
  EXPECT_EQ(Count(EV_GOTO_HALVICK_PARK), 1);
  EXPECT_EQ(Count(EV_PLAY_CLOSE_SOUND), 0);
  EXPECT_EQ(Profile()->chapterExtraDesc, 3);
  EXPECT_EQ(outro.GetNextSoundCue(), 1);  // the clip ended before the second voice
  RunFor(1.0);
  EXPECT_EQ(Count(EV_GOTO_HALVICK_PARK), 1);
}

TEST_F(VideoCutsceneTest, AFailedClipShowsTheFallbackAndEndsItselfASecondLater) {
  {
    testsupport::LogCapture log;  // the missing clip and texts are logged
    Start(&intro, CART_INTRO_MOVIE);
  }
  EXPECT_FALSE(intro.IsClipOpened());
  iGUIComponent* picture = Component(MENU_INTRO_MOVIE, cVideoCutscene::kVideoWindow);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->AsWindow()->GetTexture(), FindTexture(L"data/ui/videofail.jpg"));
  EXPECT_EQ(Component(MENU_INTRO_MOVIE, cVideoCutscene::kSubtitle), nullptr);
  EXPECT_FALSE(Component(MENU_INTRO_MOVIE, cVideoCutscene::kSkipButton)->IsVisible());

  RunFor(0.9);
  EXPECT_EQ(Count(EV_GOTO_SCENE_0), 0);
  RunFor(0.2);
  EXPECT_EQ(Count(EV_GOTO_SCENE_0), 1);
  EXPECT_EQ(Count(EV_PLAY_CLOSE_SOUND), 0);
  EXPECT_TRUE(g_bitAtGoto);
}

TEST_F(VideoCutsceneTest, TheHiddenSkipButtonOfAFailedClipStillAnswers) {
  {
    testsupport::LogCapture log;
    Start(&outro, CART_SE_OUTRO_MOVIE);
  }
  Frame();
  Click(Component(MENU_SE_OUTRO_MOVIE, cVideoCutscene::kSkipButton));
  EXPECT_EQ(Count(EV_PLAY_CLOSE_SOUND), 1);
  EXPECT_EQ(Count(EV_GOTO_HALVICK_PARK), 1);
  EXPECT_EQ(Count(EV_SE_OUTRO_MOVIE_MUSIC), 0);  // no clip, no music
  RunFor(1.5);  // the automatic end finds the cutscene finished
  EXPECT_EQ(Count(EV_GOTO_HALVICK_PARK), 1);
}

TEST_F(VideoCutsceneTest, BonusIntroHoldsItsTitleCardThenStartsTheClip) {
  WriteTable("data/ce/Video/Intro/text.txt", L"text0=The Park\n");
  cCEIntroMovie& intro = ceIntro;
  {
    testsupport::LogCapture log;  // no clip: the card still comes first
    Start(&intro, CART_CE_INTRO_MOVIE);
  }
  iGUIComponent* skip = Component(MENU_CE_INTRO_MOVIE, cVideoCutscene::kSkipButton);
  iGUIComponent* cover = Component(MENU_CE_INTRO_MOVIE, cCEIntroMovie::kCover);
  iGUIComponent* caption = Component(MENU_CE_INTRO_MOVIE, cCEIntroMovie::kCaption);
  ASSERT_NE(skip, nullptr);
  ASSERT_NE(cover, nullptr);
  ASSERT_NE(caption, nullptr);
  EXPECT_STREQ(caption->AsText()->GetText(), L"The Park");
  EXPECT_EQ(cover->GetAlpha(), 1.0f);

  RunFor(3.0);
  Click(skip);  // disabled during the card
  EXPECT_EQ(Count(EV_CUTSCENE_VIDEO_END), 0);
  RunFor(0.3);
  EXPECT_TRUE(skip->IsEnabled());
  EXPECT_LT(cover->GetAlpha(), 1.0f);
  EXPECT_EQ(Count(EV_CE_INTRO_MOVIE_PLAY), 0);
  RunFor(0.5);  // the caption's fade ends at about 3.7 s
  EXPECT_EQ(Count(EV_CE_INTRO_MOVIE_PLAY), 1);
  RunFor(0.8);
  EXPECT_EQ(Count(EV_GOTO_SCENE_80), 0);
  RunFor(0.2);  // a second after the card, the failed clip's end
  EXPECT_EQ(Count(EV_GOTO_SCENE_80), 1);
  EXPECT_TRUE(TestBit(Profile()->GetSceneState(80)->bits, 21));
  EXPECT_FALSE(TestBit(Profile()->GetSceneState(0)->bits, 21));
}

TEST_F(VideoCutsceneTest, BonusIntroSkipAnswersOnceTheCardHasGone) {
  cCEIntroMovie& intro = ceIntro;
  {
    testsupport::LogCapture log;
    Start(&intro, CART_CE_INTRO_MOVIE);
  }
  RunFor(3.3);
  Click(Component(MENU_CE_INTRO_MOVIE, cVideoCutscene::kSkipButton));
  EXPECT_EQ(Count(EV_PLAY_CLOSE_SOUND), 1);
  EXPECT_EQ(Count(EV_GOTO_SCENE_80), 1);
}

TEST_F(VideoCutsceneTest, UnloadDropsTheMenuThePlayerAndTheQueuedEvents) {
  {
    testsupport::LogCapture log;
    Start(&intro, CART_INTRO_MOVIE);
  }
  Frame();
  EXPECT_TRUE(cEventManager::GetInstance().IsQueued(EV_INTRO_MOVIE_SKIP_OUT));
  cCartridgeManager::GetInstance().Remove(CART_INTRO_MOVIE);
  EXPECT_EQ(intro.GetPlayer(), nullptr);
  Frame();  // the pass drops what was cancelled, the GUI the menu
  EXPECT_FALSE(cEventManager::GetInstance().IsQueued(EV_INTRO_MOVIE_SKIP_OUT));
  EXPECT_FALSE(cEventManager::GetInstance().IsQueued(EV_CUTSCENE_VIDEO_END));
  EXPECT_EQ(gui->GetMenu(MENU_INTRO_MOVIE), nullptr);
  // Seen again (another profile), it builds itself anew.
  {
    testsupport::LogCapture log;
    Start(&intro, CART_INTRO_MOVIE);
  }
  EXPECT_NE(gui->GetMenu(MENU_INTRO_MOVIE), nullptr);
  EXPECT_FALSE(intro.IsFinished());
}
