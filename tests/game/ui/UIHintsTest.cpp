// Hints: the clock and button built at Load, hint mode, the recharge
// countdown (half speed outside casual mode), charged, free and empty
// answers, the hint effect's chain, the clock's lid and the arrow's steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GlobalTimers.h"
#include "engine/core/Utils.h"
#include "engine/core/cTextTable.h"
#include "engine/core/cTimer.h"
#include "engine/gui/cAnimatedWindow.h"
#include "game/state/cHiddenObject.h"
#include "game/ui/UIHintIds.h"
#include "tests/game/ui/UITestFixture.h"

namespace {

using testsupport::LogCapture;
using uitest::UIFixture;

using uitest::kStep;
// A full turn in radians. The arrow's angle is this times the share of the recharge time still
// left.
constexpr float kTwoPi = 6.28318530718f;

// The fixture plays the active scene as well as the player. A click on the hint button posts the
// request, Scene() answers it as sceneAnswer says, and the interface reacts to that answer. Many
// checks follow a post with no frame in between, so they rely on PostEvent delivering to its
// listeners at once.
class UIHintsTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    for (const char* name : {"clock_base", "clock_tags", "clock_arrow", "clock_center", "clock_glass", "uihint",
                             "uihint1", "uihint2"})
      Preload(std::string("data/ui/") + name + ".png", 8, 8);
    // One picture for each step of the filling, numbered 0 to 59; the Load test expects exactly
    // these 60 frames.
    for (int i = 0; i < 60; ++i) Preload("data/ui/clock_filling" + std::to_string(i) + ".png", 8, 8);
    // Each lid set has ten pictures, named m3 to m1 and then 0 to 5. Opening ends on open5 and
    // closing ends on closem3.
    for (const char* set : {"open", "close"}) {
      for (const char* step : {"m3", "m2", "m1", "0", "1", "2", "3", "4", "5"})
        Preload(std::string("data/ui/clock_") + set + step + ".png", 8, 8);
    }
    for (int i = 0; i < 3; ++i) Preload("data/ui/hintwindow" + std::to_string(i) + ".png", 64, 64);
    LoadUI();
    gui->ShowMenu(MENU_UI_PANEL, false, true);  // as at a scene start: its animations run
    cTimer::ResyncAll();
    cEventManager::GetInstance().AddListener(&Scene);
    // The answer is static and outlives a test, so it is put back here or one test's choice would
    // answer the next test's requests.
    sceneAnswer = kNoAnswer;
    // Difficulty 1 is the casual mode, where the countdown runs at full speed: one second of
    // frames takes one second off it.
    Profile().gameDifficulty = 1;
  }
  void TearDown() override {
    // The listener is a static function held by a singleton, not by this fixture, so it is taken
    // off here, before the base class tears down.
    cEventManager::GetInstance().RemoveListener(&Scene);
    UIFixture::TearDown();
  }

  // How the active scene answers a hint request.
  enum Answer { kNoAnswer, kPosition, kFreePosition, kNothing };
  // Answers from inside the request's own delivery. An empty answer is the same event as a charged
  // one but with null data, and kNoAnswer posts nothing, which leaves the request open. The place
  // is passed as a pointer to the static spot, so it stays valid after the call.
  static void Scene(int id, void*, int) {
    if (id != EV_HINT_REQUEST) return;
    cEventManager& events = cEventManager::GetInstance();
    if (sceneAnswer == kPosition) events.PostEvent(EV_HINT_ANSWER, &spot, -1);
    if (sceneAnswer == kFreePosition) events.PostEvent(EV_FREE_HINT_ANSWER, &spot, -1);
    if (sceneAnswer == kNothing) events.PostEvent(EV_HINT_ANSWER, nullptr, -1);
  }

  // Time moves first, then the interface timer picks it up, and only then do the interface and the
  // GUI update, so both see the new time within the same frame.
  void Frame() {
    Advance(kStep);
    GetInterfaceTimer().Update();
    ui.Update();
    gui->Update();
  }
  void Run(double seconds) {
    // Rounded rather than cut off: a quotient that falls just short of a whole number in floating
    // point would otherwise lose a frame.
    for (int n = int(std::lround(seconds / kStep)); n > 0; --n) Frame();
  }
  static void Post(int id, void* data = nullptr, int desc = -1) { cEventManager::GetInstance().PostEvent(id, data, desc); }
  iGUIComponent* Panel(int id) { return Component(MENU_UI_PANEL, id); }
  cAnimatedWindow* LidOf() { return Panel(CMP_HINT_CLOCK_LID)->AsAnimatedWindow(); }
  // Pictures are compared by texture pointer, so a lookup here has to yield the very texture that
  // the component shows.
  static cTexture* Pic(const std::wstring& name) { return FindTexture((L"data/ui/" + name + L".png").c_str()); }
  // The button as the player clicks it: the GUI posts it with the button.
  void ClickHintButton() { Post(EV_HINT_BUTTON_CLICKED, Panel(CMP_HINT_BUTTON), -1); }
  // Counts over the log since it was last cleared; tests clear it just before the step they
  // measure.
  int Count(int id) const {
    int n = 0;
    for (const PostedEvent& e : Posted()) n += e.id == id ? 1 : 0;
    return n;
  }

  static inline Answer sceneAnswer = kNoAnswer;
  // The two coordinates differ and neither is zero, so a ring left at the origin or placed with x
  // and y swapped fails the checks.
  static inline Vec2 spot{0.25f, -0.1f};
};

