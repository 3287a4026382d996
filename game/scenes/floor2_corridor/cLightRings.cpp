/*
 * Tracks which lights remain in two rings and judges the two facing the middle; a vanished light
 * leaves kGone in its place, so the other entries never shift.
 */
#include "game/scenes/floor2_corridor/cLightRings.h"

#include "game/scenes/common/SceneKit.h"

void cLightRings::Reset() {
  left = kLeftStart;
  right = kRightStart;
  leftIndex = rightIndex = 0;
}

void cLightRings::RemovePair(int leftLight) {
  auto l = std::find(left.begin(), left.end(), leftLight);
  // A left light no longer in its ring leaves the right ring untouched too.
  if (l == left.end()) return;
  *l = kGone;
  auto r = std::find(right.begin(), right.end(), leftLight + kPairOffset);
  if (r != right.end()) *r = kGone;
}

void cLightRings::Step(int side) {
  int& index = side == 0 ? leftIndex : rightIndex;
  // Adding kSize - 1 keeps the left side of % from going negative: index 0 gives 8.
  index = (index + kSize - 1) % kSize;
}

cLightRings::eJudge cLightRings::Judge() const {
  const int l = Facing(0), r = Facing(1);
  if (IsPair(l, r)) return eJudge::Match;
  if (l == kGone || r == kGone) return eJudge::OneGone;
  return eJudge::Mismatch;
}

void cLightRings::RemoveFacing() {
  left[size_t(leftIndex)] = kGone;
  right[size_t(rightIndex)] = kGone;
}

bool cLightRings::IsEmpty() const {
  auto gone = [](int id) { return id == kGone; };
  return std::all_of(left.begin(), left.end(), gone) && std::all_of(right.begin(), right.end(), gone);
}
