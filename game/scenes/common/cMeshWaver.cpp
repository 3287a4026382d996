#include "game/scenes/common/cMeshWaver.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Ease.h"
#include "engine/gui/cMesh.h"

namespace {

float Power(float base, float power) { return power == 0.0f ? 1.0f : std::pow(base, power); }

// One row of one coordinate: rest + lift · (row weight · column weight).
// The coordinate is a template argument, so that the loop reads and writes
// a fixed place in each vertex. Compare: answers whether any value changed;
// otherwise only writes (once a change is known, or where it does not
// count) and answers true.
template <float D3DXVECTOR3::*Field, bool Compare>
bool SetRow(const D3DXVECTOR3* from, D3DXVECTOR3* to, const float* lift, float rowW, const float* columnWeight, int n) {
  bool changed = false;
  for (int j = 0; j < n; ++j) {
    const float value = from[j].*Field + lift[j] * (rowW * columnWeight[j]);
    if constexpr (Compare) changed |= to[j].*Field != value;
    to[j].*Field = value;
  }
  return Compare ? changed : true;
}

using cSetRow = bool (*)(const D3DXVECTOR3*, D3DXVECTOR3*, const float*, float, const float*, int);
constexpr cSetRow kSetRow[3] = {SetRow<&D3DXVECTOR3::x, true>, SetRow<&D3DXVECTOR3::y, true>,
                                SetRow<&D3DXVECTOR3::z, true>};
constexpr cSetRow kWriteRow[3] = {SetRow<&D3DXVECTOR3::x, false>, SetRow<&D3DXVECTOR3::y, false>,
                                  SetRow<&D3DXVECTOR3::z, false>};

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

bool SameWave(const cWave& a, const cWave& b) {
  return SameBits(a.amplitude, b.amplitude) && SameBits(a.rate, b.rate) && SameBits(a.perRow, b.perRow) &&
         SameBits(a.perColumn, b.perColumn) && SameBits(a.phase, b.phase) && SameBits(a.lift, b.lift) &&
         SameBits(a.bias, b.bias);
}

// The same sines and the same weights: the same values from the same rest.
bool SameWeightedWave(const cWave& a, const cWave& b) {
  return SameWave(a, b) && SameBits(a.rowPower, b.rowPower) && SameBits(a.columnPower, b.columnPower) &&
         a.fromLastColumn == b.fromLastColumn && a.fromLastRow == b.fromLastRow;
}

// Rows and columns 0 .. n - 1 of the coordinates X, Y and Z from one grid
// into another of the same size; answers whether any value of x or y
// changed (compared as the waves compare them).
// Once a change is known the other rows are only copied.
template <bool X, bool Y, bool Z>
bool CopyMoved(const D3DXVECTOR3* from, D3DXVECTOR3* to, int n) {
  const size_t stride = size_t(n) + 1;
  bool changed = false;
  for (int i = 0; i < n; ++i) {
    const D3DXVECTOR3* const source = from + size_t(i) * stride;
    D3DXVECTOR3* const row = to + size_t(i) * stride;
    if (!changed) {
      for (int j = 0; j < n; ++j) {
        if constexpr (X) changed |= row[j].x != source[j].x;
        if constexpr (Y) changed |= row[j].y != source[j].y;
      }
    }
    if constexpr (X && Y && Z) {
      std::memcpy(row, source, size_t(n) * sizeof(D3DXVECTOR3));
    } else {
      for (int j = 0; j < n; ++j) {
        if constexpr (X) row[j].x = source[j].x;
        if constexpr (Y) row[j].y = source[j].y;
        if constexpr (Z) row[j].z = source[j].z;
      }
    }
  }
  return changed;
}

using cCopyMoved = bool (*)(const D3DXVECTOR3*, D3DXVECTOR3*, int);
// By the axes that move: x 1, y 2, z 4.
constexpr cCopyMoved kCopyMoved[8] = {CopyMoved<false, false, false>, CopyMoved<true, false, false>,
                                      CopyMoved<false, true, false>,  CopyMoved<true, true, false>,
                                      CopyMoved<false, false, true>,  CopyMoved<true, false, true>,
                                      CopyMoved<false, true, true>,   CopyMoved<true, true, true>};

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
  axis.columnLift.assign(size_t(n), 0.0f);
  axis.rowLift.assign(size_t(n), 0.0f);
  axis.haveLifts = false;
  for (int k = 0; k < n; ++k) {
    const float row = wave.fromLastRow ? float(n - k) / float(n) : float(k) / float(n);
    axis.rowWeight[size_t(k)] = Power(row, wave.rowPower);
    const float column = wave.fromLastColumn ? float(n - k) / float(n) : float(k) / float(n);
    axis.columnWeight[size_t(k)] = Power(column, wave.columnPower);
  }
}

// A vertex's value is rest + ((sine + lift) · amplitude + bias) · row weight
// · column weight, its sine that of clock + perRow · i + perColumn · j +
// phase. A wave without a column term has one sine a row, one without a
// row term one a column (its terms summed in the same order, so the values
// are those worked out vertex by vertex); only a wave with both takes a
// sine at every vertex.
bool cMeshWaver::CanTake(const cAxis& axis, const cMeshWaver& other, size_t coordinate, float clock) const {
  if (&other == this || other.n != n || coordinate >= other.axes.size()) return false;
  const cAxis& theirs = other.axes[coordinate];
  return theirs.on && theirs.haveLifts && SameBits(theirs.liftClock, clock) && SameWave(theirs.wave, axis.wave);
}

