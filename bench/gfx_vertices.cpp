// Building the vertices of 16,384 quads (the sprite batcher's starting
// capacity; 6 vertices of 24 bytes each, 2.36 MB) from sprite rectangles in
// front of the camera, against a plain memcpy of the same bytes in the same
// run. The Ratio case does both in turn and reports the median ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/Math.h"

namespace {

constexpr int kQuads = 16384;

struct Rectangle {
  float left, top, right, bottom;
  uint32_t colour;
};

struct Work {
  std::vector<Rectangle> rects;
  std::vector<plat::Vertex> vertices = std::vector<plat::Vertex>(size_t(kQuads) * 6);
  std::vector<plat::Vertex> copy = std::vector<plat::Vertex>(size_t(kQuads) * 6);

  Work() {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> pos(-0.7f, 0.7f);
    for (int i = 0; i < kQuads; ++i) {
      const float x = pos(random), y = pos(random);
      rects.push_back({x, y, x + 0.05f, y - 0.05f, 0xFFFFFFFFu - uint32_t(i)});
    }
  }

  // The batcher's corner rule: origin + forward + right * x + up * y, for
  // left-bottom, left-top, right-bottom, right-top; then two triangles.
  void Build(const plat::Vec3& eye, const plat::Vec3& right, const plat::Vec3& up, const plat::Vec3& look) {
    const plat::Vec3 base = eye + look;
    plat::Vertex* out = vertices.data();
    for (const Rectangle& r : rects) {
      const plat::Vec3 l = base + right * r.left, rr = base + right * r.right;
      const plat::Vec3 b = up * r.bottom, t = up * r.top;
      const plat::Vec3 c[4] = {l + b, l + t, rr + b, rr + t};
      static constexpr float u[4] = {0, 0, 1, 1}, v[4] = {1, 0, 1, 0};
      static constexpr int order[6] = {0, 1, 2, 2, 1, 3};
      for (int k : order) *out++ = {c[k].x, c[k].y, c[k].z, r.colour, u[k], v[k]};
    }
    benchmark::DoNotOptimize(vertices.data());
  }

  void Copy() {
    std::memcpy(copy.data(), vertices.data(), vertices.size() * sizeof(plat::Vertex));
    benchmark::DoNotOptimize(copy.data());
  }
};

const plat::Vec3 kEye{0, 0, 0}, kRight{1, 0, 0}, kUp{0, 1, 0}, kLook{0, 0, 1};

void BuildVertices(benchmark::State& state) {
  Work work;
  for (auto _ : state) work.Build(kEye, kRight, kUp, kLook);
  state.SetBytesProcessed(int64_t(state.iterations()) * kQuads * 144);
}

void CopyVertices(benchmark::State& state) {
  Work work;
  work.Build(kEye, kRight, kUp, kLook);
  for (auto _ : state) work.Copy();
  state.SetBytesProcessed(int64_t(state.iterations()) * kQuads * 144);
}

void Ratio(benchmark::State& state) {
  Work work;
  using Clock = std::chrono::steady_clock;
  std::vector<double> ratios;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    work.Build(kEye, kRight, kUp, kLook);
    const auto t1 = Clock::now();
    work.Copy();
    const auto t2 = Clock::now();
    ratios.push_back(std::chrono::duration<double>(t1 - t0).count() / std::chrono::duration<double>(t2 - t1).count());
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["ratio"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
}

}  // namespace

BENCHMARK(BuildVertices)->Unit(benchmark::kMicrosecond);
BENCHMARK(CopyVertices)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ratio)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK_MAIN();
