// Submission alone: one frame of 2,000 textured, alpha-blended 64-pixel
// quads from 20 64-pixel textures (100 quads a texture, in texture order as
// the batcher's runs give them), each lying all but one pixel off the
// screen's top-left corner, so that neither side has anything to fill and
// both still send every quad (SDL's renderer drops a quad that misses the
// screen whole). Drawn through our device on OpenGL and through SDL2's own
// renderer on the same kind of context, with SDL at its best ordinary use:
// batching on, vsync off, the same textures.
//
//   PerQuad: one call a quad (our DrawPrimitive; SDL_RenderCopy);
//   PerTextureRun: one call a texture run (our DrawPrimitive;
//     SDL_RenderGeometry).
//
// Submission alone: a frame is the quads sent and what the driver does with
// them, up to glFinish; neither side clears the screen or presents (both
// fill or copy every pixel of it, the same work on both sides, and no part
// of sending quads). SDL sends its queue at SDL_RenderFlush, our device the
// last waiting draw at EndScene. The FullFrame cases clear the screen and
// present as well, for comparison.
//
// Both run under SDL's offscreen driver unless SDL_VIDEODRIVER says
// otherwise; each frame ends with glFinish, so that what the driver does
// with the calls counts too. The two sides draw in turn, the one that goes
// first changing every frame; the counters are the median frame times of
// each side and the ratio ours / SDL frame by frame as median, 10th and
// 90th percentiles.

#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gfx/Graphics.h"
#include "platform/window/Window.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kTextures = 20, kQuads = 2000, kQuadSize = 64, kTextureSize = 64;

struct Scene {
  struct Quad {
    float x, y;
  };
  std::vector<Quad> quads;  // kQuads / kTextures per texture, texture by texture
  std::vector<uint32_t> pixels[kTextures];

  Scene() {
    // Each quad covers the screen's top-left pixel and nothing else of it.
    for (int i = 0; i < kQuads; ++i) quads.push_back({float(1 - kQuadSize), float(1 - kQuadSize)});
    for (int t = 0; t < kTextures; ++t) {
      pixels[t].resize(kTextureSize * kTextureSize);
      for (int i = 0; i < kTextureSize * kTextureSize; ++i) {
        const uint32_t alpha = (i % kTextureSize + i / kTextureSize) % 3 == 0 ? 0x80u : 0xFFu;
        pixels[t][size_t(i)] = (alpha << 24) | uint32_t(t * 12) << 16 | uint32_t(i % 256) << 8 | 0x40;
      }
    }
  }
};

const Scene& TheScene() {
  static const Scene scene;
  return scene;
}

