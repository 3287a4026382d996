#pragma once

#include "engine/core/Vec3.h"
#include "platform/gfx/Graphics.h"

// The fixed camera: at the origin, looking along +z, y up. Nothing moves
// it; zooming is done by the sprite batcher's draw range.
class cCamera {
 public:
  cCamera() { Reset(); }
  void Reset();
  void Apply(plat::iDevice* device) const;
  const Vec3& GetEye() const { return eye; }
  const plat::Matrix& GetViewMatrix() const { return view; }

 private:
  Vec3 eye, lookAt, up;
  plat::Matrix view;
};
