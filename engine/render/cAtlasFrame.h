#pragma once

// One frame of a texture atlas: where it sits in the atlas picture and how
// it was trimmed from its untrimmed picture.
struct cAtlasFrame {
  int rect[4] = {0, 0, 0, 0};  // x, y, width, height in pixels
  int index = -1;               // kept from the description; lookups go by position
  int origWidth = 1;
  int origHeight = 1;
  int cutOffsetX = 0;
  int cutOffsetY = 0;
};