class OurRenderer {
 public:
  OurRenderer() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    windows_ = plat::CreateSdlWindowSystem();
    plat::SetWindowSystem(windows_.get());
    window_ = windows_->CreateWindow(L"ours", plat::STYLE_WINDOWED, 0, 0, kWidth, kHeight);
    graphics_ = plat::CreateOpenGLGraphics();
    plat::PresentParams params;
    params.backBufferWidth = kWidth;
    params.backBufferHeight = kHeight;
    params.presentationInterval = plat::PRESENT_INTERVAL_IMMEDIATE;
    params.deviceWindow = window_;
    if (window_ == nullptr || graphics_ == nullptr ||
        plat::Failed(graphics_->CreateDevice(window_, 0, &params, &device_))) {
      return;
    }
    const Scene& scene = TheScene();
    textures_.resize(kTextures);
    for (int t = 0; t < kTextures; ++t) {
      device_->CreateTexture(kTextureSize, kTextureSize, 1, plat::USAGE_NONE, plat::FMT_A8R8G8B8, plat::POOL_MANAGED,
                             &textures_[size_t(t)]);
      plat::LockedRect locked;
      textures_[size_t(t)]->LockRect(0, &locked, nullptr, plat::LOCK_NONE);
      std::memcpy(locked.bits, scene.pixels[t].data(), scene.pixels[t].size() * 4);
      textures_[size_t(t)]->UnlockRect(0);
    }
    for (const auto& q : scene.quads) {
      const uint32_t c = 0xFFFFFFFFu;
      const float x0 = q.x, y0 = q.y, x1 = q.x + kQuadSize, y1 = q.y + kQuadSize;
      const plat::Vertex lb{x0, y1, 0.5f, c, 0, 1}, lt{x0, y0, 0.5f, c, 0, 0};
      const plat::Vertex rb{x1, y1, 0.5f, c, 1, 1}, rt{x1, y0, 0.5f, c, 1, 0};
      vertices_.insert(vertices_.end(), {lb, lt, rb, rb, lt, rt});
    }
    bytes_ = int(vertices_.size() * sizeof(plat::Vertex));
    device_->CreateVertexBuffer(bytes_, 0, plat::FVF_XYZ_DIFFUSE_TEX1, plat::POOL_MANAGED, &vb_);
    plat::Matrix ortho;
    plat::MatrixOrthoOffCenterLH(&ortho, 0, kWidth, kHeight, 0, 0, 1);
    device_->SetTransform(plat::TS_PROJECTION, ortho);
    device_->SetRenderState(plat::RS_ALPHABLENDENABLE, 1);
    device_->SetRenderState(plat::RS_SRCBLEND, plat::BLEND_SRCALPHA);
    device_->SetRenderState(plat::RS_DESTBLEND, plat::BLEND_INVSRCALPHA);
    device_->SetTextureStageState(0, plat::TSS_COLORARG2, plat::TA_DIFFUSE);
    device_->SetTextureStageState(0, plat::TSS_ALPHAOP, plat::TOP_MODULATE);
    device_->SetTextureStageState(0, plat::TSS_ALPHAARG2, plat::TA_DIFFUSE);
    device_->SetSamplerState(0, plat::SAMP_MAGFILTER, plat::TEXF_LINEAR);
    device_->SetSamplerState(0, plat::SAMP_MINFILTER, plat::TEXF_LINEAR);
    device_->SetFVF(plat::FVF_XYZ_DIFFUSE_TEX1);
  }

  ~OurRenderer() {
    textures_.clear();
    vb_.reset();
    device_.reset();
    graphics_.reset();
    if (window_ != nullptr) windows_->DestroyWindow(window_);
    plat::WindowMessage m;
    while (windows_->PeekMessage(m)) windows_->DispatchMessage(m);
    plat::SetWindowSystem(nullptr);
  }

  bool Ready() const { return vb_ != nullptr; }

  // perQuad: one draw a quad, as the batcher would draw without joining
  // runs; otherwise one draw a texture run.
  void Frame(bool perQuad, bool fullFrame) {
    const int perTexture = kQuads / kTextures;
    void* data = nullptr;
    vb_->Lock(0, bytes_, &data, 0);
    std::memcpy(data, vertices_.data(), size_t(bytes_));
    vb_->Unlock();
    device_->BeginScene();
    if (fullFrame) device_->Clear(plat::CLEAR_TARGET, 0xFF000000, 1, 0);
    device_->SetStreamSource(0, vb_, 0, sizeof(plat::Vertex));
    for (int t = 0; t < kTextures; ++t) {
      device_->SetTexture(0, textures_[size_t(t)]);
      if (perQuad) {
        for (int q = 0; q < perTexture; ++q) device_->DrawPrimitive(plat::PT_TRIANGLELIST, (t * perTexture + q) * 6, 2);
      } else {
        device_->DrawPrimitive(plat::PT_TRIANGLELIST, t * perTexture * 6, perTexture * 2);
      }
    }
    device_->EndScene();
    if (fullFrame) device_->Present();
    glFinish();
  }

 private:
  std::unique_ptr<plat::iWindowSystem> windows_;
  plat::iWindow* window_ = nullptr;
  std::unique_ptr<plat::iGraphics> graphics_;
  std::unique_ptr<plat::iDevice> device_;
  std::vector<std::shared_ptr<plat::iTexture>> textures_;
  std::vector<plat::Vertex> vertices_;
  std::shared_ptr<plat::iVertexBuffer> vb_;
  int bytes_ = 0;
};

