#include "engine/vfx/MeshWave.h"

#include <algorithm>
#include <cmath>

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
  depths.resize(numbers.size());
}

void cMeshWave::Apply(float t) {
  if (!mesh || !mesh->IsVisible()) return;
  if (shapeStamp != mesh->GetShapeStamp()) Prepare();
  const double clock = WrappedPhase(params.speed, t);
  const float s = float(std::sin(clock)), c = float(std::cos(clock));
  const size_t count = numbers.size();
  const float* const scale = scales.data();
  const float* const sinPhase = sinPhases.data();
  const float* const cosPhase = cosPhases.data();
  float* const depth = depths.data();
  for (size_t k = 0; k < count; ++k) depth[k] = (s * cosPhase[k] + c * sinPhase[k]) * scale[k];
  mesh->SetVertexDepths(numbers, depths);
}
