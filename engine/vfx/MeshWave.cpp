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
  points.clear();
}

void cMeshWave::Prepare() {
  points.clear();
  shapeStamp = mesh->GetShapeStamp();
  const int n = mesh->GetGridSize();
  const int b = params.border;
  if (!(b <= n / 2 && n / 2 < n - b)) return;
  points.reserve(size_t(n - 2 * b) * size_t(n - 2 * b));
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
      points.push_back({k, l, 0.035f * params.amplitude / weaken, float(std::sin(double(phase))),
                        float(std::cos(double(phase)))});
    }
  }
}

void cMeshWave::Apply(float t) {
  if (!mesh || !mesh->IsVisible()) return;
  if (shapeStamp != mesh->GetShapeStamp()) Prepare();
  const double clock = WrappedPhase(params.speed, t);
  const float s = float(std::sin(clock)), c = float(std::cos(clock));
  for (const cPoint& p : points) mesh->SetVertexDepth(p.row, p.col, (s * p.cosPhase + c * p.sinPhase) * p.scale);
}
