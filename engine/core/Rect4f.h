#pragma once

// A rectangle in world units. World y grows upwards, so top > bottom.
struct Rect4f {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};
