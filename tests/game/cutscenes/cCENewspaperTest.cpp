/*
 * Plays the newspaper cutscene on the virtual clock and checks what is seen and what the game is
 * told: the alpha of the cover and skip button, the zoomed draw range, the leaves, the sky mesh,
 * the posted events and the profile's resume fields. Start loads and activates the cartridge,
 * Frame then moves time on by a sixtieth of a second, and posted events reach the cartridge
 * through the fixture's Deliver while it is active. Times count from the start of the test, so
 * successive RunFor calls add up.
 */
#include "game/cutscenes/cCENewspaper.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cMesh.h"
#include "engine/render/cTextureList.h"
#include "game/cutscenes/EpilogueIds.h"
#include "game/state/SceneRegistry.h"
#include "tests/game/cutscenes/EndingFixture.h"

namespace {

class NewspaperTest : public EndingFixture {
 protected:
  void SetUp() override {
    EndingFixture::SetUp();
    MakeFolder("data/ce/Newspaper");
    MakeFolder("data/ui");
    WritePicture("data/ce/Newspaper/clouds.jpg", 64, 32);
    for (int i = 0; i < 3; ++i)
      WriteAtlas("data/ce/Newspaper/leaf" + std::to_string(i) + ".png",
                 "data/ce/Newspaper/leaf" + std::to_string(i) + ".xml", 16);
    WritePoints("data/ce/Newspaper/rain.txt", {{"rain0", 12}, {"rain1", 12}});
    // The main menu's shared pictures, found by name.
    WritePicture("data/ui/csskip0.png", 64, 32);
    shared.Load(L"data/ui/csskip0.png", 21);
    newspaper = std::make_unique<cCENewspaper>();
  }
  // The order matters: the fixture's TearDown unloads a cartridge that is still loaded, so the
  // object must outlive that call. The shared pictures are released last, once the cartridge is
  // gone.
  void TearDown() override {
    EndingFixture::TearDown();
    newspaper.reset();
    shared.ReleaseAll();
  }

  iGUIComponent* Part(int id) { return Component(MENU_CE_NEWSPAPER, id); }
  // Press and release land on the same point, as a real click does. The position is fixed, so a
  // test can click whether or not the button can be seen.
  void ClickSkip() {
    gui->OnLButtonDown(0.0f, -0.5119f);
    gui->OnLButtonUp(0.0f, -0.5119f);
  }

