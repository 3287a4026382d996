#include "game/cutscenes/cHalvickPark.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <memory>

#include "engine/core/Utils.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cText.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "game/cutscenes/EpilogueIds.h"
#include "game/state/SceneRegistry.h"
#include "tests/game/cutscenes/EndingFixture.h"

namespace {

class ParkTest : public EndingFixture {
 protected:
  void SetUp() override {
    EndingFixture::SetUp();
    MakeFolder("data/HalvickPark");
    MakeFolder("data/ui");
    WriteAtlas("data/HalvickPark/halvick_anim.png", "data/HalvickPark/halvick_anim.xml", 133);
    WriteAtlas("data/HalvickPark/door_anim.png", "data/HalvickPark/door_anim.xml", 6);
    WriteAtlas("data/HalvickPark/chain_anim.png", "data/HalvickPark/chain_anim.xml", 9);
    WriteAtlas("data/HalvickPark/wheel_anim.png", "data/HalvickPark/wheel_anim.xml", 16);
    WriteText("data/HalvickPark/text.txt", L"text0=Months later^in the park\n");
    WriteSplashPoints(52);
    WritePicture("data/ui/csskip0.png", 64, 32);
    shared.Load(L"data/ui/csskip0.png", 21);
    park = std::make_unique<cHalvickPark>();
  }
  void TearDown() override {
    EndingFixture::TearDown();
    park.reset();
    shared.ReleaseAll();
  }
  void WriteSplashPoints(int closeUpPoints) {
    WritePoints("data/HalvickPark/rain.txt", {{"rain0", closeUpPoints}, {"rain1", 12}, {"rain2", 12}});
  }

  iGUIComponent* Part(int id) { return Component(MENU_HALVICK_PARK, id); }
  cAnimatedWindowUV2* Anim(int id) { return Part(id)->AsAnimatedWindowUV2(); }
  double RunUntil(const std::function<bool()>& done, double limitSeconds) {
    const int n = int(limitSeconds * 60.0 + 0.5);
    for (int i = 0; i < n; ++i) {
      Frame();
      if (done()) return Now();
    }
    return -1;
  }
  int DrawIndex(int id) {
    cGUIMenu* menu = gui->GetMenu(MENU_HALVICK_PARK);
    for (int i = 0; i < menu->GetComponentCount(); ++i)
      if (menu->GetComponentAt(i)->GetId() == id) return i;
    return -1;
  }
  void ClickSkip() {
    gui->OnLButtonDown(0.0f, -0.5119f);
    gui->OnLButtonUp(0.0f, -0.5119f);
  }
  // Runs to the moment the close-up has replaced the panorama.
  void RunToCloseUp() {
    Start(park.get());
    ASSERT_GT(RunUntil([&] { return park->IsLightningOn(); }, 25.0), 0.0);
  }

