// Start-up and the frame tick on the headless backend: the time from the
// program's start to its first presented frame, and one full update-and-draw
// tick of the running main screen (a pass of the main loop, which also
// steps the virtual clock), with "times_real_time" the play time the ticks
// stand for against the process's CPU time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchClock.h"
#include "engine/core/FrameworkEvents.h"
#include "engine/core/cApplication.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cFramework.h"
#include "game/Game.h"
#include "platform/system/Backend.h"

namespace {

// Private user and lock folders for the runs.
void UsePrivateFolders() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaly-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return std::string("/tmp");
    return pattern;
  }();
  ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  plat::SetHeadless(true);
  InstallGame();
}

void StartToFirstFrame(benchmark::State& state) {
  UsePrivateFolders();
  for (auto _ : state) {
    cApplication app;
    if (app.Startup() != cApplication::kGoOn) {
      state.SkipWithError("start-up failed");
      return;
    }
    while (app.GetTickCount() == 0 && app.Pass()) {
    }
    state.PauseTiming();
    app.RequestClose();
    while (app.Pass()) {
    }
    app.Shutdown();
    state.ResumeTiming();
  }
}
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMicrosecond);

void MainScreenTick(benchmark::State& state) {
  UsePrivateFolders();
  cApplication app;
  if (app.Startup() != cApplication::kGoOn) {
    state.SkipWithError("start-up failed");
    return;
  }
  auto ready = [] {
    cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
    const iFrameworkCartridge* menu = cartridges.Find(CART_MAIN_MENU);
    return menu != nullptr && menu->IsActive() && cartridges.Find(CART_IR) == nullptr;
  };
  while (!ready() && app.GetTickCount() < 60 * 60 && app.Pass()) {
  }
  // A whole pass of the main loop: the messages, the frame tick and the
  // clock's step, so that every tick updates and draws a frame; the
  // recording device keeps its calls as the game leaves it (it keeps none).
  const double cpuStart = CpuSeconds();
  for (auto _ : state) {
    if (!app.Pass()) {
      state.SkipWithError("the program ended");
      break;
    }
  }
  state.counters["times_real_time"] = double(state.iterations()) / 60.0 / (CpuSeconds() - cpuStart);
  app.RequestClose();
  while (app.Pass()) {
  }
  app.Shutdown();
}
BENCHMARK(MainScreenTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
