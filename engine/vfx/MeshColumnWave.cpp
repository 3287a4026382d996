/*
 * Ripples a mesh by giving each column of vertices its own shift. CopyRestVertices must fill the
 * table first; ApplyColumnWave then reads it each frame and writes the moved vertices to the mesh,
 * leaving the table untouched.
 */
#include "engine/vfx/MeshColumnWave.h"

#include <cmath>

#include "engine/core/Ease.h"
#include "engine/core/cLog.h"
#include "engine/gui/cMesh.h"

void CopyRestVertices(const cMesh* mesh, std::span<D3DXVECTOR3> rest) {
  const int n = mesh ? mesh->GetGridSize() : 0;
  if (n <= 0 || rest.size() < size_t(n) * size_t(n)) {
    LOG_ERROR();  // no mesh, or a table too small for it
    return;
  }
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col) rest[size_t(row) * size_t(n) + size_t(col)] = mesh->GetVertex(row, col);
}

void ApplyColumnWave(cMesh* mesh, std::span<const D3DXVECTOR3> rest, const cColumnWave& w, float t, Vec2 offset) {
  const int n = mesh ? mesh->GetGridSize() : 0;
  // A grid size of 4 needs 16 entries; with fewer, the mesh stays as it was and nothing is logged
  // here.
  if (n <= 0 || rest.size() < size_t(n) * size_t(n)) return;
  const float phaseX = WrappedPhase(w.fx, t), phaseY = WrappedPhase(w.fy, t), phaseZ = WrappedPhase(w.fz, t);
  for (int col = 0; col < n; ++col) {
    const float c = float(col);
    const float dx = w.ax * std::sin(phaseX + w.px * c) + offset.x;
    const float dy = w.ay * std::cos(phaseY + w.py * c) + offset.y;
    const float z = w.az * std::cos(phaseZ + w.pz * c);
    for (int row = 0; row < n; ++row) {
      const D3DXVECTOR3& r = rest[size_t(row) * size_t(n) + size_t(col)];
      // The rest z is not used: the wave's depth replaces it.
      mesh->SetVertex(row, col, r.x + dx, r.y + dy, z);
    }
  }
}
