// Text drawing: 200 short strings a frame in the game's fonts, through the
// screen sprite of a device. The busiest screen of the game draws fewer.
// Glyphs are rasterised in the first frame only; later frames lay out,
// look glyphs up and queue quads. The counter "rasterised_after_first"
// must stay 0.
//
//   FontDrawFrame/0: the recording device (recording off: our own work only)
//   FontDrawFrame/1: the OpenGL device on SDL's offscreen driver, when it starts
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/cRecorder.h"
#include "platform/gfx/cScreenSprite.h"
#include "platform/gfx/font/cGlyphFont.h"
#include "platform/system/Backend.h"
#include "platform/window/Window.h"

namespace {

// The game's fonts: Times at the heights of its font table, two italics.
struct FontSpec {
  int height;
  bool italic;
};
constexpr FontSpec kFonts[] = {{18, false}, {20, false}, {22, false}, {23, true}, {25, false},
                               {28, false}, {28, true},  {30, false}, {35, true}, {69, false}};

const wchar_t* const kTexts[] = {L"Play",          L"Options",         L"Quit the game?", L"Welcome back,",
                                 L"Music volume",  L"Sound effects",   L"Full screen",    L"Hint is ready",
                                 L"Skip",          L"Journal",         L"Map",            L"Find 12 objects",
                                 L"Old brass key", L"A torn photograph", L"Ladder",       L"Back"};

// The device and, for OpenGL, the hidden offscreen window it draws into.
struct BenchDevice {
  std::unique_ptr<plat::iWindowSystem> windows;
  plat::iWindow* window = nullptr;
  std::unique_ptr<plat::iDevice> device;

  ~BenchDevice() {
    device.reset();
    if (window != nullptr) windows->DestroyWindow(window);
    if (windows) plat::SetWindowSystem(nullptr);
  }

  bool Make(bool openGL) {
    std::unique_ptr<plat::iGraphics> graphics;
    plat::PresentParams params;
    params.backBufferWidth = 1024;
    params.backBufferHeight = 768;
    params.windowed = true;
    if (openGL) {
      ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      windows = plat::CreateSdlWindowSystem();
      plat::SetWindowSystem(windows.get());
      window = windows->CreateWindow(L"bench", plat::STYLE_WINDOWED, 0, 0, 1024, 768);
      if (window == nullptr) return false;
      params.deviceWindow = window;
      graphics = plat::CreateOpenGLGraphics();
    } else {
      graphics = plat::CreateRecordingGraphics();
    }
    if (!graphics) return false;
    return plat::Succeeded(graphics->CreateDevice(window, plat::CREATE_HARDWARE_VERTEXPROCESSING, &params, &device));
  }
};

void FontDrawFrame(benchmark::State& state) {
  BenchDevice made;
  if (!made.Make(state.range(0) == 1)) {
    state.SkipWithError("no device");
    return;
  }
  plat::iDevice* device = made.device.get();
  if (plat::cRecorder* recorder = device->GetRecorder()) recorder->SetEnabled(false);
  std::vector<std::unique_ptr<plat::cGlyphFont>> fonts;
  for (const FontSpec& spec : kFonts) {
    fonts.push_back(plat::cGlyphFont::Create(device, spec.height, L"Times New Roman", spec.italic));
    if (!fonts.back()) {
      state.SkipWithError("no font");
      return;
    }
  }
  plat::cScreenSprite sprite(device);

  auto frame = [&] {
    device->BeginScene();
    for (int i = 0; i < 200; ++i) {
      plat::cGlyphFont& font = *fonts[i % std::size(kFonts)];
      plat::Rect box{(i % 5) * 200, (i / 5) * 19, (i % 5) * 200 + 200, (i / 5) * 19 + 60};
      sprite.Begin(plat::SPRITE_ALPHABLEND | plat::SPRITE_SORT_TEXTURE);
      font.DrawText(&sprite, kTexts[i % std::size(kTexts)], box, 0x15, 0xFFDFC182u);
      sprite.End();
    }
    device->EndScene();
    device->Present();
  };
  frame();
  int afterFirst = 0;
  for (const auto& font : fonts) afterFirst -= font->RasterizedCount();
  for (auto _ : state) frame();
  for (const auto& font : fonts) afterFirst += font->RasterizedCount();
  state.counters["rasterised_after_first"] = afterFirst;
  state.counters["strings_per_frame"] = 200;
}
BENCHMARK(FontDrawFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  plat::SetHeadless(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
