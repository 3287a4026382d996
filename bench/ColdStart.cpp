// A cold start to the main screen on the data kit beside the program: each
// start is a fresh process (forked) that runs the program until the main
// menu is active and ends there, so that nothing is warm but the files in
// the system's cache. The counters are the start's CPU time (every thread
// of the process, the kernel's share included) and its wall time, as the
// median, lowest and highest over the starts, the page faults a start
// takes, and the resident memory at the main screen (after 300 more ticks
// there, so that what it shows has been drawn), whole and split into the
// process's own memory (anonymous: its heap, the pictures and whatever a
// driver allocates) and the pages of the program and libraries it maps
// (files: on the OpenGL device mostly the software rasteriser's code).
//
//   ColdStartToMainScreen/0: headless (the recording device);
//   ColdStartToMainScreen/1: the OpenGL device in SDL's offscreen driver
//     (Mesa's software rasteriser), for its resident memory beside the
//     headless figure;
//   ColdStartToMainScreen/2: that driver alone, no game: the game's window
//     and OpenGL device, a frame cleared and presented 300 times. What the
//     driver holds for itself (its code, its compiler, its frame buffers),
//     to take from the figure of /1 before comparing it with /0.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "engine/core/FrameworkEvents.h"
#include "engine/core/cApplication.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "game/Game.h"
#include "platform/gfx/Graphics.h"
#include "platform/system/Backend.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "platform/window/Window.h"

namespace {

void UsePrivateFolders() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaly-cold-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return std::string("/tmp");
    return pattern;
  }();
  ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
  InstallGame();
}

double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

// What the child tells: its CPU and page faults when the main screen was
// reached, and its resident bytes after.
struct Report {
  double wall = 0;
  double cpu = 0;
  double faults = 0;
  double resident = 0;
  double anonymous = 0;
  double files = 0;
};

// Resident bytes of this process: whole, anonymous, and mapped from files.
void ReadResident(Report* out) {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    long kb = 0;
    if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) out->resident = double(kb) * 1024;
    if (std::sscanf(line, "RssAnon: %ld", &kb) == 1) out->anonymous = double(kb) * 1024;
    if (std::sscanf(line, "RssFile: %ld", &kb) == 1) out->files = double(kb) * 1024;
  }
  std::fclose(status);
}

// Ends the child: writes to `report` the time it took to reach what it
// measures, its CPU and page faults then (`usage`), and its resident
// memory now.
[[noreturn]] void Tell(int report, std::chrono::steady_clock::duration took, const rusage& usage) {
  Report out{std::chrono::duration<double>(took).count(), Seconds(usage.ru_utime) + Seconds(usage.ru_stime),
             double(usage.ru_minflt)};
  ReadResident(&out);
  if (::write(report, &out, sizeof(out)) != ssize_t(sizeof(out))) std::_Exit(4);
  std::_Exit(0);
}

// The child: start, run to the main menu and on, write its Report to
// `report`, end without shutting down.
[[noreturn]] void StartToMainScreen(bool opengl, int report, std::chrono::steady_clock::time_point start) {
  plat::SetHeadless(!opengl);
  if (opengl) plat::SetGraphicsFactory([] { return plat::CreateOpenGLGraphics(); });
  cApplication app;
  if (app.Startup() != cApplication::kGoOn) std::_Exit(2);
  const auto ready = [] {
    cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
    const iFrameworkCartridge* menu = cartridges.Find(CART_MAIN_MENU);
    return menu != nullptr && menu->IsActive() && cartridges.Find(CART_IR) == nullptr;
  };
  while (!ready() && app.GetTickCount() < 60 * 60 && app.Pass()) {
  }
  if (!ready()) std::_Exit(3);
  const auto reached = std::chrono::steady_clock::now();
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  for (int tick = 0; tick < 300 && app.Pass(); ++tick) {
  }
  Tell(report, reached - start, usage);
}

// The child for the driver alone: the game's window size and device, each
// frame cleared and presented, nothing loaded or drawn.
[[noreturn]] void DriverAlone(int report, std::chrono::steady_clock::time_point start) {
  plat::SetHeadless(false);
  plat::SetGraphicsFactory([] { return plat::CreateOpenGLGraphics(); });
  cDirect3D9Graphics* graphics = cDirect3D9Graphics::GetInstance();
  Vec2 size;
  graphics->GetWindowSize(&size);
  plat::iWindow* window =
      plat::GetWindowSystem().CreateWindow(L"driver alone", plat::STYLE_WINDOWED, 0, 0, int(size.x), int(size.y));
  if (window == nullptr || !graphics->Init(window, false)) std::_Exit(2);
  plat::iDevice* device = graphics->GetDevice();
  const auto reached = std::chrono::steady_clock::now();
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  for (int frame = 0; frame < 300; ++frame) {
    device->Clear(plat::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    device->BeginScene();
    device->EndScene();
    device->Present();
  }
  Tell(report, reached - start, usage);
}

void ColdStartToMainScreen(benchmark::State& state) {
  UsePrivateFolders();
  const bool opengl = state.range(0) >= 1;
  const bool driverAlone = state.range(0) == 2;
  std::vector<double> cpu, wall, faults, resident, anonymous, files;
  for (auto _ : state) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeEnds[0]);
      if (driverAlone) DriverAlone(pipeEnds[1], start);
      StartToMainScreen(opengl, pipeEnds[1], start);
    }
    ::close(pipeEnds[1]);
    Report report;
    const bool reported = ::read(pipeEnds[0], &report, sizeof(report)) == ssize_t(sizeof(report));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !reported) {
      state.SkipWithError("the start did not reach the main screen");
      return;
    }
    wall.push_back(report.wall);
    cpu.push_back(report.cpu);
    faults.push_back(report.faults);
    resident.push_back(report.resident / 1e6);
    anonymous.push_back(report.anonymous / 1e6);
    files.push_back(report.files / 1e6);
  }
  const auto put = [&state](const char* name, const std::vector<double>& values) {
    state.counters[std::string(name)] = Median(values);
    state.counters[std::string(name) + "_min"] = *std::min_element(values.begin(), values.end());
    state.counters[std::string(name) + "_max"] = *std::max_element(values.begin(), values.end());
  };
  put("cpu_s", cpu);
  put("wall_s", wall);
  state.counters["page_faults"] = Median(faults);
  state.counters["resident_mb"] = Median(resident);
  state.counters["anonymous_mb"] = Median(anonymous);
  state.counters["files_mb"] = Median(files);
}
BENCHMARK(ColdStartToMainScreen)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);
// Mesa's software rasteriser draws the loading screen slowly: fewer starts.
BENCHMARK(ColdStartToMainScreen)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ColdStartToMainScreen)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
