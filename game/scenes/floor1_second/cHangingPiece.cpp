/*
 * Turns a piece's rest position and the wind into a swing angle, treating the wind as a load
 * spread along its length.
 */
#include "game/scenes/floor1_second/cHangingPiece.h"

#include "game/scenes/common/SceneKit.h"

float DirectionOf(Vec2 p) {
  const float length = std::hypot(p.x, p.y);
  if (length <= 0.0f) return 0.0f;
  // Rounding can push the ratio past 1, where acos gives NaN.
  const float a = std::acos(std::clamp(p.x / length, -1.0f, 1.0f));
  // acos covers only 0..π: (0, -1) gives π/2, mirrored to 3π/2.
  return p.y < 0.0f ? 2.0f * std::numbers::pi_v<float> - a : a;
}

float cHangingPiece::Length() const { return std::hypot(tip.x - pivot.x, tip.y - pivot.y); }

float cHangingPiece::Angle() const { return DirectionOf(Vec2(tip.x - pivot.x, tip.y - pivot.y)); }

float cHangingPiece::SwingOffset(float windAngle, float windStrength) const {
  if (stiffness <= 0.0f) return 0.0f;
  const float length = Length();
  return -(length * length * windStrength * std::sin(Angle() - windAngle)) / (2.0f * stiffness);
}
