#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Vec2.h"

// One place of the flower ring: the leaf (its grip's component id) standing
// in it, the slot's turn, whether it holds its home leaf (locked) and
// whether it holds the leaf being dragged.
struct cScene15Slot {
  int componentId = -1;
  float angle = 0.0f;
  bool placed = false;
  bool held = false;
};

// The flower ring of location 15 as a plain model: twelve slots 30 degrees
// apart, leaf j (grip 11 + j) home in slot kHomeSlot[j]. A dragged leaf
// moves one free slot at a time towards the pointer, trading places with
// the leaf there and jumping over locked ones; a release locks every leaf
// that stands at home.
class cFlowerRing {
 public:
  static constexpr int kSlots = 12;
  static constexpr int kFirstLeaf = 11;
  static constexpr float kSlotStep = 0.5235988f;  // pi / 6
  // Leaf standing in slot i at the start: none is at home.
  static constexpr std::array<int, kSlots> kStartLeaves{3, 9, 11, 8, 5, 4, 7, 2, 1, 10, 6, 0};
  // The home slot of leaf j: each leaf's own place around the flower.
  static constexpr std::array<int, kSlots> kHomeSlot{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

  using cSlots = std::array<cScene15Slot, kSlots>;

  // Every slot empty and free ({-1, 0, false, false}).
  void Clear() { slots = cSlots{}; }
  // The start layout's leaves and angles; placed and held flags stay.
  void InitRing();
  // The first slot whose leaf is `componentId`; -1 when none holds it.
  int LeafIndex(int componentId) const;
  // From the leaf's slot, stepping clockwise (index - 1) when the pointer
  // lies clockwise of it (signedAngle > 0) and counter-clockwise otherwise,
  // wrapping, at most twelve steps: the first slot that is not placed; -1
  // when every one is.
  int NextFreeSlot(int componentId, float signedAngle) const;
  // The counter-clockwise angle from a to b in [-pi, pi] (y up); a zero
  // vector counts as pointing nowhere (angle 0 from the +y axis).
  static float SignedAngle(Vec2 a, Vec2 b);
  // The leaves of slots a and b change places (with their held flags).
  void Trade(int a, int b);
  // Locks every slot whose leaf is at home; true when any slot is locked after.
  bool LockHomes();
  bool AllPlaced() const;
  // Leaf j's home slot angle (its placed picture's turn).
  static float HomeAngle(int leaf) { return float(kHomeSlot[std::size_t(leaf)]) * kSlotStep; }
  bool IsHome(int slot) const;

  cSlots& Slots() { return slots; }
  const cSlots& Slots() const { return slots; }
  const cScene15Slot& Slot(int i) const { return slots[std::size_t(i)]; }

 private:
  cSlots slots{};
};
