#include "engine/vfx/MeshWave.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Ease.h"
#include "engine/gui/cMesh.h"

void cMeshWave::Setup(cMesh* target, const MeshWaveParams& waveParams, MeshWaveKind waveKind) {
  mesh = target;
  params = waveParams;
  kind = waveKind;
  shapeStamp = 0;
  runs.clear();
}

void cMeshWave::Prepare() {
  runs.clear();
  scales.clear();
  sinPhases.clear();
  cosPhases.clear();
  shapeStamp = mesh->GetShapeStamp();
  const int n = mesh->GetGridSize();
  preparedFor = mesh->EditVertices().size();
  const int b = params.border;
  if (!(b <= n / 2 && n / 2 < n - b)) return;
  for (int k = b; k < n - b; ++k) {
    for (int l = b; l < n - b; ++l) {
      const D3DXVECTOR3 v = mesh->GetVertex(k, l);
      const float dx = v.x - params.centre.x, dy = v.y - params.centre.y;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float weaken = std::max(d, 0.1f) * params.falloff;
      if (weaken == 0.0f) continue;
      // The bulge's phase grows with the weakening distance, the ripple's
      // with the plain distance over 10.
      const float phase = kind == MeshWaveKind::Bulge ? params.phaseScale * weaken : params.phaseScale * d / 10;
      const uint32_t number = uint32_t(k) * uint32_t(n + 1) + uint32_t(l);
      if (!runs.empty() && runs.back().first + runs.back().count == number)
        ++runs.back().count;
      else
        runs.push_back({number, 1});
      scales.push_back(0.035f * params.amplitude / weaken);
      sinPhases.push_back(float(std::sin(double(phase))));
      cosPhases.push_back(float(std::cos(double(phase))));
    }
  }
}

void cMeshWave::Apply(float t) {
  if (!mesh || !mesh->IsVisible()) return;
  std::span<Vec3> places = mesh->EditVertices();
  if (shapeStamp != mesh->GetShapeStamp() || places.size() != preparedFor) Prepare();
  const double clock = WrappedPhase(params.speed, t);
  const float s = float(std::sin(clock)), c = float(std::cos(clock));
  const float* scale = scales.data();
  const float* sinPhase = sinPhases.data();
  const float* cosPhase = cosPhases.data();
  Vec3* const to = places.data();
  // A run's depths are worked out into a buffer of their own (four at once:
  // nothing they read can be written meanwhile), then set side by side.
  constexpr size_t kBlock = 256;
  float depth[kBlock];
  for (const cRun& run : runs) {
    Vec3* const row = to + run.first;
    for (size_t first = 0; first < run.count; first += kBlock) {
      const size_t n = std::min(kBlock, size_t(run.count) - first);
      for (size_t k = 0; k < n; ++k) depth[k] = (s * cosPhase[k] + c * sinPhase[k]) * scale[k];
      for (size_t k = 0; k < n; ++k) row[first + k].z = depth[k];
      scale += n;
      sinPhase += n;
      cosPhase += n;
    }
  }
}
