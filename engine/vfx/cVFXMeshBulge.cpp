/*
 * Gives a mesh and its wave settings to the wave member as the bulge kind, then on each Update
 * advances the clock and applies the wave for that time.
 */
#include "engine/vfx/cVFXMeshBulge.h"

#include "engine/core/cLog.h"

void cVFXMeshBulge::Setup(cMesh* newMesh, Vec2 centre, float phaseScale, float speed, float amplitude, float falloff,
                       int border) {
  mesh = newMesh;
  wave.Setup(newMesh, MeshWaveParams{centre, phaseScale, speed, amplitude, falloff, border}, MeshWaveKind::Bulge);
  if (falloff == 0.0f) LOG_ERROR();  // no weakening distance: the wave leaves the mesh flat
}

void cVFXMeshBulge::Update(cVFXMeshBulge* like) {
  if (!mesh) return;
  timer.Update();
  wave.Apply(timer.GetTime(), like != nullptr ? &like->wave : nullptr);
}
