// The sprite batcher itself: a frame of 2,000 sprites in 3 render states
// and a frame of 16,384 sprites (its starting capacity), as plain
// rectangles, as a mesh's cells each drawn from its own four corners (how a
// mesh whose cells differ is drawn), and as meshes of 32 x 32 cells drawn
// whole (2 and 16 of them: 2,048 and 16,384 cells), each one grid record,
// upright or turned (a rotation and a 3-D turn, as a mesh on a turning
// picture is drawn), and as small meshes: 12 upright ones of 8 x 8 cells
// and 24 of 9 x 9 tumbling in 3-D alone (falling leaves).
// Between frames a share of the sprites (or of the grids' vertices) moves
// and changes colour, as a game's animations do: a tenth in the plain cases,
// every one in the AllChanging cases.
// Vertex building is timed against a memcpy of the same vertex bytes in
// the same run, the side that runs first alternating (the build_to_memcpy
// counters, median of the frames; build_us and memcpy_us the sides' median
// times, fastest_* their fastest frames, build_to_memcpy_p25 and _p75 the
// ratios' quartiles; the 16,384-rectangle cases run for
// four seconds, as the median of a shorter run follows whatever else the
// machine did in it); the draw calls of a frame are counted
// on the recording device and must equal the number of state runs (a grid
// is one indexed draw). The plain rectangles also report floor_to_memcpy:
// the least any build of them does (see Floor) against the same memcpy.
// The batcher writes with the widest writer the processor has (the
// `writer` counter: 0 scalar, 1 SSE2, 2 AVX-512); the *Sse2 and *Scalar
// cases force those writers.
// Besides, a glyph page's first upload.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <vector>

#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cResourceManager.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "engine/render/cTexture.h"
#include "platform/gfx/Math.h"
#include "platform/gfx/cRecorder.h"
#include "platform/gfx/font/cGlyphPages.h"
#include "platform/system/Backend.h"
#include "platform/window/Window.h"

namespace {

struct Setup {
  Setup() {
    plat::SetHeadless(true);
    plat::ResetRecordingConfig();
    graphics = cDirect3D9Graphics::GetInstance();
    window = plat::GetWindowSystem().CreateWindow(L"bench", plat::STYLE_WINDOWED, 0, 0, 1100, 900);
    graphics->Init(window, false);
    graphics->GetDevice()->GetRecorder()->SetEnabled(false);
    engine = cResourceManager::GetInstance()->CreateSpriteRenderEngine();
    engine->Reserve(16384);
    for (auto& t : textures) {
      t = cResourceManager::GetInstance()->CreateTexture();
      std::shared_ptr<plat::iTexture> device;
      graphics->GetDevice()->CreateTexture(8, 8, 1, plat::USAGE_NONE, plat::FMT_A8R8G8B8, plat::POOL_MANAGED, &device);
      t->SetD3DTexture(device);
    }
  }

  // count sprites, `states` runs of equal state in queue order.
  std::vector<cSprite> Sprites(int count, int states) {
    std::vector<cSprite> sprites(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      cSprite& s = sprites[size_t(i)];
      s.texture = textures[size_t(i * states / count)];
      s.left = -0.5f + 0.0001f * float(i % 1000);
      s.top = 0.3f;
      s.right = s.left + 0.05f;
      s.bottom = 0.25f;
      s.colour = 0xFFFFFFFFu - uint32_t(i);
    }
    return sprites;
  }

