/*
 * Drives a window's transform through a virtual clock and checks what it writes to the component
 * and which end events it posts. A typical test starts a tween on t, lets Frame move the clock and
 * run the manager's update, then reads the window w and the fixture's list of posted events.
 * Starting a tween and updating are separate steps, so the value at a given time is seen after the
 * next update. The curve tests at the end need no manager and call cBezierCurve directly.
 */
#include "engine/gui/cGUITransform.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/core/cTimer.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "tests/engine/gui/GuiFixture.h"

namespace {

class cGUITransformTest : public GuiFixture {
 protected:
  void SetUp() override {
    // The base set-up must come first: gui is used on the next line.
    GuiFixture::SetUp();
    gui->CreateMenu(1);
    // The window is 0.2 square with its top-left corner at the origin. As y grows upwards, its
    // centre is (0.1, -0.1).
    w = gui->AddWindow(1)->Create(1, 1, nullptr, Vec2(0, 0), Vec2(0.2f, 0.2f));
    t = w->GetTransform();
  }
  // One frame of the manager after `seconds` have passed.
  void Frame(double seconds) {
    // The clock moves before the update, so the update sees these seconds as elapsed. With 0 it
    // runs a frame in which no time passes.
    Advance(seconds);
    gui->Update();
  }
  cWindow* w = nullptr;
  cGUITransform* t = nullptr;
};

TEST_F(cGUITransformTest, FadeFromMinusOneStartsAtTheCurrentAlpha) {
  w->SetAlpha(0.6f);
  // Halfway through one second from the current 0.6 to 0 gives 0.3.
  t->Fade(-1, 0, 1, 0);
  Frame(0.5);
  EXPECT_NEAR(w->GetAlpha(), 0.3f, 1e-4);
  t->Fade(0, -1, 1, 0);  // to -1: ends where it stands
  // The first fade had half a second left and would reach 0 here. Staying at 0.3 shows that the
  // second call replaced it.
  Frame(1.0);
  EXPECT_NEAR(w->GetAlpha(), 0.3f, 1e-4);
}

TEST_F(cGUITransformTest, DurationZeroWritesTheEndAndPostsInTheNextUpdate) {
  t->Fade(1, 0.25f, 0, 700);
  // A tween of no length is still busy until an update has run it.
  EXPECT_TRUE(t->IsBusy());
  Frame(0);
  EXPECT_FLOAT_EQ(w->GetAlpha(), 0.25f);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].id, 700);
  EXPECT_EQ(Posted()[0].data, t);
  EXPECT_EQ(Posted()[0].desc, -1);
  EXPECT_FALSE(t->IsBusy());
}

TEST_F(cGUITransformTest, IntervalSpacesTheWritesAndEndsOnTheEndValue) {
  // The last argument is the interval of 0.5 s. A write takes the value for the whole time
  // elapsed: 0.1 of 2 s gives 0.05, and 0.7 of 2 s gives 0.35.
  t->Fade(0, 1, 2, 0, 0, 0.5f);
  Frame(0.1);  // first update writes at once
  EXPECT_NEAR(w->GetAlpha(), 0.05f, 1e-4);
  Frame(0.3);  // 0.3 gathered: nothing
  EXPECT_NEAR(w->GetAlpha(), 0.05f, 1e-4);
  Frame(0.3);  // 0.6 gathered: write at 0.7 s
  EXPECT_NEAR(w->GetAlpha(), 0.35f, 1e-4);
  // The clock stands at 2.2 s, past the end, so the value is exactly 1 and not a step beyond it.
  Frame(1.5);
  EXPECT_FLOAT_EQ(w->GetAlpha(), 1.0f);
  EXPECT_FALSE(t->IsBusy());
}

TEST_F(cGUITransformTest, ScrollWithAnIntervalWaitsForIt) {
  t->ScrollTexCoords(Vec2(1, 0), 2, 0, 0, 0.5f);
  // Unlike the fade above, the scroll does not write in its first update. At 0.5 s the interval is
  // full, and 0.5 of 2 s moves u by 0.25.
  Frame(0.25);
  Vec2 uv;
  EXPECT_EQ(*w->GetTexCoord(1, &uv), Vec2(0, 0));
  Frame(0.25);
  EXPECT_NEAR(w->GetTexCoord(1, &uv)->x, 0.25f, 1e-4);
}