  cTextureList shared;
  std::unique_ptr<cCENewspaper> newspaper;
};

TEST_F(NewspaperTest, PlaysEighteenSecondsZoomingLayer1005ThenMarksBothStoriesFinishedAndGoesToTheCredits) {
  Start(newspaper.get());
  EXPECT_FLOAT_EQ(Part(10)->GetAlpha(), 1.0f);  // the cover, fading out
  RunFor(1.1);
  EXPECT_FLOAT_EQ(Part(10)->GetAlpha(), 0.0f);

  // 1.1 + 5.4 = 6.5 s. The scale goes from 1 to 0.8, so half-way it should be near 0.9, within the
  // bounds below.
  RunFor(5.4);  // half-way through the zoom
  DrawRange mid = Range();
  EXPECT_EQ(mid.minLayer, 1005);
  EXPECT_EQ(mid.maxLayer, 1005);
  EXPECT_LT(mid.scale, 0.95f);
  EXPECT_GT(mid.scale, 0.85f);
  EXPECT_FLOAT_EQ(Part(11)->GetAlpha(), 1.0f);  // faded in from 1.25 s

  RunFor(6.6);  // 13.1 s: the zoom is done, the layer drawn at 0.8
  EXPECT_NEAR(Range().scale, 0.8f, 1e-3f);
  EXPECT_FALSE(newspaper->GetZoomTimer().IsRunning());
  EXPECT_EQ(CountPosted(EV_GOTO_ENDING_TITRES), 0);

  const double end = RunUntilPosted(EV_GOTO_ENDING_TITRES, 6.0);
  // RunUntilPosted returns the time since the test began, not the time it waited: 18.0, although
  // the call started at 13.1 s.
  EXPECT_NEAR(end, 18.0, 0.1);
  EXPECT_EQ(CountPosted(EV_PLAY_CLOSE_SOUND), 0);  // not clicked
  EXPECT_FLOAT_EQ(Part(10)->GetAlpha(), 1.0f);
  ExpectNeutralRange();
  const cResumeFields f = profile.fields;
  EXPECT_EQ(f.chapterindex, 2);
  EXPECT_EQ(f.chapterExtraDesc, 0);
  EXPECT_EQ(f.lastScene, -1);
  EXPECT_EQ(f.prevLastScene, -1);
  EXPECT_EQ(f.lastSceneEvent, -1);
  EXPECT_EQ(f.prevLastSceneEvent, -1);
  EXPECT_EQ(f.lastChapter, -1);
}

TEST_F(NewspaperTest, AClickOnTheStillInvisibleSkipButtonEndsOnceWithTheCloseSoundAndStopsTheZoom) {
  Start(newspaper.get());
  RunFor(0.5);
  ASSERT_FLOAT_EQ(Part(11)->GetAlpha(), 0.0f);
  ClickSkip();
  EXPECT_EQ(CountPosted(EV_PLAY_CLOSE_SOUND), 1);
  EXPECT_FALSE(Part(11)->IsEnabled());
  ClickSkip();  // disabled now: nothing
  EXPECT_EQ(CountPosted(EV_PLAY_CLOSE_SOUND), 1);

  const double end = RunUntilPosted(EV_GOTO_ENDING_TITRES, 3.0);
  // Clicked at 0.5 s, so the end event follows two seconds after the click.
  EXPECT_NEAR(end, 2.5, 0.1);
  EXPECT_FALSE(newspaper->GetZoomTimer().IsRunning());
  ExpectNeutralRange();
  EXPECT_EQ(profile.fields.chapterindex, 2);

  // The automatic end, due at 16 s, changes nothing any more.
  RunFor(17.0);
  // The clock is now at about 19.5 s, past the 18 s at which an unskipped run ends, so a second
  // ending would have been counted.
  EXPECT_EQ(CountPosted(EV_GOTO_ENDING_TITRES), 1);
  EXPECT_EQ(CountPosted(EV_PLAY_CLOSE_SOUND), 1);
  ExpectNeutralRange();
}

TEST_F(NewspaperTest, TheSkipButtonStaysUsableAfterItsFadeOut) {
  Start(newspaper.get());
  RunFor(15.0);  // faded out from 14.25 s
  EXPECT_LT(Part(11)->GetAlpha(), 0.7f);
  ClickSkip();
  EXPECT_EQ(CountPosted(EV_PLAY_CLOSE_SOUND), 1);
  // The wait stops at 17.5 s, before the automatic end at 18 s, so only the click can satisfy it;
  // a timeout would return -1.
  EXPECT_GT(RunUntilPosted(EV_GOTO_ENDING_TITRES, 2.5), 0.0);
  EXPECT_EQ(CountPosted(EV_GOTO_ENDING_TITRES), 1);
}

TEST_F(NewspaperTest, LeavesFallAtThreeSixAndEightSecondsAndAreHiddenAfterTheirFall) {
  Start(newspaper.get());
  struct Leaf {
    int id;
    double start;
    double duration;
  };
  for (const Leaf& leaf : {Leaf{6, 3.0, 0.85}, Leaf{7, 6.0, 0.75}, Leaf{8, 8.0, 1.0}}) {
    cAnimatedWindowUV2* a = Part(leaf.id)->AsAnimatedWindowUV2();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->IsPlaying()) << leaf.id;
    // Turns an absolute time into a wait from now. Leaf 7, for example, is reached from about 3.95
    // s, so it waits 2.15 s to arrive at 6.1 s, a tenth of a second into its fall.
    RunFor(leaf.start + 0.1 - Now());
    EXPECT_TRUE(a->IsPlaying()) << leaf.id;
    EXPECT_TRUE(a->IsVisible()) << leaf.id;
    // Still a tenth of a second ahead, this lands just after the fall: 3.1 + 0.85 = 3.95 s for
    // leaf 6, which is due to finish at 3.85 s.
    RunFor(leaf.duration);
    EXPECT_FALSE(a->IsVisible()) << leaf.id;
  }
}

