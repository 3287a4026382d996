// Location 94, the fence: the socket's three answers, the insertion and the
// zoom on the virtual clock, the sliders dragged past their mark, the solve,
// the finale that starts once however the close-up is closed, its short
// path without a clip on to the newspaper with the rain gone, the curtain's
// two lengths, the leave sound only for a walk out, a game left between the
// solve and the finale, a visit after the solve, the hint at a slider where
// it stands, and the draw range given back by a visit cut short.
#include "game/scenes/bonus_second/cScene94.h"

#include "engine/core/FrameworkEvents.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene94;

namespace {

constexpr int kRoom = MENU_SCENE_94;
constexpr int kCloseUp = MENU_SCENE_94_DEACTIVATOR;
constexpr int kFinale = MENU_SCENE_94_FINALE;
constexpr int kSomeItem = 245;

class Scene94Test : public SceneTest<cScene94> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    settleOnEnter = 0.05;
    WriteText("data/ce/scene94/text.txt", L"need_deactivator=need\nwrong_deactivator=wrong\n");
    for (int k = 0; k < 4; ++k) WritePicture("data/ce/scene94/slider_" + std::to_string(k) + ".png", 64, 32);
  }
  // Slider k held and dragged right by `share` of its track, then let go.
  void DragSlider(int k, float share) {
    const Vec2 from = CentreOf(kCloseUp, CMP_FIRST_SLIDER + k);
    const float dx = (cScene94::SliderTarget(k).x - cScene94::SliderStart(k).x) * share;
    Held(from);
    Step();
    Held(Vec2(from.x + dx, from.y + 0.05f));  // only the horizontal motion counts
    Step();
    Post(EV_MOUSE_LEFT_UP);
    Step();
  }
  void Solve() {
    SetBits({BIT_DEACTIVATOR_IN, BIT_ZOOMED});
    Enter();
    ClickOn(kRoom, CMP_SOCKET_SPOT);
    for (int k = 0; k < 4; ++k) DragSlider(k, 0.9f);
  }
};

}  // namespace

TEST_F(Scene94Test, TheSocketWantsTheWholeDeactivator) {
  Enter();
  ClickOn(kRoom, CMP_SOCKET_SPOT, kSomeItem);
  ASSERT_EQ(OpenedCloseUp(), kCloseUp);
  ClickOn(kCloseUp, CMP_SOCKET);
  EXPECT_TRUE(MessageIs(L"need"));
  Posted().clear();
  ClickOn(kCloseUp, CMP_SOCKET, ITEM_DEACTIVATOR_PART_B);
  EXPECT_TRUE(MessageIs(L"wrong"));
  EXPECT_TRUE(WasPosted(EV_RETURN_HELD_ITEM));
  profile->AddFoundInvObject(ITEM_DEACTIVATOR);
  ClickOn(kCloseUp, CMP_SOCKET, ITEM_DEACTIVATOR);
  EXPECT_TRUE(Bit(BIT_DEACTIVATOR_IN));
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  ASSERT_TRUE(RunUntil(EV_SCENE_94_ZOOM_DEACTIVATOR, 1.5));
  EXPECT_TRUE(Bit(BIT_ZOOMED));
  EXPECT_TRUE(Enabled(kCloseUp, CMP_FIRST_SLIDER));
}

TEST_F(Scene94Test, ASliderLocksOnlyPastItsMark) {
  SetBits({BIT_DEACTIVATOR_IN, BIT_ZOOMED});
  Enter();
  ClickOn(kRoom, CMP_SOCKET_SPOT);
  DragSlider(0, 0.8f);
  EXPECT_FALSE(Bit(BIT_FIRST_SLIDER));
  EXPECT_TRUE(Enabled(kCloseUp, CMP_FIRST_SLIDER));
  DragSlider(0, -1.5f);  // never back past its start
  EXPECT_NEAR(Component(kCloseUp, CMP_FIRST_SLIDER)->GetPosition()->x, cScene94::SliderStart(0).x, 1e-4f);
  DragSlider(0, 0.9f);
  EXPECT_TRUE(Bit(BIT_FIRST_SLIDER));
  EXPECT_FALSE(Enabled(kCloseUp, CMP_FIRST_SLIDER));
}

TEST_F(Scene94Test, TheSolveStartsTheFinaleOnceAndWithoutItsClipGoesOnToTheNewspaper) {
  Solve();
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(Bit(BIT_FIRST_SLIDER + k)) << k;
  RunFor(0.1);
  EXPECT_FALSE(Enabled(kRoom, CMP_SOCKET_SPOT));
  // The player closes the close-up before the scene does: one finale only.
  Post(EV_CLOSE_CLOSEUP);
  EXPECT_TRUE(scene.IsFinaleStarted());
  EXPECT_EQ(profile->chapterExtraDesc, 1) << "from the finale's start a resumed game goes on to the newspaper";
  ASSERT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 1.9));
  EXPECT_FALSE(RunUntil(EV_SCENE_94_SKIP_FINALE, 0.05)) << "the scene's own close started nothing more";
  ASSERT_TRUE(RunUntil(EV_SCENE_94_CURTAIN_DONE, 4.0));
  EXPECT_TRUE(scene.IsFinaleEnded());
  EXPECT_EQ(Count(EV_SCENE_94_SKIP_FINALE), 0);
  ASSERT_TRUE(RunUntil(scene94::EV_GOTO_CE_NEWSPAPER, 1.1));
  EXPECT_EQ(profile->chapterExtraDesc, 1);
  // The rain drawn over the finale ends with the scene: the newspaper shows
  // its own rain only.
  ASSERT_TRUE(gui->IsMenuShown(MENU_SCENE_94_RAIN));
  Leave();
  EXPECT_EQ(gui->GetMenu(MENU_SCENE_94_RAIN), nullptr);
}

