#pragma once

// A point in three dimensions, laid out as three floats.
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  // Spelled out so that Vec3(x, y, z) also builds with compilers that lack
  // parenthesised aggregate initialisation (clang before 16, used for fuzzing).
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

inline bool operator==(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
