#include "game/scenes/floor2_corridor/cSafeDial.h"

#include "game/scenes/common/SceneKit.h"

namespace {

// Where the pointer is compared with each stop while dragging: a circle of
// radius about 0.21 around the pivot, not evenly spaced.
constexpr std::array<Vec2, cSafeDial::kStops> kStopPoints = {{
    {-0.1210f, -0.1255f}, {-0.1646f, -0.0804f}, {-0.1932f, -0.0263f}, {-0.2022f, 0.0368f}, {-0.1962f, 0.0985f},
    {-0.1616f, 0.1556f},  {-0.1180f, 0.2007f},  {-0.0654f, 0.2293f},  {-0.0008f, 0.2383f}, {0.0579f, 0.2308f},
    {0.1165f, 0.2052f},   {0.1661f, 0.1586f},   {0.1902f, 0.0985f},   {0.2022f, 0.0368f},  {0.1932f, -0.0278f},
    {0.1616f, -0.0849f},  {0.1165f, -0.1331f},
}};

constexpr float kFarAway = 10000.0f;

}  // namespace

cSafeDial::cSafeDial(const cSequence& s) : sequence(s) {}

const Vec2& cSafeDial::StopPoint(int stop) { return kStopPoints[size_t(std::clamp(stop, 0, kStops - 1))]; }

float cSafeDial::AngleOf(int stop) {
  // The stops are not evenly spaced, so each stretch has its own step.
  const float k = stop <= 8 ? 0.315f : (stop <= 12 ? 0.3f : 0.3075f);
  return float(8 - stop) * k;
}

bool cSafeDial::Follow(const Vec2& pointer) {
  float best = kFarAway;
  int winner = -1;
  for (int candidate : {position - 1, position, position + 1}) {
    const int stop = std::clamp(candidate, 0, kStops - 1);
    const Vec2 d(pointer.x - kStopPoints[size_t(stop)].x, pointer.y - kStopPoints[size_t(stop)].y);
    const float distance = Vec2Length(&d);
    if (distance < best) {  // strictly: a tie keeps the earlier, lower stop
      best = distance;
      winner = stop;
    }
  }
  if (winner < 0) return false;
  position = winner;
  return true;
}

cSafeDial::eCheck cSafeDial::Check() {
  if (position == previous) return eCheck::None;
  previous = position;
  step = std::min(step + 1, kSteps);
  if (sequence[size_t(step)] != position) {
    wrong = true;
    return eCheck::Wrong;
  }
  if (wrong) return eCheck::None;
  switch (step) {
    case 11:
      return eCheck::FirstLight;
    case 14:
      return eCheck::SecondLight;
    case kSteps:
      return eCheck::Open;
    default:
      return eCheck::Right;
  }
}

void cSafeDial::Reset() {
  step = 0;
  position = 0;
  previous = 0;
}
