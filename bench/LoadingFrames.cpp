// The loading screen in a real window: the program started on the OpenGL
// backend (SDL's offscreen driver), on the data kit, run until the main
// menu is active. Every presented frame is timed; the counters are the
// longest wait between two frames while the main menu loads (the loading
// screen draws a frame on each of the main menu's loading steps and only
// then, so this is the longest step), how many frames were shown meanwhile,
// how long the load took, and the machine's own longest stall of a sleeping thread meanwhile
// (on a busy machine, a wait that long is not the game's). Beside the wall
// clock, the game thread's own CPU per frame (its thread clock at each
// present): the longest frame's, median over the starts, against 20 ms.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "engine/core/FrameworkEvents.h"
#include "engine/core/cApplication.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "game/Game.h"
#include "game/frontend/cIRCartridge.h"
#include "platform/gfx/Graphics.h"
#include "platform/system/Backend.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "platform/window/Window.h"

namespace {

using Clock = std::chrono::steady_clock;

// When each frame was presented.
std::vector<Clock::time_point>& Presents() {
  static std::vector<Clock::time_point> times;
  return times;
}

// The game thread's own processor time at each present (it presents every
// frame), in milliseconds: a loaded machine does not lengthen it.
std::vector<double>& PresentCpu() {
  static std::vector<double> times;
  return times;
}

// The OpenGL device with a stopwatch on Present; everything else passes
// straight through.
class cTimedDevice : public plat::iDevice {
 public:
  explicit cTimedDevice(std::unique_ptr<plat::iDevice> inner) : d(std::move(inner)) {}
  plat::Result Present() override {
    const plat::Result r = d->Present();
    Presents().push_back(Clock::now());
    PresentCpu().push_back(ThreadCpuMs());
    return r;
  }
  plat::Result TestCooperativeLevel() override { return d->TestCooperativeLevel(); }
  plat::Result Reset(const plat::PresentParams& p) override { return d->Reset(p); }
  plat::PresentParams GetPresentParams() const override { return d->GetPresentParams(); }
  plat::DeviceCaps GetDeviceCaps() const override { return d->GetDeviceCaps(); }
  int64_t GetAvailableTextureMem() const override { return d->GetAvailableTextureMem(); }
  plat::Result BeginScene() override { return d->BeginScene(); }
  plat::Result EndScene() override { return d->EndScene(); }
  plat::Result Clear(unsigned f, uint32_t c, float z, int s) override { return d->Clear(f, c, z, s); }
  plat::Result GetBackBuffer(std::shared_ptr<plat::iSurface>* o) override { return d->GetBackBuffer(o); }
  plat::Result GetRenderTarget(int i, std::shared_ptr<plat::iSurface>* o) override { return d->GetRenderTarget(i, o); }
  plat::Result SetRenderTarget(int i, const std::shared_ptr<plat::iSurface>& s) override {
    return d->SetRenderTarget(i, s);
  }
  plat::Result StretchRect(plat::iSurface* s, const plat::Rect* sr, plat::iSurface* t, const plat::Rect* tr,
                           plat::TextureFilter f) override {
    return d->StretchRect(s, sr, t, tr, f);
  }
  plat::Result ColorFill(plat::iSurface* s, const plat::Rect* r, uint32_t c) override { return d->ColorFill(s, r, c); }
  plat::Result CreateTexture(int w, int h, int l, unsigned u, plat::Format f, plat::Pool p,
                             std::shared_ptr<plat::iTexture>* o) override {
    return d->CreateTexture(w, h, l, u, f, p, o);
  }
  plat::Result CreateVertexBuffer(int n, unsigned u, uint32_t f, plat::Pool p,
                                  std::shared_ptr<plat::iVertexBuffer>* o) override {
    return d->CreateVertexBuffer(n, u, f, p, o);
  }
  plat::Result SetRenderState(plat::RenderState s, int v) override { return d->SetRenderState(s, v); }
  int GetRenderState(plat::RenderState s) const override { return d->GetRenderState(s); }
  plat::Result SetSamplerState(int i, plat::SamplerState s, int v) override { return d->SetSamplerState(i, s, v); }
  int GetSamplerState(int i, plat::SamplerState s) const override { return d->GetSamplerState(i, s); }
  plat::Result SetTextureStageState(int i, plat::TextureStageState s, int v) override {
    return d->SetTextureStageState(i, s, v);
  }
  int GetTextureStageState(int i, plat::TextureStageState s) const override { return d->GetTextureStageState(i, s); }
  plat::Result SetTransform(plat::TransformType t, const plat::Matrix& m) override { return d->SetTransform(t, m); }
  plat::Matrix GetTransform(plat::TransformType t) const override { return d->GetTransform(t); }
  plat::Result SetTexture(int i, const std::shared_ptr<plat::iTexture>& t) override { return d->SetTexture(i, t); }
  std::shared_ptr<plat::iTexture> GetTexture(int i) const override { return d->GetTexture(i); }
  plat::Result SetStreamSource(int i, const std::shared_ptr<plat::iVertexBuffer>& b, int o, int s) override {
    return d->SetStreamSource(i, b, o, s);
  }
  plat::Result SetFVF(uint32_t f) override { return d->SetFVF(f); }
  plat::Result DrawPrimitive(plat::PrimitiveType t, int s, int n) override { return d->DrawPrimitive(t, s, n); }
  plat::Result DrawIndexedPrimitive(plat::PrimitiveType t, int b, int v, int n, const uint32_t* i) override {
    return d->DrawIndexedPrimitive(t, b, v, n, i);
  }
  plat::Result DrawPrimitiveUP(plat::PrimitiveType t, int n, const plat::Vertex* v) override {
    return d->DrawPrimitiveUP(t, n, v);
  }
  plat::Result ReadSurface(plat::iSurface* s, std::vector<uint32_t>* p, int* w, int* h) override {
    return d->ReadSurface(s, p, w, h);
  }
  int CountDefaultPoolTextures() const override { return d->CountDefaultPoolTextures(); }

