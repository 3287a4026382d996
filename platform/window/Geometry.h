#pragma once

namespace plat {

// Integer rectangles and points in pixels, y downwards, right and bottom
// exclusive: the shape window and surface rectangles have throughout the
// platform layer.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

}  // namespace plat