// A click on the skip button draws the curtain in 2.5 s, the automatic end
// in 3.5 s; the newspaper follows a second after either.
TEST_F(Scene94Test, TheCurtainIsShorterAfterAClickThanAtTheAutomaticEnd) {
  for (const bool clicked : {true, false}) {
    SCOPED_TRACE(clicked);
    Record()->bits = 0;
    Solve();
    ASSERT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 1.9));
    ASSERT_TRUE(scene.IsFinaleStarted());
    if (clicked) PostClick(EV_SCENE_94_SKIP_FINALE, kFinale, CMP_SKIP);
    EXPECT_EQ(WasPosted(EV_PLAY_CLOSE_SOUND), clicked);
    const double full = clicked ? 2.5 : 3.6;  // the automatic end comes 0.1 s after the start
    EXPECT_FALSE(RunUntil(EV_SCENE_94_CURTAIN_DONE, full - 0.1));
    EXPECT_TRUE(RunUntil(EV_SCENE_94_CURTAIN_DONE, 0.2));
    ASSERT_TRUE(RunUntil(scene94::EV_GOTO_CE_NEWSPAPER, 1.1));
    Leave();
  }
}

// The scene plays its leave sound when the player walks out, not when the
// finale's curtain hands over to the newspaper.
TEST_F(Scene94Test, TheLeaveSoundIsForAWalkOutOnly) {
  Enter();
  Leave();
  ASSERT_TRUE(WasPosted(EV_LEAVE_SCENE_SOUND));
  EXPECT_EQ(Last(EV_LEAVE_SCENE_SOUND)->desc, LEAVE_SOUND);
  Posted().clear();
  Solve();
  ASSERT_TRUE(RunUntil(scene94::EV_GOTO_CE_NEWSPAPER, 1.9 + 3.6 + 1.1));
  Posted().clear();
  Leave();
  EXPECT_FALSE(WasPosted(EV_LEAVE_SCENE_SOUND));
}

// Left between the solve and the finale's start (the main menu, say): the
// ending is not recorded yet, so the game resumes in the room, and the room
// plays the finale at once.
TEST_F(Scene94Test, AGameLeftBeforeTheFinaleStartsItOnTheNextVisit) {
  Solve();
  RunFor(0.5);
  ASSERT_FALSE(scene.IsFinaleStarted());
  Leave();
  EXPECT_EQ(profile->chapterExtraDesc, 0);
  RunFor(2.0);
  Posted().clear();
  Enter();
  RunFor(0.1);
  EXPECT_TRUE(scene.IsFinaleStarted());
  EXPECT_EQ(profile->chapterExtraDesc, 1);
  EXPECT_FALSE(Enabled(kRoom, CMP_SOCKET_SPOT));
  ASSERT_TRUE(RunUntil(scene94::EV_GOTO_CE_NEWSPAPER, 3.6 + 1.1));
}

TEST_F(Scene94Test, AVisitAfterTheSolveShowsTheFenceDarkAndTheSlidersAtTheirEnds) {
  SetBits({BIT_DEACTIVATOR_IN, BIT_ZOOMED, 1, 2, 3, 4});
  Enter();
  EXPECT_FALSE(Enabled(kRoom, CMP_SOCKET_SPOT));
  EXPECT_FALSE(Shown(kRoom, CMP_FIRST_ARC));
  EXPECT_FALSE(RunUntil(EV_SCENE_94_ARC_ON, 1.0));
  EXPECT_TRUE(Shown(kRoom, CMP_FIRST_NEEDLE_DOWN));
  EXPECT_NEAR(Component(kCloseUp, CMP_FIRST_SLIDER + 2)->GetPosition()->x, cScene94::SliderTarget(2).x, 1e-4f);
}

TEST_F(Scene94Test, HintsPointAtTheFirstUnlockedSlider) {
  SetBits({BIT_DEACTIVATOR_IN, BIT_ZOOMED, 1, 2});
  profile->AddFoundInvObject(ITEM_DEACTIVATOR);
  Enter();
  const scenetest::cHintAnswer a = HintWith(kCloseUp);
  EXPECT_EQ(a.count, 1);
  EXPECT_TRUE(IsOn(HintSpot(), kCloseUp, CMP_FIRST_SLIDER + 2));
  // A slider dragged part of its way: the hint follows it.
  ClickOn(kRoom, CMP_SOCKET_SPOT);
  DragSlider(2, 0.6f);
  ASSERT_FALSE(Bit(BIT_FIRST_SLIDER + 2));
  HintWith(kCloseUp);
  EXPECT_TRUE(IsOn(HintSpot(), kCloseUp, CMP_FIRST_SLIDER + 2));
  EXPECT_NEAR(HintSpot().x, CentreOf(kCloseUp, CMP_FIRST_SLIDER + 2).x, 1e-4f);
}
