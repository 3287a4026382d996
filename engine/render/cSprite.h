#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "platform/gfx/Math.h"

class cText;
class cTexture;

// A mesh drawn whole: `vertexCount` shared vertices (places as a sprite's
// corners are given, texture coordinates) and the triangles between them,
// three indices a triangle, all kept by the mesh.
struct cSpriteGrid {
  const Vec3* places = nullptr;
  const Vec2* uv = nullptr;
  int vertexCount = 0;
  const uint32_t* indices = nullptr;
  int triangleCount = 0;
};

// What a visible component fills and queues once a frame for the sprite
// batcher, which keeps only a pointer to it until the frame is drawn.
// Coordinates are world units, y up (top > bottom).
//
// The batcher reads the first two cache lines of every queued record each
// frame, so what it reads lies there, in the order it reads it; the third
// line holds what only rotated and 3-D sprites use.
struct alignas(64) cSprite {
  // Any of these set: not the plain upright rectangle.
  cText* text = nullptr;  // a text record: the text is drawn at this place
  plat::Matrix* rotation = nullptr;
  plat::Matrix* transform3D = nullptr;
  // When set: four corners in a row, left-bottom, left-top, right-bottom,
  // right-top, drawn instead of left..bottom, z added to the depth. A grid
  // record (`grid` below) points it at the grid's places.
  Vec3* corners = nullptr;
  cTexture* texture = nullptr;
  float left = 0, top = 0, right = 0, bottom = 0;
  float z = 0;
  uint32_t colour = 0xFFFFFFFF;
  // Second line.
  Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
  int layer = -1;
  int addressMode = 3;  // clamp
  int srcBlend = 5;     // source alpha
  int destBlend = 6;    // inverse source alpha
  int colourOp = 4;     // modulate
  int colourArg1 = 2;   // texture
  int colourArg2 = 0;   // diffuse
  int filter = 1;       // point
  // Third line.
  bool billboard = true;
  Vec3* anchor3D = nullptr;
  Vec2* pivot = nullptr;
  // When set (with `corners`): the record draws this grid, one colour over
  // it, instead of a quad.
  const cSpriteGrid* grid = nullptr;

  void SetRenderStates(int address, int source, int dest, int op, int arg1, int arg2) {
    addressMode = address;
    srcBlend = source;
    destBlend = dest;
    colourOp = op;
    colourArg1 = arg1;
    colourArg2 = arg2;
  }
};
