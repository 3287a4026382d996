#pragma once

#include <cstdint>

#include "engine/gui/GuiRenderSeam.h"

// One live particle of an emitter, a plain record kept by value in the
// emitter's list.
struct cParticle {
  Vec2 drawnPosition{0, 0};  // centre of the quad this frame
  Vec2 size{0.1f, 0.1f};     // width and height; equal after every update
  cTexture* texture = nullptr;
  uint32_t colour = 0xFFFFFFFFu;  // the alpha byte is rewritten by every update
  float life = 1;                 // seconds
  float age = 0;                  // seconds
  float endSize = 0.01f;
  float startSize = 0.01f;
  float alphaFactor = 1;  // fade factor of the last update
  Vec2 speed{0, 0};       // world units per second
  // Spawn position moved by the speed: absolute in world space, else
  // relative to the emitter's area centre.
  Vec2 position{0, 0};
  // Position of the particle's course in a path emitter's list; -1: none.
  int path = -1;
};
