#pragma once

#include "engine/core/Vec2.h"

// A piece hanging from a branch, swung by the wind: the wind across the
// piece turns it about its suspension point, the more the longer it is and
// the less the stiffer. Positions are world units (y up), angles radians.
struct cHangingPiece {
  int id = -1;
  int twin = -1;  // its lit twin, turned with it; -1 none
  Vec2 pivot{};
  Vec2 tip{};
  float stiffness = 1.0f;

  float Length() const;
  // The direction from pivot to tip, 0..2π.
  float Angle() const;
  // The turn for a wind from `windAngle` (0..2π) of `strength`: nothing
  // along the piece, most across it.
  float SwingOffset(float windAngle, float windStrength) const;
};

// The direction of a point seen from the origin, 0..2π (0 for the origin).
float DirectionOf(Vec2 p);
