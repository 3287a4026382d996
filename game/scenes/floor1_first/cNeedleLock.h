#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Vec2.h"

// A node of the needle lock's dial: a gate the player opens and closes, or a
// fixed node that is always open. Passing an open node of its own ring moves
// the needle's tip one ring in (inward) or out.
struct cLockNode {
  bool open = false;
  bool inward = false;
  Vec2 spot{};        // centre of its hot spot
  Vec2 anglePoint{};  // the point whose direction from the pivot the tip must sweep
  float angle = 0.0f;
};

// The nodes on which the tip can change ring while it runs on one ring.
struct cLockRing {
  static constexpr int kCapacity = 5;
  std::array<int, kCapacity> nodes{-1, -1, -1, -1, -1};
  int count = 0;
};

// The needle lock of location 73 as a plain model: a needle turning
// clockwise about a pivot over twelve concentric rings, its tip on one ring,
// the level. Sweeping an open node of the level's ring changes the level by
// one; level 11, the centre, opens the lock. The scene turns the needle and
// hands the model the tip's direction every frame.
//
// Angles are radians in -pi..pi, the direction of a vector (y up);
// clockwise turning lowers them.
class cNeedleLock {
 public:
  static constexpr int kGates = 22;      // nodes 0 to 21
  static constexpr int kFixedNodes = 9;  // nodes 22 to 30
  static constexpr int kNodes = kGates + kFixedNodes;
  static constexpr int kRings = 12;
  static constexpr int kGoal = 11;
  static constexpr Vec2 kPivot{-0.0749f, 0.0008f};
  static constexpr Vec2 kTipRest{-0.4939f, 0.0038f};  // centre of the tip at rest
  static constexpr float kStep = 0.035f;  // one level moves the tip this far toward the pivot

  cNeedleLock();

  // Level 0, every gate closed and every fixed node open, the angles and
  // rings from the layout, the tip's direction at rest.
  void Reset();
  // Opens a closed gate and closes an open one; the gate's new state.
  bool ToggleGate(int gate);
  // One frame of the turn: the tip now points in `direction`. The first
  // node of the level's ring that the tip swept since the last frame, in
  // ring order, changes the level; its index, or -1.
  int Track(float direction);
  // The needle rewinds: level 0, the tip's direction at rest; the gates
  // keep their state.
  void Rewind();

  int Level() const { return level; }
  bool IsSolved() const { return level == kGoal; }
  bool IsOpen(int node) const { return nodes[size_t(node)].open; }
  const cLockNode& Node(int node) const { return nodes[size_t(node)]; }
  const cLockRing& Ring(int ring) const { return rings[size_t(ring)]; }

  // The direction of `to` seen from `from`.
  static float Direction(const Vec2& from, const Vec2& to);
  static float RestAngle() { return Direction(kPivot, kTipRest); }
  // The tip's centre for a level in the needle's unturned frame (a
  // fraction while it moves).
  static Vec2 TipAt(float level);
  // How long the tip takes to reach a level, at time scale 1.
  static float LevelTime(int level);
  // Whether the sweep from `previous` to `current` crosses `node`: both
  // within a quarter turn of it, and previous > node > current. A sweep
  // over the jump from -pi to pi never crosses.
  static bool Crosses(float previous, float current, float node);

 private:
  std::array<cLockNode, kNodes> nodes;
  std::array<cLockRing, kRings> rings;
  int level = 0;
  float previousAngle = 0.0f;
  float currentAngle = 0.0f;
};