// perQuad: one SDL_RenderCopy a quad, as a sprite engine on SDL's renderer
// draws; otherwise one SDL_RenderGeometry a texture run.
class SdlRenderer {
 public:
  explicit SdlRenderer(bool perQuad) : perQuad_(perQuad) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // SDL queues its draws and sends runs of one state together only with
    // batching on, which a program drawing one quad a call would ask for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window_ = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    renderer_ = window_ != nullptr ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer_ == nullptr) return;
    SDL_RenderSetVSync(renderer_, 0);
    const Scene& scene = TheScene();
    for (int t = 0; t < kTextures; ++t) {
      SDL_Texture* texture =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTextureSize, kTextureSize);
      SDL_UpdateTexture(texture, nullptr, scene.pixels[t].data(), kTextureSize * 4);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      textures_.push_back(texture);
    }
    const SDL_Color c{255, 255, 255, 255};
    for (const auto& q : scene.quads) {
      const float x0 = q.x, y0 = q.y, x1 = q.x + kQuadSize, y1 = q.y + kQuadSize;
      rects_.push_back({x0, y0, float(kQuadSize), float(kQuadSize)});
      vertices_.push_back({{x0, y0}, c, {0, 0}});
      vertices_.push_back({{x1, y0}, c, {1, 0}});
      vertices_.push_back({{x0, y1}, c, {0, 1}});
      vertices_.push_back({{x1, y1}, c, {1, 1}});
    }
    for (int i = 0; i < kQuads / kTextures; ++i) {
      for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(i * 4 + k);
    }
  }

  ~SdlRenderer() {
    for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }

  bool Ready() const { return renderer_ != nullptr; }

  void Frame(bool fullFrame) {
    const int perTexture = kQuads / kTextures;
    if (fullFrame) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
    for (int t = 0; t < kTextures; ++t) {
      if (perQuad_) {
        for (int q = 0; q < perTexture; ++q) {
          SDL_RenderCopyF(renderer_, textures_[size_t(t)], nullptr, &rects_[size_t(t * perTexture + q)]);
        }
      } else {
        SDL_RenderGeometry(renderer_, textures_[size_t(t)], &vertices_[size_t(t * perTexture * 4)], perTexture * 4,
                           indices_.data(), int(indices_.size()));
      }
    }
    if (fullFrame) {
      SDL_RenderPresent(renderer_);
    } else {
      SDL_RenderFlush(renderer_);
    }
    glFinish();
  }

 private:
  bool perQuad_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<SDL_Texture*> textures_;
  std::vector<SDL_FRect> rects_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

// Both drawn in turn, frame after frame, so that a machine busy with other
// work slows both alike, the side that goes first changing every frame.
void Ratio(benchmark::State& state, bool perQuad, bool fullFrame) {
  OurRenderer ours;
  SdlRenderer sdl(perQuad);
  if (!ours.Ready() || !sdl.Ready()) {
    state.SkipWithError("no OpenGL");
    return;
  }
  using Clock = std::chrono::steady_clock;
  const auto time = [](auto&& frame) {
    const auto t0 = Clock::now();
    frame();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  };
  std::vector<double> oursUs, sdlUs, ratios;
  bool oursFirst = true;
  for (auto _ : state) {
    double o = 0, d = 0;
    if (oursFirst) {
      o = time([&] { ours.Frame(perQuad, fullFrame); });
      d = time([&] { sdl.Frame(fullFrame); });
    } else {
      d = time([&] { sdl.Frame(fullFrame); });
      o = time([&] { ours.Frame(perQuad, fullFrame); });
    }
    oursFirst = !oursFirst;
    oursUs.push_back(o);
    sdlUs.push_back(d);
    ratios.push_back(o / d);
  }
  const auto percentile = [](std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, size_t(p * double(v.size())))];
  };
  state.counters["ours_us"] = percentile(oursUs, 0.5);
  state.counters["sdl_us"] = percentile(sdlUs, 0.5);
  state.counters["ratio"] = percentile(ratios, 0.5);
  state.counters["ratio_p10"] = percentile(ratios, 0.1);
  state.counters["ratio_p90"] = percentile(ratios, 0.9);
  state.counters["goal"] = 0.8;
}

}  // namespace

BENCHMARK_CAPTURE(Ratio, PerQuad, true, false)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(600);
BENCHMARK_CAPTURE(Ratio, PerTextureRun, false, false)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(600);
BENCHMARK_CAPTURE(Ratio, PerQuadFullFrame, true, true)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(300);
BENCHMARK_CAPTURE(Ratio, PerTextureRunFullFrame, false, true)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(300);
BENCHMARK_MAIN();
