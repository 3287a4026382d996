#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Vec2.h"

// The shooting gallery's series of three pop-up targets as a plain model.
// The targets rise one at a time and must be hit in order while up; a hit
// flips and drops the target and raises the next, a miss while a target is
// up drops it and starts the series again from the first. Three hits, or a
// skip, win. The scene moves the pictures and times the steps; the model
// says what each step leads to.
class cTargetSeries {
 public:
  static constexpr int kTargets = 3;
  static constexpr int kAll = 10;  // the desc of a rise or drop that concerns every target
  static constexpr float kHitRadius = 0.008f;
  static constexpr float kNearMiss = 0.038f;

  enum class eShot { Hit, NearMiss, Miss };
  // What follows a target's drop.
  enum class eNext { RiseNext, RiseFirst, End };

  // A fresh series: target 0 first; a shot before it is up resets.
  void Restart();
  // The rifle is placed or a target is up: shots are judged.
  void Arm() { active = true; }
  // Target k is up and may be hit.
  void Ready(int k);
  // A shot at `sight` while target `Current()` stands at `centre` (the
  // centre of its hit circle): hit only while it is up.
  eShot Shoot(Vec2 sight, Vec2 centre) const;
  // A hit flips the current target; a miss drops every target. Either
  // stops the misses from resetting until the next target is up.
  void Hit();
  // A miss restarts the series; false when misses do not reset now.
  bool Miss();
  // The skip: the current target flips and the game ends at its drop.
  void Skip();
  // A drop (desc k: the current target, or kAll after a miss) has ended.
  eNext Drop(int k);

  int Current() const { return index; }
  bool IsUp(int k) const { return k >= 0 && k < kTargets && up[size_t(k)]; }
  bool IsActive() const { return active; }
  bool MissResets() const { return missResets; }
  bool IsWon() const { return won; }
  bool IsSkipped() const { return skipped; }

 private:
  std::array<bool, kTargets> up{};
  int index = 0;
  bool active = false;
  bool missResets = true;
  bool skipped = false;
  bool won = false;
};