TEST_F(NewspaperTest, TheSkyRipplesFromTheStoredGridRowZeroStillTheLastRowAndColumnUntouched) {
  Start(newspaper.get());
  cMesh* sky = Part(0)->AsMesh();
  ASSERT_NE(sky, nullptr);
  ASSERT_EQ(sky->GetGridSize(), cCENewspaper::kGrid);
  // One update without moving the clock, so that the positions stored below are those of a mesh
  // already rippled once.
  newspaper->Update();
  const D3DXVECTOR3 row0 = sky->GetVertex(0, 10);
  const D3DXVECTOR3 last = sky->GetVertex(64, 64);
  const D3DXVECTOR3 deep = sky->GetVertex(63, 5);
  RunFor(1.3);
  EXPECT_EQ(sky->GetVertex(0, 10), row0);
  EXPECT_EQ(sky->GetVertex(64, 64), last);
  const D3DXVECTOR3 moved = sky->GetVertex(63, 5);
  EXPECT_NE(moved, deep);
  // Bounded by the ripple's amplitude: never accumulated frame over frame.
  RunFor(30.0);
  EXPECT_LT(std::abs(sky->GetVertex(63, 5).x - deep.x), 0.016f);
  EXPECT_LT(std::abs(sky->GetVertex(63, 5).y - deep.y), 0.006f);
}

TEST_F(NewspaperTest, LeavingDuringTheZoomStopsItRestoresTheDrawRangeAndCancelsTheScript) {
  Start(newspaper.get());
  RunFor(5.0);
  ASSERT_EQ(Range().minLayer, 1005);
  // Also makes the cartridge inactive, so Deliver passes it no further events; the queue itself
  // has to be checked to see that the script was cancelled.
  Unload();
  EXPECT_FALSE(newspaper->GetZoomTimer().IsRunning());
  ExpectNeutralRange();
  Frame();  // cancelled entries leave the queue at its next pass
  for (int id : {EV_CE_NEWSPAPER_LEAF_2, EV_CE_NEWSPAPER_LEAF_3, EV_CE_NEWSPAPER_SKIP_OUT, EV_CE_NEWSPAPER_ZOOM_TICK})
    EXPECT_FALSE(cEventManager::GetInstance().IsQueued(id)) << id;
  // Runs past 18 s, when the ending would have been posted had the script survived.
  RunFor(20.0);
  ExpectNeutralRange();
  EXPECT_EQ(CountPosted(EV_GOTO_ENDING_TITRES), 0);
  EXPECT_EQ(gui->GetMenu(MENU_CE_NEWSPAPER), nullptr);
}

TEST_F(NewspaperTest, ShowingItAgainAfterUnloadBuildsAFreshMenuAndPlaysToTheEnd) {
  Start(newspaper.get());
  RunFor(2.0);
  Unload();
  RunFor(0.1);  // the menu goes at the next GUI pass
  Start(newspaper.get());
  EXPECT_NE(Part(11), nullptr);
  // The second showing starts at 2.0 + 0.1 = 2.1 s and must take its full 18 s again, with nothing
  // carried over from the first.
  EXPECT_NEAR(RunUntilPosted(EV_GOTO_ENDING_TITRES, 19.0), 2.1 + 18.0, 0.1);
}

}  // namespace
