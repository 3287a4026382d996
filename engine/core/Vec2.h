#pragma once

// A point or size in two dimensions (world units or pixels), laid out as two
// floats so that arrays of it can be handed to code that expects float pairs.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};

inline bool operator==(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }
