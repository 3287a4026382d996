// The sewerage cutscene: its timeline, the skip button, the zoom on the
// picture layer, the shine and the end's profile write and go-to.
#include <gtest/gtest.h>

#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "game/cutscenes/cHalvickSewerage.h"
#include "game/state/SceneRegistry.h"
#include "tests/game/cutscenes/CutsceneFixture.h"

namespace {

class HalvickSewerageTest : public CutsceneFixture {
 protected:
  void SetUp() override {
    CutsceneFixture::SetUp();
    Profile()->chapterExtraDesc = 1;
    WriteTable("data/HalvickSewerage/text.txt", L"unused=1\n");
    testsupport::LogCapture log;  // the pictures and the music are not in the test's data
    Start(&sewerage, CART_HALVICK_SEWERAGE);
  }

  // One frame, and the scene host's answer to the go-to: the cutscene is
  // removed two frames after it.
  void HostFrame() {
    Frame();
    if (Count(EV_GOTO_SE_OUTRO_MOVIE) > 0 && ++framesSinceGoto == 2) {
      cCartridgeManager::GetInstance().Remove(CART_HALVICK_SEWERAGE);
    }
  }
  void HostRunFor(double seconds) {
    for (int i = 0, n = int(seconds * 60.0 + 0.5); i < n; ++i) HostFrame();
  }
  double TimeOf(int id) {
    for (int i = 0; i < 20 * 60 && Count(id) == 0; ++i) HostFrame();
    return Count(id) > 0 ? Now() : -1.0;
  }
  iGUIComponent* Part(int id) { return Component(MENU_HALVICK_SEWERAGE, id); }
  // The layer the draw range moves and its scale.
  int DrawMin() {
    int minLayer = 0, maxLayer = 0;
    float scale = 0;
    Vec2 offset;
    gui->GetSpriteEngine()->GetDrawRange(&minLayer, &maxLayer, &scale, &offset);
    return minLayer;
  }
  float DrawScale() {
    int minLayer = 0, maxLayer = 0;
    float scale = 0;
    Vec2 offset;
    gui->GetSpriteEngine()->GetDrawRange(&minLayer, &maxLayer, &scale, &offset);
    return scale;
  }

  cHalvickSewerage sewerage;
  int framesSinceGoto = 0;
};

}  // namespace

TEST_F(HalvickSewerageTest, OpensOnBlackWithTheSkipButtonDisabled) {
  EXPECT_EQ(Part(cHalvickSewerage::kCover)->GetAlpha(), 1.0f);
  EXPECT_EQ(Part(cHalvickSewerage::kCover)->GetGroup(), cHalvickSewerage::kCoverLayer);
  EXPECT_EQ(Part(cHalvickSewerage::kBack)->GetGroup(), cHalvickSewerage::kPictureLayer);
  iGUIComponent* skip = Part(cHalvickSewerage::kSkipButton);
  EXPECT_FALSE(skip->IsEnabled());
  EXPECT_EQ(skip->GetAlpha(), 0.0f);
  HostRunFor(2.4);
  Click(skip);
  EXPECT_EQ(Count(EV_HALVICK_SEWERAGE_FINISH), 0);
  EXPECT_GT(skip->GetAlpha(), 0.0f);  // fading in, not yet usable
  HostRunFor(0.2);
  EXPECT_TRUE(skip->IsEnabled());
}

TEST_F(HalvickSewerageTest, WithoutASkipItRecordsProgressTwoAndGoesToTheOutroAtTwelveAndAHalfSeconds) {
  cAnimatedWindowUV2* hand = Part(cHalvickSewerage::kHand)->AsAnimatedWindowUV2();
  ASSERT_NE(hand, nullptr);
  HostRunFor(5.9);
  EXPECT_FALSE(hand->IsPlaying());  // stands on its first frame
  // Zooming the picture layer alone.
  EXPECT_EQ(DrawMin(), cHalvickSewerage::kPictureLayer);
  EXPECT_LT(DrawScale(), 1.0f);
  EXPECT_GT(DrawScale(), 0.8f);
  HostRunFor(0.2);
  EXPECT_TRUE(hand->IsPlaying());

  EXPECT_NEAR(TimeOf(EV_HALVICK_SEWERAGE_FINISH), 9.0, 0.05);
  EXPECT_FALSE(Part(cHalvickSewerage::kSkipButton)->IsEnabled());
  EXPECT_NEAR(TimeOf(EV_HALVICK_SEWERAGE_FADED), 10.5, 0.05);
  EXPECT_EQ(DrawMin(), -100);  // back to neutral
  EXPECT_EQ(DrawScale(), 1.0f);
  EXPECT_EQ(Count(EV_HALVICK_SEWERAGE_END), 1);  // the queue pass after the fade
  EXPECT_EQ(Profile()->chapterExtraDesc, 2);
  EXPECT_NEAR(TimeOf(EV_GOTO_SE_OUTRO_MOVIE), 12.5, 0.05);
  HostRunFor(3.0);
  EXPECT_EQ(Count(EV_GOTO_SE_OUTRO_MOVIE), 1);
  EXPECT_EQ(Count(EV_PLAY_CLOSE_SOUND), 0);
  EXPECT_FALSE(sewerage.WasSkipped());
}

