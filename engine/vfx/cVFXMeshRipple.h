#pragma once

#include "engine/core/cTimer.h"
#include "engine/vfx/MeshWave.h"

class cMesh;

// Pushes the inner vertices of a mesh in depth with a sine wave from a
// centre that weakens with the distance (see cMeshWave). It never
// restores the mesh; the owner stops calling Update once the mesh is gone.
class cVFXMeshRipple {
 public:
  cVFXMeshRipple() = default;
  void Setup(cMesh* mesh, Vec2 centre, float phaseScale, float speed, float amplitude, float falloff, int border);
  // Nothing before Setup. `like`, an effect updated before this one, hands
  // over its depths where its wave is this one's (see cMeshWave::Apply).
  void Update(cVFXMeshRipple* like = nullptr);

 private:
  cTimer timer{0};  // runs from construction, never restarted
  cMesh* mesh = nullptr;
  cMeshWave wave;
};
