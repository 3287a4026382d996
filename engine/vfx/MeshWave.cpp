#include "engine/vfx/MeshWave.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <cmath>
#include <span>

#include "engine/core/Ease.h"
#include "engine/gui/cMesh.h"

void cMeshWave::Setup(cMesh* target, const MeshWaveParams& waveParams, MeshWaveKind waveKind) {
  mesh = target;
  params = waveParams;
  kind = waveKind;
  shapeStamp = 0;
  preparedFor = 0;
  runs.clear();
  haveDepths = false;
}

namespace {
std::atomic<uint64_t> lastPointsVersion{0};

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
}  // namespace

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
                              [](const cRun& a, const cRun& b) { return a.first == b.first && a.count == b.count; }) &&
                   SameBits(scales, other.scales) && SameBits(sinPhases, other.sinPhases) &&
                   SameBits(cosPhases, other.cosPhases);
  }
  return comparedSame;
}

void cMeshWave::Apply(float t, const cMeshWave* like) {
  if (!mesh || !mesh->IsVisible()) return;
  std::span<Vec3> places = mesh->EditVertices();
  if (shapeStamp != mesh->GetShapeStamp() || places.size() != preparedFor) Prepare();
  const double clock = WrappedPhase(params.speed, t);
  const float s = float(std::sin(clock)), c = float(std::cos(clock));
  // The depths are a function of the points and of s and c alone.
  const bool current = haveDepths && SameBits(s, depthSin) && SameBits(c, depthCos);
  if (!current) {
    if (like != nullptr && like != this && like->haveDepths && SameBits(s, like->depthSin) &&
        SameBits(c, like->depthCos) && SamePoints(*like)) {
      depths = like->depths;
    } else {
      depths.resize(scales.size());
      const float* scale = scales.data();
      const float* sinPhase = sinPhases.data();
      const float* cosPhase = cosPhases.data();
      float* depth = depths.data();
      for (size_t k = 0; k < depths.size(); ++k) depth[k] = (s * cosPhase[k] + c * sinPhase[k]) * scale[k];
    }
    depthSin = s;
    depthCos = c;
    haveDepths = true;
  }
  // Written every frame: a layout of the mesh may have set its depths flat.
  const float* depth = depths.data();
  Vec3* const to = places.data();
  for (const cRun& run : runs) {
    Vec3* const row = to + run.first;
    for (size_t k = 0; k < run.count; ++k) row[k].z = depth[k];
    depth += run.count;
  }
}
