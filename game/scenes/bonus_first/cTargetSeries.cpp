/*
 * Holds the state of a run of three targets. Ready makes a target hittable, Shoot judges a shot
 * without changing anything, and the caller then applies Hit, Miss or Skip and later Drop, which
 * picks the next step.
 */
#include "game/scenes/bonus_first/cTargetSeries.h"

#include "game/scenes/common/SceneKit.h"

void cTargetSeries::Restart() {
  up = {};
  index = 0;
  active = false;
  missResets = true;
  skipped = false;
  won = false;
}

void cTargetSeries::Ready(int k) {
  if (k < 0 || k >= kTargets || won) return;
  up[size_t(k)] = true;
  active = true;
  missResets = true;
}

cTargetSeries::eShot cTargetSeries::Shoot(Vec2 sight, Vec2 centre) const {
  const float d = std::hypot(sight.x - centre.x, sight.y - centre.y);
  if (IsUp(index) && d <= kHitRadius) return eShot::Hit;
  return d > kNearMiss ? eShot::Miss : eShot::NearMiss;
}

void cTargetSeries::Hit() {
  missResets = false;
  if (index < kTargets) up[size_t(index)] = false;
}

bool cTargetSeries::Miss() {
  if (!missResets) return false;
  missResets = false;
  up = {};
  return true;
}

void cTargetSeries::Skip() {
  active = false;
  skipped = true;
  Hit();
}

cTargetSeries::eNext cTargetSeries::Drop(int k) {
  if (won) return eNext::End;
  if (!skipped && k == kAll) {
    index = 0;
    return eNext::RiseFirst;
  }
  // The index moves only here: 0 to 1, 1 to 2, then 3, which falls through to the win. A skip
  // never reaches the increment.
  if (!skipped && ++index < kTargets) return eNext::RiseNext;
  won = true;
  active = false;
  missResets = false;
  return eNext::End;
}
