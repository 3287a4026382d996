#include "game/scenes/common/cMeshWaver.h"

#include <cmath>

#include "engine/core/Ease.h"
#include "engine/gui/cMesh.h"

namespace {

float Power(float base, float power) { return power == 0.0f ? 1.0f : std::pow(base, power); }

}  // namespace

std::vector<D3DXVECTOR3> cMeshWaver::RestOf(const cMesh& mesh) {
  const int n = mesh.GetGridSize();
  std::vector<D3DXVECTOR3> rest;
  rest.reserve(size_t(n + 1) * size_t(n + 1));
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) rest.push_back(mesh.GetVertex(i, j));
  return rest;
}

bool cMeshWaver::Setup(cMesh* target, std::span<const D3DXVECTOR3> restTable, const cMeshWaveRow& row) {
  mesh = nullptr;
  if (!target) return false;
  const int cells = target->GetGridSize();
  if (cells <= 0 || restTable.size() != size_t(cells + 1) * size_t(cells + 1)) return false;
  mesh = target;
  rest = restTable;
  n = cells;
  Prepare(axes[0], row.x);
  Prepare(axes[1], row.y);
  Prepare(axes[2], row.z);
  return true;
}

void cMeshWaver::Prepare(cAxis& axis, const cWave& wave) const {
  axis.wave = wave;
  axis.on = wave.amplitude != 0.0f || wave.bias != 0.0f;
  axis.rowWeight.resize(size_t(n));
  axis.columnWeight.resize(size_t(n));
  axis.columnSine.assign(wave.perColumn != 0.0f && wave.perRow == 0.0f ? size_t(n) : 0, 0.0f);
  for (int k = 0; k < n; ++k) {
    const float row = wave.fromLastRow ? float(n - k) / float(n) : float(k) / float(n);
    axis.rowWeight[size_t(k)] = Power(row, wave.rowPower);
    const float column = wave.fromLastColumn ? float(n - k) / float(n) : float(k) / float(n);
    axis.columnWeight[size_t(k)] = Power(column, wave.columnPower);
  }
}

float cMeshWaver::Value(const cAxis& a, float rest, float sine, int i, int j) {
  const float w = a.rowWeight[size_t(i)] * a.columnWeight[size_t(j)];
  return rest + ((sine + a.wave.lift) * a.wave.amplitude + a.wave.bias) * w;
}

void cMeshWaver::Apply(float t) {
  if (!mesh || !mesh->IsVisible()) return;  // a hidden mesh keeps still: nobody sees it
  if (mesh->GetGridSize() != n) return;       // made again with another grid since Setup
  float rowSine[3] = {0.0f, 0.0f, 0.0f};
  float clockPhase[3] = {0.0f, 0.0f, 0.0f};
  for (size_t k = 0; k < 3; ++k) {
    cAxis& axis = axes[k];
    clockPhase[k] = WrappedPhase(axis.wave.rate, t);
    // With no row term the angle is the same down a column (perRow · i is
    // 0 for every row, so the sum is the one the vertex would make).
    const cWave& w = axis.wave;
    for (size_t j = 0; j < axis.columnSine.size(); ++j)
      axis.columnSine[j] = std::sin(clockPhase[k] + w.perColumn * float(j) + w.phase);
  }
  for (int i = 0; i < n; ++i) {
    for (size_t k = 0; k < 3; ++k) {
      const cWave& w = axes[k].wave;
      if (axes[k].on && w.perColumn == 0.0f) rowSine[k] = std::sin(clockPhase[k] + w.perRow * float(i) + w.phase);
    }
    for (int j = 0; j < n; ++j) {
      const D3DXVECTOR3& r = rest[size_t(i) * size_t(n + 1) + size_t(j)];
      const D3DXVECTOR3 now = mesh->GetVertex(i, j);
      const float restOf[3] = {r.x, r.y, r.z};
      float out[3] = {now.x, now.y, now.z};
      for (size_t k = 0; k < 3; ++k) {
        const cAxis& axis = axes[k];
        if (!axis.on) continue;
        const cWave& w = axis.wave;
        float sine = rowSine[k];
        if (!axis.columnSine.empty()) {
          sine = axis.columnSine[size_t(j)];
        } else if (w.perColumn != 0.0f) {
          sine = std::sin(clockPhase[k] + w.perRow * float(i) + w.perColumn * float(j) + w.phase);
        }
        out[k] = Value(axis, restOf[k], sine, i, j);
      }
      mesh->SetVertex(i, j, out[0], out[1], out[2]);
    }
  }
}