  cDirect3D9Graphics* graphics = nullptr;
  plat::iWindow* window = nullptr;
  cSpriteRenderEngine* engine = nullptr;
  cTexture* textures[3] = {};
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

// TumblingMeshGrids: turned in 3-D alone, as a falling leaf is.
enum class Kind { Rectangles, MeshCells, MeshGrids, TurnedMeshGrids, TumblingMeshGrids };

// The least any build of plain rectangles does, whatever its writer: for
// each queued record, read the pointers that say it is one and the values
// its vertices are made of (64 bytes from `left`), and write its six
// vertices' 144 bytes (here those values again: no sums, no runs of state).
// The records are asked for ahead, as the batcher asks for them; built with
// the widest registers the processor has, as the batcher is.
[[gnu::always_inline]] inline void FloorBody(cSprite* const* list, int count, plat::Vertex* out) {
  float* f = &out->x;
  for (int i = 0; i < count; ++i) {
    if (i + 8 < count) {
      __builtin_prefetch(list[i + 8]);
      __builtin_prefetch(reinterpret_cast<const char*>(list[i + 8]) + 64);
    }
    const cSprite* s = list[i];
    if ((uintptr_t(s->text) | uintptr_t(s->corners) | uintptr_t(s->rotation) | uintptr_t(s->transform3D)) != 0) {
      continue;
    }
    float values[16];
    std::memcpy(values, &s->left, sizeof values);
    std::memcpy(f, values, sizeof values);
    std::memcpy(f + 16, values, sizeof values);
    std::memcpy(f + 32, values, 16);
    f += 36;
  }
  benchmark::DoNotOptimize(f);
}
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define FLOOR_WIDE 1
__attribute__((target("arch=x86-64-v4"))) void FloorWide(cSprite* const* list, int count, plat::Vertex* out) {
  FloorBody(list, count, out);
}
#endif
void Floor(cSprite* const* list, int count, plat::Vertex* out) {
#if defined(FLOOR_WIDE)
  if (cSpriteRenderEngine::HasVertexWriter(cSpriteRenderEngine::VertexWriter::Wide)) {
    return FloorWide(list, count, out);
  }
#endif
  FloorBody(list, count, out);
}

using Writer = cSpriteRenderEngine::VertexWriter;

void Frame(benchmark::State& state, int count, int states, Kind kind, int changingPercent,
           Writer writer = Writer::Wide, int gridCells = 32) {
  Setup& setup = TheSetup();
  const Writer was = cSpriteRenderEngine::GetVertexWriter();
  cSpriteRenderEngine::SetVertexWriter(writer);
  const bool meshCells = kind == Kind::MeshCells;
  // Meshes drawn whole: count / gridCells² grid records over the same area
  // as the cells, each with its own places, texture coordinates and indices.
  const bool turned = kind == Kind::TurnedMeshGrids || kind == Kind::TumblingMeshGrids;
  const int meshes = kind == Kind::MeshGrids || turned ? count / (gridCells * gridCells) : 0;
  const int side = gridCells + 1;
  std::vector<std::vector<Vec3>> places(size_t(meshes), std::vector<Vec3>(size_t(side * side)));
  std::vector<std::vector<Vec2>> uv(size_t(meshes), std::vector<Vec2>(size_t(side * side)));
  std::vector<uint32_t> indices;
  for (int r = 0; r < gridCells; ++r)
    for (int c = 0; c < gridCells; ++c) {
      const uint32_t lt = uint32_t(r * side + c), lb = lt + side, rt = lt + 1, rb = lb + 1;
      indices.insert(indices.end(), {lb, lt, rb, rb, lt, rt});
    }
  std::vector<cSpriteGrid> grids(static_cast<size_t>(meshes));
  for (int m = 0; m < meshes; ++m) {
    for (int r = 0; r < side; ++r)
      for (int c = 0; c < side; ++c) {
        const float x = -0.5f + 0.03f * float(c) + 0.001f * float(m), y = 0.4f - 0.03f * float(r);
        places[size_t(m)][size_t(r * side + c)] = Vec3{x, y, 0.001f * float((r + c) % 7)};
        uv[size_t(m)][size_t(r * side + c)] = Vec2{float(c) / float(gridCells), float(r) / float(gridCells)};
      }
    grids[size_t(m)] = {places[size_t(m)].data(), uv[size_t(m)].data(), side * side, indices.data(),
                        2 * gridCells * gridCells};
  }
  auto sprites = setup.Sprites(meshes > 0 ? meshes : count, states);
  plat::Matrix rotation, tilt;
  plat::MatrixRotationZ(&rotation, 0.3f);
  plat::MatrixRotationY(&tilt, 0.5f);
  Vec3 anchor{0.05f, -0.02f, 0.1f};
  for (int m = 0; m < meshes; ++m) {
    cSprite& s = sprites[size_t(m)];
    s.corners = places[size_t(m)].data();
    s.grid = &grids[size_t(m)];
    if (!turned) continue;
    if (kind == Kind::TurnedMeshGrids) s.rotation = &rotation;
    s.transform3D = &tilt;
    s.anchor3D = &anchor;
    s.billboard = false;
  }
  // A mesh's cells: each sprite points at its own four corners, which lie
  // in the cell records apart from the sprites, as cMesh keeps them.
  std::vector<std::array<Vec3, 4>> cells(meshCells ? sprites.size() : 0);
  for (size_t i = 0; i < cells.size(); ++i) {
    const cSprite& s = sprites[i];
    cells[i] = {Vec3{s.left, s.bottom, 0.01f}, Vec3{s.left, s.top, 0.0f}, Vec3{s.right, s.bottom, 0.0f},
                Vec3{s.right, s.top, 0.02f}};
    sprites[i].corners = cells[i].data();
  }
  plat::iDevice* device = setup.graphics->GetDevice();
  plat::cRecorder* recorder = device->GetRecorder();
  const size_t vertexCount = meshes > 0 ? size_t(meshes) * side * side : size_t(count) * 6;
  std::vector<plat::Vertex> copy(vertexCount);
  std::vector<double> ratios, buildTimes, copyTimes, floorRatios;
  std::vector<cSprite*> list;
  for (cSprite& s : sprites) list.push_back(&s);
  std::vector<plat::Vertex> floorOut(kind == Kind::Rectangles ? sprites.size() * 6 : 0);
  using Clock = std::chrono::steady_clock;
  const size_t bytes = vertexCount * sizeof(plat::Vertex);
  size_t built = 0;
  bool buildFirst = true;
  // What changes between frames, untimed: the next share of the sprites in
  // turn (of the grids' vertices for grids) moves a little and changes its
  // colour.
  const size_t changeable = meshes > 0 ? size_t(meshes) * side * side : sprites.size();
  const size_t changing = changeable * size_t(changingPercent) / 100;
  size_t nextChange = 0;
  float step = 0.0001f;
  const auto change = [&] {
    for (size_t k = 0; k < changing; ++k, nextChange = (nextChange + 1) % changeable) {
      if (meshes > 0) {
        places[nextChange / (side * side)][nextChange % (side * side)].y += step;
        continue;
      }
      cSprite& s = sprites[nextChange];
      s.left += step;
      s.right += step;
      s.colour ^= 0x00010101u;
      if (meshCells) cells[nextChange][0].y += step;
    }
    step = -step;
  };
  for (auto _ : state) {
    change();
    for (cSprite& s : sprites) setup.engine->Add(&s);
    const auto build = [&] {
      const auto t0 = Clock::now();
      built = size_t(
          setup.engine->BuildVertices(&setup.graphics->GetCamera().GetEye(), &setup.graphics->GetViewMatrix()));
      return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    // The copy reads the last frame's vertices: the same bytes the build
    // writes, from the same place.
    const auto copyOut = [&] {
      const auto t0 = Clock::now();
      std::memcpy(copy.data(), setup.engine->GetVertices(), bytes);
      benchmark::DoNotOptimize(copy.data());
      return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    // Each side runs first every other frame, so that neither always finds
    // the caches as the other left them.
    double building = 0, copied = 0;
    if (buildFirst) {
      building = build();
      copied = copyOut();
    } else {
      copied = copyOut();
      building = build();
    }
    buildFirst = !buildFirst;
    if (kind == Kind::Rectangles) {
      // After both sides: it finds the records as the build left them.
      const auto t0 = Clock::now();
      Floor(list.data(), int(list.size()), floorOut.data());
      floorRatios.push_back(std::chrono::duration<double>(Clock::now() - t0).count() / copied);
    }
    ratios.push_back(building / copied);
    buildTimes.push_back(building);
    copyTimes.push_back(copied);
    setup.engine->Clear();
  }
  // One whole frame on the recording device, to count its draws.
  recorder->Clear();
  recorder->SetEnabled(true);
  device->BeginScene();
  for (cSprite& s : sprites) setup.engine->Add(&s);
  setup.engine->Render(&setup.graphics->GetCamera().GetEye(), &setup.graphics->GetViewMatrix());
  setup.engine->Clear();
  device->EndScene();
  state.counters["draws"] = double(recorder->Count(plat::CALL_DRAW) + recorder->Count(plat::CALL_DRAWINDEXED));
  if (built != vertexCount) state.SkipWithError("the batcher built another number of vertices");
  recorder->SetEnabled(false);
  recorder->Clear();
  // Medians; the fastest frames of each side besides, which the machine's
  // other work disturbs least.
  const auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["build_to_memcpy"] = median(ratios);
  // The middle half of the frames' ratios: how far one frame's pair of
  // times strays, against how far the median moves from run to run.
  const auto quantile = [](const std::vector<double>& sorted, double q) {
    return sorted.empty() ? 0.0 : sorted[size_t(double(sorted.size() - 1) * q)];
  };
  state.counters["build_to_memcpy_p25"] = quantile(ratios, 0.25);
  state.counters["build_to_memcpy_p75"] = quantile(ratios, 0.75);
  if (!floorRatios.empty()) state.counters["floor_to_memcpy"] = median(floorRatios);
  state.counters["writer"] = double(cSpriteRenderEngine::GetVertexWriter());
  cSpriteRenderEngine::SetVertexWriter(was);
  state.counters["build_us"] = median(buildTimes) * 1e6;
  state.counters["memcpy_us"] = median(copyTimes) * 1e6;
  state.counters["fastest_build_us"] = buildTimes.empty() ? 0.0 : buildTimes.front() * 1e6;
  state.counters["fastest_memcpy_us"] = copyTimes.empty() ? 0.0 : copyTimes.front() * 1e6;
}

// A glyph page's first upload, as a cutscene's first frames make them: the
// page's texture made and written whole from its coverage.
void GlyphPageFirstUpload(benchmark::State& state) {
  Setup& setup = TheSetup();
  plat::cGlyphPages pages(setup.graphics->GetDevice());
  std::vector<uint8_t> glyph(40 * 30, 0x80);
  for (int k = 0; k < 200; ++k) pages.Atlas().Add(40, 30, glyph.data());
  for (auto _ : state) {
    if (!pages.Upload()) state.SkipWithError("the page could not be uploaded");
    pages.ReleaseDeviceObjects();
  }
}

// How long the cases compared with memcpy at 16,384 rectangles run: their
// build and memcpy differ in how much the machine's other work slows them,
// and a run of the usual half second gives medians from 1.10 to 1.22 under
// load where four seconds give 1.14 to 1.25. The spread is the machine's,
// not the sampling's: a run's frames range over about 1.05 to 1.4 between
// the quartiles, but thousands of them pin its median to well within a
// hundredth, and which side runs first moves it by about one. What moves
// it is how busy the other cores keep the shared cache and memory in those
// seconds: the copy does nothing but move memory and slows more than the
// build, whose arithmetic overlaps its waits, so the ratio falls as the
// load rises (the least disturbed frames of each side give about 1.3).
constexpr double kSteadySeconds = 4.0;

}  // namespace

BENCHMARK(GlyphPageFirstUpload)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Sprites2000States3, 2000, 3, Kind::Rectangles, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Sprites16384States3, 16384, 3, Kind::Rectangles, 10)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(kSteadySeconds);
BENCHMARK_CAPTURE(Frame, Sprites2000States3Sse2, 2000, 3, Kind::Rectangles, 10, Writer::Sse2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Sprites16384States3Sse2, 16384, 3, Kind::Rectangles, 10, Writer::Sse2)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(kSteadySeconds);
BENCHMARK_CAPTURE(Frame, Sprites16384States3Scalar, 16384, 3, Kind::Rectangles, 10, Writer::Scalar)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(kSteadySeconds);
BENCHMARK_CAPTURE(Frame, MeshCells2000States3, 2000, 3, Kind::MeshCells, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, MeshCells16384States3, 16384, 3, Kind::MeshCells, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, MeshGrids2048Cells, 2048, 3, Kind::MeshGrids, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, MeshGrids16384Cells, 16384, 3, Kind::MeshGrids, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, MeshGrids2048CellsSse2, 2048, 3, Kind::MeshGrids, 10, Writer::Sse2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, TurnedMeshGrids2048Cells, 2048, 3, Kind::TurnedMeshGrids, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, TurnedMeshGrids16384Cells, 16384, 3, Kind::TurnedMeshGrids, 10)
    ->Unit(benchmark::kMicrosecond);
// Small waving meshes: 12 of 8 x 8 cells, upright.
BENCHMARK_CAPTURE(Frame, SmallMeshGrids768CellsAllChanging, 768, 3, Kind::MeshGrids, 100, Writer::Wide, 8)
    ->Unit(benchmark::kMicrosecond);
// Falling leaves: 24 meshes of 9 x 9 cells, each tumbling in 3-D and
// bending anew every frame.
BENCHMARK_CAPTURE(Frame, TurnedLeaves1944CellsAllChanging, 1944, 3, Kind::TumblingMeshGrids, 100, Writer::Wide, 9)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Sprites2000States3AllChanging, 2000, 3, Kind::Rectangles, 100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Sprites16384States3AllChanging, 16384, 3, Kind::Rectangles, 100)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, MeshCells2000States3AllChanging, 2000, 3, Kind::MeshCells, 100)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, MeshCells16384States3AllChanging, 16384, 3, Kind::MeshCells, 100)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, MeshGrids2048CellsAllChanging, 2048, 3, Kind::MeshGrids, 100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, MeshGrids16384CellsAllChanging, 16384, 3, Kind::MeshGrids, 100)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
