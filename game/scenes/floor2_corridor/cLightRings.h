#pragma once

#include <array>
#include <cstddef>

// The radio's light-ring puzzle as a plain model: two rings of nine lights
// (component ids; -1 where a light is gone), each with the index of the
// entry that faces the middle. A knob step brings the previous entry to the
// middle; the button brings the two facing lights together, and a pair
// (right light = left light + 14) vanishes.
class cLightRings {
 public:
  static constexpr int kSize = 9;
  static constexpr int kGone = -1;
  static constexpr int kPairOffset = 14;  // light k of the left ring (20 + k) pairs with 34 + k
  using cRing = std::array<int, kSize>;

  // Index 0 faces the middle; the order follows the lights' places around
  // their knob (clockwise on the screen for the left ring, counter-clockwise
  // for the right).
  static constexpr cRing kLeftStart{20, 22, 23, 24, 25, 26, 27, 28, 21};
  static constexpr cRing kRightStart{34, 39, 37, 41, 35, 38, 42, 36, 40};

  enum class eJudge { Match, OneGone, Mismatch };

  static bool IsPair(int left, int right) { return left != kGone && right == left + kPairOffset; }

  // The start layout, both indices 0.
  void Reset();
  // A pair matched earlier: both lights leave the rings (the left one by
  // id, the first right entry that pairs with it).
  void RemovePair(int leftLight);
  // One knob step of side 0 (left) or 1 (right): the index moves down by
  // one, from 0 to 8.
  void Step(int side);
  int Facing(int side) const { return side == 0 ? left[std::size_t(leftIndex)] : right[std::size_t(rightIndex)]; }
  eJudge Judge() const;
  // The facing pair vanishes (after a match).
  void RemoveFacing();
  bool IsEmpty() const;

  const cRing& Ring(int side) const { return side == 0 ? left : right; }
  int Index(int side) const { return side == 0 ? leftIndex : rightIndex; }

 private:
  cRing left = kLeftStart;
  cRing right = kRightStart;
  int leftIndex = 0;
  int rightIndex = 0;
};
