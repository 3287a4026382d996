#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "platform/gfx/Math.h"

class cText;
class cTexture;

// What a visible component fills and queues once a frame for the sprite
// batcher, which keeps only a pointer to it until the frame is drawn.
// Coordinates are world units, y up (top > bottom).
struct cSprite {
  bool billboard = true;
  // When the first is set: the corners left-bottom, left-top, right-bottom,
  // right-top instead of left..bottom, z added to the depth.
  Vec3* corners[4] = {nullptr, nullptr, nullptr, nullptr};
  float z = 0;
  plat::Matrix* transform3D = nullptr;
  Vec3* anchor3D = nullptr;
  int layer = -1;
  cText* text = nullptr;  // a text record: the text is drawn at this place
  cTexture* texture = nullptr;
  float left = 0, top = 0, right = 0, bottom = 0;
  Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
  uint32_t colour = 0xFFFFFFFF;
  int addressMode = 3;  // clamp
  int srcBlend = 5;     // source alpha
  int destBlend = 6;    // inverse source alpha
  int colourOp = 4;     // modulate
  int colourArg1 = 2;   // texture
  int colourArg2 = 0;   // diffuse
  plat::Matrix* rotation = nullptr;
  Vec2* pivot = nullptr;
  int filter = 1;  // point

  void SetRenderStates(int address, int source, int dest, int op, int arg1, int arg2) {
    addressMode = address;
    srcBlend = source;
    destBlend = dest;
    colourOp = op;
    colourArg1 = arg1;
    colourArg2 = arg2;
  }
};
