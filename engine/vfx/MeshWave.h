#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"

class cMesh;

// The parameters of a depth wave over a mesh's inner vertices: a sine that
// spreads from a centre and weakens with the distance.
struct MeshWaveParams {
  Vec2 centre;
  float phaseScale = 0;
  float speed = 0;
  float amplitude = 0;
  float falloff = 0;
  int border = 0;
};

enum class MeshWaveKind { Bulge, Ripple };

// Sets z of the vertices (k, l) with border <= k, l < n - border (n the
// mesh's cells per side) for time t:
//   z = sin(speed t + phase) · 0.035 · amplitude / weaken
// with weaken = max(d, 0.1) · falloff for the distance d of the vertex from
// the centre, and phase = phaseScale · weaken (bulge) or phaseScale · d / 10
// (ripple). Nothing unless border <= n/2 < n - border. A vertex whose
// weakening distance is 0 (a falloff of 0) is left as it is instead of
// being divided by 0.
//
// Everything but the clock's angle is fixed by the vertex's place, so each
// vertex's phase and scale are worked out once (again only when the mesh's
// shape changes) and a frame costs one sine and one cosine for the whole
// mesh: sin(a + p) = sin a cos p + cos a sin p. A hidden mesh is not moved
// (its depth is a function of the time alone, so it is right again on the
// first frame it shows).
class cMeshWave {
 public:
  void Setup(cMesh* mesh, const MeshWaveParams& params, MeshWaveKind kind);
  void Apply(float t);

 private:
  void Prepare();

  cMesh* mesh = nullptr;
  MeshWaveParams params;
  MeshWaveKind kind = MeshWaveKind::Ripple;
  uint64_t shapeStamp = 0;  // the mesh's shape the points were worked out for
  size_t preparedFor = 0;   // the grid's vertex count then
  // The points moved, one entry each, side by side: 0.035 · amplitude /
  // weaken and the sine and cosine of its own phase; and where they lie in
  // the grid, as runs of neighbouring vertices (a row's inner vertices, cut
  // where a vertex is left as it is). A frame writes each depth straight
  // into the grid, run by run.
  struct cRun {
    uint32_t first = 0;  // the first vertex's number in the grid
    uint32_t count = 0;
  };
  std::vector<cRun> runs;
  std::vector<float> scales, sinPhases, cosPhases;
};
