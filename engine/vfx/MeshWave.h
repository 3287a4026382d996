#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/gui/GuiSeam.h"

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

// Neighbouring vertices of a grid, by the first one's number.
struct cVertexRun {
  uint32_t first = 0;
  uint32_t count = 0;
};

// Writes `depths` (one a vertex, run after run) into the z of the runs'
// vertices and leaves every other value as it was. Where the processor has
// AVX-512, sixteen vertices at a time through masked stores that write the
// z alone; else where it has AVX2, eight at a time: their 24 values read,
// the depths blended in, and written back as three stores instead of
// eight; `wide` false keeps to one store a vertex (all give the same bits).
void WriteRunDepths(std::span<Vec3> places, std::span<const cVertexRun> runs, const float* depths, bool wide = true);
bool HasWideRunDepths();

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
//
// Meshes laid over one another (a water layer and its lights) often get
// the same wave: Apply can be given such a wave, applied before, and takes
// its depths when its points (places, phases and scales) and its clock's
// angle are the same bits as this one's, instead of working them out
// again: moved, not copied (the wave they came from works its own out
// again when it next needs them; in a chain of waves each takes them from
// the one before). Its clock's angle is taken too where its time and speed
// are this one's. Anything that differs is worked out as usual.
class cMeshWave {
 public:
  void Setup(cMesh* mesh, const MeshWaveParams& params, MeshWaveKind kind);
  // `like` may be null, this wave, or any other wave still alive.
  void Apply(float t, cMeshWave* like = nullptr);

 private:
  void Prepare();
  // Whether `other`'s points are this wave's, bit for bit (kept until
  // either works its points out again).
  bool SamePoints(const cMeshWave& other);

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
  std::vector<cVertexRun> runs;
  std::vector<float> scales, sinPhases, cosPhases;
  // A number no other set of points has had, new at each Prepare.
  uint64_t pointsVersion = 0;
  // The depths last worked out (one a point, for the angle's sine and
  // cosine beside them), while `haveDepths`.
  std::vector<float> depths;
  float depthSin = 0, depthCos = 0;
  bool haveDepths = false;
  // The time of the last Apply that moved the mesh and the sine and cosine
  // of its clock's angle, while `haveClock`.
  float clockAt = 0;
  float clockSin = 0, clockCos = 0;
  bool haveClock = false;
  // The last comparison of points with another wave: its versions and answer.
  const cMeshWave* comparedWith = nullptr;
  uint64_t comparedOwn = 0, comparedOther = 0;
  bool comparedSame = false;
};
