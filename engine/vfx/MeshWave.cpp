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
  numbers.clear();
}

void cMeshWave::Prepare() {
  numbers.clear();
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
      numbers.push_back(uint32_t(k) * uint32_t(n + 1) + uint32_t(l));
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
  const size_t count = numbers.size();
  const uint32_t* const number = numbers.data();
  const float* const scale = scales.data();
  const float* const sinPhase = sinPhases.data();
  const float* const cosPhase = cosPhases.data();
  Vec3* const to = places.data();
  // The depths are worked out a block at a time into a buffer of their own
  // (four at once: nothing they read can be written meanwhile), then set.
  constexpr size_t kBlock = 256;
  float depth[kBlock];
  for (size_t first = 0; first < count; first += kBlock) {
    const size_t n = std::min(kBlock, count - first);
    for (size_t k = 0; k < n; ++k)
      depth[k] = (s * cosPhase[first + k] + c * sinPhase[first + k]) * scale[first + k];
    for (size_t k = 0; k < n; ++k) to[number[first + k]].z = depth[k];
  }
}
