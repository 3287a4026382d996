#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Vec2.h"

// The coin box of location 27: three pins slide on three straight rails and
// are joined by links to each other and to a fixed centre point. The box
// opens when the pins form an equilateral triangle centred on that point,
// within a tolerance. Nothing is stored: every visit starts the pins at
// their given centres, and what counts as solved is the geometric test.
//
// A plain model: the scene feeds it the pointer while a pin is held, moves
// the pin's pictures to what it answers and asks IsSolved after every move.
class cCoinPuzzle {
 public:
  static constexpr int kPins = 3;
  static constexpr int kFirstPin = 18;  // component of pin 0; pins are 18, 19, 20
  static constexpr float kTolerance = 0.015f;
  static constexpr Vec2 kCentre{-0.0068f, 0.1225f};
  // Rail k runs from kRails[2k] to kRails[2k + 1] (world units, y up).
  static constexpr std::array<Vec2, 2 * kPins> kRails{{
      {-0.2143f, 0.3556f},
      {0.2233f, 0.333f},
      {0.1105f, -0.1827f},
      {0.2563f, 0.2308f},
      {-0.2759f, 0.2112f},
      {-0.106f, -0.1932f},
  }};
  static constexpr std::array<Vec2, kPins> kPinStart{{{0.1871f, 0.3366f}, {0.1324f, -0.118f}, {-0.1252f, -0.148f}}};

  // Pin 0 follows the pointer's x, the other two its y.
  static bool FollowsX(int pin) { return pin == 0; }

  // One frame of a drag: pin `pin` moves to where the pointer takes it along
  // its rail. Returns its new centre. An index outside 0..2 changes nothing.
  Vec2 Drag(int pin, Vec2 pointer);
  void Reset() { pins = kPinStart; }

  Vec2 Pin(int pin) const { return pins[static_cast<size_t>(pin)]; }
  // The triangle test and the centre test, every comparison strict.
  bool IsSolved() const;
  // The largest of the six differences the tests compare with the tolerance.
  float Deviation() const;

 private:
  std::array<Vec2, kPins> pins = kPinStart;
};

// A pin's new centre: along the line through its centre parallel to its
// rail, following the pointer's x (useX) or y (useY), or the midpoint of
// both; then kept inside the rail's bounding box. A rail parallel to an
// axis follows the pointer along that axis, so no slope is ever divided by
// zero.
Vec2 UpdateCoinPuzzle(Vec2 railStart, Vec2 railEnd, Vec2 pin, Vec2 pointer, bool useX, bool useY);

// Whether the three pin centres pass both tests against the centre point.
bool IsCoinPuzzleSolved(Vec2 a, Vec2 b, Vec2 c, Vec2 centre = cCoinPuzzle::kCentre);
// The largest of the six differences the two tests compare with the tolerance.
float CoinPuzzleDeviation(Vec2 a, Vec2 b, Vec2 c, Vec2 centre = cCoinPuzzle::kCentre);
