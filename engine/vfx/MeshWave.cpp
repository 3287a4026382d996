#include "engine/vfx/MeshWave.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ease.h"
#include "engine/gui/cMesh.h"

void ApplyMeshWave(cMesh* mesh, const MeshWaveParams& w, MeshWaveKind kind, float t) {
  if (!mesh) return;
  const int n = mesh->GetGridSize();
  const int b = w.border;
  if (!(b <= n / 2 && n / 2 < n - b)) return;
  const float clockPhase = WrappedPhase(w.speed, t);
  for (int k = b; k < n - b; ++k) {
    for (int l = b; l < n - b; ++l) {
      D3DXVECTOR3 v = mesh->GetVertex(k, l);
      float dx = v.x - w.centre.x, dy = v.y - w.centre.y;
      float d = std::sqrt(dx * dx + dy * dy);
      float weaken = std::max(d, 0.1f) * w.falloff;
      if (weaken == 0.0f) continue;
      // The bulge's phase grows with the weakening distance, the ripple's
      // with the plain distance over 10.
      float phase = kind == MeshWaveKind::Bulge ? w.phaseScale * weaken : w.phaseScale * d / 10;
      float z = std::sin(clockPhase + phase) * 0.035f * w.amplitude / weaken;
      mesh->SetVertex(k, l, v.x, v.y, z);
    }
  }
}