TEST_F(UIHintsTest, LoadBuildsTheClockOffScreenTheButtonHiddenAndTheRingsInTheirOrder) {
  // The loop relies on the clock's ids being consecutive from the base to the lid. An offset of 2
  // is the parked place off the screen.
  for (int id = CMP_HINT_CLOCK_BASE; id <= CMP_HINT_CLOCK_LID; ++id) {
    ASSERT_NE(Panel(id), nullptr) << id;
    EXPECT_FLOAT_EQ(Panel(id)->GetOffset()->x, 2.0f) << id;
    EXPECT_FLOAT_EQ(Panel(id)->GetOffset()->y, 2.0f) << id;
  }
  EXPECT_EQ(Panel(CMP_HINT_CLOCK_FILLING)->AsAnimatedWindow()->GetFrameCount(), 60);
  // The lid at rest and closed: it stands on the first opening picture, marked as reversed.
  EXPECT_TRUE(LidOf()->IsReversed());
  EXPECT_FALSE(LidOf()->IsPlaying());
  EXPECT_EQ(LidOf()->GetTexture(), Pic(L"clock_openm3"));
  iGUIComponent* button = Panel(CMP_HINT_BUTTON);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->IsVisible());
  EXPECT_FALSE(button->IsEnabled());
  EXPECT_EQ(button->GetState().clickEvent, EV_HINT_BUTTON_CLICKED);
  EXPECT_TRUE(button->HasHitPolygon());
  // Drawn in this order: the two turning rings, then the still one.
  cGUIMenu* rings = gui->GetMenu(MENU_HINT_WINDOW);
  ASSERT_EQ(rings->GetComponentCount(), 3);
  for (int i = 0; i < 3; ++i) {
    // The ids in drawing order are 1, 2, 0: for i = 2, (2 + 1) % 3 is 0, the still ring on top.
    EXPECT_EQ(rings->GetComponentAt(i)->GetId(), (i + 1) % 3);
    EXPECT_FLOAT_EQ(rings->GetComponentAt(i)->GetAlpha(), 0.0f);
  }
}

TEST_F(UIHintsTest, HintModeBringsTheClockAndButtonInAndLeavingItTakesThemOut) {
  Post(EV_HINT_MODE);
  EXPECT_TRUE(view.IsHintModeOn());
  EXPECT_TRUE(WasPosted(EV_LEAVE_PUZZLE_MODE));
  iGUIComponent* button = Panel(CMP_HINT_BUTTON);
  EXPECT_TRUE(button->IsVisible());
  EXPECT_TRUE(button->HasHitPolygon());
  // The button has two ways to be hit: the polygon in hint mode and the picture's pixels outside
  // it. Entering and leaving the mode must switch both together.
  EXPECT_FALSE(button->IsPixelHitTest());
  for (int id = CMP_HINT_CLOCK_BASE; id <= CMP_HINT_CLOCK_LID; ++id) EXPECT_FLOAT_EQ(Panel(id)->GetOffset()->x, 0.0f);
  Frame();
  EXPECT_TRUE(button->IsEnabled());  // one charge at the start

  Post(EV_LEAVE_HINT_MODE);
  EXPECT_FALSE(view.IsHintModeOn());
  EXPECT_FALSE(button->IsVisible());
  EXPECT_FLOAT_EQ(button->GetOffset()->x, 2.0f);
  EXPECT_FALSE(button->HasHitPolygon());
  EXPECT_TRUE(button->IsPixelHitTest());
  EXPECT_TRUE(button->IsEnabled());  // unchanged
  for (int id = CMP_HINT_CLOCK_BASE; id <= CMP_HINT_CLOCK_LID; ++id) EXPECT_FLOAT_EQ(Panel(id)->GetOffset()->x, 2.0f);
}

