/*
 * Works out two puzzles as pure arithmetic on angles. For the lock, a dragged point becomes a
 * slot, the change between slots becomes a wrapped step, and Turn applies it to the rings. For the
 * ball, RollShot feeds a growing clock to Advance, which keeps power, offsets and open holes
 * between calls, so a shot's steps must run in order from a fresh object.
 */
#include "game/scenes/floor2_west/Scene21Puzzles.h"

#include "game/scenes/common/SceneKit.h"

namespace scene21 {

// Advance tests only the first open record, and by angle alone, so this order is what tells an
// outer hole from an inner one on a similar bearing.
const std::array<cHoleSpot, kHoleCount> kHoles{{
    {44, {0.3165f, -0.0308f}},
    {48, {0.1361f, 0.2127f}},
    {46, {0.0083f, 0.0474f}},
    {50, {0.1947f, 0.1541f}},
    {51, {0.1376f, -0.0564f}},
    {47, {0.2112f, 0.0489f}},
    {49, {0.0895f, 0.0474f}},
    {52, {0.1361f, 0.0880f}},
    {45, {0.1391f, 0.0263f}},
    {53, {0.1361f, 0.0504f}},
}};

const std::array<float, 5> kSnapAngles{-0.64f, -0.32f, 0.0f, 0.325f, 0.67f};

float SlotAngle(int index) { return float(index) / float(kSlotCount) * kTwoPi; }

Vec2 SlotPoint(int index) {
  const float a = SlotAngle(index);
  return Vec2(kRingCentre.x + kSlotRadius * std::cos(a), kRingCentre.y + kSlotRadius * std::sin(a));
}

int NearestSlot(Vec2 p) {
  int best = -1;
  float bestDistance = 1000.0f;
  for (int i = 0; i < kSlotCount; ++i) {
    const Vec2 s = SlotPoint(i);
    const float d = std::hypot(s.x - p.x, s.y - p.y);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

bool AnglesMatch(float a, float b) {
  constexpr float kTolerance = 0.03f;
  if (std::fabs(a - b) < kTolerance) return true;
  float low = std::min(a, b);
  const float high = std::max(a, b);
  for (int i = 0; i < 100; ++i) {
    low += kTwoPi;
    if (std::fabs(low - high) < kTolerance) return true;
    if (low > high) return false;
  }
  return false;
}

// From slot 63 to slot 0 the raw step is -6.185, which becomes +0.098, one slot.
float WrapStep(float step) {
  if (step > 6.0f) return step - kTwoPi;
  if (step < -6.0f) return step + kTwoPi;
  return step;
}

bool cRingLock::Turn(float step) {
  // Also keeps stage + 1 inside the four holes below.
  if (IsOpen()) return false;
  if (std::fabs(step) > 0.02f)
    for (int ring = 0; ring <= stage; ++ring) hole[size_t(ring)] += step;
  // The inner loop turned rings 0 to stage together, so pairs already lined up stay so. From the
  // start, 16 slots bring hole 0 from 0 to pi/2, level with hole 1.
  if (!AnglesMatch(hole[size_t(stage)], hole[size_t(stage) + 1])) return false;
  ++stage;
  return true;
}

Vec2 Normalize(Vec2 v) {
  const float length = std::hypot(v.x, v.y);
  if (length <= 0.0f) return Vec2(0.0f, 0.0f);
  return Vec2(v.x / length, v.y / length);
}

float AngleAbout(Vec2 centre, Vec2 point) {
  const Vec2 u = Normalize(Vec2(point.x - centre.x, point.y - centre.y));
  return std::atan2(u.y, u.x);
}

float HalfTurnAngle(float a) { return a - std::ceil(a / kPi) * kPi; }

bool PassedHole(float previous, float current, float hole) {
  // Clockwise angles fall, so a jump from -3.1 to 3.1 is the wrap at pi, and a hole at 3.12 counts
  // as passed.
  if (previous < 0.0f && 0.0f < current)  // just crossed the negative x axis
    return (-kPi < hole && hole < previous) || (current < hole && hole < kPi);
  return current <= hole && hole < previous;
}

// Rounds to steps of 0.305 about the middle index 2: -0.64 gives 0. Only the top is clamped, so
// angles below about -0.76 give a negative index.
int SnapIndex(float portAngle) { return std::min(int(std::floor(portAngle / 0.305f + 0.5f)) + 2, 4); }

int PowerAt(float releaseX) { return int(std::floor((releaseX + 0.1391f) * 10.0f / (-0.2218f + 0.1391f) + 0.5f)); }

float ReleaseXFor(int power) { return -0.1391f + float(power) * (-0.2218f + 0.1391f) / 10.0f; }

cRollingShot::cStep cRollingShot::Advance(float clock) {
  cStep step;
  const float v = slowing ? kAngularSpeed / 2.0f : kAngularSpeed;
  float a = v * clock;
  float r = v * 0.0065f * clock;
  if (!slowing) {
    previousHalf = currentHalf;
    currentHalf = HalfTurnAngle(a);
    // Counts downward crossings only; the half angle's jump from -pi back to 0 costs nothing.
    if (currentHalf <= -kPi / 4.0f && -kPi / 4.0f < previousHalf) --power;
    if (power <= 0) {
      slowing = step.slowedNow = true;
      // The offsets hold the turn and shift so far, so the ball carries on without a jump once the
      // caller restarts the clock.
      angleOffset = a;
      a = 0.0f;
      radiusOffset = r;
      r = 0.0f;
    }
  }
  step.angle = a + angleOffset;
  step.radius = r + radiusOffset;
  // The ball's angle about the spiral centre: the track starts on the
  // positive x axis, so it is the turned angle wrapped.
  previousBall = currentBall;
  currentBall = std::atan2(std::sin(step.angle), std::cos(step.angle));
  const auto next = std::find(open.begin(), open.end(), true);
  if (next == open.end()) {
    step.noHoleLeft = true;
    return step;
  }
  const int d = int(next - open.begin());
  if (!PassedHole(previousBall, currentBall, AngleAbout(kSpiralCentre, kHoles[size_t(d)].position))) return step;
  open[size_t(d)] = false;
  step.hole = d;
  step.drops = slowing;
  return step;
}

int RollShot(int power, float stepSeconds, std::array<bool, kHoleCount>* bounced) {
  if (bounced) bounced->fill(false);
  cRollingShot shot(power);
  float clock = 0.0f;
  // Far more steps than ten slowed half turns take.
  for (int n = 0; n < 100000; ++n) {
    clock += stepSeconds;
    const cRollingShot::cStep step = shot.Advance(clock);
    // Without this restart the full-speed time would be counted again on top of the offsets.
    if (step.slowedNow) clock = 0.0f;
    if (step.noHoleLeft) return -1;
    if (step.hole < 0) continue;
    if (step.drops) return step.hole;
    if (bounced) (*bounced)[size_t(step.hole)] = true;
  }
  return -1;
}

}  // namespace scene21