  cTextureList shared;
  std::unique_ptr<cHalvickPark> park;
};

TEST_F(ParkTest, BuildsItsLayersInTheirDrawGroupsWithTheCaptionOnTheBlackCover) {
  park->Load();
  loaded = true;
  struct Row {
    int id;
    int group;
  };
  for (Row r : {Row{0, 1001}, Row{3, 1001}, Row{13, 1001}, Row{14, 1001}, Row{20, 1001}, Row{21, 1001},
                Row{2000, 1002}, Row{2002, 1001}, Row{2102, 1001}, Row{500, 2001}, Row{508, 2001},
                Row{3000, 2001}, Row{3001, 0}, Row{3052, 0}, Row{999, 2005}, Row{1000, 2005}, Row{1001, 2005}}) {
    ASSERT_NE(Part(r.id), nullptr) << r.id;
    EXPECT_EQ(Part(r.id)->GetGroup(), r.group) << r.id;
  }
  EXPECT_EQ(Part(3053), nullptr);
  EXPECT_STREQ(Part(1001)->AsText()->GetText(), L"Months later\nin the park");
  EXPECT_FLOAT_EQ(Part(1000)->GetAlpha(), 1.0f);
  EXPECT_FALSE(Part(999)->IsEnabled());
  EXPECT_FALSE(Part(21)->IsVisible());
  for (int id = 500; id <= 508; ++id) EXPECT_FLOAT_EQ(Part(id)->GetAlpha(), 0.0f) << id;
  // The figure: 133 frames then 21 more of its last, played backwards.
  EXPECT_EQ(Anim(14)->GetSequence().size(), 154u);
  EXPECT_TRUE(Anim(14)->IsReversed());
  EXPECT_FALSE(Anim(14)->IsPlaying());
  // The chain stands on its first frame, finished.
  EXPECT_EQ(Anim(17)->GetSequence().size(), 13u);
  EXPECT_EQ(Anim(17)->GetCurrentFrame(), 0);
  EXPECT_FALSE(Anim(17)->IsPlaying());
}

// The pictures are decoded on the picture workers; the cutscene waits for
// them while it loads, so its first frame has every picture, at its size,
// on the windows that show it.
TEST_F(ParkTest, EveryPictureIsItsTextureBeforeTheFirstFrame) {
  const char* names[] = {"back0.jpg",   "back1.jpg",   "back2.jpg",  "back5.jpg",     "back3.png",
                         "back4.png",   "clouds.png",  "darken.png", "over0.png",     "over1.png",
                         "light1.png",  "light2.png",  "light3.png", "light4.png",    "moonlight.png",
                         "door_over.png", "door_over_ce.png", "z_back0.jpg", "z_back1.jpg", "z_back2.png",
                         "z_clouds.png", "z_chain0.png", "z_chain1.png", "z_light0.png", "z_light1.jpg",
                         "z_textse.png", "z_textce.png"};
  auto sizeOf = [](int i) { return std::pair{4 << (i % 5), 4 << (i / 5 % 4)}; };
  for (int i = 0; i < int(std::size(names)); ++i)
    WritePicture(std::string("data/HalvickPark/") + names[i], sizeOf(i).first, sizeOf(i).second);
  Start(park.get());
  Frame();
  for (int i = 0; i < int(std::size(names)); ++i) {
    const std::wstring file = L"data/HalvickPark/" + std::wstring(names[i], names[i] + std::strlen(names[i]));
    cTexture* texture = FindTexture(file.c_str());
    ASSERT_NE(texture, GetNullTexture()) << names[i];
    ASSERT_NE(texture->GetD3DTexture(), nullptr) << names[i];
    EXPECT_EQ(texture->GetWidth(), sizeOf(i).first) << names[i];
    EXPECT_EQ(texture->GetHeight(), sizeOf(i).second) << names[i];
  }
  for (const char* atlas : {"wheel_anim", "halvick_anim", "door_anim", "chain_anim"}) {
    const std::wstring file = L"data/HalvickPark/" + std::wstring(atlas, atlas + std::strlen(atlas)) + L".png";
    EXPECT_NE(FindTexture(file.c_str())->GetD3DTexture(), nullptr) << atlas;
  }
  EXPECT_EQ(Part(0)->AsWindow()->GetTexture(), FindTexture(L"data/HalvickPark/back0.jpg"));
}

// The whole script at its own pace, with the moments the timeline gives.
TEST_F(ParkTest, RunsItsTimelineFromCaptionToTheBonusChapterAndTheMainMenu) {
  Start(park.get());
  Frame();
  DrawRange hidden = Range();
  Vec2 w;
  PixelsToWorldSize(&w, 3260, 0);
  EXPECT_EQ(hidden.minLayer, 1001);
  EXPECT_FLOAT_EQ(hidden.scale, 0.0f);
  EXPECT_FLOAT_EQ(hidden.offset.x, w.x);

  struct Moment {
    const char* what;
    double at;
    std::function<bool()> happened;
  };
  const Moment moments[] = {
      {"pan and skip button", 3.25, [&] { return Part(999)->IsEnabled(); }},
      {"wheel", 8.45, [&] { return Anim(13)->IsPlaying(); }},
      {"figure", 12.46, [&] { return Anim(14)->IsPlaying(); }},
      {"chain", 18.12, [&] { return Anim(17)->IsPlaying(); }},
      {"door", 18.78, [&] { return Anim(15)->IsPlaying(); }},
      {"zoom", 19.77, [&] { return Range().maxLayer == 1002; }},
      {"door swap", 20.50, [&] { return Part(21)->IsVisible(); }},
      {"close-up", 22.17, [&] { return park->IsCloseUpShown(); }},
      {"panorama gone", 23.77, [&] { return park->IsLightningOn(); }},
      {"finish", 33.78, [&] { return park->IsFinished(); }},
      {"end", 36.28, [&] { return CountPosted(EV_RETURN_TO_MAIN_MENU) == 1; }},
  };
  for (const Moment& m : moments) {
    const double at = RunUntil(m.happened, 40.0 - Now());
    EXPECT_NEAR(at, m.at, 0.06) << m.what;
  }
  EXPECT_FALSE(Part(0)->IsVisible());
  EXPECT_FALSE(Part(999)->IsEnabled());
  EXPECT_EQ(CountPosted(EV_PLAY_CLOSE_SOUND), 0);
  ExpectNeutralRange();
  const cResumeFields f = profile.fields;
  EXPECT_EQ(f.chapterindex, 1);
  EXPECT_EQ(f.chapterExtraDesc, 0);
  EXPECT_EQ(f.lastScene, -1);
  EXPECT_EQ(f.prevLastScene, -1);
  EXPECT_EQ(f.lastSceneEvent, -1);
  EXPECT_EQ(f.prevLastSceneEvent, -1);
  EXPECT_EQ(f.lastChapter, -1);
}

TEST_F(ParkTest, ThePanMovesOnlyThePanoramaLayerWhichReachesTheDesignAreaAtTheEnd) {
  Start(park.get());
  RunFor(3.25 + 6.5);
  const DrawRange mid = Range();
  EXPECT_EQ(mid.minLayer, 1001);
  EXPECT_EQ(mid.maxLayer, 1001);  // the drops (1002) stay put on screen
  EXPECT_FLOAT_EQ(mid.scale, 1.0f);
  Vec2 w;
  PixelsToWorldSize(&w, 3260, 0);
  EXPECT_NEAR(mid.offset.x, w.x / 2, 0.05f);
  RunFor(6.6);  // the pan has ended
  ExpectNeutralRange();
}

// The figure's triggers read the frame it shows. The pan step restarts it
// and updates it at once, so the first check already sees frame 132 and
// fires only the sound's trigger, not every one at once.
TEST_F(ParkTest, FigureTriggersFireOneByOneAsItsFramesCountDown) {
  Start(park.get());
  ASSERT_GT(RunUntil([&] { return Anim(14)->IsPlaying(); }, 14.0), 0.0);
  EXPECT_EQ(Anim(14)->GetCurrentFrame(), 132);
  Frame();
  EXPECT_FALSE(Anim(17)->IsPlaying());  // chain: frame 84 is still to come
  EXPECT_TRUE(Anim(15)->IsPlaying() == false);
  EXPECT_FLOAT_EQ(Part(14)->GetAlpha(), 1.0f);
  const int before = DrawIndex(14);

  ASSERT_GT(RunUntil([&] { return Anim(17)->IsPlaying(); }, 7.0), 0.0);
  EXPECT_LE(Anim(14)->GetCurrentFrame(), 84);
  EXPECT_GT(Anim(14)->GetCurrentFrame(), 76);
  ASSERT_GT(RunUntil([&] { return Part(14)->GetAlpha() < 1.0f; }, 2.0), 0.0);
  EXPECT_LE(Anim(14)->GetCurrentFrame(), 70);
  EXPECT_TRUE(Part(15)->IsVisible());  // the swap at 55 is later
  ASSERT_GT(RunUntil([&] { return Part(21)->IsVisible(); }, 2.0), 0.0);
  EXPECT_FALSE(Part(15)->IsVisible());
  EXPECT_EQ(DrawIndex(14), before);
  ASSERT_GT(RunUntil([&] { return DrawIndex(14) != before; }, 1.0), 0.0);
  EXPECT_EQ(DrawIndex(14), before - 6);
  EXPECT_EQ(DrawIndex(14), DrawIndex(16) + 1);  // right after the door overlay
  EXPECT_EQ(CountPosted(EV_HALVICK_PARK_ZOOM), 1);
}

TEST_F(ParkTest, TheSkipButtonWorksFromThePanOnceEvenBeforeItShows) {
  Start(park.get());
  RunFor(2.0);
  ClickSkip();  // not yet enabled
  EXPECT_FALSE(park->IsFinished());
  RunFor(2.0);  // 4 s: enabled, still invisible
  EXPECT_LT(Part(999)->GetAlpha(), 0.01f);
  ClickSkip();
  EXPECT_TRUE(park->IsFinished());
  EXPECT_EQ(CountPosted(EV_PLAY_CLOSE_SOUND), 1);
  cEventManager::GetInstance().PostEvent(EV_HALVICK_PARK_FINISH);  // a second finish: nothing
  EXPECT_EQ(CountPosted(EV_PLAY_CLOSE_SOUND), 1);

  const double end = RunUntilPosted(EV_RETURN_TO_MAIN_MENU, 3.0);
  EXPECT_NEAR(end, 4.0 + 1.5 + 1.0, 0.06);
  EXPECT_EQ(profile.fields.chapterindex, 1);
  // Script events already queued run on under the black cover; nothing
  // ends twice and the profile is not written again.
  profile.fields.chapterindex = 7;
  RunFor(40.0);
  EXPECT_EQ(CountPosted(EV_RETURN_TO_MAIN_MENU), 1);
  EXPECT_EQ(profile.fields.chapterindex, 7);
}

TEST_F(ParkTest, LightningThundersCountsEveryFlashAndItsGlowFollowsIt) {
  RunToCloseUp();
  EXPECT_FALSE(Part(0)->IsVisible());
  EXPECT_FALSE(Part(2002)->IsVisible());
  EXPECT_TRUE(Part(506)->IsVisible());
  EXPECT_TRUE(Part(507)->IsVisible());
  // Keep the epilogue from finishing so that four periods can pass.
  cEventManager::GetInstance().CancelQueued(EV_HALVICK_PARK_FINISH);
  cEventManager::GetInstance().CancelQueued(EV_HALVICK_PARK_PUSH);
  bool glowFollowed = true;
  float brightest = 0;
  for (int i = 0; i < 60 * 15; ++i) {
    Frame();
    glowFollowed = glowFollowed && Part(507)->GetAlpha() == Part(506)->GetAlpha();
    brightest = std::max(brightest, Part(506)->GetAlpha());
  }
  EXPECT_TRUE(glowFollowed);
  EXPECT_GT(brightest, 0.3f);
  EXPECT_EQ(park->GetThunderCount(), 4);  // the fourth is the silent one
}

TEST_F(ParkTest, ThePushZoomsOnlyTheCloseUpLayerItsSplashesStayInGroupZero) {
  RunToCloseUp();
  RunFor(5.0);
  const DrawRange r = Range();
  EXPECT_EQ(r.minLayer, 2001);
  EXPECT_EQ(r.maxLayer, 2001);
  EXPECT_LT(r.scale, 1.0f);
  EXPECT_GT(r.scale, 0.65f);
  EXPECT_EQ(Part(3001)->GetGroup(), 0);
}

// Splash ids come from the point file; a file with fewer than 52 points in
// "rain0" gives fewer splash components, and the close-up fades those it has.
TEST_F(ParkTest, ACloseUpWithFewerSplashPointsFadesTheSplashesItHas) {
  WriteSplashPoints(10);
  RunToCloseUp();
  EXPECT_EQ(park->GetCloseUpRain().GetSplashCount(), 10);
  EXPECT_NE(Part(3010), nullptr);
  EXPECT_EQ(Part(3011), nullptr);
  RunFor(2.0);
  EXPECT_NEAR(Part(3005)->GetAlpha(), 0.4f, 1e-4f);
  EXPECT_NEAR(Part(3000)->GetAlpha(), 0.35f, 1e-4f);
}

TEST_F(ParkTest, LampsChangeOnlyAtTheirStepsAndTheMoonlightStaysInRange) {
  Start(park.get());
  RunFor(0.5);
  int changes = 0;
  float last = Part(10)->GetAlpha();
  for (int i = 0; i < 60; ++i) {
    Frame();
    const float a = Part(10)->GetAlpha();
    if (a != last) ++changes;
    last = a;
    EXPECT_LE(a, 1.0f);
    EXPECT_GE(Part(20)->GetAlpha(), 0.35f);
    EXPECT_LE(Part(20)->GetAlpha(), 1.0f);
  }
  // A step of 0.05 s: about 20 changes a second, never one a frame.
  EXPECT_GE(changes, 12);
  EXPECT_LE(changes, 21);
}

TEST_F(ParkTest, LeavingMidwayStopsTheMovesRestoresTheDrawRangeAndNeverEnds) {
  Start(park.get());
  RunFor(21.0);  // panning done, zooming in
  ASSERT_EQ(Range().maxLayer, 1002);
  Unload();
  ExpectNeutralRange();
  RunFor(20.0);
  ExpectNeutralRange();
  EXPECT_EQ(CountPosted(EV_RETURN_TO_MAIN_MENU), 0);
  EXPECT_EQ(profile.fields.chapterExtraDesc, 3);  // the epilogue replays on resume
  EXPECT_EQ(gui->GetMenu(MENU_HALVICK_PARK), nullptr);
}

TEST_F(ParkTest, ShowingItAgainBuildsAFreshMenuWithTheSameCaptionAndTriggersArmedAgain) {
  Start(park.get());
  RunFor(14.0);  // the wheel and the figure have started
  Unload();
  RunFor(0.1);
  Start(park.get());
  EXPECT_STREQ(Part(1001)->AsText()->GetText(), L"Months later\nin the park");
  EXPECT_FALSE(Anim(13)->IsPlaying());
  EXPECT_NEAR(RunUntil([&] { return Anim(13)->IsPlaying(); }, 10.0), 14.1 + 8.45, 0.06);
  EXPECT_NEAR(RunUntilPosted(EV_RETURN_TO_MAIN_MENU, 30.0), 14.1 + 36.28, 0.06);
}

}  // namespace
