// A frame of room 44's water ripples on one 32 x 32 mesh: cMeshWave::Apply
// with its depths worked out (a new angle each frame), and the writing of
// those depths into the grid's z alone, one store a vertex against eight
// vertices at a time; and a flat layout of such a mesh, as a mesh moved
// every frame makes. Reports the time per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/gui/cGUIManager.h"
#include "engine/gui/cMesh.h"
#include "engine/render/cTexture.h"
#include "engine/vfx/MeshWave.h"
#include "platform/system/Backend.h"

namespace {

constexpr int kGrid = 32;

struct cWater {
  cTexture picture;
  cMesh* mesh = nullptr;

  cWater() {
    plat::SetHeadless(true);
    picture.SetPixels(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
    cGUIManager* gui = cGUIManager::GetInstance();
    gui->CreateMenu(1);
    mesh = gui->AddMesh(1);
    mesh->Create(0, 1, &picture, Vec2(-0.6f, 0.2f), Vec2(1.2f, 1.2f), kGrid);
  }
  ~cWater() { cGUIManager::ResetInstance(); }
};

void BM_MeshWaveApply(benchmark::State& state) {
  cWater water;
  cMeshWave wave;
  wave.Setup(water.mesh, MeshWaveParams{Vec2(0.0248f, -0.3195f), 2048.0f, 3.0f, 0.05f, 1.0f, 1},
             MeshWaveKind::Ripple);
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    wave.Apply(t);
    benchmark::DoNotOptimize(water.mesh->GetVertex(5, 5));
  }
}
BENCHMARK(BM_MeshWaveApply)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The inner vertices of the grid as the ripple's runs: a row's 30 each.
void WriteDepths(benchmark::State& state, bool wide) {
  std::vector<Vec3> places(size_t(kGrid + 1) * size_t(kGrid + 1));
  std::vector<cVertexRun> runs;
  for (uint32_t row = 1; row < uint32_t(kGrid); ++row) runs.push_back({row * uint32_t(kGrid + 1) + 1, kGrid - 2});
  std::vector<float> depths(runs.size() * size_t(kGrid - 2), 0.25f);
  for (auto _ : state) {
    WriteRunDepths(places, runs, depths.data(), wide);
    benchmark::ClobberMemory();
  }
}
void BM_DepthsOneAVertex(benchmark::State& state) { WriteDepths(state, false); }
void BM_DepthsEightAtATime(benchmark::State& state) { WriteDepths(state, true); }
BENCHMARK(BM_DepthsOneAVertex)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DepthsEightAtATime)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Moved between two places: each move lays the grid out again.
void BM_MeshLayout(benchmark::State& state) {
  cWater water;
  bool there = false;
  for (auto _ : state) {
    there = !there;
    water.mesh->SetPosition(there ? Vec2(-0.5f, 0.25f) : Vec2(-0.6f, 0.2f));
    benchmark::DoNotOptimize(water.mesh->GetVertex(5, 5));
  }
}
BENCHMARK(BM_MeshLayout)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