 private:
  std::unique_ptr<plat::iDevice> d;
};

class cTimedGraphics : public plat::iGraphics {
 public:
  explicit cTimedGraphics(std::unique_ptr<plat::iGraphics> inner) : g(std::move(inner)) {}
  plat::Result CheckDeviceType(plat::Format a, plat::Format b, bool w) override { return g->CheckDeviceType(a, b, w); }
  plat::Result GetAdapterDisplayMode(plat::DisplayMode* o) override { return g->GetAdapterDisplayMode(o); }
  int GetAdapterModeCount(plat::Format f) override { return g->GetAdapterModeCount(f); }
  plat::Result EnumAdapterModes(plat::Format f, int i, plat::DisplayMode* o) override {
    return g->EnumAdapterModes(f, i, o);
  }
  plat::Result GetDeviceCaps(plat::DeviceCaps* o) override { return g->GetDeviceCaps(o); }
  plat::Result GetAdapterIdentifier(plat::AdapterIdentifier* o) override { return g->GetAdapterIdentifier(o); }
  plat::Result CreateDevice(plat::iWindow* w, uint32_t b, plat::PresentParams* p,
                            std::unique_ptr<plat::iDevice>* o) override {
    std::unique_ptr<plat::iDevice> inner;
    const plat::Result r = g->CreateDevice(w, b, p, &inner);
    if (plat::Succeeded(r)) *o = std::make_unique<cTimedDevice>(std::move(inner));
    return r;
  }

