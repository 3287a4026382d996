/*
 * Sways a grid of nine vertices by a phase the caller supplies. Setup copies the vertices as the
 * rest shape; Update finds the table entry for the mode and writes six of them as rest place plus
 * offset, so offsets never add up from frame to frame.
 */
#include "engine/vfx/cVFXShadowTransform.h"

#include <cmath>

#include "engine/core/cLog.h"
#include "engine/gui/cMesh.h"
#include "engine/vfx/VFXShadowTransformLog.h"

namespace {

// One mode: the sign of the phase, the coordinate moved (x or y), the edge
// moved by the full amount and the middle line moved by half, as (row,
// column) pairs.
struct ShadowMode {
  int mode;
  float sign;
  bool moveX;
  int edge[3][2];
  int middle[3][2];
};

constexpr int kLeft[3][2] = {{0, 0}, {1, 0}, {2, 0}};
constexpr int kRight[3][2] = {{0, 2}, {1, 2}, {2, 2}};
constexpr int kTop[3][2] = {{0, 0}, {0, 1}, {0, 2}};
constexpr int kBottom[3][2] = {{2, 0}, {2, 1}, {2, 2}};
constexpr int kMiddleColumn[3][2] = {{0, 1}, {1, 1}, {2, 1}};
constexpr int kMiddleRow[3][2] = {{1, 0}, {1, 1}, {1, 2}};

template <size_t N>
constexpr ShadowMode Mode(int mode, float sign, bool moveX, const int (&edge)[N][2], const int (&middle)[N][2]) {
  ShadowMode m{mode, sign, moveX, {}, {}};
  for (size_t i = 0; i < N; ++i) {
    m.edge[i][0] = edge[i][0];
    m.edge[i][1] = edge[i][1];
    m.middle[i][0] = middle[i][0];
    m.middle[i][1] = middle[i][1];
  }
  return m;
}

// Mode 100, for example, moves column 0 in x by the full amount and column 1 by half, while column
// 2 is not written.
constexpr ShadowMode kModes[] = {
    Mode(100, +1, true, kLeft, kMiddleColumn),  Mode(101, -1, true, kRight, kMiddleColumn),
    Mode(102, -1, false, kTop, kMiddleRow),     Mode(103, +1, false, kBottom, kMiddleRow),
    Mode(200, -1, true, kTop, kMiddleRow),      Mode(201, -1, true, kBottom, kMiddleRow),
    Mode(202, +1, false, kLeft, kMiddleColumn), Mode(203, +1, false, kRight, kMiddleColumn),
};

}  // namespace

bool cVFXShadowTransform::CheckMesh(cMesh* m) {
  if (!m) {
    LogErrorWithEvents(vfxshadowtransform_log::kNoMesh);
    return false;
  }
  // The grid size counts cells: 2 cells a side make the 3 vertices a side that the rest array and
  // the mode tables are laid out for.
  if (m->GetGridSize() != 2) {
    LogErrorWithEvents(vfxshadowtransform_log::kGridNotTwo);
    return false;
  }
  return true;
}

void cVFXShadowTransform::Setup(cMesh* m, float newStrength, int newMode) {
  // A refused mesh changes nothing: an earlier mesh, mode and strength stay in force.
  if (!CheckMesh(m)) return;
  mesh = m;
  mode = newMode;
  strength = newStrength;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) rest[row * 3 + col] = m->GetVertex(row, col);
}

void cVFXShadowTransform::Update(float phase) {
  if (!mesh) return;
  const ShadowMode* m = nullptr;
  for (const ShadowMode& candidate : kModes)
    if (candidate.mode == mode) m = &candidate;
  if (!m) return;
  constexpr float kEightPi = 25.132742f;
  const float s = std::sin(m->sign * kEightPi * phase);
  // Shifting the sine to 0..1 keeps the offset between 0 and the strength, on one side of the rest
  // shape. At phase 0 a strength of 8 gives full 4 and half 2. The sway repeats every 0.25 of
  // phase.
  const float full = strength * (s + 1) / 2;
  const float half = full / 2;
  // Depth is read from the mesh's centre on each call, while x and y come from the rest shape.
  const float z = mesh->GetCenter3D().z;
  const auto move = [&](const int (&cells)[3][2], float amount) {
    for (const auto& rc : cells) {
      D3DXVECTOR3 v = rest[rc[0] * 3 + rc[1]];
      if (m->moveX) v.x += amount;
      else v.y += amount;
      mesh->SetVertex(rc[0], rc[1], v.x, v.y, z);
    }
  };
  move(m->edge, full);
  move(m->middle, half);
}
