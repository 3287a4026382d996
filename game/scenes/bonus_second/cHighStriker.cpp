/*
 * Maps a clock to a power and the power to swing and coin timing, while a small state machine lets
 * an action through only in its proper state.
 */
#include "game/scenes/bonus_second/cHighStriker.h"

#include "game/scenes/common/SceneKit.h"

namespace {

// Design pixel (x, y) lies at world ((2x - 1025) / k, (769 - 2y) / k).
constexpr float kWorldPerPixel = 1330.2f;

}  // namespace

// Starts at 0.5 for t = 0, peaks at 0.25 and is empty at 0.75.
float cHighStriker::PowerAt(float t) {
  return (std::sin(2.0f * std::numbers::pi_v<float> * t) + 1.0f) / 2.0f;
}

bool cHighStriker::InZone(const Vec2& designPixel) {
  return designPixel.x < kZoneRight && designPixel.y < kZoneBottom;
}

Vec2 cHighStriker::DesignPixelOf(const Vec2& world) {
  // Inverts the formula above, flipping y; the world origin gives (512.5, 384.5).
  return {(world.x * kWorldPerPixel + 1025.0f) / 2.0f, (769.0f - world.y * kWorldPerPixel) / 2.0f};
}

float cHighStriker::SwingSeconds(float power) { return 1.0f - 0.4f * power; }

std::vector<int> cHighStriker::CoinFrames(float power) {
  std::vector<int> frames;
  if (RingsBell(power)) {
    for (int f = 1; f <= kBellFrame; ++f) frames.push_back(f);
    return frames;
  }
  // The peak frame is shown twice more and the fall skips from 4 to 0. A power of 0.2 gives 11
  // frames, 0.9 seconds in all; 0.5 gives 13.
  const int top = power < 0.25f ? 6 : 7;
  for (int f = 0; f < top; ++f) frames.push_back(f);
  frames.push_back(top);
  frames.push_back(top);
  for (int f = top - 1; f >= 4; --f) frames.push_back(f);
  frames.push_back(0);
  return frames;
}

float cHighStriker::CoinSeconds(float power) {
  return RingsBell(power) ? kBellSeconds : float(CoinFrames(power).size()) * kMissFrameSeconds;
}

void cHighStriker::Aim(const Vec2& designPixel, float t) {
  if (state != eState::Aiming) return;
  // Cleared before the zone test, so a hammer that is put down keeps no power.
  power = 0.0f;
  if (!InZone(designPixel)) {
    state = eState::Resting;
    return;
  }
  power = PowerAt(t);
}

bool cHighStriker::Release(const Vec2& designPixel) {
  if (state != eState::Aiming || !InZone(designPixel)) return false;
  state = eState::Swinging;
  return true;
}

bool cHighStriker::Strike() {
  if (state != eState::Swinging) return false;
  // A miss leaves the state at Swinging until SwingOver.
  if (!RingsBell(power)) return false;
  won = true;
  state = eState::Idle;
  return true;
}

void cHighStriker::Restore(bool hammerPlaced, bool bellRung) {
  state = eState::Idle;
  power = 0.0f;
  won = bellRung;
  if (hammerPlaced) state = eState::Resting;
  // Comes last so that a rung bell wins over a placed hammer.
  if (bellRung) state = eState::Idle;
}
