#include "game/scenes/floor2_corridor/cSnakeStrike.h"

#include "game/scenes/common/SceneKit.h"

namespace {

constexpr float kStepSeconds = 0.04f;
constexpr float kSwingX = 0.003f;
constexpr float kSwingY = 0.008f;

}  // namespace

void cSnakeStrike::SetRest(const cCorners& body, const cCorners& sack) {
  bodyRestCorners = bodyCorners = body;
  sackRestCorners = sackCorners = sack;
}

void cSnakeStrike::Reset() {
  phase = -1;
  riseTime = 1.0f;
  swayTime = 5.0f;
  settleTime = 2.0f;
  lift = Vec3(0.0f, 0.047f, 0.0f);
  depth0 = 0.01f;
  depth1 = 0.02f;
  lean = -0.025f;
  spread = 0.004f;
  drop = 0.04f;
  e = p = envelope = q = 0.0f;
  amplitude = 1.0f;
}

bool cSnakeStrike::Start() {
  if (phase >= 0) return false;
  phase = 0;
  riseClock.Reset();
  swayClock.Reset();
  e = p = envelope = q = 0.0f;
  amplitude = 1.0f;
  return true;
}

cSnakeStrike::cStepResult cSnakeStrike::Step() {
  cStepResult result;
  stepClock.Update();
  if (stepClock.GetTime() <= kStepSeconds) return result;
  stepClock.Reset();
  if (phase < 0) return result;
  riseClock.Update();
  swayClock.Update();
  settleClock.Update();

  if (phase >= 2) Settle(result);
  Rise();
  SwingWhileRising();
  if (phase >= 1) Sway(result);
  result.moved = true;
  return result;
}

// The last phase: the amplitude falls from 1 to 0 over the settle time; the
// frame that ends the strike puts the corners at rest.
void cSnakeStrike::Settle(cStepResult& result) {
  amplitude = settleClock.GetTime() / settleTime;
  if (amplitude > 1.0f) {
    phase = -1;
    amplitude = 1.0f;
    result.ended = true;
  }
  amplitude = 1.0f - amplitude;
}

// The body lifts from its rest corners; past two thirds of the rise the
// sway begins. The sack starts each step from rest.
void cSnakeStrike::Rise() {
  p = riseClock.GetTime() / riseTime;
  if (p > 1.0f) {
    p = 1.0f;
    riseClock.SetTime(riseTime);
  }
  if (p > 0.65f && phase == 0) {
    swayClock.Reset();
    phase = 1;
  }
  envelope = Ease(p, kEaseCubicThereAndBack, riseTime);

  e = Ease(p, kEaseCubicInOut, riseTime);
  const float rise = e * amplitude;
  for (int k = 0; k < 4; ++k) {
    const Vec3& rest = bodyRestCorners[size_t(k)];
    bodyCorners[size_t(k)] = Vec3(rest.x + lift.x * rise, rest.y + lift.y * rise, rest.z + lift.z * rise);
  }
  sackCorners = sackRestCorners;
}

// The two swings, the depth and the lean that go with the rise.
void cSnakeStrike::SwingWhileRising() {
  cSwung c = Swung();
  const float s = envelope * amplitude;
  e = Ease(p, kEaseWaveFast, riseTime);
  for (Vec3* v : {c.bodyA, c.sackA}) {
    v->x += Lerp(-kSwingX, kSwingX, e) * s;
    v->y += Lerp(-kSwingY, kSwingY, e) * s;
  }
  e = Ease(p, kEaseWaveFast, riseTime);
  for (Vec3* v : {c.bodyB, c.sackB}) {
    v->x += Lerp(kSwingX, -kSwingX, e) * s;
    v->y += Lerp(-kSwingY, kSwingY, e) * s;
  }
  e = Ease(p, kEaseWaveFast, riseTime);
  for (Vec3* v : c.All()) v->z = Lerp(-depth0, depth0, e) * s;
  e = Ease(p, kEaseWobbleSlow, riseTime);
  for (Vec3* v : c.All()) v->x += Lerp(-lean, lean, e) * s;
}

// The sway after the rise: the corners spread, lean and sink; past two
// thirds of it the settle begins, and at its end the flip-book goes.
void cSnakeStrike::Sway(cStepResult& result) {
  cSwung c = Swung();
  const float swayed = swayClock.GetTime();
  q = swayed / 0.25f;
  if (q > 1.0f) q = 1.0f;
  float sway = swayed / swayTime;
  if (sway > 1.0f) {
    sway = 1.0f;
    result.hideFlipbook = true;
  }
  if (sway > 0.65f && phase == 1) {
    settleClock.Reset();
    phase = 2;
  }
  envelope = Ease(sway, kEaseThereAndBack, swayTime);
  const float s = envelope * amplitude;
  e = Ease(sway, kEaseWave, swayTime);
  c.bodyA->x += Lerp(0.0f, -spread, e) * s;
  c.sackB->x += Lerp(0.0f, -spread, e) * s;
  c.bodyB->x += Lerp(0.0f, spread, e) * s;
  c.sackA->x += Lerp(0.0f, spread, e) * s;
  e = Ease(sway, kEaseWave, swayTime);
  for (Vec3* v : c.All()) v->x += Lerp(-lean, lean, e) * s;
  e = Ease(sway, kEaseWaveFast, swayTime);
  for (Vec3* v : c.All()) v->z = Lerp(-depth1, depth1, e) * s;
  e = Ease(q, kEaseGentleThereAndBack, 1.0f);
  for (Vec3* v : c.All()) {
    v->z -= Lerp(0.0f, drop, e);
    v->x -= Lerp(0.0f, drop / 3.0f, e);
    v->y -= Lerp(0.0f, drop / 4.0f, e);
  }
}

// Swing A moves the body's left-top corner and the sack's right-top one,
// swing B the body's right-top and the sack's right-bottom.
cSnakeStrike::cSwung cSnakeStrike::Swung() {
  return {&bodyCorners[1], &sackCorners[3], &bodyCorners[3], &sackCorners[2]};
}
