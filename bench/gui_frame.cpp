// One frame of a busy screen: 40 shown menus holding 1,500 components
// (windows, labels, animated windows) with 60 running tweens, the pointer
// routed, updated, queued and drawn through the GUI manager and the sprite
// batcher on the headless backend's recording device (which keeps no calls),
// between BeginScene and EndScene as the framework draws.
// Reports the time per frame, the heap allocations per frame, which must
// stay at 0, and the bytes the frames wrote to the log, which must be 0 too.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <atomic>
#include <string>
#include <cstdlib>
#include <new>

#include "engine/core/cLog.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cAnimatedWindowUV.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cResourceManager.h"
#include "platform/gfx/cRecorder.h"
#include "platform/system/Backend.h"
#include "platform/system/Files.h"
#include "platform/window/Window.h"
#include "platform/system/Clock.h"
#include "bench/support/CountingAllocator.h"

using benchsupport::g_allocations;

namespace {

constexpr int kMenus = 40;
constexpr int kComponents = 1500;
constexpr int kTweens = 60;

// The size of the game's log: a frame that logs an error allocates.
size_t LogBytes() {
  struct stat info {};
  const std::string path = plat::NativePath(cLog::GetInstance().GetPath());
  return ::stat(path.c_str(), &info) == 0 ? size_t(info.st_size) : 0;
}

// The graphics device the frame draws on; made once for the program.
void StartGraphics() {
  static bool started = false;
  if (started) return;
  started = true;
  plat::ResetRecordingConfig();
  cDirect3D9Graphics* graphics = cDirect3D9Graphics::GetInstance();
  plat::iWindow* window = plat::GetWindowSystem().CreateWindow(L"bench", plat::STYLE_WINDOWED, 0, 0, 1100, 900);
  graphics->Init(window, false);
}

struct Screen {
  cTexture picture, strip, sheet;
  cFont font;  // no face: the labels' passes run, the glyphs are not drawn
  Screen() {
    picture.SetPixels(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
    strip.SetPixels(64, 8, std::vector<uint32_t>(64 * 8, 0xFFFFFFFFu));
    sheet.SetPixels(64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu));
    cGUIManager* gui = cGUIManager::GetInstance();
    int tweens = 0;
    for (int k = 0; k < kComponents; ++k) {
      int menuId = 1000 + k % kMenus;
      if (!gui->GetMenu(menuId)) {
        gui->CreateMenu(menuId);
        gui->ShowMenu(menuId);
      }
      Vec2 pos{-0.7f + float(k % 30) * 0.05f, 0.5f - float(k / 30) * 0.02f};
      Vec2 size{0.04f, 0.04f};
      switch (k % 8) {
        case 0:
          gui->AddText(menuId)->Create(1, k, &font, 0x15, pos, size, L"Label");
          break;
        case 1: {
          cAnimatedWindow* a = gui->AddAnimatedWindow(menuId)->Create(1, k, pos, size, 1, 0);
          for (int f = 0; f < 4; ++f) a->AddFrame(&picture, 1);
          a->SetLoop(true);
          a->Restart();
          break;
        }
        case 2:
          gui->AddAnimatedWindowUV(menuId)->Create(1, k, &strip, 8, pos, size, 1, 0);
          break;
        case 3:
          gui->AddAnimatedWindowUV2(menuId)->CreateFromGrid(1, k, &sheet, 16, pos, 16, 16, 1, 0);
          break;
        default: {
          cWindow* w = gui->AddWindow(menuId)->Create(1, k, &picture, pos, size);
          if (tweens < kTweens) {
            cGUITransform* t = w->GetTransform();
            switch (tweens % 4) {
              case 0: t->Fade(0.2f, 1, 100000, 0, 101); break;
              case 1: t->RotateTo(0, 6.28f, 100000, 0, 102); break;
              case 2: t->MoveTo(pos, Vec2{pos.x + 0.1f, pos.y}, 100000, 0, 105); break;
              default: t->ScaleFromTo(Vec2{1, 1}, Vec2{1.5f, 1.5f}, 100000, 0, 109); break;
            }
            ++tweens;
          }
        }
      }
    }
  }
  ~Screen() { cGUIManager::ResetInstance(); }
};

void BM_GuiFrame(benchmark::State& state) {
  plat::SetHeadless(true);
  StartGraphics();
  plat::cVirtualClock clock(1.0 / 60.0);
  plat::SetClock(&clock);
  {
    Screen screen;
    cGUIManager* gui = cGUIManager::GetInstance();
    plat::iDevice* device = cDirect3D9Graphics::GetInstance()->GetDevice();
    const auto frame = [gui, device] {
      gui->OnHover(0.1f, 0.1f);  // the pointer is routed every frame
      gui->Update();
      device->BeginScene();  // so that every draw is one the device takes
      gui->Render();
      gui->EndRender();
      device->EndScene();
    };
    // Warm-up frame: reserves the batcher's queue and every reused list.
    frame();
    const size_t logBefore = LogBytes();
    long before = g_allocations.load();
    for (auto _ : state) {
      clock.Tick();
      frame();
    }
    double frames = double(state.iterations());
    state.counters["allocs_per_frame"] = double(g_allocations.load() - before) / frames;
    state.counters["components"] = kComponents;
    state.counters["log_bytes_written"] = double(LogBytes() - logBefore);
  }
  plat::SetClock(nullptr);
}
BENCHMARK(BM_GuiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