TEST_F(UIHintsTest, AChargeComesBackAfter35SecondsInCasualModeAnd70Otherwise) {
  struct Case {
    int difficulty;
    double seconds;
  };
  // Both cases reach the same states. In casual mode 17.5 s take 17.5 off the 35; otherwise 35 s
  // at half speed take off the same 17.5.
  for (const Case& c : {Case{1, 35.0}, Case{2, 70.0}}) {
    SCOPED_TRACE(c.difficulty);
    Profile().gameDifficulty = c.difficulty;
    Profile().hints = 0;
    Profile().hintRechargeAmount = 35.0f;
    Post(EV_HINT_MODE);
    Run(c.seconds / 2);
    // Half way: the button dimmed and off, the arrow and filling at half.
    iGUIComponent* button = Panel(CMP_HINT_BUTTON);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_FLOAT_EQ(button->GetEffectiveAlpha(), 0.3f);
    // The expected angle and picture come from the countdown's real value, as the summed frame
    // steps need not land exactly on one half.
    const float f = Profile().hintRechargeAmount / 35.0f;
    EXPECT_NEAR(f, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(Panel(CMP_HINT_CLOCK_ARROW)->GetRotation(), ui.SnapClockAngle(f * kTwoPi));
    // At f = 0.5 this is picture 30. At f = 0 the product is 60, one past the last picture, hence
    // the limit of 59.
    const int frame = std::min(59, int(std::floor(60.0f * (1.0f - f))));
    EXPECT_EQ(Panel(CMP_HINT_CLOCK_FILLING)->AsWindow()->GetTexture(), Pic(L"clock_filling" + std::to_wstring(frame)));

    // Within a few frames of the time (the countdown sums frame steps).
    Run(c.seconds / 2 - 10 * kStep);
    EXPECT_EQ(Profile().hints, 0);
    Posted().clear();
    // The run before stopped ten frames short of the time, so these twenty end ten frames past it,
    // and the charge must fall in between.
    Run(20 * kStep);
    EXPECT_EQ(Profile().hints, 1);
    EXPECT_FLOAT_EQ(Profile().hintRechargeAmount, 35.0f);
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_FLOAT_EQ(button->GetEffectiveAlpha(), 1.0f);
    // The notice click starts no hint request.
    EXPECT_EQ(Count(EV_HINT_BUTTON_CLICKED), 1);
    EXPECT_FALSE(WasPosted(EV_HINT_REQUEST));
    // The lid opens.
    EXPECT_FALSE(LidOf()->IsReversed());
    // Long enough for the opening to run through to its last picture.
    Run(0.4);
    EXPECT_EQ(LidOf()->GetTexture(), Pic(L"clock_open5"));
  }
}

TEST_F(UIHintsTest, TheCountdownStandsStillOutsideHintModeAndGoesOnWhereItStopped) {
  Profile().hints = 0;
  Profile().hintRechargeAmount = 35.0f;
  Post(EV_HINT_MODE);
  Run(10.0);
  const float left = Profile().hintRechargeAmount;
  EXPECT_NEAR(left, 25.0f, 0.05f);
  Post(EV_LEAVE_HINT_MODE);
  Run(10.0);
  // Compared exactly: outside hint mode not even one frame step may come off.
  EXPECT_FLOAT_EQ(Profile().hintRechargeAmount, left);
  Post(EV_HINT_MODE);
  Run(10.0);
  // 25 less ten more seconds. A countdown restarted on entering the mode would stand at 25 here,
  // and one that ran on outside it at 5.
  EXPECT_NEAR(Profile().hintRechargeAmount, 15.0f, 0.05f);
}

// A countdown already at 0 with no charge (a save written so, or a frame
// step that lands exactly on 0) gives the charge back at the next frame.
TEST_F(UIHintsTest, ACountdownAtZeroWithNoChargeGivesTheChargeBack) {
  Profile().hints = 0;
  Profile().hintRechargeAmount = 0.0f;
  Post(EV_HINT_MODE);
  Frame();
  EXPECT_EQ(Profile().hints, 1);
  EXPECT_FLOAT_EQ(Profile().hintRechargeAmount, 35.0f);
}

TEST_F(UIHintsTest, AnAnswerPlaysTheRingAtItsPlaceAndSpendsAChargeUnlessFree) {
  struct Case {
    Answer answer;
    int hintsAfter;
  };
  for (const Case& c : {Case{kPosition, 0}, Case{kFreePosition, 1}}) {
    SCOPED_TRACE(int(c.answer));
    Profile().hints = 1;
    // Part of the way down, so that the restart at 35 shows as a change.
    Profile().hintRechargeAmount = 10.0f;
    Post(EV_HINT_MODE);
    Frame();
    sceneAnswer = c.answer;
    // Kept for the free case, where the lid has to show the same picture afterwards.
    cTexture* lidBefore = LidOf()->GetTexture();
    Posted().clear();
    ClickHintButton();
    ASSERT_TRUE(WasPosted(EV_HINT_REQUEST));
    for (const PostedEvent& e : Posted()) {
      if (e.id == EV_HINT_REQUEST) {
        EXPECT_EQ(e.data, Panel(CMP_HINT_BUTTON));
      }
    }
    EXPECT_EQ(Profile().hints, c.hintsAfter);
    EXPECT_FLOAT_EQ(Profile().hintRechargeAmount, 35.0f);  // restarted either way
    EXPECT_TRUE(ui.WillChargeHint());
    EXPECT_TRUE(view.IsHintEffectPlaying());
    EXPECT_FLOAT_EQ(view.GetHintEffectPace(), 0.5f);
    EXPECT_TRUE(gui->IsMenuShown(MENU_HINT_WINDOW));
    // The rings lie over the scene, and input has to reach what is beneath them while they play.
    EXPECT_TRUE(gui->PassesInputThrough(MENU_HINT_WINDOW));
    // Ring 0, the still one, sits three pixels further along x than the other two, which take the
    // answer's place as it is.
    Vec2 nudge;
    PixelsToWorldSize(&nudge, 3, 0);
    EXPECT_FLOAT_EQ(Component(MENU_HINT_WINDOW, 0)->GetOffset()->x, spot.x + nudge.x);
    EXPECT_FLOAT_EQ(Component(MENU_HINT_WINDOW, 1)->GetOffset()->x, spot.x);
    EXPECT_FLOAT_EQ(Component(MENU_HINT_WINDOW, 2)->GetOffset()->y, spot.y);
    // A charged hint closes the lid; a free one leaves it.
    Run(0.4);
    EXPECT_EQ(LidOf()->GetTexture(), c.hintsAfter == 0 ? Pic(L"clock_closem3") : lidBefore);
    // In 0.25 s, held 1.5 s, out in 0.575 s: about 2.3 s in all.
    Run(1.8);
    // 2.2 s have passed since the click, just short of the effect's 2.325 s; the next run takes it
    // to 2.5 s.
    EXPECT_TRUE(gui->IsMenuShown(MENU_HINT_WINDOW));
    Run(0.3);
    EXPECT_FALSE(gui->IsMenuShown(MENU_HINT_WINDOW));
    EXPECT_FALSE(view.IsHintEffectPlaying());
    EXPECT_FLOAT_EQ(view.GetHintEffectPace(), 0.7f);
  }
}

TEST_F(UIHintsTest, AnEmptyAnswerShowsTheNoHintTextAndSpendsNothing) {
  cTextTable texts;
  // The text comes first and its key second.
  texts.Add(L"Nothing to see here.", L"nohinttoshowtip0");
  Profile().hints = 1;
  Profile().hintRechargeAmount = 10.0f;
  Post(EV_HINT_MODE);
  Frame();
  cTexture* lidBefore = LidOf()->GetTexture();
  sceneAnswer = kNothing;
  Posted().clear();
  ClickHintButton();
  EXPECT_TRUE(WasPosted(EV_NO_HINT));
  // If several messages were posted, the last one decides.
  bool shown = false;
  for (const PostedEvent& e : Posted())
    if (e.id == EV_SHOW_MESSAGE) shown = std::wstring(static_cast<const wchar_t*>(e.data)) == L"Nothing to see here.";
  EXPECT_TRUE(shown);
  EXPECT_EQ(Profile().hints, 1);
  // Still exactly 10 although frames have run in hint mode: the countdown stands still while a
  // charge is in hand.
  EXPECT_FLOAT_EQ(Profile().hintRechargeAmount, 10.0f);
  EXPECT_FALSE(gui->IsMenuShown(MENU_HINT_WINDOW));
  Run(0.4);
  EXPECT_EQ(LidOf()->GetTexture(), lidBefore);
}

TEST_F(UIHintsTest, AHiddenObjectHintPlaysAtItsPointAndANullPlaceOrObjectIsIgnored) {
  Profile().hints = 1;
  {
    // The capture covers only the two null posts; the valid hint below runs outside it.
    LogCapture log;
    Post(EV_SHOW_HINT_EFFECT, nullptr);
    Post(EV_HO_HINT_OBJECT, nullptr);
    EXPECT_TRUE(log.HasErrors());
  }
  EXPECT_FALSE(gui->IsMenuShown(MENU_HINT_WINDOW));
  EXPECT_EQ(Profile().hints, 1);

  cHiddenObject object;
  object.SetHintPoint(Vec2(-0.3f, 0.2f));
  // Hint mode was not entered and no button clicked: this event alone plays the effect and spends
  // the charge.
  Post(EV_HO_HINT_OBJECT, &object);
  EXPECT_TRUE(gui->IsMenuShown(MENU_HINT_WINDOW));
  EXPECT_FLOAT_EQ(Component(MENU_HINT_WINDOW, 1)->GetOffset()->x, -0.3f);
  EXPECT_FLOAT_EQ(view.GetHintEffectPace(), 0.7f);  // the slower pace of hidden-object hints
  EXPECT_EQ(Profile().hints, 0);
}

// The result is strictly the next tick, so an angle already on a tick moves on: 5 ticks give 6.
// Tick 59 and a full turn wrap to 0, and a negative angle gives 0.
TEST_F(UIHintsTest, TheArrowSnapsToTheNextOfSixtyTicks) {
  const float tick = kTwoPi / 60.0f;
  struct Case {
    float angle, expected;
  };
  const Case cases[] = {
      {-1.0f, 0.0f}, {0.0f, tick}, {4.5f * tick, 5 * tick}, {5.0f * tick, 6 * tick}, {58.5f * tick, 59 * tick},
      {59.0f * tick, 0.0f}, {kTwoPi, 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(ui.SnapClockAngle(c.angle), c.expected, 1e-5f) << c.angle;
}

TEST_F(UIHintsTest, ASceneStartInHintModeRestsTheLidClosedWithoutAChargeAndOpenWithOne) {
  Post(EV_HINT_MODE);
  // Set directly, with no event, so only Activate can bring the lid in line with the charges.
  Profile().hints = 0;
  ui.Activate();
  EXPECT_FALSE(LidOf()->IsPlaying());
  EXPECT_EQ(LidOf()->GetTexture(), Pic(L"clock_openm3"));
  Profile().hints = 1;
  ui.Activate();
  EXPECT_FALSE(LidOf()->IsPlaying());
  // The open lid rests on the picture its closing starts from, as the closed one rests on the
  // first of its opening, so the next animation continues from what is shown.
  EXPECT_EQ(LidOf()->GetTexture(), Pic(L"clock_close5"));
  // A hint effect cut short by the scene change is over.
  sceneAnswer = kPosition;
  Frame();
  ClickHintButton();
  ASSERT_TRUE(view.IsHintEffectPlaying());
  ui.Activate();
  // No frame has run since the click, so it is Activate that ends the effect, not its own timing.
  EXPECT_FALSE(view.IsHintEffectPlaying());
  EXPECT_FLOAT_EQ(view.GetHintEffectPace(), 0.7f);
  EXPECT_FALSE(gui->IsMenuShown(MENU_HINT_WINDOW));
}

}  // namespace