TEST_F(cGUITransformTest, MoveToStopsACurveMoveWithoutItsEndEvent) {
  t->MoveAlongCurve(Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), 1, 801);
  Frame(0.5);
  t->MoveTo(Vec2(0, 0), Vec2(-0.5f, 0), 1, 802);
  // By now the curve's own second is over as well, so a curve still running would have posted 801.
  Frame(1.0);
  EXPECT_EQ(PostedIds(), (std::vector<int>{802}));
  EXPECT_EQ(*w->GetPosition(), Vec2(-0.5f, 0));
}

// A curve stepped again before the clock moves (an effect steps it, then
// the frame walk) writes its point again over whatever moved the component
// in between, holds still while an interval is gathering, and follows a
// curve given another point.
TEST_F(cGUITransformTest, ACurveSteppedTwiceAtOneClockCountWritesItsPointAgain) {
  const Vec2 p0(0, 0), p1(0, 1), p2(1, 1), p3(1, 0);
  t->MoveAlongCurve(p0, p1, p2, p3, 1, 0);
  Frame(0.25);
  const Vec2 placed = *w->GetPosition();
  w->SetPosition(Vec2(5, 5));
  t->UpdateCurveMove();
  // Comparing bits is stricter than ==, which takes 0 and -0 as equal.
  EXPECT_EQ(std::bit_cast<uint64_t>(*w->GetPosition()), std::bit_cast<uint64_t>(placed));
  // The added point turns the cubic into a quartic without restarting the move, so the expected
  // point is the five-point curve at the same 0.25.
  t->AddPathPoint(Vec2(2, 2));
  t->UpdateCurveMove();
  cBezierCurve five;
  five.SetCubic(p0, p1, p2, p3);
  five.AddPoint(Vec2(2, 2));
  EXPECT_EQ(std::bit_cast<uint64_t>(*w->GetPosition()), std::bit_cast<uint64_t>(five.Evaluate(0.25f)));

  // The last argument is an interval of 0.5 s. After 0.1 s it is still gathering, so the direct
  // step must leave the component at (5, 5).
  t->MoveAlongCurve(p0, p1, p2, p3, 1, 0, 0, false, 0.5f);
  Frame(0.1);
  w->SetPosition(Vec2(5, 5));
  t->UpdateCurveMove();
  EXPECT_EQ(*w->GetPosition(), Vec2(5, 5));
}

TEST_F(cGUITransformTest, MoveByCentreAndResizeAboutTheCentre) {
  // With the last argument true, the two points are places of the centre, not of the top-left
  // corner.
  t->MoveTo(Vec2(0, 0), Vec2(0.4f, 0.4f), 1, 0, 0, true);
  Frame(1);
  Vec2 c;
  EXPECT_EQ(*w->GetCenter(&c), Vec2(0.4f, 0.4f));
  // The size doubles from 0.2 to 0.4 about a fixed centre, so the position has to move too, to
  // (0.2, 0.6).
  t->ScaleBy(Vec2(2, 2), 1, 0);
  Frame(1);
  EXPECT_NEAR(w->GetSize()->x, 0.4f, 1e-5);
  w->GetCenter(&c);
  EXPECT_NEAR(c.x, 0.4f, 1e-5);
  EXPECT_NEAR(c.y, 0.4f, 1e-5);
}

TEST_F(cGUITransformTest, BlinkAlternatesThenRestoresTheColour) {
  w->SetColor(0.5f, 0.5f, 0.5f);
  // The colours go with alphas 1 and 0.5, switch every 0.25 s and last 1 s. The samples fall at
  // 0.1, 0.35, 0.6 and 0.85 s, one in each quarter: red, blue, red, blue.
  t->Blink(0xFF0000, 0x0000FF, 1, 0.5f, 0.25f, 1, 900);
  std::vector<float> reds;
  for (double at : {0.1, 0.25, 0.25, 0.25}) {
    Frame(at);
    D3DXVECTOR3 rgb;
    reds.push_back(w->GetColor(&rgb)->x);
  }
  EXPECT_EQ(reds, (std::vector<float>{1, 0, 1, 0}));
  EXPECT_FLOAT_EQ(w->GetEffectiveAlpha(), 0.5f);
  Frame(0.25);
  D3DXVECTOR3 rgb;
  EXPECT_FLOAT_EQ(w->GetColor(&rgb)->x, 0.5f);
  EXPECT_FLOAT_EQ(w->GetEffectiveAlpha(), 1.0f);
  EXPECT_EQ(PostedIds(), (std::vector<int>{900}));
}

