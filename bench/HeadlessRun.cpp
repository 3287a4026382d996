// Whole headless runs of the program, as the playthrough tests and the soaks
// make them (the test driver, the data kit beside the program, the
// recording device as the game sets it up):
//
//   MainScreenTicks, LocationZeroTicks: 60,000 ticks of a running screen,
//     as times real time (60 ticks are one second of play) per wall second,
//     and per second of the process's and of the game thread's CPU time
//     beside it;
//   Scene/<number>: the same for every scene the build registers, each
//     entered by its go-to event as the playthroughs' goto step does
//     (BENCH_SCENE_TICKS sets the ticks per scene, 60,000 unless told).
//     The player has seen both chapters' opening videos, so that location
//     0 and the fairground open as rooms; a scene that sends the player on
//     (the end of the main story plays its closing videos back to the main
//     menu) is followed by a fresh way in through the main screen, so that
//     every scene after it is entered too. "entered" is 1 when the scene
//     was active when its ticks began, "stayed" when it still was at their
//     end;
//   LongestFrame: every scene the build registers entered the same way and
//     run for BENCH_FRAME_TICKS ticks (600 unless told), each tick timed on
//     the wall clock and on the game thread's CPU clock, the entering ticks
//     (the scene's load) among them; the longest tick of each floor (its
//     map page: 1 to 3, 4 the bonus chapter) in milliseconds of both, and
//     the scenes they came in;
//   Soak: 100,000 ticks in the first location with a click every half
//     second somewhere in the scene, and the heap and resident memory at
//     tick 10,000 and at the end: the growth between them must stay under
//     5 MB.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/support/BenchGame.h"
#include "engine/core/FrameworkEvents.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/Utils.h"
#include "engine/gui/cGUIManager.h"
#include "game/frontend/FrontendIds.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_opening/cScene0.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "platform/system/Backend.h"
#include "platform/system/Files.h"
#include "platform/system/Random.h"
#include "platform/system/Text.h"
#include "tools/driver/cTestDriver.h"

