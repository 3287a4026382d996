#include "engine/vfx/MeshWave.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <cmath>
#include <span>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define MESH_WAVE_AVX2 1
#endif

#include "engine/core/Ease.h"
#include "engine/gui/cMesh.h"
#include "platform/system/Processor.h"

void cMeshWave::Setup(cMesh* target, const MeshWaveParams& waveParams, MeshWaveKind waveKind) {
  mesh = target;
  params = waveParams;
  kind = waveKind;
  shapeStamp = 0;
  preparedFor = 0;
  runs.clear();
  haveDepths = false;
  haveClock = false;
}

namespace {
std::atomic<uint64_t> lastPointsVersion{0};

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

void WriteRunsPlain(Vec3* to, std::span<const cVertexRun> runs, const float* depth) {
  for (const cVertexRun& run : runs) {
    Vec3* const row = to + run.first;
    for (size_t k = 0; k < run.count; ++k) row[k].z = depth[k];
    depth += run.count;
  }
}

#if defined(MESH_WAVE_AVX2)
// Depths k .. k + 7 into vertices k .. k + 7 of the run at `row`.
__attribute__((always_inline, target("avx2"))) inline void WriteBlockWide(float* row, const float* depth, size_t k) {
  const __m256i toA = _mm256_setr_epi32(0, 0, 0, 0, 0, 1, 0, 0);
  const __m256i toB = _mm256_setr_epi32(2, 0, 0, 3, 0, 0, 4, 0);
  const __m256i toC = _mm256_setr_epi32(0, 5, 0, 0, 6, 0, 0, 7);
  float* const at = row + 3 * k;
  const __m256 d = _mm256_loadu_ps(depth + k);
  const __m256 a = _mm256_blend_ps(_mm256_loadu_ps(at), _mm256_permutevar8x32_ps(d, toA), 0x24);
  const __m256 b = _mm256_blend_ps(_mm256_loadu_ps(at + 8), _mm256_permutevar8x32_ps(d, toB), 0x49);
  const __m256 c = _mm256_blend_ps(_mm256_loadu_ps(at + 16), _mm256_permutevar8x32_ps(d, toC), 0x92);
  _mm256_storeu_ps(at, a);
  _mm256_storeu_ps(at + 8, b);
  _mm256_storeu_ps(at + 16, c);
}

// Eight vertices are 24 values, three 8-lane registers, with their z in
// lanes 2 5 | 0 3 6 | 1 4 7; four are three 4-lane registers, z in lanes
// 2 | 1 | 0 3. Each block is read, its depths blended into those lanes, and
// written back whole: three stores where one a vertex makes eight. A run of
// eight or more ends with the block of its last eight vertices, which
// writes some of them twice with the same values; a shorter run's last
// vertices (fewer than four) are written one by one. Only moves, no
// arithmetic: the same bits.
__attribute__((target("avx2"))) void WriteRunsWide(Vec3* to, std::span<const cVertexRun> runs,
                                                   const float* depth) {
  for (const cVertexRun& run : runs) {
    float* row = &to[run.first].x;
    const size_t count = run.count;
    if (count >= 8) {
      size_t k = 0;
      for (; k + 8 <= count; k += 8) WriteBlockWide(row, depth, k);
      if (k < count) WriteBlockWide(row, depth, count - 8);
      depth += count;
      continue;
    }
    size_t k = 0;
    if (k + 4 <= count) {
      const __m128 d = _mm_loadu_ps(depth + k);
      const __m128 a = _mm_blend_ps(_mm_loadu_ps(row), _mm_shuffle_ps(d, d, _MM_SHUFFLE(0, 0, 0, 0)), 0x4);
      const __m128 b = _mm_blend_ps(_mm_loadu_ps(row + 4), _mm_shuffle_ps(d, d, _MM_SHUFFLE(1, 1, 1, 1)), 0x2);
      const __m128 c = _mm_blend_ps(_mm_loadu_ps(row + 8), _mm_shuffle_ps(d, d, _MM_SHUFFLE(3, 3, 2, 2)), 0x9);
      _mm_storeu_ps(row, a);
      _mm_storeu_ps(row + 4, b);
      _mm_storeu_ps(row + 8, c);
      k += 4;
      row += 12;
    }
    for (; k < count; ++k, row += 3) row[2] = depth[k];
    depth += count;
  }
}

// Sixteen vertices are 48 values, three 16-lane blocks with their z in
// lanes 2 5 8 11 14 | 1 4 7 10 13 | 0 3 6 9 12 15: the depths are moved
// into those lanes and stored through masks, so that nothing else is read
// or written. A run's last vertices (fewer than sixteen) go through
// narrower masks, which touch nothing past them.
__attribute__((target("arch=x86-64-v4"))) void WriteRunsMasked(Vec3* to, std::span<const cVertexRun> runs,
                                                                const float* depth) {
  const __m512i toA = _mm512_setr_epi32(0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0);
  const __m512i toB = _mm512_setr_epi32(0, 5, 0, 0, 6, 0, 0, 7, 0, 0, 8, 0, 0, 9, 0, 0);
  const __m512i toC = _mm512_setr_epi32(10, 0, 0, 11, 0, 0, 12, 0, 0, 13, 0, 0, 14, 0, 0, 15);
  constexpr __mmask16 kA = plat::CoordinateLanes(16, 2, 0), kB = plat::CoordinateLanes(16, 2, 1),
                      kC = plat::CoordinateLanes(16, 2, 2);
  using plat::FirstLanes16;
  for (const cVertexRun& run : runs) {
    float* row = &to[run.first].x;
    const int count = int(run.count);
    for (int k = 0; k < count; k += 16, row += 48) {
      const int values = 3 * std::min(16, count - k);
      const __m512 d = _mm512_maskz_loadu_ps(FirstLanes16(values / 3), depth + k);
      _mm512_mask_storeu_ps(row, kA & FirstLanes16(values), _mm512_permutex2var_ps(d, toA, d));
      _mm512_mask_storeu_ps(row + 16, kB & FirstLanes16(values - 16), _mm512_permutex2var_ps(d, toB, d));
      _mm512_mask_storeu_ps(row + 32, kC & FirstLanes16(values - 32), _mm512_permutex2var_ps(d, toC, d));
    }
    depth += count;
  }
}

// The depths of points 0 .. count − 1, (s · cos phase + c · sin phase) ·
// scale, eight at a time: the same operations in the same order, built
// without FMA (no product and sum fused), so the same bits as one by one.
__attribute__((target("avx2"))) void WorkOutDepthsWide(float s, float c, const float* scale, const float* sinPhase,
                                                       const float* cosPhase, float* depth, size_t count) {
  const __m256 s8 = _mm256_set1_ps(s), c8 = _mm256_set1_ps(c);
  size_t k = 0;
  for (; k + 8 <= count; k += 8) {
    const __m256 sum = _mm256_add_ps(_mm256_mul_ps(s8, _mm256_loadu_ps(cosPhase + k)),
                                     _mm256_mul_ps(c8, _mm256_loadu_ps(sinPhase + k)));
    _mm256_storeu_ps(depth + k, _mm256_mul_ps(sum, _mm256_loadu_ps(scale + k)));
  }
  for (; k < count; ++k) depth[k] = (s * cosPhase[k] + c * sinPhase[k]) * scale[k];
}

const bool kHasAvx2 = plat::ProcessorHasAvx2();
// The masked writer is built for x86-64-v4, as the wide vertex writer is.
const bool kHasAvx512 = plat::ProcessorHasX86_64V4();
#endif

void WorkOutDepths(float s, float c, const float* scale, const float* sinPhase, const float* cosPhase, float* depth,
                   size_t count) {
#if defined(MESH_WAVE_AVX2)
  if (kHasAvx2) {
    WorkOutDepthsWide(s, c, scale, sinPhase, cosPhase, depth, count);
    return;
  }
#endif
  for (size_t k = 0; k < count; ++k) depth[k] = (s * cosPhase[k] + c * sinPhase[k]) * scale[k];
}
}  // namespace

