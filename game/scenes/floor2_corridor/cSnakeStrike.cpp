#include "game/scenes/floor2_corridor/cSnakeStrike.h"

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"

namespace {

constexpr float kStepSeconds = 0.04f;
// Swing A moves the body's left-top corner and the sack's right-top one,
// swing B the body's right-top and the sack's right-bottom.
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

  if (phase >= 2) {
    amplitude = settleClock.GetTime() / settleTime;
    if (amplitude > 1.0f) {
      phase = -1;
      amplitude = 1.0f;
      result.ended = true;
    }
    amplitude = 1.0f - amplitude;  // falls to 0: the frame that ends the strike puts the corners at rest
  }

  p = riseClock.GetTime() / riseTime;
  if (p > 1.0f) {
    p = 1.0f;
    riseClock.SetTime(riseTime);
  }
  if (p > 0.65f && phase == 0) {
    swayClock.Reset();
    phase = 1;
  }
  envelope = Ease(p, 126, riseTime);

  e = Ease(p, 103, riseTime);
  const float rise = e * amplitude;
  for (int k = 0; k < 4; ++k) {
    const Vec3& rest = bodyRestCorners[size_t(k)];
    bodyCorners[size_t(k)] = Vec3(rest.x + lift.x * rise, rest.y + lift.y * rise, rest.z + lift.z * rise);
  }
  sackCorners = sackRestCorners;

  Vec3& bodyA = bodyCorners[1];  // swing A: the body's left-top corner...
  Vec3& sackA = sackCorners[3];  // ...and the sack's right-top
  Vec3& bodyB = bodyCorners[3];  // swing B: the body's right-top...
  Vec3& sackB = sackCorners[2];  // ...and the sack's right-bottom
  Vec3* moving[] = {&bodyA, &bodyB, &sackB, &sackA};

  float s = envelope * amplitude;
  e = Ease(p, 109, riseTime);
  for (Vec3* c : {&bodyA, &sackA}) {
    c->x += Lerp(-kSwingX, kSwingX, e) * s;
    c->y += Lerp(-kSwingY, kSwingY, e) * s;
  }
  e = Ease(p, 109, riseTime);
  for (Vec3* c : {&bodyB, &sackB}) {
    c->x += Lerp(kSwingX, -kSwingX, e) * s;
    c->y += Lerp(-kSwingY, kSwingY, e) * s;
  }
  e = Ease(p, 109, riseTime);
  for (Vec3* c : moving) c->z = Lerp(-depth0, depth0, e) * s;
  e = Ease(p, 101, riseTime);
  for (Vec3* c : moving) c->x += Lerp(-lean, lean, e) * s;

  if (phase >= 1) {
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
    envelope = Ease(sway, 106, swayTime);
    s = envelope * amplitude;
    e = Ease(sway, 105, swayTime);
    bodyA.x += Lerp(0.0f, -spread, e) * s;
    sackB.x += Lerp(0.0f, -spread, e) * s;
    bodyB.x += Lerp(0.0f, spread, e) * s;
    sackA.x += Lerp(0.0f, spread, e) * s;
    e = Ease(sway, 105, swayTime);
    for (Vec3* c : moving) c->x += Lerp(-lean, lean, e) * s;
    e = Ease(sway, 109, swayTime);
    for (Vec3* c : moving) c->z = Lerp(-depth1, depth1, e) * s;
    e = Ease(q, 125, 1.0f);
    for (Vec3* c : moving) {
      c->z -= Lerp(0.0f, drop, e);
      c->x -= Lerp(0.0f, drop / 3.0f, e);
      c->y -= Lerp(0.0f, drop / 4.0f, e);
    }
  }
  result.moved = true;
  return result;
}
