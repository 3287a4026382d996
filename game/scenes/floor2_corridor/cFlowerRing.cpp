/*
 * Leaves move round the ring by swapping slot contents. NextFreeSlot finds a partner for Trade,
 * skipping slots that LockHomes has marked placed. InitRing keeps those marks, so a fresh start
 * needs Clear first.
 */
#include "game/scenes/floor2_corridor/cFlowerRing.h"

#include "game/scenes/common/SceneKit.h"

namespace {
}

void cFlowerRing::InitRing() {
  for (int i = 0; i < kSlots; ++i) {
    slots[size_t(i)].componentId = kFirstLeaf + kStartLeaves[size_t(i)];
    slots[size_t(i)].angle = float(i) * kSlotStep;
  }
}

int cFlowerRing::LeafIndex(int componentId) const {
  for (int i = 0; i < kSlots; ++i)
    if (slots[size_t(i)].componentId == componentId) return i;
  return -1;
}

int cFlowerRing::NextFreeSlot(int componentId, float signedAngle) const {
  int slot = LeafIndex(componentId);
  if (slot < 0) return -1;
  // Adding 11 modulo 12 steps back one without going negative: slot 0 leads to 11.
  const int step = signedAngle > 0.0f ? kSlots - 1 : 1;
  // The twelfth step returns to the leaf's own slot, the answer when it alone is free.
  for (int n = 0; n < kSlots; ++n) {
    slot = (slot + step) % kSlots;
    if (!slots[size_t(slot)].placed) return slot;
  }
  return -1;
}

float cFlowerRing::SignedAngle(Vec2 a, Vec2 b) {
  Vec2Normalize(&a, &a);
  Vec2Normalize(&b, &b);
  // With x first, atan2 measures clockwise from +y, so a minus b runs counter-clockwise.
  float angle = std::atan2(a.x, a.y) - std::atan2(b.x, b.y);
  if (angle > kPi) angle -= 2.0f * kPi;
  if (angle < -kPi) angle += 2.0f * kPi;
  return angle;
}

void cFlowerRing::Trade(int a, int b) {
  std::swap(slots[size_t(a)].componentId, slots[size_t(b)].componentId);
  // The placed mark and the angle belong to the slot and stay.
  std::swap(slots[size_t(a)].held, slots[size_t(b)].held);
}

bool cFlowerRing::IsHome(int slot) const {
  const int leaf = slots[size_t(slot)].componentId - kFirstLeaf;
  return leaf >= 0 && leaf < kSlots && kHomeSlot[size_t(leaf)] == slot;
}

bool cFlowerRing::LockHomes() {
  bool any = false;
  for (int i = 0; i < kSlots; ++i) {
    if (IsHome(i)) slots[size_t(i)].placed = true;
    any = any || slots[size_t(i)].placed;
  }
  return any;
}

bool cFlowerRing::AllPlaced() const {
  return std::all_of(slots.begin(), slots.end(), [](const cScene15Slot& s) { return s.placed; });
}