namespace {

constexpr double kTicksPerSecond = benchgame::kTicksPerSecond;

double HeapMegabytes() {
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

using benchgame::StartInLocationZero;
using benchgame::StartToMainScreen;

// Enters the scene by its go-to event from a scene; answers whether it
// became active within ten seconds.
bool EnterScene(cTestDriver& driver, const cSceneRow& row) {
  if (!benchgame::PostGoto(driver, row)) return false;
  return driver.RunUntil([&] { return driver.IsCartridgeActive(row.cartridgeId); }, 60 * 10);
}

// Runs ticks in blocks of 600, one block an iteration, and reports the play
// time they stand for against the wall time and the CPU time they took.
void Ticks(benchmark::State& state, cTestDriver& driver) {
  const double cpuStart = CpuSeconds(), threadStart = ThreadCpuSeconds();
  const auto wallStart = std::chrono::steady_clock::now();
  long ticks = 0;
  for (auto _ : state) {
    if (!driver.RunTicks(600)) {
      state.SkipWithError("the program ended");
      return;
    }
    driver.ClearEvents();  // the driver's own event list, not the game's
    ticks += 600;
  }
  const double cpu = CpuSeconds() - cpuStart, thread = ThreadCpuSeconds() - threadStart;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  state.counters["times_real_time"] = double(ticks) / kTicksPerSecond / wall;
  state.counters["times_real_time_cpu"] = double(ticks) / kTicksPerSecond / cpu;
  state.counters["times_real_time_thread"] = double(ticks) / kTicksPerSecond / thread;
}

constexpr int kBlocks = 100;  // 60,000 ticks

void MainScreenTicks(benchmark::State& state) {
  cTestDriver driver;
  if (!StartToMainScreen(driver)) {
    state.SkipWithError("no main screen");
    return;
  }
  driver.RunTicks(600);  // past the first fades
  Ticks(state, driver);
  driver.Close();
}
BENCHMARK(MainScreenTicks)->Unit(benchmark::kMillisecond)->Iterations(kBlocks);

void LocationZeroTicks(benchmark::State& state) {
  cTestDriver driver;
  if (!StartInLocationZero(driver)) {
    state.SkipWithError("no first location");
    return;
  }
  driver.RunTicks(600);
  Ticks(state, driver);
  driver.Close();
}
BENCHMARK(LocationZeroTicks)->Unit(benchmark::kMillisecond)->Iterations(kBlocks);

void Soak(benchmark::State& state) {
  constexpr long kTicks = 100000, kEarly = 10000, kClickEvery = 30;
  for (auto _ : state) {
    cTestDriver driver;
    if (!StartInLocationZero(driver)) {
      state.SkipWithError("no first location");
      return;
    }
    uint32_t dice = 12345;
    const auto next = [&dice](int range) {
      dice = dice * 1103515245u + 12345u;
      return int((dice >> 8) % uint32_t(range));
    };
    double heapEarly = 0, residentEarly = 0;
    const double cpuStart = CpuSeconds();
    for (long tick = 0; tick < kTicks; tick += kClickEvery) {
      // Somewhere in the scene above the bottom panel.
      driver.Click(next(1024), next(560));
      if (!driver.RunTicks(int(kClickEvery))) {
        state.SkipWithError("the program ended");
        return;
      }
      driver.ClearEvents();
      if (tick < kEarly && tick + kClickEvery >= kEarly) {
        heapEarly = HeapMegabytes();
        residentEarly = ResidentMegabytes();
      }
    }
    const double cpu = CpuSeconds() - cpuStart;
    state.counters["heap_mb_at_10k"] = heapEarly;
    state.counters["heap_growth_mb"] = HeapMegabytes() - heapEarly;
    state.counters["resident_mb_at_10k"] = residentEarly;
    state.counters["resident_growth_mb"] = ResidentMegabytes() - residentEarly;
    state.counters["times_real_time"] = double(kTicks) / kTicksPerSecond / cpu;
    state.counters["in_location_0"] = driver.IsCartridgeActive(cScene0::CART_SCENE_0) ? 1 : 0;
    driver.Close();
  }
}
BENCHMARK(Soak)->Unit(benchmark::kSecond)->Iterations(1);

// The longest frame of each floor. A scene's floor is the map page it
// answers (read once it is loaded).
void LongestFrame(benchmark::State& state) {
  static std::string failure;  // outlives the run, which keeps the message's pointer
  const char* told = std::getenv("BENCH_FRAME_TICKS");
  const int ticksPerScene = told != nullptr ? std::max(1, std::atoi(told)) : 600;
  for (auto _ : state) {
    cTestDriver driver;
    if (!StartInLocationZero(driver)) {
      state.SkipWithError("no first location");
      return;
    }
    constexpr int kPages = 5;  // map pages 1 to 4
    struct cLongest {
      double wall = 0.0, thread = 0.0;  // milliseconds
      int wallScene = 0, threadScene = 0;
    };
    std::array<cLongest, kPages> longest{};
    for (const cSceneRow& sceneRow : benchgame::RegisteredScenes()) {
      const cSceneRow* row = &sceneRow;
      if (!benchgame::PostGoto(driver, *row)) {
        failure = "no way back into a scene before scene " + std::to_string(row->scene);
        state.SkipWithError(failure.c_str());
        return;
      }
      double sceneWall = 0.0, sceneThread = 0.0;
      bool entered = false;
      for (int tick = 0; tick < ticksPerScene; ++tick) {
        const auto start = std::chrono::steady_clock::now();
        const double threadStart = ThreadCpuSeconds();
        if (!driver.RunTicks(1)) {
          state.SkipWithError("the program ended");
          return;
        }
        sceneThread = std::max(sceneThread, (ThreadCpuSeconds() - threadStart) * 1000.0);
        sceneWall = std::max(sceneWall, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - start).count());
        entered = entered || driver.IsCartridgeActive(row->cartridgeId);
      }
      driver.ClearEvents();
      const auto* scene = dynamic_cast<const cSceneCartridge*>(cCartridgeManager::GetInstance().Find(row->cartridgeId));
      const int page = scene != nullptr ? scene->GetValues().mapPage : 0;
      if (!entered || page <= 0 || page >= kPages) continue;
      cLongest& floor = longest[size_t(page)];
      if (sceneWall > floor.wall) floor = {sceneWall, floor.thread, row->scene, floor.threadScene};
      if (sceneThread > floor.thread) floor = {floor.wall, sceneThread, floor.wallScene, row->scene};
    }
    for (int page = 1; page < kPages; ++page) {
      const std::string floor = page < 4 ? "floor" + std::to_string(page) : std::string("bonus");
      const cLongest& l = longest[size_t(page)];
      state.counters[floor + "_longest_ms"] = l.wall;
      state.counters[floor + "_in_scene"] = l.wallScene;
      state.counters[floor + "_longest_thread_ms"] = l.thread;
      state.counters[floor + "_thread_in_scene"] = l.threadScene;
    }
    driver.Close();
  }
}
BENCHMARK(LongestFrame)->Unit(benchmark::kSecond)->Iterations(1);

// One program for every scene benchmark: started once, at the first location,
// and closed after the last, so that no two copies of the game run at once.
std::unique_ptr<cTestDriver> g_sceneDriver;

cTestDriver* SceneDriver() {
  if (!g_sceneDriver) {
    g_sceneDriver = std::make_unique<cTestDriver>();
    if (!StartInLocationZero(*g_sceneDriver)) return nullptr;
  }
  return g_sceneDriver->IsRunning() ? g_sceneDriver.get() : nullptr;
}

void SceneTicks(benchmark::State& state, cSceneRow row) {
  cTestDriver* driver = SceneDriver();
  if (driver == nullptr) {
    state.SkipWithError("no first location");
    return;
  }
  const bool entered = EnterScene(*driver, row);
  driver->RunTicks(120);  // past the fade in
  const bool active = driver->IsCartridgeActive(row.cartridgeId);
  Ticks(state, *driver);
  state.counters["entered"] = entered && active ? 1 : 0;
  state.counters["stayed"] = driver->IsCartridgeActive(row.cartridgeId) ? 1 : 0;
}

int BlocksPerScene() {
  const char* told = std::getenv("BENCH_SCENE_TICKS");
  const int ticks = told != nullptr ? std::atoi(told) : kBlocks * 600;
  return std::max(1, ticks / 600);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const int blocks = BlocksPerScene();
  for (const cSceneRow& row : benchgame::RegisteredScenes()) {  // cutscenes play once, not for a minute
    benchmark::RegisterBenchmark(("Scene/" + std::to_string(row.scene)).c_str(), SceneTicks, row)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(blocks);
  }
  benchmark::RunSpecifiedBenchmarks();
  if (g_sceneDriver) g_sceneDriver->Close();
  g_sceneDriver.reset();
  benchmark::Shutdown();
  return 0;
}
