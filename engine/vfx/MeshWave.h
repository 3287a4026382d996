#pragma once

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
// mesh's cells per side) for time t; nothing unless border <= n/2 < n -
// border. A vertex whose weakening distance is 0 (a falloff of 0) is left
// as it is instead of being divided by 0.
void ApplyMeshWave(cMesh* mesh, const MeshWaveParams& params, MeshWaveKind kind, float t);