TEST_F(cGUITransformTest, StopAllLeavesTheLastValueAndPostsNothing) {
  // Fade and rotation run side by side on the same transform, and StopAll has to end both at their
  // halfway values.
  t->Fade(1, 0, 1, 5)->RotateTo(0, 1, 1, 6);
  Frame(0.5);
  t->StopAll();
  Frame(1);
  EXPECT_NEAR(w->GetAlpha(), 0.5f, 1e-4);
  EXPECT_NEAR(w->GetRotation(), 0.5f, 1e-4);
  EXPECT_TRUE(Posted().empty());
}

TEST_F(cGUITransformTest, PausedGameStandsTweensStill) {
  t->Fade(0, 1, 1, 0);
  Frame(0.25);
  cTimer::SetFrozenKinds(true, 0, 0);
  Frame(5);
  EXPECT_NEAR(w->GetAlpha(), 0.25f, 1e-4);
  cTimer::SetFrozenKinds(false, 0, 1);
  // The five frozen seconds do not count, so the fade stands at 0.25 + 0.25 = 0.5.
  Frame(0.25);
  EXPECT_NEAR(w->GetAlpha(), 0.5f, 1e-4);
}

TEST_F(cGUITransformTest, ThreeDAxisWithEaseZeroEndsAtOne) {
  t->Rotate3DY(D3DXVECTOR3(0, 0, 0), 0, 1, 1, 44);
  Frame(2);
  EXPECT_FLOAT_EQ(w->GetState().angle3DY, 1);
  EXPECT_TRUE(w->GetState().rotation3DOn);
  EXPECT_EQ(PostedIds(), (std::vector<int>{44}));
}

TEST_F(cGUITransformTest, TypeTextRevealsAndSurvivesAReplacedText) {
  cText* label = gui->AddText(1)->Create(1, 2, nullptr, 0, Vec2(0, 0), Vec2(0.5f, 0.1f), L"abcd");
  cGUITransform* typer = label->GetTransform();
  // The text is hidden at once and then grows by one character per 0.25 s: two after 0.5 s, all
  // four after 1 s, when the event is posted.
  typer->TypeText(0.25f, 61);
  EXPECT_EQ(std::wstring(label->GetText()), L"");
  Frame(0.5);
  EXPECT_EQ(std::wstring(label->GetText()), L"ab");
  Frame(0.5);
  EXPECT_EQ(std::wstring(label->GetText()), L"abcd");
  EXPECT_EQ(PostedIds(), (std::vector<int>{61}));

  typer->TypeText(0.25f, 62);
  label->SetText(L"new");  // the old buffer is gone: the channel stops
  Frame(0.5);
  EXPECT_EQ(std::wstring(label->GetText()), L"new");
  EXPECT_FALSE(typer->IsBusy());
}

TEST_F(cGUITransformTest, EndEventsOfZeroOrBelowPostNothing) {
  t->Fade(1, 0, 0, 0)->RotateTo(0, 1, 0, -1);
  Frame(0);
  EXPECT_TRUE(Posted().empty());
}

TEST_F(cGUITransformTest, FlipsSwapTheCorners) {
  t->FlipVertical();
  Vec2 uv;
  EXPECT_EQ(*w->GetTexCoord(0, &uv), Vec2(0, 0));
  // Without the reset, the second flip would start from coordinates that are already flipped.
  t->ResetTexCoords();
  t->FlipHorizontal();
  EXPECT_EQ(*w->GetTexCoord(0, &uv), Vec2(1, 1));
}

TEST_F(cGUITransformTest, ResizeAboutAPivotScalesTheDistanceToIt) {
  // Centre (0.1, -0.1); pivot at the origin; grow to twice the size.
  t->ResizeAbout(Vec2{0, 0}, Vec2{1, 1}, Vec2{2, 2}, 1, 0);
  Frame(1);
  Vec2 c;
  w->GetCenter(&c);
  EXPECT_NEAR(c.x, 0.2f, 1e-5);
  EXPECT_NEAR(c.y, -0.2f, 1e-5);
  EXPECT_NEAR(w->GetSize()->x, 0.4f, 1e-5);
}

