/*
 * Slides a pin along its rail and measures how far three pins are from an equilateral triangle
 * round a centre point. Each drag starts from the pin's stored position, so the result depends on
 * the last one as well as on the pointer. The solved test and the deviation compare the same six
 * length differences.
 */
#include "game/scenes/floor3_west/cCoinPuzzle.h"

#include "game/scenes/common/SceneKit.h"

namespace {

float Distance(Vec2 a, Vec2 b) {
  const Vec2 d{a.x - b.x, a.y - b.y};
  return Vec2Length(&d);
}

// The three lengths of a triangle are pairwise closer than the tolerance.
bool Alike(float a, float b, float c) {
  const float tolerance = cCoinPuzzle::kTolerance;
  return std::fabs(a - b) < tolerance && std::fabs(b - c) < tolerance && std::fabs(c - a) < tolerance;
}

float Spread(float a, float b, float c) {
  return std::max({std::fabs(a - b), std::fabs(b - c), std::fabs(c - a)});
}

}  // namespace

Vec2 UpdateCoinPuzzle(Vec2 railStart, Vec2 railEnd, Vec2 pin, Vec2 pointer, bool useX, bool useY) {
  const float x1 = railStart.x, y1 = railStart.y, x2 = railEnd.x, y2 = railEnd.y;
  Vec2 result;
  // A rail of zero length also lands here, and the clamp below then holds the pin at that point.
  if (x1 - x2 == 0.0f) {
    result = {x1, pointer.y};
  } else if (y1 - y2 == 0.0f) {
    result = {pointer.x, y1};
  } else {
    // The line passes through the pin, not the rail's ends, so a pin slightly off its rail keeps
    // that offset. Pin 0 dragged from its start to x = 0 gets y of about 0.346.
    const Vec2 p{pointer.x, (pointer.x - pin.x) * (y2 - y1) / (x2 - x1) + pin.y};
    const Vec2 q{(pointer.y - pin.y) * (x2 - x1) / (y2 - y1) + pin.x, pointer.y};
    if (useX && useY)
      result = {(p.x + q.x) / 2.0f, (p.y + q.y) / 2.0f};
    else if (useX)
      result = p;
    else if (useY)
      result = q;
    else
      result = pin;
  }
  // Above the maximum becomes the maximum, else below the minimum the minimum.
  const auto keep = [](float v, float lo, float hi) { return v > hi ? hi : (v < lo ? lo : v); };
  // Past a rail's end both coordinates are cut: for pin 0 at its start, pointer x = 0.5 gives
  // (0.2233, 0.333).
  result.x = keep(result.x, std::min(x1, x2), std::max(x1, x2));
  result.y = keep(result.y, std::min(y1, y2), std::max(y1, y2));
  return result;
}

bool IsCoinPuzzleSolved(Vec2 a, Vec2 b, Vec2 c, Vec2 centre) {
  return Alike(Distance(a, b), Distance(b, c), Distance(c, a)) &&
         Alike(Distance(a, centre), Distance(b, centre), Distance(c, centre));
}

Vec2 cCoinPuzzle::Drag(int pin, Vec2 pointer) {
  if (pin < 0 || pin >= kPins) return {};
  const auto k = static_cast<size_t>(pin);
  pins[k] = UpdateCoinPuzzle(kRails[2 * k], kRails[2 * k + 1], pins[k], pointer, FollowsX(pin), !FollowsX(pin));
  return pins[k];
}

bool cCoinPuzzle::IsSolved() const { return IsCoinPuzzleSolved(pins[0], pins[1], pins[2]); }

float CoinPuzzleDeviation(Vec2 a, Vec2 b, Vec2 c, Vec2 centre) {
  return std::max(Spread(Distance(a, b), Distance(b, c), Distance(c, a)),
                  Spread(Distance(a, centre), Distance(b, centre), Distance(c, centre)));
}

float cCoinPuzzle::Deviation() const { return CoinPuzzleDeviation(pins[0], pins[1], pins[2]); }
