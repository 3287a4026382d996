// Clips a scene plays: cues on the clip's time that come anyway when the
// clip ends first, the full-screen show with captions, skip button, voice
// and black hand-over, and the fade to black of a scene's exit.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gui/cButton.h"
#include "engine/gui/cText.h"
#include "engine/render/cTextureList.h"
#include "game/scenes/common/cClipShow.h"
#include "game/scenes/common/cFadeToBlack.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneClip.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/support/MediaTools.h"

namespace {

// kMenu and kFade are menu ids, kCart is the id handed to the fixture's Enter, and the EV_ values
// are events. The events need distinct values because the tests tell them apart only by number
// when they count or await them.
enum : int {
  kMenu = 990700,
  kFade = 990701,
  kCart = 990799,
  EV_HALF = 990702,
  EV_LATE = 990703,
  EV_ENDED = 990704,
  EV_SHOW_CAPTION = 990705,
  EV_HIDE_CAPTION = 990706,
  EV_SHOW_SKIP = 990707,
  EV_ENABLE_SKIP = 990708,
  EV_SKIP = 990709,
  EV_BLACK = 990710,
};

// Times are seconds from the show's start, not gaps between entries, so they need not be sorted:
// the caption, listed third, comes first at 0.2 s. Its trailing 1 picks the text "theend1" instead
// of "theend".
constexpr cStep kTimeline[] = {{EV_SHOW_SKIP, 0.5f}, {EV_ENABLE_SKIP, 1.0f}, {EV_SHOW_CAPTION, 0.2f, 1},
                               {EV_HIDE_CAPTION, 2.0f}};

constexpr cClipShowValues kShow{.menu = kMenu, .clip = L"data/sceneclip/anim.ogg", .captionKey = L"theend",
                                .showCaption = EV_SHOW_CAPTION, .hideCaption = EV_HIDE_CAPTION, .timeline = kTimeline,
                                .skipEvent = EV_SKIP, .showSkip = EV_SHOW_SKIP, .enableSkip = EV_ENABLE_SKIP,
                                .fadedEvent = EV_BLACK};

constexpr cSceneValues kValues{.scene = 9, .location = 9, .mainMenu = kMenu, .folder = L"data/sceneclip/",
                               .hasTexts = false, .sourceName = "cClipScene"};

// The smallest scene that owns a clip, a show and a fade. Each takes the scene by reference in its
// initializer, so they live and die with it, and a test drives them directly through the public
// members.
class cClipScene : public cSceneCartridge {
 public:
  cClipScene() : cSceneCartridge(kValues) {}
  cSceneClip clip{*this, L"data/sceneclip/anim.ogg"};
  cClipShow show{*this, kShow};
  cFadeToBlack black{*this, kFade};

 protected:
  // The main menu is created before the rest because the show is set to work in kMenu, where the
  // tests look up its caption, skip button and black cover.
  void BuildMenus() override {
    CreateSceneMenu(kMenu);
    clip.Open();
    show.Build();
    black.Build();
  }
};

class SceneClipTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    std::filesystem::create_directories(folder.File("data/sceneclip"));
  }
  // Call it before Enter, since the scene opens the clip while building its menus. False means no
  // file was made.
  bool MakeOneSecondClip() {
    return !testsupport::MakeClip(folder.File("data/sceneclip"), "anim.ogg", 64, 32, 10, 1.0, false).empty();
  }
  void Enter() { SceneFixture::Enter(scene, kCart); }

  cClipScene scene;
};

TEST_F(SceneClipTest, ACueComesAtItsTimeOrWhenTheClipEndsFirst) {
  REQUIRE_TOOL("ffmpeg");
  ASSERT_TRUE(MakeOneSecondClip());
  Enter();
  ASSERT_TRUE(scene.clip.IsOpen());
  scene.clip.Cue(0.5f, EV_HALF);
  scene.clip.Cue(5.0f, EV_LATE);  // later than the clip lasts
  scene.clip.CueEnd(EV_ENDED);
  scene.clip.Play();
  EXPECT_FALSE(RunUntil(EV_HALF, 0.4));
  // 0.4 s without the cue, then up to 0.2 s more, brackets its 0.5 s mark between 0.4 and 0.6.
  EXPECT_TRUE(RunUntil(EV_HALF, 0.2));
  EXPECT_GE(scene.clip.GetTime(), 0.5f);
  // Forgets the first EV_HALF, so the last check of this test would catch a repeat.
  Posted().clear();
  // The step limit makes a clip that never ends fail the checks below instead of hanging the test.
  for (int k = 0; k < 120 && !WasPosted(EV_ENDED); ++k) Step();
  EXPECT_TRUE(scene.clip.IsDone());
  EXPECT_EQ(Count(EV_LATE), 1);
  EXPECT_EQ(Count(EV_ENDED), 1);
  EXPECT_FALSE(scene.clip.IsPlaying());
  RunFor(0.5);
  EXPECT_FALSE(WasPosted(EV_HALF)) << "each cue comes once";
}

