#include "game/scenes/common/cMeshWaver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define MESH_WAVER_AVX2 1
#endif

#include "engine/core/Ease.h"
#include "engine/gui/cMesh.h"
#include "platform/system/Processor.h"

namespace {

float Power(float base, float power) { return power == 0.0f ? 1.0f : std::pow(base, power); }

// Rows 0 .. rows − 1 of one coordinate, `stride` vertices apart, each row
// from column 0 to n − 1: rest + lift · (row weight · column weight), the
// lift that of the column, or with ByRow that of the row. The coordinate is
// a template argument, so that the loop reads and writes a fixed place in
// each vertex. Until `changed`, each row answers whether any value changed;
// once a change is known (or where it does not count, `changed` true from
// the start) the rows are only written. Answers whether any value changed.
template <float D3DXVECTOR3::*Field, bool ByRow>
bool SetRows(const D3DXVECTOR3* from, D3DXVECTOR3* to, size_t stride, const float* lift, const float* rowWeight,
             const float* columnWeight, int n, int rows, bool changed) {
  for (int i = 0; i < rows; ++i, from += stride, to += stride) {
    const float rowW = rowWeight[i];
    if (changed) {
      for (int j = 0; j < n; ++j) to[j].*Field = from[j].*Field + (ByRow ? lift[i] : lift[j]) * (rowW * columnWeight[j]);
      continue;
    }
    for (int j = 0; j < n; ++j) {
      const float value = from[j].*Field + (ByRow ? lift[i] : lift[j]) * (rowW * columnWeight[j]);
      changed |= to[j].*Field != value;
      to[j].*Field = value;
    }
  }
  return changed;
}

using cSetRows = bool (*)(const D3DXVECTOR3*, D3DXVECTOR3*, size_t, const float*, const float*, const float*, int, int,
                          bool);

#if defined(MESH_WAVER_AVX2)
// One row of SetRowsWide (`lift` that of the row, or with ByRow null and
// `rowLift` the row's).
template <size_t Field, bool Compare, bool ByRow>
__attribute__((always_inline, target("avx2"))) inline bool SetRowWide(const float* source, float* target,
                                                                      const float* lift, float rowLift, float rowW,
                                                                      const float* columnWeight, int n) {
  constexpr int kA = plat::CoordinateLanes(8, Field, 0), kB = plat::CoordinateLanes(8, Field, 1),
                kC = plat::CoordinateLanes(8, Field, 2);
  // The vertex of each lane of the three registers.
  const __m256i ofA = _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2);
  const __m256i ofB = _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5);
  const __m256i ofC = _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7);
  const __m256 weight = _mm256_set1_ps(rowW);
  const __m256 lifts = _mm256_set1_ps(rowLift);
  int changed = 0;
  int j = 0;
  for (; j + 8 <= n; j += 8, source += 24, target += 24) {
    const __m256 d = _mm256_mul_ps(ByRow ? lifts : _mm256_loadu_ps(lift + j),
                                   _mm256_mul_ps(weight, _mm256_loadu_ps(columnWeight + j)));
    const __m256 oldA = _mm256_loadu_ps(target), oldB = _mm256_loadu_ps(target + 8),
                 oldC = _mm256_loadu_ps(target + 16);
    const __m256 a = _mm256_blend_ps(oldA, _mm256_add_ps(_mm256_loadu_ps(source), _mm256_permutevar8x32_ps(d, ofA)), kA);
    const __m256 b =
        _mm256_blend_ps(oldB, _mm256_add_ps(_mm256_loadu_ps(source + 8), _mm256_permutevar8x32_ps(d, ofB)), kB);
    const __m256 c =
        _mm256_blend_ps(oldC, _mm256_add_ps(_mm256_loadu_ps(source + 16), _mm256_permutevar8x32_ps(d, ofC)), kC);
    if constexpr (Compare) {
      // Unordered or unequal, as != compares.
      changed |= (_mm256_movemask_ps(_mm256_cmp_ps(a, oldA, _CMP_NEQ_UQ)) & kA) |
                 (_mm256_movemask_ps(_mm256_cmp_ps(b, oldB, _CMP_NEQ_UQ)) & kB) |
                 (_mm256_movemask_ps(_mm256_cmp_ps(c, oldC, _CMP_NEQ_UQ)) & kC);
    }
    _mm256_storeu_ps(target, a);
    _mm256_storeu_ps(target + 8, b);
    _mm256_storeu_ps(target + 16, c);
  }
  for (; j < n; ++j, source += 3, target += 3) {
    const float value = source[Field] + (ByRow ? rowLift : lift[j]) * (rowW * columnWeight[j]);
    if constexpr (Compare) changed |= target[Field] != value;
    target[Field] = value;
  }
  return changed != 0;
}