 private:
  std::unique_ptr<plat::iGraphics> g;
};

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// How long the machine keeps a thread that only sleeps from running: a
// thread asks for 1 ms sleeps and notes every overshoot above 5 ms. A wait
// between frames as long as such a stall is the machine's, not the game's.
class cStallWatch {
 public:
  cStallWatch()
      : thread_([this] {
          while (!stop_) {
            const auto before = Clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto after = Clock::now();
            const double over = Ms(before, after) - 1.0;
            if (over > 5.0) {
              std::lock_guard<std::mutex> hold(lock_);
              stalls_.emplace_back(after, over);
            }
          }
        }) {}
  ~cStallWatch() {
    stop_ = true;
    thread_.join();
  }
  // The longest stall that ended between the two times.
  double Longest(Clock::time_point from, Clock::time_point to) {
    std::lock_guard<std::mutex> hold(lock_);
    double longest = 0;
    for (const auto& [at, over] : stalls_) longest = at >= from && at <= to ? std::max(longest, over) : longest;
    return longest;
  }

 private:
  std::atomic<bool> stop_{false};
  std::mutex lock_;
  std::vector<std::pair<Clock::time_point, double>> stalls_;
  std::thread thread_;
};

// The first loading step (the framework's, as it adds the main menu) and
// the main menu's last; every step, for LOADING_FRAMES_DEBUG.
Clock::time_point g_loadStart, g_loadEnd;
std::vector<std::pair<Clock::time_point, int>> g_steps;
double g_loadStartCpu = 0, g_loadEndCpu = 0;
void WatchLoading(int id, void*, int desc) {
  if (id == EV_LOADING_PROGRESS) {
    if (g_loadStart == Clock::time_point{}) {
      g_loadStart = Clock::now();
      g_loadStartCpu = ThreadCpuMs();
    }
    g_steps.emplace_back(Clock::now(), desc);
  }
  if (id == cIRCartridge::EV_LOADING_LAST_STEP && g_loadEnd == Clock::time_point{}) {
    g_loadEnd = Clock::now();
    g_loadEndCpu = ThreadCpuMs();
  }
}

struct Result {
  double longestMs = 0;
  int frames = 0;
  double seconds = 0;
  double stallMs = 0;  // the machine's own longest stall meanwhile
  double longestCpuMs = 0;  // the game thread's own CPU in its longest frame
  double medianCpuMs = 0;   // and in its median frame
  double loadCpuMs = 0;     // the game thread's CPU over the whole load
};

// With LOADING_FRAMES_DEBUG set: every frame and step of the load.
void PrintTimeline() {
  size_t s = 0;
  for (Clock::time_point at : Presents()) {
    if (at < g_loadStart || at > g_loadEnd) continue;
    for (; s < g_steps.size() && g_steps[s].first <= at; ++s) {
      std::fprintf(stderr, "  step %3d at %8.1f\n", g_steps[s].second, Ms(g_loadStart, g_steps[s].first));
    }
    std::fprintf(stderr, "present    at %8.1f\n", Ms(g_loadStart, at));
  }
}

// One start of the program, up to its main menu's last loading step.
bool RunOnce(Result* out) {
  cApplication app;
  if (app.Startup() != cApplication::kGoOn) return false;
  cEventManager::GetInstance().AddListener(WatchLoading);
  const auto giveUp = Clock::now() + std::chrono::minutes(2);
  cStallWatch stalls;
  while (g_loadEnd == Clock::time_point{} && Clock::now() < giveUp && app.Pass()) {
  }
  out->stallMs = stalls.Longest(g_loadStart, g_loadEnd);
  cEventManager::GetInstance().RemoveListener(WatchLoading);
  app.RequestClose();
  while (app.Pass()) {
  }
  app.Shutdown();
  if (g_loadStart == Clock::time_point{} || g_loadEnd == Clock::time_point{}) return false;
  Clock::time_point previous = g_loadStart;
  double previousCpu = g_loadStartCpu;
  std::vector<double> frameCpu;
  for (size_t i = 0; i < Presents().size(); ++i) {
    const Clock::time_point at = Presents()[i];
    if (at < g_loadStart || at > g_loadEnd) continue;
    out->longestMs = std::max(out->longestMs, Ms(previous, at));
    frameCpu.push_back(PresentCpu()[i] - previousCpu);
    previous = at;
    previousCpu = PresentCpu()[i];
    ++out->frames;
  }
  out->longestMs = std::max(out->longestMs, Ms(previous, g_loadEnd));
  frameCpu.push_back(g_loadEndCpu - previousCpu);
  std::sort(frameCpu.begin(), frameCpu.end());
  out->longestCpuMs = frameCpu.back();
  out->medianCpuMs = frameCpu[frameCpu.size() / 2];
  out->loadCpuMs = g_loadEndCpu - g_loadStartCpu;
  out->seconds = Ms(g_loadStart, g_loadEnd) / 1000.0;
  if (std::getenv("LOADING_FRAMES_DEBUG") != nullptr) PrintTimeline();
  return true;
}

// Each start in a child process of its own: the program runs once a process.
void LoadingScreen(benchmark::State& state) {
  const std::string home = (std::filesystem::temp_directory_path() / "tessaly-bench-frames").string();
  std::filesystem::create_directories(home);
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::vector<double> longest, frames, seconds, stalls, longestCpu, medianCpu, loadCpu;
  for (auto _ : state) {
    int ends[2];
    if (pipe(ends) != 0) break;
    const pid_t child = fork();
    if (child == 0) {
      close(ends[0]);
      plat::SetHeadless(false);
      InstallGame();  // the front end the framework starts, as the program has it
      plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
      plat::SetGraphicsFactory([] { return std::make_unique<cTimedGraphics>(plat::CreateOpenGLGraphics()); });
      Result result;
      const bool ok = RunOnce(&result);
      const ssize_t written = ok ? write(ends[1], &result, sizeof(result)) : 0;
      _exit(written == ssize_t(sizeof(result)) ? 0 : 1);
    }
    close(ends[1]);
    Result result;
    const bool got = child > 0 && read(ends[0], &result, sizeof(result)) == ssize_t(sizeof(result));
    close(ends[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (!got) {
      state.SkipWithError("the main menu did not load");
      return;
    }
    longest.push_back(result.longestMs);
    frames.push_back(result.frames);
    seconds.push_back(result.seconds);
    stalls.push_back(result.stallMs);
    longestCpu.push_back(result.longestCpuMs);
    medianCpu.push_back(result.medianCpuMs);
    loadCpu.push_back(result.loadCpuMs);
  }
  std::sort(longest.begin(), longest.end());
  std::sort(stalls.begin(), stalls.end());
  state.counters["longest_wait_ms_max"] = longest.back();
  state.counters["longest_wait_ms_median"] = longest[longest.size() / 2];
  state.counters["longest_wait_ms_min"] = longest.front();
  state.counters["machine_stall_ms_median"] = stalls[stalls.size() / 2];
  // The game thread's own CPU per frame, the longest frame of each start:
  // its median over the starts and its highest, against the 20 ms goal.
  std::sort(longestCpu.begin(), longestCpu.end());
  std::sort(medianCpu.begin(), medianCpu.end());
  std::sort(loadCpu.begin(), loadCpu.end());
  state.counters["longest_frame_cpu_ms_median"] = longestCpu[longestCpu.size() / 2];
  state.counters["longest_frame_cpu_ms_max"] = longestCpu.back();
  state.counters["frame_cpu_ms_median"] = medianCpu[medianCpu.size() / 2];
  state.counters["frame_cpu_goal_ms"] = 20;
  state.counters["load_cpu_ms_median"] = loadCpu[loadCpu.size() / 2];
  state.counters["frames_while_loading"] = frames.back();
  state.counters["load_seconds"] = seconds.back();
}
BENCHMARK(LoadingScreen)->Unit(benchmark::kSecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
