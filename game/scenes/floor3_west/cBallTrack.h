#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Vec2.h"

// The ball-and-arc track of location 28: sixteen stops on a line with a
// siding above the middle one, and seven balls that start on the seven
// leftmost stops. A ball is picked up from its stop, follows the pointer to
// any free stop it can reach without passing another ball (it passes only
// by waiting in the siding), and is dropped where the drag took it. Each
// ball has a target stop right of the junction, marked by its arc; the
// puzzle is solved when all seven stand on their targets.
//
// Stops 0..7 and 9..15 lie on the track from left to right; 8 is the siding
// above 7; 16 is an end marker at 15's place that never holds a ball. The
// layout is not saved: every visit starts from the start layout.
//
// A plain model: the scene hands it the presses of the stops' hot spots and
// the pointer while a ball is held, and draws the balls where it says.
class cBallTrack {
 public:
  static constexpr int kStops = 17;
  static constexpr int kBalls = 7;
  static constexpr int kJunction = 7;
  static constexpr int kSiding = 8;
  static constexpr int kEnd = 16;
  static constexpr std::array<Vec2, kStops> kStopAt{{
      {-0.3315f, -0.0248f}, {-0.2849f, -0.0248f}, {-0.2368f, -0.0248f}, {-0.1872f, -0.0233f}, {-0.1391f, -0.0248f},
      {-0.0910f, -0.0248f}, {-0.0429f, -0.0248f}, {0.0053f, -0.0248f},  {0.0053f, 0.0143f},   {0.0534f, -0.0233f},
      {0.1015f, -0.0233f},  {0.1481f, -0.0233f},  {0.1962f, -0.0233f},  {0.2458f, -0.0218f},  {0.2924f, -0.0218f},
      {0.3405f, -0.0218f},  {0.3405f, -0.0218f},
  }};
  // Ball j's target stop, all seven distinct and in 9..15.
  using cTargets = std::array<int, kBalls>;
  // Below this height the pointer means the track at the junction, above it the siding.
  static constexpr float kSidingLine = -0.0038f;
  static constexpr float kReach = 0.025f;   // how near a stop the pointer must be in x
  static constexpr float kMoveSound = 0.01f;

  explicit cBallTrack(const cTargets& targets) : targets(targets) { Reset(); }

  // The press of stop `stop`'s hot spot (also the release, which presses the
  // last pressed stop again). With no ball held it picks up the ball on the
  // stop, if any; with a ball held it drops it on the stop the drag made
  // current, whatever stop was pressed. True when a ball was picked up or
  // dropped.
  bool Press(int stop);
  // One frame of the drag while a ball is held: the pointer in world units.
  // True when the held ball moved by more than kMoveSound (its move sound).
  bool Drag(Vec2 pointer);
  // Every ball back on its start stop, nothing held.
  void Reset();

  int Held() const { return held; }  // the ball held, -1 none
  int Current() const { return current; }
  int BallAt(int stop) const { return IsStop(stop) ? stops[static_cast<size_t>(stop)] : -1; }
  // Where ball j is drawn: its stop, or the current stop while it is held.
  Vec2 BallCentre(int ball) const;
  bool InPlace(int ball) const;
  bool AllInPlace() const;
  int Target(int ball) const { return targets[static_cast<size_t>(ball)]; }

 private:
  static bool IsStop(int stop) { return stop >= 0 && stop < kStops; }
  bool Empty(int stop) const { return BallAt(stop) < 0; }
  void PickUp(int stop);
  void ScanBounds(int stop);
  void DragInMiddle(float y);
  void DragAlongTrack(float x, float y);
  // The junction's own cases of the track drag; true when the drag is finished.
  bool DragAtJunction(int k, float y, bool* nextStop);

  cTargets targets;
  std::array<int, kStops> stops{};
  std::array<int, kBalls> home{};  // the stop each ball stands on (its last one while held)
  int held = -1;
  int current = 0;
  int left = 0;
  int right = 0;
};
