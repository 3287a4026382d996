#pragma once

// A point or size in two dimensions (world units or pixels), laid out as two
// floats so that arrays of it can be handed to code that expects float pairs.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  // Spelled out so that Vec2(x, y) also builds with compilers that lack
  // parenthesised aggregate initialisation (clang before 16, used for fuzzing).
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
};

inline bool operator==(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }
