// Text against sprites: 200 labels a frame in the game's fonts, drawn as
// the game draws them (GUI manager, sprite batcher, fonts), against a frame
// of exactly their glyph quads drawn as sprites (the same rectangles, the
// same texture and texels, one window each). Both frames are drawn in turn
// and timed one against the other; the counters are the median frame times
// and the ratio text / sprites as median and 10th and 90th percentiles.
// Glyphs are rasterised in the first frame only; "rasterised_after_first"
// must stay 0.
//
//   /0: the recording device (no pixels: our own work only), the calling
//       thread's CPU time
//   /1: the OpenGL device on SDL's offscreen driver, wall time to glFinish
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/BenchClock.h"
#include "engine/core/Utils.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cFont.h"
#include "engine/render/cResourceManager.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "platform/gfx/font/cGlyphFont.h"
#include "platform/gfx/Graphics.h"
#include "platform/system/Backend.h"
#include "platform/window/Window.h"

namespace {

constexpr int kStrings = 200;
constexpr int kTextMenu = 1000, kSpriteMenu = 1001;

// The game's fonts: Times at the heights of its font table, two italics.
struct FontSpec {
  int height;
  bool italic;
};
constexpr FontSpec kFonts[] = {{18, false}, {20, false}, {22, false}, {23, true}, {25, false},
                               {28, false}, {28, true},  {30, false}, {35, true}, {69, false}};

const wchar_t* const kTexts[] = {L"Play",          L"Options",           L"Quit the game?", L"Welcome back,",
                                 L"Music volume",  L"Sound effects",     L"Full screen",    L"Hint is ready",
                                 L"Skip",          L"Journal",           L"Map",            L"Find 12 objects",
                                 L"Old brass key", L"A torn photograph", L"Ladder",         L"Back"};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// The graphics object on the recording or the OpenGL backend.
class Graphics {
 public:
  explicit Graphics(bool openGL) : openGL_(openGL) {
    plat::SetHeadless(!openGL);
    if (openGL) {
      ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      windows_ = plat::CreateSdlWindowSystem();
      plat::SetWindowSystem(windows_.get());
      plat::SetGraphicsFactory([] { return plat::CreateOpenGLGraphics(); });
    } else {
      plat::SetGraphicsFactory(nullptr);
    }
    try {
      graphics_ = cDirect3D9Graphics::GetInstance();
      window_ = plat::GetWindowSystem().CreateWindow(L"bench", plat::STYLE_WINDOWED, 0, 0, 1024, 768);
      if (window_ != nullptr) graphics_->Init(window_, false);
    } catch (...) {
      graphics_ = nullptr;
    }
  }
  ~Graphics() {
    cGUIManager::ResetInstance();
    cResourceManager::GetInstance()->ReleaseAll();
    cResourceManager::DestroyInstance();
    cDirect3D9Graphics::DestroyInstance();
    if (window_ != nullptr) plat::GetWindowSystem().DestroyWindow(window_);
    plat::WindowMessage m;
    while (plat::GetWindowSystem().PeekMessage(m)) plat::GetWindowSystem().DispatchMessage(m);
    plat::SetGraphicsFactory(nullptr);
    if (windows_) plat::SetWindowSystem(nullptr);
  }
  bool Ready() const { return graphics_ != nullptr && graphics_->GetDevice() != nullptr; }
  plat::iDevice* Device() const { return graphics_->GetDevice(); }

  // One frame of the menu shown; answers its time (the thread's CPU, or wall
  // to glFinish).
  double Frame(int menu) {
    cGUIManager* gui = cGUIManager::GetInstance();
    gui->ShowMenu(menu);
    gui->HideMenu(menu == kTextMenu ? kSpriteMenu : kTextMenu);
    const double cpu = ThreadCpuSeconds();
    const auto wall = std::chrono::steady_clock::now();
    plat::iDevice* device = Device();
    device->BeginScene();
    device->Clear(plat::CLEAR_TARGET, 0xFF000000, 1, 0);
    gui->Render();
    gui->EndRender();
    device->EndScene();
    device->Present();
    if (openGL_) {
      glFinish();
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    }
    return ThreadCpuSeconds() - cpu;
  }

 private:
  bool openGL_;
  std::unique_ptr<plat::iWindowSystem> windows_;
  plat::iWindow* window_ = nullptr;
  cDirect3D9Graphics* graphics_ = nullptr;
};

// The 200 labels, as the front end makes them.
void BuildLabels(std::vector<cFont*>& fonts) {
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->CreateMenu(kTextMenu);
  for (size_t i = 0; i < std::size(kFonts); ++i) {
    fonts.push_back(cResourceManager::GetInstance()->CreateFont());
    fonts.back()->Create(int(i) + 1, kFonts[i].height, L"Times New Roman", kFonts[i].italic);
  }
  for (int i = 0; i < kStrings; ++i) {
    Vec2 pos;
    VirtualToWorld(&pos, (i % 5) * 200, (i / 5) * 19);
    const Vec2 size = PixelsToWorldSize(200, 60);
    gui->AddText(kTextMenu)->Create(1, i, fonts[size_t(i) % fonts.size()], 0x15, pos, size,
                                    kTexts[size_t(i) % std::size(kTexts)]);
  }
}

// One window for every glyph quad of the last text frame: the same
// rectangle, the same texture and texture coordinates. Called after the
// first text frame, whose glyphs the batch holds in its own array (a frame
// has no room locked for them before one has shown how many there are).
int BuildGlyphSprites(std::vector<cTexture*>& pages) {
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->CreateMenu(kSpriteMenu);
  const plat::cTextBatch& batch = gui->GetSpriteEngine()->GetTextBatch();
  if (batch.InPlace()) return 0;
  const plat::Vertex* vertices = batch.Vertices();
  int id = 0;
  for (const auto& run : batch.Runs()) {
    cTexture* page = nullptr;
    for (cTexture* known : pages) page = known->GetD3DTexture() == run.texture.get() ? known : page;
    if (page == nullptr) {
      page = cResourceManager::GetInstance()->CreateTexture();
      page->SetD3DTexture(run.texture);
      pages.push_back(page);
    }
    for (int v = run.firstVertex; v < run.firstVertex + run.vertexCount; v += 6) {
      const plat::Vertex& lt = vertices[size_t(v)];
      const plat::Vertex& rb = vertices[size_t(v) + 5];
      Vec2 topLeft, bottomRight;
      const Vec2 a{lt.x, lt.y}, b{rb.x, rb.y};
      PixelToWorldExact(&a, &topLeft);
      PixelToWorldExact(&b, &bottomRight);
      cWindow* w = gui->AddWindow(kSpriteMenu)->Create(1, id++, page, topLeft,
                                                       Vec2{bottomRight.x - topLeft.x, topLeft.y - bottomRight.y});
      w->SetTexCoord(0, Vec2{lt.u, rb.v});
      w->SetTexCoord(1, Vec2{lt.u, lt.v});
      w->SetTexCoord(2, Vec2{rb.u, rb.v});
      w->SetTexCoord(3, Vec2{rb.u, lt.v});
      w->SetTextureFilter(plat::TEXF_LINEAR);
    }
  }
  return id;
}

void TextAgainstSprites(benchmark::State& state) {
  Graphics graphics(state.range(0) == 1);
  if (!graphics.Ready()) {
    state.SkipWithError("no device");
    return;
  }
  std::vector<cFont*> fonts;
  BuildLabels(fonts);
  graphics.Frame(kTextMenu);  // rasterises every glyph
  std::vector<cTexture*> pages;
  const int glyphs = BuildGlyphSprites(pages);
  if (glyphs == 0) {
    state.SkipWithError("no glyph quads to draw as sprites");
    return;
  }
  graphics.Frame(kSpriteMenu);
  graphics.Frame(kTextMenu);
  const int textDraws = int(cGUIManager::GetInstance()->GetSpriteEngine()->GetTextBatch().Runs().size());
  int rasterised = 0;
  for (cFont* f : fonts) rasterised -= f->GetGlyphFont() != nullptr ? f->GetGlyphFont()->RasterizedCount() : 0;
  std::vector<double> textTimes, spriteTimes, ratios;
  bool textFirst = false;
  for (auto _ : state) {
    textFirst = !textFirst;
    double text = 0, sprites = 0;
    if (textFirst) text = graphics.Frame(kTextMenu);
    sprites = graphics.Frame(kSpriteMenu);
    if (!textFirst) text = graphics.Frame(kTextMenu);
    textTimes.push_back(text * 1e6);
    spriteTimes.push_back(sprites * 1e6);
    ratios.push_back(text / sprites);
  }
  for (cFont* f : fonts) rasterised += f->GetGlyphFont() != nullptr ? f->GetGlyphFont()->RasterizedCount() : 0;
  state.counters["strings"] = kStrings;
  state.counters["glyph_quads"] = glyphs;
  state.counters["text_draws"] = textDraws;
  state.counters["text_us"] = Percentile(textTimes, 0.5);
  state.counters["sprites_us"] = Percentile(spriteTimes, 0.5);
  state.counters["ratio"] = Percentile(ratios, 0.5);
  state.counters["ratio_p10"] = Percentile(ratios, 0.1);
  state.counters["ratio_p90"] = Percentile(ratios, 0.9);
  state.counters["rasterised_after_first"] = rasterised;
}
BENCHMARK(TextAgainstSprites)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
