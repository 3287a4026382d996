// The sprite batcher itself: a frame of 2,000 sprites in 3 render states
// and a frame of 16,384 sprites (its starting capacity), as plain
// rectangles and as a mesh's cells (each drawn from its own four corners).
// Vertex building is timed against a memcpy of the same vertex bytes in
// the same run, the side that runs first alternating (the build_to_memcpy
// counters, median of the frames); the draw calls of a frame are counted
// on the recording device and must equal the number of state runs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <vector>

#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cResourceManager.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "engine/render/cTexture.h"
#include "platform/gfx/cRecorder.h"
#include "platform/system/Backend.h"
#include "platform/window/Window.h"

namespace {

struct Setup {
  Setup() {
    plat::SetHeadless(true);
    plat::ResetRecordingConfig();
    graphics = cDirect3D9Graphics::GetInstance();
    window = plat::GetWindowSystem().CreateWindow(L"bench", plat::STYLE_WINDOWED, 0, 0, 1100, 900);
    graphics->Init(window, false);
    graphics->GetDevice()->GetRecorder()->SetEnabled(false);
    engine = cResourceManager::GetInstance()->CreateSpriteRenderEngine();
    engine->Reserve(16384);
    for (auto& t : textures) {
      t = cResourceManager::GetInstance()->CreateTexture();
      std::shared_ptr<plat::iTexture> device;
      graphics->GetDevice()->CreateTexture(8, 8, 1, plat::USAGE_NONE, plat::FMT_A8R8G8B8, plat::POOL_MANAGED, &device);
      t->SetD3DTexture(device);
    }
  }

  // count sprites, `states` runs of equal state in queue order.
  std::vector<cSprite> Sprites(int count, int states) {
    std::vector<cSprite> sprites(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      cSprite& s = sprites[size_t(i)];
      s.texture = textures[size_t(i * states / count)];
      s.left = -0.5f + 0.0001f * float(i % 1000);
      s.top = 0.3f;
      s.right = s.left + 0.05f;
      s.bottom = 0.25f;
      s.colour = 0xFFFFFFFFu - uint32_t(i);
    }
    return sprites;
  }

  cDirect3D9Graphics* graphics = nullptr;
  plat::iWindow* window = nullptr;
  cSpriteRenderEngine* engine = nullptr;
  cTexture* textures[3] = {};
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void Frame(benchmark::State& state, int count, int states, bool meshCells) {
  Setup& setup = TheSetup();
  auto sprites = setup.Sprites(count, states);
  // A mesh's cells: each sprite points at its own four corners, which lie
  // in the cell records apart from the sprites, as cMesh keeps them.
  std::vector<std::array<Vec3, 4>> cells(meshCells ? sprites.size() : 0);
  for (size_t i = 0; i < cells.size(); ++i) {
    const cSprite& s = sprites[i];
    cells[i] = {Vec3{s.left, s.bottom, 0.01f}, Vec3{s.left, s.top, 0.0f}, Vec3{s.right, s.bottom, 0.0f},
                Vec3{s.right, s.top, 0.02f}};
    sprites[i].corners = cells[i].data();
  }
  plat::iDevice* device = setup.graphics->GetDevice();
  plat::cRecorder* recorder = device->GetRecorder();
  std::vector<plat::Vertex> copy(size_t(count) * 6);
  std::vector<double> ratios;
  using Clock = std::chrono::steady_clock;
  const size_t bytes = size_t(count) * 144;
  bool buildFirst = true;
  for (auto _ : state) {
    for (cSprite& s : sprites) setup.engine->Add(&s);
    const auto build = [&] {
      const auto t0 = Clock::now();
      setup.engine->BuildVertices(&setup.graphics->GetCamera().GetEye(), &setup.graphics->GetViewMatrix());
      return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    // The copy reads the last frame's vertices: the same bytes the build
    // writes, from the same place.
    const auto copyOut = [&] {
      const auto t0 = Clock::now();
      std::memcpy(copy.data(), setup.engine->GetVertices(), bytes);
      benchmark::DoNotOptimize(copy.data());
      return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    // Each side runs first every other frame, so that neither always finds
    // the caches as the other left them.
    double built = 0, copied = 0;
    if (buildFirst) {
      built = build();
      copied = copyOut();
    } else {
      copied = copyOut();
      built = build();
    }
    buildFirst = !buildFirst;
    ratios.push_back(built / copied);
    setup.engine->Clear();
  }
  // One whole frame on the recording device, to count its draws.
  recorder->Clear();
  recorder->SetEnabled(true);
  device->BeginScene();
  for (cSprite& s : sprites) setup.engine->Add(&s);
  setup.engine->Render(&setup.graphics->GetCamera().GetEye(), &setup.graphics->GetViewMatrix());
  setup.engine->Clear();
  device->EndScene();
  state.counters["draws"] = double(recorder->Count(plat::CALL_DRAW));
  recorder->SetEnabled(false);
  recorder->Clear();
  std::sort(ratios.begin(), ratios.end());
  state.counters["build_to_memcpy"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
}

}  // namespace

BENCHMARK_CAPTURE(Frame, Sprites2000States3, 2000, 3, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Sprites16384States3, 16384, 3, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, MeshCells2000States3, 2000, 3, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, MeshCells16384States3, 16384, 3, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
