#pragma once

#include <array>

#include "engine/core/Vec2.h"

// The wall safe's dial in location 10: a pointer that turns over 17 stops
// of an arc (stop 0 low on the left, 8 at the top, 16 low on the right),
// dragged stop by stop, and the hidden entry that opens the safe. The entry
// is 22 position changes; each change is compared with its entry of the
// sequence, and a change that differs spoils the whole entry (later right
// changes light nothing) until the dial is reset. Lights come on at steps
// 11 and 14, and step 22 opens the safe.
//
// A plain model: the scene feeds it pointer positions and acts on what
// Check reports.
class cSafeDial {
 public:
  static constexpr int kStops = 17;
  static constexpr int kSteps = 22;
  using cSequence = std::array<int, kSteps + 1>;  // entry 0 is the start, stop 0

  // What a position change meant.
  enum class eCheck {
    None,       // no change, or one after a wrong step
    Right,      // the entry goes on
    Wrong,      // this change spoiled the entry
    FirstLight,
    SecondLight,
    Open,
  };

  explicit cSafeDial(const cSequence& sequence);

  // The stop whose point the pointer is nearest, among the present one and
  // its two neighbours: the dial turns at most one stop per call. Ties keep
  // the lower stop. False, with nothing changed, when no stop is nearer
  // than 10000 world units (a pointer position that is not a number).
  bool Follow(const Vec2& pointer);
  // Judges a position change since the last check.
  eCheck Check();
  // Step, position and previous position back to 0; the wrong flag stays.
  void Reset();
  void ClearWrong() { wrong = false; }

  int GetPosition() const { return position; }
  int GetStep() const { return step; }
  bool IsWrong() const { return wrong; }
  // The pointer's angle in radians at the present stop (8 is upright).
  float GetAngle() const { return AngleOf(position); }

  static float AngleOf(int stop);
  static const Vec2& StopPoint(int stop);  // world units, GUI space
  static constexpr Vec2 kPivot{-0.0038f, 0.0308f};

 private:
  cSequence sequence;
  int step = 0;
  int position = 0;
  int previous = 0;
  bool wrong = false;
};
