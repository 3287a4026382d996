// The loading screen in a real window: the program started on the OpenGL
// backend (SDL's offscreen driver), on the data kit, run until the main
// menu is active. Every presented frame is timed; the counters are the
// longest wait between two frames while the main menu loads (it must stay
// under 50 ms), how many frames were shown meanwhile and how long the
// load took.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/cApplication.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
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

// The OpenGL device with a stopwatch on Present; everything else passes
// straight through.
class cTimedDevice : public plat::iDevice {
 public:
  explicit cTimedDevice(std::unique_ptr<plat::iDevice> inner) : d(std::move(inner)) {}
  plat::Result Present() override {
    const plat::Result r = d->Present();
    Presents().push_back(Clock::now());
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

// Remembers when the main menu was told to load and when it was done.
Clock::time_point g_loadStart, g_loadEnd;
void WatchLoading(int id, void*, int) {
  if (id == EV_ADD_MAIN_MENU) g_loadStart = Clock::now();
  if (id == cIRCartridge::EV_LOADING_LAST_STEP && g_loadEnd == Clock::time_point{}) g_loadEnd = Clock::now();
}

void LoadingScreen(benchmark::State& state) {
  const std::string home = (std::filesystem::temp_directory_path() / "tessaly-bench-frames").string();
  std::filesystem::create_directories(home);
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  plat::SetHeadless(false);
  plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
  plat::SetGraphicsFactory([] { return std::make_unique<cTimedGraphics>(plat::CreateOpenGLGraphics()); });
  std::vector<double> longest, frames, seconds;
  for (auto _ : state) {
    Presents().clear();
    g_loadStart = g_loadEnd = Clock::time_point{};
    cApplication app;
    if (app.Startup() != cApplication::kGoOn) {
      state.SkipWithError("start-up failed");
      return;
    }
    cEventManager::GetInstance().AddListener(WatchLoading);
    // Until the main menu has loaded, or two minutes at most.
    const auto give_up = Clock::now() + std::chrono::minutes(2);
    while (g_loadEnd == Clock::time_point{} && Clock::now() < give_up && app.Pass()) {
    }
    cEventManager::GetInstance().RemoveListener(WatchLoading);
    app.RequestClose();
    while (app.Pass()) {
    }
    app.Shutdown();
    if (g_loadStart == Clock::time_point{} || g_loadEnd == Clock::time_point{}) {
      state.SkipWithError("the main menu did not load");
      return;
    }
    double worst = 0;
    int shown = 0;
    Clock::time_point previous = g_loadStart;
    for (Clock::time_point at : Presents()) {
      if (at < g_loadStart || at > g_loadEnd) continue;
      worst = std::max(worst, std::chrono::duration<double, std::milli>(at - previous).count());
      previous = at;
      ++shown;
    }
    worst = std::max(worst, std::chrono::duration<double, std::milli>(g_loadEnd - previous).count());
    longest.push_back(worst);
    frames.push_back(shown);
    seconds.push_back(std::chrono::duration<double>(g_loadEnd - g_loadStart).count());
  }
  plat::SetGraphicsFactory(nullptr);
  std::sort(longest.begin(), longest.end());
  state.counters["longest_wait_ms"] = longest.back();
  state.counters["longest_wait_ms_median"] = longest[longest.size() / 2];
  state.counters["frames_while_loading"] = frames.back();
  state.counters["load_seconds"] = seconds.back();
}
BENCHMARK(LoadingScreen)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
