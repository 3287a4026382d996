// The coin box's rails and its test, and the proof that a player dragging
// through the window's pixels can open it.
#include "game/scenes/floor3_west/cCoinPuzzle.h"

#include <gtest/gtest.h>

#include "engine/core/Utils.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/game/scenes/floor3_west/CoinPuzzleSolver.h"

namespace {

constexpr float kEps = 1e-6f;

TEST(CoinPuzzle, RailFunctionFollowsOneAxisAlongTheRailAndStaysInItsBox) {
  const struct {
    const char* what;
    Vec2 start, end, pin, pointer;
    bool useX, useY;
    Vec2 expected;
  } cases[] = {
      {"upright rail: x of the rail, y of the pointer", {0.1f, 0.0f}, {0.1f, 0.4f}, {0.1f, 0.2f}, {0.5f, 0.3f},
       false, true, {0.1f, 0.3f}},
      {"level rail: x of the pointer, y of the rail", {0.0f, 0.2f}, {0.4f, 0.2f}, {0.2f, 0.2f}, {0.3f, -0.7f},
       true, false, {0.3f, 0.2f}},
      {"slanted rail followed in x", {0.0f, 0.0f}, {0.4f, 0.2f}, {0.2f, 0.1f}, {0.3f, 0.9f}, true, false,
       {0.3f, 0.15f}},
      {"slanted rail followed in y", {0.0f, 0.0f}, {0.4f, 0.2f}, {0.2f, 0.1f}, {-0.9f, 0.05f}, false, true,
       {0.1f, 0.05f}},
      {"both axes: the midpoint", {0.0f, 0.0f}, {0.4f, 0.2f}, {0.2f, 0.1f}, {0.3f, 0.05f}, true, true,
       {0.2f, 0.1f}},
      {"held at the far end", {0.0f, 0.0f}, {0.4f, 0.2f}, {0.2f, 0.1f}, {5.0f, 0.0f}, true, false, {0.4f, 0.2f}},
      {"held at the near end", {0.0f, 0.0f}, {0.4f, 0.2f}, {0.2f, 0.1f}, {0.0f, -5.0f}, false, true, {0.0f, 0.0f}},
      {"a line off the rail is kept in the box", {0.0f, 0.0f}, {0.4f, 0.2f}, {0.2f, 0.19f}, {0.4f, 0.0f}, true,
       false, {0.4f, 0.2f}},
  };
  for (const auto& c : cases) {
    const Vec2 got = UpdateCoinPuzzle(c.start, c.end, c.pin, c.pointer, c.useX, c.useY);
    EXPECT_NEAR(got.x, c.expected.x, kEps) << c.what;
    EXPECT_NEAR(got.y, c.expected.y, kEps) << c.what;
  }
}

TEST(CoinPuzzle, PinsNeverLeaveTheirRailsBoxesHoweverFarThePointerGoes) {
  for (int pin = 0; pin < cCoinPuzzle::kPins; ++pin) {
    const Vec2 a = cCoinPuzzle::kRails[size_t(2 * pin)], b = cCoinPuzzle::kRails[size_t(2 * pin + 1)];
    cCoinPuzzle box;
    for (const Vec2 pointer : {Vec2(-9.0f, -9.0f), Vec2(9.0f, 9.0f), Vec2(-9.0f, 9.0f), Vec2(9.0f, -9.0f)}) {
      const Vec2 at = box.Drag(pin, pointer);
      EXPECT_GE(at.x, std::min(a.x, b.x)) << pin;
      EXPECT_LE(at.x, std::max(a.x, b.x)) << pin;
      EXPECT_GE(at.y, std::min(a.y, b.y)) << pin;
      EXPECT_LE(at.y, std::max(a.y, b.y)) << pin;
    }
  }
  cCoinPuzzle box;
  EXPECT_EQ(box.Drag(3, {0.0f, 0.0f}), Vec2());  // no such pin: nothing moves
  EXPECT_EQ(box.Pin(0), cCoinPuzzle::kPinStart[0]);
}

// An equilateral triangle about the centre passes; stretching one side so
// that two lengths differ by the tolerance or more fails, by either test.
TEST(CoinPuzzle, SolvedOnlyWhenEveryDifferenceIsBelowTheTolerance) {
  const Vec2 o = cCoinPuzzle::kCentre;
  const float r = 0.2f;
  const Vec2 a{o.x, o.y + r}, b{o.x + r * 0.8660254f, o.y - r / 2}, c{o.x - r * 0.8660254f, o.y - r / 2};
  EXPECT_TRUE(IsCoinPuzzleSolved(a, b, c));
  EXPECT_LT(CoinPuzzleDeviation(a, b, c), 1e-5f);
  EXPECT_TRUE(IsCoinPuzzleSolved(a, b, {c.x, c.y - 0.005f}));
  EXPECT_FALSE(IsCoinPuzzleSolved(a, b, {c.x, c.y - 0.02f}));
  // The triangle moved off the centre: equilateral still, but not centred.
  const Vec2 shift{0.03f, 0.0f};
  EXPECT_FALSE(IsCoinPuzzleSolved({a.x + shift.x, a.y}, {b.x + shift.x, b.y}, {c.x + shift.x, c.y}));
  EXPECT_FALSE(cCoinPuzzle().IsSolved());  // the start layout
}

class CoinPuzzlePixels : public GuiFixture {
 protected:
  static Vec2 ToWorld(int x, int y) {
    const Vec2 pixel{float(x), float(y)};
    Vec2 world;
    WindowPixelToWorld(&pixel, &world);
    return world;
  }
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 768;
};

// The rails admit no exact solution: the best a player can reach lies well
// above zero and under the tolerance. Dragged pixel by pixel from the start,
// each pin on its own, the box opens.
TEST_F(CoinPuzzlePixels, SolverDragsThePinsThroughTheWindowsPixelsAndOpensTheBox) {
  const coinpuzzletest::cCoinLayout layout = coinpuzzletest::FindLayout(&ToWorld, kWidth, kHeight);
  EXPECT_GT(layout.deviation, 0.007f);
  EXPECT_LT(layout.deviation, 0.01f);

  cCoinPuzzle box;
  bool solved = false;
  for (int pin = 0; pin < cCoinPuzzle::kPins && !solved; ++pin) {
    const int span = cCoinPuzzle::FollowsX(pin) ? kWidth : kHeight;
    const int from = coinpuzzletest::StartPixel(pin, &ToWorld, span);
    const int to = layout.pixel[size_t(pin)];
    for (int p = from; !solved; p += (to > from ? 1 : -1)) {
      box.Drag(pin, coinpuzzletest::PointerFor(pin, p, &ToWorld));
      solved = box.IsSolved();
      if (p == to) break;
    }
  }
  EXPECT_TRUE(solved);
  EXPECT_LT(box.Deviation(), cCoinPuzzle::kTolerance);
}

}  // namespace
