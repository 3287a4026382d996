#include "game/scenes/floor3_west/cBallTrack.h"

#include "game/scenes/common/SceneKit.h"

void cBallTrack::Reset() {
  stops.fill(-1);
  for (int j = 0; j < kBalls; ++j) {
    stops[static_cast<size_t>(j)] = j;
    home[static_cast<size_t>(j)] = j;
  }
  held = -1;
  current = left = right = 0;
}

bool cBallTrack::Press(int stop) {
  if (held >= 0) {
    stops[static_cast<size_t>(current)] = held;
    home[static_cast<size_t>(held)] = current;
    held = -1;
    return true;
  }
  if (!IsStop(stop) || stop == kEnd || Empty(stop)) return false;
  PickUp(stop);
  return true;
}

void cBallTrack::PickUp(int s) {
  held = stops[static_cast<size_t>(s)];
  stops[static_cast<size_t>(s)] = -1;
  current = s;
  ScanBounds(s);
  const bool junctionTaken = !Empty(kJunction);
  if (s == kSiding) {
    current = kSiding;
    if (junctionTaken) left = right = kSiding;
  }
  // A ball on one side of a taken junction cannot reach it or the siding.
  if (s < kJunction && junctionTaken && right >= kJunction) right = kJunction - 1;
  if (s > kSiding && junctionTaken && left <= kSiding) left = kSiding + 1;
}

// The free run around the stop picked up from, stepping over the siding
// (which does not block the track) without counting it: the bounds may name
// the first taken stop beyond the run, which the drag then never enters.
void cBallTrack::ScanBounds(int s) {
  int count = 0;
  for (int k = s;;) {
    if (k == kSiding) {
      k = kJunction;
    } else if (k >= 0 && Empty(k)) {
      ++count;
      --k;
    } else {
      break;
    }
  }
  left = s - count;
  count = 0;
  for (int k = s;;) {
    if (k == kSiding) {
      k = kSiding + 1;
    } else if (k != kEnd && Empty(k)) {
      ++count;
      ++k;
    } else {
      break;
    }
  }
  right = s + count;
}

bool cBallTrack::Drag(Vec2 pointer) {
  if (held < 0) return false;
  const Vec2 before = kStopAt[static_cast<size_t>(current)];
  if (pointer.x > -0.0203f && pointer.x < 0.0248f)
    DragInMiddle(pointer.y);
  else
    DragAlongTrack(pointer.x, pointer.y);
  const Vec2 after = kStopAt[static_cast<size_t>(current)];
  return Vec2Distance(&before, &after) > kMoveSound;
}

// The column over the junction: low means stop 7, high the siding (or stop
// 7 on the way to it while the siding is taken).
void cBallTrack::DragInMiddle(float y) {
  if (y < kSidingLine) {
    if (Empty(kJunction) && right > kJunction - 1 && left < kSiding) current = kJunction;
    return;
  }
  if (right > kJunction - 1 && left < kSiding + 1) {
    if (Empty(kSiding) && Empty(kJunction))
      current = kSiding;
    else if (Empty(kJunction))
      current = kJunction;
  }
}

void cBallTrack::DragAlongTrack(float x, float y) {
  for (int k = left; k <= right; ++k) {
    if (k < 0) continue;
    if (std::fabs(x - kStopAt[static_cast<size_t>(k)].x) >= kReach) continue;
    if (k == kJunction || k == kSiding) {
      bool nextStop = false;
      if (DragAtJunction(k, y, &nextStop)) return;
      if (nextStop) continue;
    }
    if (Empty(k)) current = k;
    return;
  }
}

bool cBallTrack::DragAtJunction(int k, float y, bool* nextStop) {
  if ((k == kJunction || current == kJunction) && y < kSidingLine) {
    if (Empty(kJunction)) current = kJunction;
    return true;
  }
  if (current == kJunction && y > kSidingLine) {
    if (Empty(kSiding)) current = kSiding;
    return true;
  }
  if ((current == kJunction - 1 || current == kSiding + 1) && y > kSidingLine && Empty(kJunction)) {
    current = kJunction;
    *nextStop = true;
  }
  return false;
}

Vec2 cBallTrack::BallCentre(int ball) const {
  if (ball < 0 || ball >= kBalls) return {};
  const int stop = ball == held ? current : home[static_cast<size_t>(ball)];
  return kStopAt[static_cast<size_t>(stop)];
}

bool cBallTrack::InPlace(int ball) const {
  if (ball < 0 || ball >= kBalls) return false;
  const int target = Target(ball);
  return (held == ball && current == target) || BallAt(target) == ball;
}

bool cBallTrack::AllInPlace() const {
  for (int j = 0; j < kBalls; ++j)
    if (!InPlace(j)) return false;
  return true;
}