TEST_F(SceneClipTest, WithoutItsFileTheClipEndsAtPlay) {
  testsupport::LogCapture quiet;  // the missing clip is logged
  Enter();
  EXPECT_FALSE(scene.clip.IsOpen());
  scene.clip.Cue(0.5f, EV_HALF);
  scene.clip.CueEnd(EV_ENDED);
  Posted().clear();
  // No frame is stepped between Play and the checks, so both events must be posted from within
  // Play itself.
  scene.clip.Play();
  EXPECT_TRUE(WasPosted(EV_HALF));
  EXPECT_TRUE(WasPosted(EV_ENDED));
}

TEST_F(SceneClipTest, TheShowRunsItsTimelineAndItsSkipFadesToBlackOnce) {
  WriteText("data/sceneclip/captions.txt", L"theend=First words\ntheend1=Last words\n");
  cTextTable captions;
  captions.LoadText(folder.WFile("data/sceneclip/captions.txt").c_str(), L'^');
  // The skip button's pictures, which the main menu keeps loaded.
  cTextureList interface;
  for (const char* k : {"0", "1", "2"}) {
    WritePicture(std::string("data/ui/csskip") + k + ".png", 64, 32);
    interface.Load((L"data/ui/csskip" + std::wstring(1, wchar_t(k[0])) + L".png").c_str(), 21, nullptr);
  }
  testsupport::LogCapture quiet;  // no clip here: the timeline alone
  Enter();
  iGUIComponent* skip = Component(kMenu, 999);
  ASSERT_NE(skip, nullptr);
  EXPECT_FALSE(skip->IsEnabled());
  scene.show.Start();
  EXPECT_FALSE(scene.show.IsFinishing()) << "a skip while the button is disabled does nothing";
  RunFor(0.3);
  ASSERT_TRUE(Shown(kMenu, 1));
  EXPECT_STREQ(Component(kMenu, 1)->AsText()->GetText(), L"Last words");
  // 1.1 s after the start in all, just past the 1.0 s mark that enables the button.
  RunFor(0.8);
  EXPECT_TRUE(skip->IsEnabled());
  EXPECT_GT(skip->GetAlpha(), 0.0f) << "fading in";

  Click(CentreOf(kMenu, 999));
  EXPECT_TRUE(scene.show.IsFinishing());
  EXPECT_FALSE(skip->IsEnabled());
  EXPECT_TRUE(RunUntil(EV_BLACK, 1.1));
  EXPECT_FLOAT_EQ(Alpha(kMenu, 1001), 1.0f);
  // Posted directly, because the button is disabled by now and a click could not show that the
  // show itself ignores a repeat.
  Post(EV_SKIP);
  EXPECT_FALSE(FiresWithin(EV_BLACK, 1.5)) << "a second skip does nothing";

  // Leaving cancels what is left of the timeline.
  Leave();
  EXPECT_FALSE(FiresWithin(EV_HIDE_CAPTION, 2.0));
}

TEST_F(SceneClipTest, AFadeToBlackLiesOverEverythingAndSaysWhenTheScreenIsBlack) {
  Enter();
  EXPECT_FALSE(gui->IsMenuShown(kFade));
  scene.black.Start(1.5f, EV_BLACK);
  EXPECT_TRUE(gui->IsMenuShown(kFade));
  // The two waits bracket the 1.5 s fade: nothing by 1.4 s, black by 1.6 s.
  EXPECT_FALSE(RunUntil(EV_BLACK, 1.4));
  EXPECT_TRUE(RunUntil(EV_BLACK, 0.2));
  EXPECT_FLOAT_EQ(Alpha(kFade, 1000), 1.0f);
}

}  // namespace