TEST_F(cGUITransformTest, ScaleKeysAreReachedInEqualSteps) {
  t->ResizeTo(Vec2{0.2f, 0.2f}, Vec2{0.6f, 0.6f}, 1, 0);
  // Each key is a fraction of the way from 0.2 to 0.6. Three keys split the second into thirds:
  // 0.2 at 1/3, 0.6 at 2/3, and 0.2 + 0.5 * 0.4 = 0.4 at the end.
  t->AddScaleKey(0)->AddScaleKey(1)->AddScaleKey(0.5f);
  Frame(2.0 / 3.0);  // the second key
  EXPECT_NEAR(w->GetSize()->x, 0.6f, 1e-4);
  Frame(1.0 / 3.0);  // the last
  EXPECT_NEAR(w->GetSize()->x, 0.4f, 1e-4);
}

TEST(cBezierCurveTest, FivePointsMakeAQuarticThroughTheEnds) {
  cBezierCurve c;
  // A curve without points gives the origin.
  EXPECT_EQ(c.Evaluate(0.5f), Vec2(0, 0));
  c.SetCubic(Vec2(0, 0), Vec2(1, 2), Vec2(2, 2), Vec2(3, 0));
  c.AddPoint(Vec2(4, 4));
  EXPECT_EQ(c.Evaluate(0), Vec2(0, 0));
  Vec2 end = c.Evaluate(1);
  EXPECT_FLOAT_EQ(end.x, 4);
  EXPECT_FLOAT_EQ(end.y, 4);
  // Middle of the quartic: weights 1,4,6,4,1 over 16.
  Vec2 mid = c.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(mid.x, (0 + 4 * 1 + 6 * 2 + 4 * 3 + 4) / 16.0f);
  EXPECT_FLOAT_EQ(c.Binomial(4, 2), 6);
}

// Four points take a sum written out term by term: the same point to the
// bit as the Bernstein sum for any count, with signed zeros among the points
// and progress values inside, at and beyond the ends.
TEST(cBezierCurveTest, CubicIsTheBernsteinSumToTheBit) {
  const Vec2 points[4] = {Vec2(-0.0f, 0.25f), Vec2(1.7f, -0.0f), Vec2(-2.3f, 0.6f), Vec2(0.1045f, -0.0f)};
  cBezierCurve cubic;
  cubic.SetCubic(points[0], points[1], points[2], points[3]);
  std::vector<float> ts = {0.0f, -0.0f, 1.0f, 0.5f, 1e-30f, 0.9999999f, 1.5f, -0.25f};
  for (int k = 1; k < 200; ++k) ts.push_back(float(k) / 199.0f * 0.999f + 1e-4f * float(k % 7));
  // Powers are made by repeated multiplication, since a library power function may round
  // differently and spoil the comparison of bits.
  const auto power = [](float base, int exponent) {
    float r = 1;
    for (int i = 0; i < exponent; ++i) r *= base;
    return r;
  };
  const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  for (float t : ts) {
    Vec2 sum(0, 0);
    // The grouping matters: the three factors are multiplied together before they scale the point,
    // and another order could round to other bits.
    for (int i = 0; i <= 3; ++i) sum = sum + points[i] * (cubic.Binomial(3, i) * power(1 - t, 3 - i) * power(t, i));
    const Vec2 p = cubic.Evaluate(t);
    EXPECT_EQ(bits(p.x), bits(sum.x)) << t;
    EXPECT_EQ(bits(p.y), bits(sum.y)) << t;
  }
}

TEST(cBezierCurveTest, TenPointsAreRefused) {
  cBezierCurve c;
  // The eleventh point is dropped. Ten points at x = 0 to 9 would give x = 4.5 at the middle, so
  // the origin below shows that Evaluate refuses this count.
  for (int i = 0; i < 11; ++i) c.AddPoint(Vec2(float(i), 0));
  EXPECT_EQ(c.GetPointCount(), 10);
  EXPECT_EQ(c.Evaluate(0.5f), Vec2(0, 0));
}

}  // namespace
