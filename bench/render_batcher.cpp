// The sprite batcher itself: a frame of 2,000 sprites in 3 render states
// and a frame of 16,384 sprites (its starting capacity). Vertex building is
// timed against a memcpy of the same vertex bytes in the same run (the
// Ratio counters); the draw calls of a frame are counted on the recording
// device and must equal the number of state runs.

#include <benchmark/benchmark.h>

#include <algorithm>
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

void Frame(benchmark::State& state, int count, int states) {
  Setup& setup = TheSetup();
  auto sprites = setup.Sprites(count, states);
  plat::iDevice* device = setup.graphics->GetDevice();
  plat::cRecorder* recorder = device->GetRecorder();
  std::vector<plat::Vertex> copy(size_t(count) * 6);
  std::vector<double> ratios;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    for (cSprite& s : sprites) setup.engine->Add(&s);
    const auto t0 = Clock::now();
    const int quads = setup.engine->BuildVertices(&setup.graphics->GetCamera().GetEye(), &setup.graphics->GetViewMatrix());
    const auto t1 = Clock::now();
    std::memcpy(copy.data(), setup.engine->GetVertices(), size_t(quads) * 144);
    benchmark::DoNotOptimize(copy.data());
    const auto t2 = Clock::now();
    ratios.push_back(std::chrono::duration<double>(t1 - t0).count() / std::chrono::duration<double>(t2 - t1).count());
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

BENCHMARK_CAPTURE(Frame, Sprites2000States3, 2000, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Sprites16384States3, 16384, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
