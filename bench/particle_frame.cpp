// One frame of ten busy emitters: 500 live particles each, spawned, aged,
// moved, faded and queued for drawing through the GUI manager on the
// headless backend; and one of rain as the outdoor rooms make it, drops
// born over an area as large as the screen reaching above it, about half
// of them out of sight. Reports the time per frame, the live particles and
// the heap allocations per frame, which must stay at 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/GlobalTimers.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"
#include "platform/system/Backend.h"
#include "platform/system/Clock.h"
#include "platform/system/Random.h"
#include "bench/support/CountingAllocator.h"

using benchsupport::g_allocations;

namespace {

constexpr int kEmitters = 10;
constexpr int kLive = 500;  // rate x life

void Frame(plat::cVirtualClock& clock, cGUIManager* gui) {
  clock.Tick();
  GetParticleTimer().Update();
  gui->Update();
  gui->Render();
  gui->EndRender();
}

// Frames of menu 1 of a fresh manager, headless on a virtual clock, after
// two seconds that let the emitters' pools reach their size. `make` adds
// the emitters, drawing from `picture` (w x h, white), and answers them.
template <class Make>
void RunFrames(benchmark::State& state, int w, int h, const Make& make) {
  plat::SetHeadless(true);
  plat::SeedRand(1);
  plat::cVirtualClock clock(1.0 / 60.0);
  plat::SetClock(&clock);
  GetParticleTimer().Reset();
  {
    cTexture picture;
    picture.SetPixels(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), 0xFFFFFFFFu));
    cGUIManager* gui = cGUIManager::GetInstance();
    gui->CreateMenu(1);
    gui->ShowMenu(1);
    const std::vector<cEmitter*> emitters = make(gui, &picture);
    for (int i = 0; i < 120; ++i) Frame(clock, gui);
    long before = g_allocations.load();
    for (auto _ : state) Frame(clock, gui);
    state.counters["allocs_per_frame"] = double(g_allocations.load() - before) / double(state.iterations());
    int live = 0;
    for (cEmitter* e : emitters) live += e->GetParticleCount();
    state.counters["live_particles"] = live;
    cGUIManager::ResetInstance();
  }
  plat::SetClock(nullptr);
}

void BM_ParticleFrame(benchmark::State& state) {
  RunFrames(state, 4, 4, [](cGUIManager* gui, cTexture* picture) {
    std::vector<cEmitter*> emitters;
    for (int k = 0; k < kEmitters; ++k) {
      cEmitter* e = gui->AddEmitter(1);
      // Life exactly 1 s at 500 per second: 500 live particles.
      e->Create(1, k, Vec2{0.5f, 0.5f}, Vec2{-0.6f + 0.12f * float(k), 0}, picture, Vec2{1, 1},
                Vec2{0.01f, 0.02f}, Vec2{0.03f, 0.05f}, Vec2{-0.1f, 0.1f}, Vec2{0.1f, 0.3f}, Vec2{0.2f, 0.3f}, 0,
                kLive, 0, 0, Vec2{200, 255}, Vec2{100, 200}, Vec2{0, 50}, 2 * kLive);
      e->Start();
      emitters.push_back(e);
    }
    return emitters;
  });
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);

void BM_RainFrame(benchmark::State& state) {
  RunFrames(state, 4, 16, [](cGUIManager* gui, cTexture* picture) {
    constexpr int kDrops = 240;  // per second
    cEmitter* e = gui->AddEmitter(1);
    e->Create(1, 0, Vec2{1.54f, 1.155f}, Vec2{0.1f, 1.0f}, picture, Vec2{0.5f, 1.25f}, Vec2{0.01f, 0.01f},
              Vec2{0.01f, 0.01f}, Vec2{-0.3f, -3.0f}, Vec2{-0.3f, -2.75f}, Vec2{0.25f, 0.25f}, 0, kDrops, 0, 0,
              Vec2{255, 255}, Vec2{255, 255}, Vec2{255, 255}, 2 * kDrops);
    e->SetUpdateInterval(0.03f);
    e->SetRenderStates(3, 5, 6, 4, 2, 0);
    e->Start();
    return std::vector<cEmitter*>{e};
  });
}
BENCHMARK(BM_RainFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