bool cMeshWaver::Move(cAxis& axis, size_t coordinate, float t, std::span<D3DXVECTOR3> places,
                      const cMeshWaver* like) const {
  const cWave& w = axis.wave;
  const float clock = WrappedPhase(w.rate, t);
  const size_t stride = size_t(n) + 1;
  const size_t field = coordinate < 3 ? coordinate : 2;
  const float* const rowWeight = axis.rowWeight.data();
  const float* const columnWeight = axis.columnWeight.data();
  float* const lift = axis.columnLift.data();
  const bool byColumn = w.perColumn != 0.0f && w.perRow == 0.0f;
  const bool byRow = w.perColumn == 0.0f;
  // The sines of a wave by column or by row alone, or another waver's
  // where they are the same numbers.
  axis.haveLifts = false;
  if (byColumn || byRow) {
    if (like != nullptr && CanTake(axis, *like, coordinate, clock)) {
      const cAxis& theirs = like->axes[coordinate];
      axis.columnLift = theirs.columnLift;
      axis.rowLift = theirs.rowLift;
    } else if (byColumn) {
      for (int j = 0; j < n; ++j)
        lift[j] = (std::sin(clock + w.perColumn * float(j) + w.phase) + w.lift) * w.amplitude + w.bias;
    } else {
      for (int i = 0; i < n; ++i)
        axis.rowLift[size_t(i)] = (std::sin(clock + w.perRow * float(i) + w.phase) + w.lift) * w.amplitude + w.bias;
    }
    axis.liftClock = clock;
    axis.haveLifts = true;
  }
  // Once any value has changed the answer is known, and the other rows are
  // only written; depth is no part of the shape, so whether it changed is
  // not asked (the answer is true).
  bool changed = field == 2;
  for (int i = 0; i < n; ++i) {
    if (byRow) {
      const float rowLift = axis.rowLift[size_t(i)];
      for (int j = 0; j < n; ++j) lift[j] = rowLift;
    } else if (!byColumn) {
      for (int j = 0; j < n; ++j)
        lift[j] = (std::sin(clock + w.perRow * float(i) + w.perColumn * float(j) + w.phase) + w.lift) * w.amplitude +
                  w.bias;
    }
    const D3DXVECTOR3* const from = rest.data() + size_t(i) * stride;
    D3DXVECTOR3* const to = places.data() + size_t(i) * stride;
    const cSetRow setRow = changed ? kWriteRow[field] : kSetRow[field];
    changed |= setRow(from, to, lift, rowWeight[i], columnWeight, n);
  }
  return changed;
}

bool cMeshWaver::CanCopy(const cMeshWaver& other, float t) const {
  if (&other == this || !other.applied || other.mesh == nullptr || other.mesh == mesh || other.n != n ||
      other.rest.data() != rest.data() || other.rest.size() != rest.size() || !SameBits(other.appliedAt, t) ||
      other.mesh->GetGridSize() != n || other.mesh->GetVertexStamp() != other.appliedStamp)
    return false;
  for (size_t k = 0; k < axes.size(); ++k) {
    const cAxis& mine = axes[k];
    const cAxis& theirs = other.axes[k];
    if (mine.on != theirs.on || (mine.on && !SameWeightedWave(mine.wave, theirs.wave))) return false;
  }
  return true;
}

bool cMeshWaver::CopyFrom(const cMeshWaver& other, std::span<D3DXVECTOR3> places) {
  unsigned moving = 0;
  for (size_t k = 0; k < axes.size(); ++k) {
    if (!axes[k].on) continue;
    moving |= 1u << k;
    const cAxis& theirs = other.axes[k];
    axes[k].columnLift = theirs.columnLift;
    axes[k].rowLift = theirs.rowLift;
    axes[k].liftClock = theirs.liftClock;
    axes[k].haveLifts = theirs.haveLifts;
  }
  const std::span<const D3DXVECTOR3> source = other.mesh->GetVertices();
  return kCopyMoved[moving](source.data(), places.data(), n);
}

void cMeshWaver::Apply(float t, const cMeshWaver* like) {
  applied = false;
  if (!mesh || !mesh->IsVisible()) return;  // a hidden mesh keeps still: nobody sees it
  if (mesh->GetGridSize() != n) return;       // made again with another grid since Setup
  const bool copy = like != nullptr && CanCopy(*like, t);
  const std::span<D3DXVECTOR3> places = mesh->EditVertices();
  bool moved = false;
  if (copy) {
    moved = CopyFrom(*like, places);
  } else {
    for (size_t k = 0; k < 3; ++k) {
      if (!axes[k].on) continue;
      const bool changed = Move(axes[k], k, t, places, like);
      moved = moved || (k < 2 && changed);  // depth is no part of the shape
    }
  }
  if (moved) mesh->ShapeChanged();
  appliedAt = t;
  appliedStamp = mesh->GetVertexStamp();
  applied = true;
}
