// The kit's mesh waves for one frame of a 32 x 32 curtain (the grid the
// cloths and curtains of the rooms use): the wave row's way, which works out
// a sine that depends on the row alone once per row, against the same wave
// with its sine worked out at every vertex. Reports the time per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/gui/cGUIManager.h"
#include "engine/gui/cMesh.h"
#include "engine/render/cTexture.h"
#include "game/scenes/common/cMeshWaver.h"
#include "platform/system/Backend.h"

namespace {

constexpr int kGrid = 32;
// A curtain: it bends in depth and leans sideways, more towards its lower rows.
constexpr cMeshWaveRow kCurtain{.id = 1,
                                .x = {.amplitude = 0.01f, .rate = 1.0f, .perRow = 0.05f, .lift = 1.0f},
                                .z = {.amplitude = 0.05f, .rate = 3.0f, .perRow = 0.1f, .bias = 0.05f}};

struct cCurtain {
  cTexture picture;
  cMesh* mesh = nullptr;
  std::vector<D3DXVECTOR3> rest;

  cCurtain() {
    plat::SetHeadless(true);
    picture.SetPixels(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
    cGUIManager* gui = cGUIManager::GetInstance();
    gui->CreateMenu(1);
    mesh = gui->AddMesh(1);
    mesh->Create(0, 1, &picture, Vec2(-0.5f, 0.4f), Vec2(0.8f, 0.8f), kGrid);
    rest = cMeshWaver::RestOf(*mesh);
  }
  ~cCurtain() { cGUIManager::ResetInstance(); }
};

void BM_MeshWaveRowByRow(benchmark::State& state) {
  cCurtain curtain;
  cMeshWaver waver;
  waver.Setup(curtain.mesh, curtain.rest, kCurtain);
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    waver.Apply(t);
    benchmark::DoNotOptimize(curtain.mesh->GetVertex(5, 5));
  }
  state.counters["vertices_per_frame"] = double(kGrid) * kGrid;
}
BENCHMARK(BM_MeshWaveRowByRow)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The same wave with both sines and both weights worked out per vertex, as
// a wave with a column term must (the column term is 0 here, read at run
// time so that the sine stays in the inner loop).
void BM_MeshWaveEveryVertex(benchmark::State& state) {
  cCurtain curtain;
  const cWave& x = kCurtain.x;
  const cWave& z = kCurtain.z;
  volatile float perColumnRead = 0.0f;
  const float perColumn = perColumnRead;
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    for (int i = 0; i < kGrid; ++i) {
      for (int j = 0; j < kGrid; ++j) {
        const D3DXVECTOR3& r = curtain.rest[size_t(i) * (kGrid + 1) + size_t(j)];
        const float w = std::pow(float(i) / float(kGrid), 1.0f);
        const D3DXVECTOR3 now = curtain.mesh->GetVertex(i, j);
        const float column = perColumn * float(j);
        const float vx = r.x + ((std::sin(x.rate * t + x.perRow * float(i) + column) + x.lift) * x.amplitude + x.bias) * w;
        const float vz = r.z + ((std::sin(z.rate * t + z.perRow * float(i) + column) + z.lift) * z.amplitude + z.bias) * w;
        curtain.mesh->SetVertex(i, j, vx, now.y, vz);
      }
    }
    benchmark::DoNotOptimize(curtain.mesh->GetVertex(5, 5));
  }
  state.counters["vertices_per_frame"] = double(kGrid) * kGrid;
}
BENCHMARK(BM_MeshWaveEveryVertex)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Room 44's water and its two lights: three 16 x 16 meshes waved alike from
// the water's rest grid, each waver after the first handed the one before
// it; against the same three each working its own values out (its sines
// still lent, as before copying).
void WaterAndLights(benchmark::State& state, bool lend) {
  constexpr int kWater = 16;
  constexpr cMeshWaveRow kRow{
      .id = 1,
      .x = {.amplitude = 0.002f, .rate = 3.0f, .perColumn = 1.4f, .rowPower = 0.0f},
      .y = {.amplitude = 0.002f, .rate = 4.0f, .perRow = 1.4f, .phase = 1.5707964f, .rowPower = 0.1f}};
  cCurtain curtain;
  cGUIManager* gui = cGUIManager::GetInstance();
  cMesh* meshes[3];
  for (int k = 0; k < 3; ++k)
    meshes[k] = gui->AddMesh(1)->Create(0, 10 + k, &curtain.picture, Vec2(-1.0f, 0.0f), Vec2(2.0f, 1.0f), kWater);
  const std::vector<D3DXVECTOR3> rest = cMeshWaver::RestOf(*meshes[0]);
  cMeshWaver wavers[3];
  for (int k = 0; k < 3; ++k) wavers[k].Setup(meshes[k], rest, kRow);
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    for (int k = 0; k < 3; ++k) {
      // Without copying: a waver whose vertices were changed since lends
      // its sines alone.
      if (!lend && k > 0) meshes[k - 1]->EditVertices();
      wavers[k].Apply(t, k > 0 ? &wavers[k - 1] : nullptr);
    }
    benchmark::DoNotOptimize(meshes[2]->GetVertex(5, 5));
  }
}
void BM_WaterAndLightsCopied(benchmark::State& state) { WaterAndLights(state, true); }
void BM_WaterAndLightsEachWorkedOut(benchmark::State& state) { WaterAndLights(state, false); }
BENCHMARK(BM_WaterAndLightsCopied)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_WaterAndLightsEachWorkedOut)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
