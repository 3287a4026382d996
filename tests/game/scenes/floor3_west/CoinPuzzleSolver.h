#pragma once

// Where a player puts the coin box's pins, in window pixels: each pin
// follows one coordinate of the pointer (pin 18 its x, pins 19 and 20 its
// y), so a layout is three pixel numbers. The search tries every third
// pixel along each rail, then every pixel around the best of those, and
// answers the layout whose largest difference is smallest.
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "game/scenes/floor3_west/cCoinPuzzle.h"

namespace coinpuzzletest {

// A window pixel's centre in world units.
using cToWorld = std::function<Vec2(int, int)>;

struct cCoinLayout {
  std::array<int, 3> pixel{};  // pin 18's x, pins 19's and 20's y
  float deviation = 1.0f;
};

// The pointer at `pixel` on the pin's axis, the other coordinate anywhere.
inline Vec2 PointerFor(int pin, int pixel, const cToWorld& toWorld) {
  return cCoinPuzzle::FollowsX(pin) ? toWorld(pixel, 0) : toWorld(0, pixel);
}

// The pixel of the pin's axis that lies nearest its start.
inline int StartPixel(int pin, const cToWorld& toWorld, int span) {
  const Vec2 start = cCoinPuzzle::kPinStart[size_t(pin)];
  int best = 0;
  float nearest = 1e9f;
  for (int p = 0; p < span; ++p) {
    const Vec2 w = PointerFor(pin, p, toWorld);
    const float d = std::fabs(cCoinPuzzle::FollowsX(pin) ? w.x - start.x : w.y - start.y);
    if (d < nearest) nearest = d, best = p;
  }
  return best;
}

// Pin `pin`'s centre with the pointer at each pixel of its axis, jumped to
// from the start, and the pixels (every `step`th) that move it somewhere new:
// pixels beyond a rail's end all give that end.
struct cAxis {
  std::vector<Vec2> place;
  std::vector<int> candidates;
};
inline cAxis AxisOf(int pin, const cToWorld& toWorld, int span, int step) {
  cAxis axis;
  for (int p = 0; p < span; ++p) {
    cCoinPuzzle box;
    axis.place.push_back(box.Drag(pin, PointerFor(pin, p, toWorld)));
  }
  for (int p = 0; p < span; p += step)
    if (p == 0 || !(axis.place[size_t(p)] == axis.place[size_t(p - step)])) axis.candidates.push_back(p);
  return axis;
}

inline cCoinLayout FindLayout(const cToWorld& toWorld, int width, int height) {
  const std::array<cAxis, 3> axes{AxisOf(0, toWorld, width, 3), AxisOf(1, toWorld, height, 3),
                                  AxisOf(2, toWorld, height, 3)};
  cCoinLayout best;
  const auto tryAt = [&](int a, int b, int c) {
    if (a < 0 || b < 0 || c < 0 || a >= width || b >= height || c >= height) return;
    const float d = CoinPuzzleDeviation(axes[0].place[size_t(a)], axes[1].place[size_t(b)], axes[2].place[size_t(c)]);
    if (d < best.deviation) best = {{a, b, c}, d};
  };
  for (int a : axes[0].candidates)
    for (int b : axes[1].candidates)
      for (int c : axes[2].candidates) tryAt(a, b, c);
  const std::array<int, 3> coarse = best.pixel;
  for (int a = -3; a <= 3; ++a)
    for (int b = -3; b <= 3; ++b)
      for (int c = -3; c <= 3; ++c) tryAt(coarse[0] + a, coarse[1] + b, coarse[2] + c);
  return best;
}

}  // namespace coinpuzzletest