bool HasWideRunDepths() {
#if defined(MESH_WAVE_AVX2)
  return kHasAvx2;
#else
  return false;
#endif
}

void WriteRunDepths(std::span<Vec3> places, std::span<const cVertexRun> runs, const float* depths, bool wide) {
#if defined(MESH_WAVE_AVX2)
  if (wide && kHasAvx512) {
    WriteRunsMasked(places.data(), runs, depths);
    return;
  }
  if (wide && kHasAvx2) {
    WriteRunsWide(places.data(), runs, depths);
    return;
  }
#endif
  (void)wide;
  WriteRunsPlain(places.data(), runs, depths);
}

void cMeshWave::Prepare() {
  runs.clear();
  scales.clear();
  sinPhases.clear();
  cosPhases.clear();
  haveDepths = false;
  pointsVersion = ++lastPointsVersion;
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

bool cMeshWave::SamePoints(const cMeshWave& other) {
  if (comparedWith != &other || comparedOwn != pointsVersion || comparedOther != other.pointsVersion) {
    comparedWith = &other;
    comparedOwn = pointsVersion;
    comparedOther = other.pointsVersion;
    comparedSame = runs.size() == other.runs.size() &&
                   std::equal(runs.begin(), runs.end(), other.runs.begin(),
                              [](const cVertexRun& a, const cVertexRun& b) { return a.first == b.first && a.count == b.count; }) &&
                   SameBits(scales, other.scales) && SameBits(sinPhases, other.sinPhases) &&
                   SameBits(cosPhases, other.cosPhases);
  }
  return comparedSame;
}

void cMeshWave::Apply(float t, cMeshWave* like) {
  if (!mesh || !mesh->IsVisible()) return;
  std::span<Vec3> places = mesh->EditVertices();
  if (shapeStamp != mesh->GetShapeStamp() || places.size() != preparedFor) Prepare();
  if (like == this) like = nullptr;
  // The sine and cosine of the clock's angle are a function of the speed
  // and the time alone.
  float s, c;
  if (like != nullptr && like->haveClock && SameBits(like->clockAt, t) && SameBits(like->params.speed, params.speed)) {
    s = like->clockSin;
    c = like->clockCos;
  } else {
    const double clock = WrappedPhase(params.speed, t);
    s = float(std::sin(clock));
    c = float(std::cos(clock));
  }
  clockAt = t;
  clockSin = s;
  clockCos = c;
  haveClock = true;
  // The depths are a function of the points and of s and c alone.
  const bool current = haveDepths && SameBits(s, depthSin) && SameBits(c, depthCos);
  if (!current) {
    if (like != nullptr && like->haveDepths && SameBits(s, like->depthSin) && SameBits(c, like->depthCos) &&
        SamePoints(*like)) {
      depths.swap(like->depths);
      like->haveDepths = false;
    } else {
      depths.resize(scales.size());
      const float* scale = scales.data();
      const float* sinPhase = sinPhases.data();
      const float* cosPhase = cosPhases.data();
      WorkOutDepths(s, c, scale, sinPhase, cosPhase, depths.data(), depths.size());
    }
    depthSin = s;
    depthCos = c;
    haveDepths = true;
  }
  // Written every frame: a layout of the mesh may have set its depths flat.
  WriteRunDepths(places, runs, depths.data());
}