// SetRows eight vertices at a time: the eight values are worked out side
// by side with the same operations in the same order (built without FMA,
// so that no product and sum are fused: the same bits), then spread to the
// lanes of their vertices (vertex k's values are lanes 3k .. 3k + 2 of the
// 24), added to the rest values there and blended into the vertices read,
// so that the other coordinates are written back as they were: three
// stores where one a vertex makes eight. A row's last vertices (fewer than
// eight) are worked out one by one.
template <size_t Field, bool ByRow>
__attribute__((target("avx2"))) bool SetRowsWide(const D3DXVECTOR3* from, D3DXVECTOR3* to, size_t stride,
                                                 const float* lift, const float* rowWeight, const float* columnWeight,
                                                 int n, int rows, bool changed) {
  for (int i = 0; i < rows; ++i, from += stride, to += stride) {
    const float rowLift = ByRow ? lift[i] : 0.0f;
    if (changed)
      SetRowWide<Field, false, ByRow>(&from->x, &to->x, lift, rowLift, rowWeight[i], columnWeight, n);
    else
      changed = SetRowWide<Field, true, ByRow>(&from->x, &to->x, lift, rowLift, rowWeight[i], columnWeight, n);
  }
  return changed;
}

// SetRows sixteen vertices at a time: the sixteen values are worked out
// side by side with the same operations in the same order (the product
// goes through a permute before the sum, so the two are never fused: the
// same bits), spread to the lanes of their vertices in the 48 values read,
// added to the rest values there and stored through masks that write the
// coordinate alone. A row's last vertices (fewer than sixteen) go through
// narrower masks, which touch nothing past them.
template <size_t Field, bool ByRow>
__attribute__((target("arch=x86-64-v4"))) bool SetRowsMasked(const D3DXVECTOR3* from, D3DXVECTOR3* to, size_t stride,
                                                              const float* lift, const float* rowWeight,
                                                              const float* columnWeight, int n, int rows, bool changed) {
  // The lanes of each 16-lane block of sixteen vertices that hold the coordinate.
  constexpr __mmask16 kA = plat::CoordinateLanes(16, Field, 0), kB = plat::CoordinateLanes(16, Field, 1),
                      kC = plat::CoordinateLanes(16, Field, 2);
  using plat::FirstLanes16;
  // The vertex of each lane of the three blocks.
  const __m512i ofA = _mm512_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
  const __m512i ofB = _mm512_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
  const __m512i ofC = _mm512_setr_epi32(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
  for (int i = 0; i < rows; ++i, from += stride, to += stride) {
    const __m512 weight = _mm512_set1_ps(rowWeight[i]);
    const __m512 rowLift = _mm512_set1_ps(ByRow ? lift[i] : 0.0f);
    const float* source = &from->x;
    float* target = &to->x;
    for (int j = 0; j < n; j += 16, source += 48, target += 48) {
      const int count = std::min(16, n - j);
      const int values = 3 * count;
      const __mmask16 inA = FirstLanes16(values), inB = FirstLanes16(values - 16), inC = FirstLanes16(values - 32);
      const __m512 lifts = ByRow ? rowLift : _mm512_maskz_loadu_ps(FirstLanes16(count), lift + j);
      const __m512 d =
          _mm512_mul_ps(lifts, _mm512_mul_ps(weight, _mm512_maskz_loadu_ps(FirstLanes16(count), columnWeight + j)));
      const __m512 a = _mm512_add_ps(_mm512_maskz_loadu_ps(inA, source), _mm512_permutex2var_ps(d, ofA, d));
      const __m512 b = _mm512_add_ps(_mm512_maskz_loadu_ps(inB, source + 16), _mm512_permutex2var_ps(d, ofB, d));
      const __m512 c = _mm512_add_ps(_mm512_maskz_loadu_ps(inC, source + 32), _mm512_permutex2var_ps(d, ofC, d));
      if (!changed) {
        // Unordered or unequal, as != compares.
        changed = (_mm512_mask_cmp_ps_mask(kA & inA, a, _mm512_maskz_loadu_ps(inA, target), _CMP_NEQ_UQ) |
                   _mm512_mask_cmp_ps_mask(kB & inB, b, _mm512_maskz_loadu_ps(inB, target + 16), _CMP_NEQ_UQ) |
                   _mm512_mask_cmp_ps_mask(kC & inC, c, _mm512_maskz_loadu_ps(inC, target + 32), _CMP_NEQ_UQ)) != 0;
      }
      _mm512_mask_storeu_ps(target, kA & inA, a);
      _mm512_mask_storeu_ps(target + 16, kB & inB, b);
      _mm512_mask_storeu_ps(target + 32, kC & inC, c);
    }
  }
  return changed;
}
#endif

// By coordinate, then by column (0) or row lifts (1).
using cRowSetters = std::array<std::array<cSetRows, 2>, 3>;

cRowSetters ChooseRowSetters() {
#if defined(MESH_WAVER_AVX2)
  if (plat::ProcessorHasX86_64V4())
    return {{{SetRowsMasked<0, false>, SetRowsMasked<0, true>},
             {SetRowsMasked<1, false>, SetRowsMasked<1, true>},
             {SetRowsMasked<2, false>, SetRowsMasked<2, true>}}};
  if (plat::ProcessorHasAvx2())
    return {{{SetRowsWide<0, false>, SetRowsWide<0, true>},
             {SetRowsWide<1, false>, SetRowsWide<1, true>},
             {SetRowsWide<2, false>, SetRowsWide<2, true>}}};
#endif
  return {{{SetRows<&D3DXVECTOR3::x, false>, SetRows<&D3DXVECTOR3::x, true>},
           {SetRows<&D3DXVECTOR3::y, false>, SetRows<&D3DXVECTOR3::y, true>},
           {SetRows<&D3DXVECTOR3::z, false>, SetRows<&D3DXVECTOR3::z, true>}}};
}

const cRowSetters kRowSetters = ChooseRowSetters();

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

#if defined(MESH_WAVER_AVX2)
// CopyMoved eight vertices at a time: the vertices read from both grids as
// three 8-lane registers each, the copied coordinates' lanes blended in
// and the blocks written back whole (the other coordinates as they were).
// A row's last vertices (fewer than eight) are copied one by one.
template <bool X, bool Y, bool Z>
__attribute__((target("avx2"))) bool CopyMovedWide(const D3DXVECTOR3* from, D3DXVECTOR3* to, int n) {
  constexpr auto copied = [](int block) {
    return (X ? plat::CoordinateLanes(8, 0, block) : 0) | (Y ? plat::CoordinateLanes(8, 1, block) : 0) |
           (Z ? plat::CoordinateLanes(8, 2, block) : 0);
  };
  constexpr auto compared = [](int block) {
    return (X ? plat::CoordinateLanes(8, 0, block) : 0) | (Y ? plat::CoordinateLanes(8, 1, block) : 0);
  };
  constexpr int kA = copied(0), kB = copied(1), kC = copied(2);
  constexpr int kCompareA = compared(0), kCompareB = compared(1), kCompareC = compared(2);
  const size_t stride = size_t(n) + 1;
  bool changed = false;
  for (int i = 0; i < n; ++i) {
    const float* source = &from[size_t(i) * stride].x;
    float* target = &to[size_t(i) * stride].x;
    int j = 0;
    for (; j + 8 <= n; j += 8, source += 24, target += 24) {
      const __m256 oldA = _mm256_loadu_ps(target), oldB = _mm256_loadu_ps(target + 8),
                   oldC = _mm256_loadu_ps(target + 16);
      const __m256 newA = _mm256_loadu_ps(source), newB = _mm256_loadu_ps(source + 8),
                   newC = _mm256_loadu_ps(source + 16);
      if (!changed) {
        // Unordered or unequal, as != compares.
        changed = ((_mm256_movemask_ps(_mm256_cmp_ps(oldA, newA, _CMP_NEQ_UQ)) & kCompareA) |
                   (_mm256_movemask_ps(_mm256_cmp_ps(oldB, newB, _CMP_NEQ_UQ)) & kCompareB) |
                   (_mm256_movemask_ps(_mm256_cmp_ps(oldC, newC, _CMP_NEQ_UQ)) & kCompareC)) != 0;
      }
      _mm256_storeu_ps(target, _mm256_blend_ps(oldA, newA, kA));
      _mm256_storeu_ps(target + 8, _mm256_blend_ps(oldB, newB, kB));
      _mm256_storeu_ps(target + 16, _mm256_blend_ps(oldC, newC, kC));
    }
    for (; j < n; ++j, source += 3, target += 3) {
      if constexpr (X) changed |= target[0] != source[0];
      if constexpr (Y) changed |= target[1] != source[1];
      if constexpr (X) target[0] = source[0];
      if constexpr (Y) target[1] = source[1];
      if constexpr (Z) target[2] = source[2];
    }
  }
  return changed;
}
#endif

// By the axes that move: x 1, y 2, z 4.
using cCopiers = std::array<cCopyMoved, 8>;

cCopiers ChooseCopiers() {
#if defined(MESH_WAVER_AVX2)
  if (plat::ProcessorHasAvx2())
    return {CopyMovedWide<false, false, false>, CopyMovedWide<true, false, false>,
            CopyMovedWide<false, true, false>,  CopyMovedWide<true, true, false>,
            CopyMovedWide<false, false, true>,  CopyMovedWide<true, false, true>,
            CopyMovedWide<false, true, true>,   CopyMoved<true, true, true>};
#endif
  return {CopyMoved<false, false, false>, CopyMoved<true, false, false>, CopyMoved<false, true, false>,
          CopyMoved<true, true, false>,   CopyMoved<false, false, true>, CopyMoved<true, false, true>,
          CopyMoved<false, true, true>,   CopyMoved<true, true, true>};
}

const cCopiers kCopyMoved = ChooseCopiers();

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
  const bool depth = field == 2;
  if (byColumn)
    return kRowSetters[field][0](rest.data(), places.data(), stride, lift, rowWeight, columnWeight, n, n, depth);
  if (byRow)
    return kRowSetters[field][1](rest.data(), places.data(), stride, axis.rowLift.data(), rowWeight, columnWeight, n,
                                 n, depth);
  bool changed = depth;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j)
      lift[j] = (std::sin(clock + w.perRow * float(i) + w.perColumn * float(j) + w.phase) + w.lift) * w.amplitude +
                w.bias;
    const size_t first = size_t(i) * stride;
    changed = kRowSetters[field][0](rest.data() + first, places.data() + first, stride, lift, rowWeight + i,
                                    columnWeight, n, 1, changed);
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