TEST_F(HalvickSewerageTest, ASkipAfterTheHandYieldsOneGotoHalfASecondAfterTheBlack) {
  HostRunFor(7.0);  // the hand has started; its finish is queued for 9.0 s
  iGUIComponent* skip = Part(cHalvickSewerage::kSkipButton);
  Click(skip);
  EXPECT_EQ(Count(EV_PLAY_CLOSE_SOUND), 1);
  EXPECT_TRUE(sewerage.WasSkipped());
  EXPECT_FALSE(skip->IsEnabled());
  Click(skip);  // a late click does nothing
  EXPECT_EQ(Count(EV_HALVICK_SEWERAGE_FINISH), 1);
  EXPECT_NEAR(TimeOf(EV_HALVICK_SEWERAGE_FADED), 8.5, 0.05);
  EXPECT_NEAR(TimeOf(EV_GOTO_SE_OUTRO_MOVIE), 9.0, 0.05);
  HostRunFor(5.0);
  EXPECT_EQ(Count(EV_GOTO_SE_OUTRO_MOVIE), 1);
  EXPECT_EQ(Count(EV_HALVICK_SEWERAGE_FADED), 1);
  EXPECT_EQ(Count(EV_PLAY_CLOSE_SOUND), 1);
  EXPECT_EQ(Profile()->chapterExtraDesc, 2);
}

TEST_F(HalvickSewerageTest, ATimedFinishDuringTheFadeToBlackDelaysTheBlackButKeepsOneEnd) {
  HostRunFor(8.5);
  Click(Part(cHalvickSewerage::kSkipButton));  // fade to black until 10.0 s
  // The timed finish at 9.0 s restarts the fade from where the cover stands.
  EXPECT_NEAR(TimeOf(EV_HALVICK_SEWERAGE_FADED), 10.5, 0.05);
  HostRunFor(5.0);
  EXPECT_EQ(Count(EV_HALVICK_SEWERAGE_FADED), 1);
  EXPECT_EQ(Count(EV_GOTO_SE_OUTRO_MOVIE), 1);
}

TEST_F(HalvickSewerageTest, LeavingMidZoomPutsTheDrawRangeBackAndStopsTheZoom) {
  HostRunFor(4.0);
  ASSERT_EQ(DrawMin(), cHalvickSewerage::kPictureLayer);
  cCartridgeManager::GetInstance().Remove(CART_HALVICK_SEWERAGE);
  EXPECT_EQ(DrawMin(), -100);
  EXPECT_EQ(DrawScale(), 1.0f);
  EXPECT_FALSE(sewerage.GetZoomTimer().IsRunning());
  RunFor(12.0);
  EXPECT_EQ(DrawMin(), -100);
  EXPECT_EQ(Count(EV_GOTO_SE_OUTRO_MOVIE), 0);
  EXPECT_EQ(Profile()->chapterExtraDesc, 1);  // a game closed here replays the cutscene
}

TEST_F(HalvickSewerageTest, TheZoomEasesToEightTenthsAndNeverPast) {
  const struct {
    float progress, scale;
  } rows[] = {{0.0f, 1.0f}, {0.25f, 0.975f}, {0.5f, 0.9f}, {0.75f, 0.825f}, {1.0f, 0.8f}, {1.5f, 0.8f}};
  for (const auto& r : rows) EXPECT_NEAR(sewerage.ZoomScale(r.progress), r.scale, 1e-5f) << r.progress;
}

TEST_F(HalvickSewerageTest, TheShineFlickersBetweenHalfAndFullTwentyFiveTimesASecond) {
  for (float t = 0.0f; t < 20.0f; t += 0.013f) {
    const float a = cHalvickSewerage::ShineAlpha(t);
    EXPECT_GE(a, 0.5f) << t;
    EXPECT_LE(a, 1.0f) << t;
  }
  // Over ten seconds the alpha changes often, but never on two frames in a
  // row (a frame is 1/60 s, the step 0.04 s).
  iGUIComponent* shine = Part(cHalvickSewerage::kShine);
  int changes = 0, lastChange = -10, closest = 1000;
  float last = shine->GetAlpha();
  for (int i = 0; i < 600; ++i) {
    HostFrame();
    if (shine->GetAlpha() == last) continue;
    ++changes;
    closest = std::min(closest, i - lastChange);
    lastChange = i;
    last = shine->GetAlpha();
  }
  EXPECT_GE(changes, 30);
  EXPECT_GE(closest, 2);
}
