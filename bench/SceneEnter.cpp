// Entering every scene the build registers, as the game changes scenes: the
// real program on the headless backend and the data kit (the test driver),
// the scene's go-to event posted and the program ticked one tick at a time
// until the scene is active, then two ticks more. Everything the change
// costs the game thread is counted: the transition's frames, the old room
// unloaded, the new one loaded and activated.
//
//   Scene/<number>: the change's game-thread CPU (its own thread clock, so
//     the picture workers and a loaded machine do not count) beside its wall
//     time, both as the median over the iterations, and the change's longest
//     tick by CPU and by wall time; "entered" is 0 where the scene did not
//     become active.
//   AllScenes (run after the scenes): the median and the highest change CPU
//     over every scene entered, against the goals (a median of 20 ms, no
//     scene over 50 ms), and the longest tick of any change against 33 ms,
//     each with the scene it came in.
//   Cutscene/<name>: the same for the cutscenes that load pictures (no
//     game interface), entered by their go-to events: the start's CPU and
//     its longest tick against 33 ms.
//
// The player and the way in: bench/support/BenchGame.h. Every change starts
// in a scene (the first location at first, then the scene entered before).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/support/BenchGame.h"
#include "game/state/SceneRegistry.h"
#include "tools/driver/cTestDriver.h"

namespace {

constexpr int kTickBudget = 600;
constexpr int kTicksAfter = 2;  // the scene's first frames after its start

double WallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One program for every scene: started once, in the first location (go-to
// events are answered only once a game is under way), closed after the last.
std::unique_ptr<cTestDriver> g_driver;
std::string g_startFailure;

cTestDriver* Driver() {
  if (g_driver) return g_driver->IsRunning() && g_startFailure.empty() ? g_driver.get() : nullptr;
  g_driver = std::make_unique<cTestDriver>();
  return benchgame::StartInLocationZero(*g_driver, &g_startFailure) ? g_driver.get() : nullptr;
}

struct cChange {
  bool entered = false;
  double cpuMs = 0, wallMs = 0;  // the whole change
  double longestTickCpuMs = 0, longestTickWallMs = 0;
};

cChange Enter(cTestDriver& driver, const cSceneRow& row) {
  cChange change;
  // A scene that ended the story has gone back to the main menu: the way
  // back in is not part of this change.
  if (!benchgame::PostGoto(driver, row)) return change;
  int after = -1;  // ticks run since the scene became active
  for (int tick = 0; tick < kTickBudget && after < kTicksAfter; ++tick) {
    const double cpu0 = ThreadCpuMs(), wall0 = WallMs();
    if (!driver.RunTicks(1)) break;
    const double cpu = ThreadCpuMs() - cpu0, wall = WallMs() - wall0;
    change.cpuMs += cpu;
    change.wallMs += wall;
    change.longestTickCpuMs = std::max(change.longestTickCpuMs, cpu);
    change.longestTickWallMs = std::max(change.longestTickWallMs, wall);
    if (after >= 0 || driver.IsCartridgeActive(row.cartridgeId)) ++after;
  }
  change.entered = after >= 0;
  driver.ClearEvents();
  return change;
}

struct cSceneFigures {
  int scene = 0;
  double cpuMs = 0, wallMs = 0, longestTickCpuMs = 0, longestTickWallMs = 0;
};
std::vector<cSceneFigures> g_figures;  // of every scene entered

// Enters the row's scene once an iteration; its figures are the changes'
// medians and their longest ticks. False when the program has ended or the
// scene was not entered every time.
bool MeasureChanges(benchmark::State& state, const cSceneRow& row, cSceneFigures& figures) {
  cTestDriver* driver = Driver();
  if (driver == nullptr) {
    state.SkipWithError(g_startFailure.empty() ? "the program ended" : g_startFailure.c_str());
    return false;
  }
  std::vector<double> cpu, wall;
  bool entered = true;
  for (auto _ : state) {
    const cChange change = Enter(*driver, row);
    state.SetIterationTime(change.wallMs / 1e3);
    entered = entered && change.entered;
    cpu.push_back(change.cpuMs);
    wall.push_back(change.wallMs);
    figures.longestTickCpuMs = std::max(figures.longestTickCpuMs, change.longestTickCpuMs);
    figures.longestTickWallMs = std::max(figures.longestTickWallMs, change.longestTickWallMs);
  }
  figures.cpuMs = Median(cpu);
  figures.wallMs = Median(wall);
  state.counters["cpu_ms"] = figures.cpuMs;
  state.counters["wall_ms"] = figures.wallMs;
  state.counters["longest_tick_cpu_ms"] = figures.longestTickCpuMs;
  state.counters["longest_tick_wall_ms"] = figures.longestTickWallMs;
  state.counters["entered"] = entered ? 1 : 0;
  return entered;
}

void SceneChange(benchmark::State& state, cSceneRow row) {
  cSceneFigures figures{row.scene};
  if (MeasureChanges(state, row, figures)) g_figures.push_back(figures);
}

// A cutscene's start: its change's game-thread CPU and its longest tick,
// against the 33 ms a frame may take.
void CutsceneChange(benchmark::State& state, cSceneRow row) {
  cSceneFigures figures{row.scene};
  MeasureChanges(state, row, figures);
  state.counters["tick_goal_ms"] = 33;
}

void AllScenes(benchmark::State& state) {
  for (auto _ : state) {
  }
  if (g_figures.empty()) {
    state.SkipWithError("no scene was entered");
    return;
  }
  std::vector<double> cpu;
  const cSceneFigures* slowest = &g_figures.front();
  const cSceneFigures* longestTick = &g_figures.front();
  int over50 = 0, tickOver33 = 0;
  for (const cSceneFigures& f : g_figures) {
    cpu.push_back(f.cpuMs);
    if (f.cpuMs > slowest->cpuMs) slowest = &f;
    if (f.longestTickCpuMs > longestTick->longestTickCpuMs) longestTick = &f;
    over50 += f.cpuMs > 50 ? 1 : 0;
    tickOver33 += f.longestTickCpuMs > 33 ? 1 : 0;
  }
  state.counters["scenes"] = double(g_figures.size());
  state.counters["median_cpu_ms"] = Median(cpu);
  state.counters["median_goal_ms"] = 20;
  state.counters["highest_cpu_ms"] = slowest->cpuMs;
  state.counters["highest_in_scene"] = slowest->scene;
  state.counters["scenes_over_50_ms"] = over50;
  state.counters["longest_tick_cpu_ms"] = longestTick->longestTickCpuMs;
  state.counters["longest_tick_in_scene"] = longestTick->scene;
  state.counters["scenes_with_a_tick_over_33_ms"] = tickOver33;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const cSceneRow& row : benchgame::RegisteredScenes()) {  // the cutscenes are clips, not rooms
    benchmark::RegisterBenchmark(("Scene/" + std::to_string(row.scene)).c_str(), SceneChange, row)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  benchmark::RegisterBenchmark("AllScenes", AllScenes)->Iterations(1);
  // The cutscenes that load pictures, entered the same way (each plays to
  // its end before the next change starts from a scene again).
  for (const cSceneRow& row : scenes::Registry()) {
    if (row.scene >= 0 || row.start != eSceneStart::NoInterface) continue;
    benchmark::RegisterBenchmark((std::string("Cutscene/") + row.name).c_str(), CutsceneChange, row)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  benchmark::RunSpecifiedBenchmarks();
  if (g_driver) g_driver->Close();
  g_driver.reset();
  benchmark::Shutdown();
  return 0;
}
