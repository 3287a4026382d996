// Location 22's mesh waves for one frame: the room water (64 x 64 cells),
// the close-up water and the sliding snake (32 x 32 each), 6,144 vertices
// set from their rest tables, as the scene's Update does while the close-up
// is open after the snakes have left. Reports the time per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/gui/cGUIManager.h"
#include "engine/gui/cMesh.h"
#include "engine/render/cTexture.h"
#include "engine/vfx/MeshColumnWave.h"
#include "platform/system/Backend.h"

namespace {

// The scene's three waves.
constexpr cColumnWave kRoomWaves{0.003f, 11.0f, 2.0f, 0.0025f, 10.0f, 2.0f, 0.005f, 10.0f, 2.0f};
constexpr cColumnWave kZoomWaves{0.001f, 15.0f, 1.0f, 0.0035f, 15.0f, 1.0f, 0.005f, 10.0f, 2.0f};
constexpr cColumnWave kSnakeWaves{0.002f, 25.0f, 2.0f, 0.007f, 25.0f, 2.0f, 0.002f, 5.0f, 2.0f};

struct cWaved {
  cMesh* mesh;
  std::vector<D3DXVECTOR3> rest;
};

cWaved Make(cGUIManager* gui, int id, cTexture* picture, int grid) {
  cMesh* mesh = gui->AddMesh(1);
  mesh->Create(0, id, picture, Vec2(-0.5f, 0.4f), Vec2(0.8f, 0.4f), grid);
  cWaved w{mesh, std::vector<D3DXVECTOR3>(size_t(grid) * size_t(grid))};
  CopyRestVertices(mesh, w.rest);
  return w;
}

void BM_Scene22WavesFrame(benchmark::State& state) {
  plat::SetHeadless(true);
  cTexture picture;
  picture.SetPixels(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->CreateMenu(1);
  cWaved room = Make(gui, 10, &picture, 64);
  cWaved zoom = Make(gui, 2, &picture, 32);
  cWaved snake = Make(gui, 6, &picture, 32);
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    ApplyColumnWave(room.mesh, room.rest, kRoomWaves, t);
    ApplyColumnWave(zoom.mesh, zoom.rest, kZoomWaves, t);
    ApplyColumnWave(snake.mesh, snake.rest, kSnakeWaves, t, Vec2(0.01f * t, 0.02f * t));
    benchmark::DoNotOptimize(room.mesh->GetVertex(5, 5));
  }
  state.counters["vertices_per_frame"] = 64.0 * 64.0 + 2.0 * 32.0 * 32.0;
  cGUIManager::ResetInstance();
}
BENCHMARK(BM_Scene22WavesFrame)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
