// The AVX-512 vertex writer: the writers of plain records, cells and grids
// in the compiler's own vector types, built (with the loop around them) for
// processors with AVX-512 alone, where they are 64-byte registers. Each sum
// is the SSE2 writer's, lane by lane and in the same order, so the vertices
// are the same to the bit. Turned records other than grids go to the SSE2
// writer. The batcher picks this loop when the processor has what it was
// built for (ProcessorHasWide).

// Its 64-byte vectors pass by value only between this file's functions
// built for AVX-512, never across a call built for another processor.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "engine/render/SpriteVertexSse2.h"
#include "platform/system/Processor.h"

#if defined(GAME_WIDE_VERTICES)

#include <immintrin.h>

#define GAME_WIDE __attribute__((target("arch=x86-64-v4")))
// The lambdas of such a function, built for it.
#define GAME_WIDE_INLINE __attribute__((always_inline, target("arch=x86-64-v4")))

namespace spritevertex {
namespace {

using F16 = float __attribute__((vector_size(64)));
using F8 = float __attribute__((vector_size(32)));
using F4 = float __attribute__((vector_size(16)));

template <class V>
[[gnu::always_inline]] inline V LoadAt(const void* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class V>
[[gnu::always_inline]] inline void StoreAt(void* p, V v) {
  std::memcpy(p, &v, sizeof v);
}

using WideMoves = Moves<F16>;

// The one affine step of a tumbling leaf, built apart from WideMoves with
// its entries broadcast straight from where they lie: building the whole
// WideMoves (every entry splatted through a shuffle and kept on the stack)
// cost about a tenth of a leaf's grid.
using WideStep = AffineStep<F16>;
GAME_WIDE_INLINE inline F16 Broadcast(float v) { return F16(_mm512_set1_ps(v)); }

static_assert(offsetof(cSprite, z) == offsetof(cSprite, left) + 16 &&
              offsetof(cSprite, colour) == offsetof(cSprite, left) + 20 &&
              offsetof(cSprite, uv) == offsetof(cSprite, left) + 24 && sizeof(cSprite) >= offsetof(cSprite, left) + 64);

struct WideWriter {
  // Writing an upright grid costs less than comparing its places with last
  // frame's: it is written every frame.
  static constexpr bool kKeepsUprightGrids = false;
  static constexpr bool kPrefetchesRecords = false;  // as the SSE2 writer
  F16 right, up;  // the axis, x y z 0, in each of four lanes
  Sse2Writer narrow;

  WideWriter(const plat::Vec3& r, const plat::Vec3& u)
      : right(Base(r)), up(Base(u)), narrow(r, u) {}

  // x y z 0 in each of four lanes.
  static F16 Base(const plat::Vec3& b) {
    return F16{b.x, b.y, b.z, 0, b.x, b.y, b.z, 0, b.x, b.y, b.z, 0, b.x, b.y, b.z, 0};
  }
  static __m128 Narrow(const F16& base) { return __m128(__builtin_shufflevector(base, base, 0, 1, 2, 3)); }

  // Sse2Writer::Write's sums for the four corners at once, c0 c1 c2 c3 =
  // left-bottom, left-top, right-bottom, right-top, from one 64-byte load
  // of the record (left top right bottom, z, colour, the four texture
  // coordinates and two values not read); the six vertices c0 c1 c2 c2 c1 c3
  // go out as two 64-byte stores and one of 16.
  [[gnu::always_inline]] void Write(const cSprite* s, const F16& base, plat::Vertex* out) const {
    const F16 r = LoadAt<F16>(&s->left);
    const F16 h = __builtin_shufflevector(r, r, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2);
    const F16 v = __builtin_shufflevector(r, r, 3, 3, 3, 3, 1, 1, 1, 1, 3, 3, 3, 3, 1, 1, 1, 1);
    // -0 -0 z in each corner: adding -0 leaves x and y as they are.
    const F16 negZero{-0.0f};
    const F16 d = __builtin_shufflevector(r, negZero, 16, 16, 4, 5, 16, 16, 4, 5, 16, 16, 4, 5, 16, 16, 4, 5);
    StoreSums(base, h, v, d, r, out);
  }

  // A mesh's cell: Write's sums with each corner's own x, y and z (the
  // narrow writer's, lane by lane), from the corners' twelve values read as
  // two overlapping eights.
  [[gnu::always_inline]] void WriteCorners(const cSprite* s, const F16& base, plat::Vertex* out) const {
    const float* p = &s->corners[0].x;
    // x0 y0 z0 x1 y1 z1 x2 y2 | y1 z1 x2 y2 z2 x3 y3 z3
    const F16 a = __builtin_shufflevector(LoadAt<F8>(p), LoadAt<F8>(p + 4), 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                          13, 14, 15);
    const F16 negZero{-0.0f};
    const F16 h = __builtin_shufflevector(a, a, 0, 0, 0, 0, 3, 3, 3, 3, 6, 6, 6, 6, 13, 13, 13, 13);
    const F16 v = __builtin_shufflevector(a, a, 1, 1, 1, 1, 4, 4, 4, 4, 7, 7, 7, 7, 14, 14, 14, 14);
    const F16 d = __builtin_shufflevector(a, negZero, 16, 16, 2, 16, 16, 16, 5, 16, 16, 16, 12, 16, 16, 16, 15, 16);
    StoreSums(base, h, v, d, LoadAt<F16>(&s->left), out);
  }

  // The four corners base + right·h + up·v + d, lane by lane, with the
  // colour's bits (lane 5 of r, the record from `left`) in lane 3 of each
  // in place of a sum, stored as Store stores them.
  [[gnu::always_inline]] void StoreSums(const F16& base, const F16& h, const F16& v, const F16& d, const F16& r,
                                        plat::Vertex* out) const {
    const F16 sum = ((base + right * h) + up * v) + d;
    Store(__builtin_shufflevector(sum, r, 0, 1, 2, 21, 4, 5, 6, 21, 8, 9, 10, 21, 12, 13, 14, 21), r, out);
  }

  // Corners c (c0 c1 c2 c3, each x y z and the colour's bits) and the
  // texture coordinates in lanes 6 to 13 of r (the record from `left`) as
  // the six vertices c0 c1 c2 c2 c1 c3: c0 uv0 c1 uv1 c2 | uv2 c2 uv2 c1 uv1
  // c3.xy | c3.z c3.colour uv3, two 64-byte stores and one of 16.
  [[gnu::always_inline]] static void Store(const F16& c, const F16& r, plat::Vertex* out) {
    float* f = &out->x;
    StoreAt(f, __builtin_shufflevector(c, r, 0, 1, 2, 3, 22, 23, 4, 5, 6, 7, 24, 25, 8, 9, 10, 11));
    StoreAt(f + 16, __builtin_shufflevector(c, r, 26, 27, 8, 9, 10, 11, 26, 27, 4, 5, 6, 7, 24, 25, 12, 13));
    StoreAt(f + 32, __builtin_shufflevector(c, r, 14, 15, 28, 29));
  }
  [[gnu::always_inline]] void WriteGrid(const cSprite* s, const cSpriteGrid& g, const F16& base,
                                        plat::Vertex* out) const {
    if (narrow.upright && WriteUprightGrid(s->colour, g, base, out)) return;
    const __m128 colour = _mm_castsi128_ps(_mm_cvtsi32_si128(int(s->colour)));
    for (int k = 0; k < g.vertexCount; ++k) narrow.WriteGridVertex(colour, g, k, Narrow(base), out);
  }

  // Any turned record: a grid sixteen vertices at a time, the rest as the
  // narrow writer writes them.
  [[gnu::always_inline]] void WriteTurned(const cSprite* s, const cSpriteGrid* grid, const F16& base,
                                          plat::Vertex* out, const Turn& turn) const {
    if (grid != nullptr) {
      WriteTurnedGrid(s, *grid, base, out, turn);
    } else {
      narrow.WriteTurned(s, nullptr, Narrow(base), out, turn);
    }
  }

  // Sse2Writer::WriteTurnedGrid sixteen vertices at a time: their places as
  // x, y and z registers (the same sums, lane by lane), moved, then laid out
  // as vertices through pairs (x y, z colour, u v) and stored as six 64-byte
  // blocks. A grid's last up to fifteen are read and stored through masks;
  // a grid of fewer than sixteen goes to the narrow writer. Under the
  // upright camera a place is first base + place, as in WriteUprightGrid
  // (the same sums to the bit while the base holds no -0 and every place's
  // x and y is finite, which the sums' x and y show: a grid where one is
  // not is written again the long way).
  [[gnu::noinline]] GAME_WIDE void WriteTurnedGrid(const cSprite* s, const cSpriteGrid& g, const F16& base,
                                                   plat::Vertex* out, const Turn& turn) const {
    if (g.vertexCount < 16) {
      narrow.WriteTurned(s, &g, Narrow(base), out, turn);
      return;
    }
    float colourValue;
    std::memcpy(&colourValue, &s->colour, sizeof colourValue);
    const F16 colour = WideMoves::Splat(colourValue);
    const F16 baseX = WideMoves::Splat(base[0]), baseY = WideMoves::Splat(base[1]), baseZ = WideMoves::Splat(base[2]);
    const F16 rightX = WideMoves::Splat(right[0]), rightY = WideMoves::Splat(right[1]),
              rightZ = WideMoves::Splat(right[2]);
    const F16 upX = WideMoves::Splat(up[0]), upY = WideMoves::Splat(up[1]), upZ = WideMoves::Splat(up[2]);
    const int n = g.vertexCount;
    using I16 = int32_t __attribute__((vector_size(64)));
    I16 lost{};
    // Vertices k to k + r - 1 (r is 16 but in a grid's last block, where
    // the lanes past r read zeros and are not stored).
    const auto sixteen = [&](int k, int r, const auto& move, auto upright, auto last) GAME_WIDE_INLINE {
      const float* p = &g.places[k].x;
      const auto load = [&](const float* from, int values) GAME_WIDE_INLINE {
        if constexpr (last) {
          return F16(_mm512_maskz_loadu_ps(plat::FirstLanes16(values), from));
        } else {
          return LoadAt<F16>(from);
        }
      };
      const auto store = [&](float* to, int values, const F16& v) GAME_WIDE_INLINE {
        if constexpr (last) {
          _mm512_mask_storeu_ps(to, plat::FirstLanes16(values), __m512(v));
        } else {
          StoreAt(to, v);
        }
      };
      const F16 a = load(p, 3 * r), b = load(p + 16, 3 * r - 16), c = load(p + 32, 3 * r - 32);
      const F16 px = __builtin_shufflevector(
          __builtin_shufflevector(a, b, 0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 0, 0, 0, 0, 0), c, 0, 1, 2, 3, 4, 5,
          6, 7, 8, 9, 10, 17, 20, 23, 26, 29);
      const F16 py = __builtin_shufflevector(
          __builtin_shufflevector(a, b, 1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 0, 0, 0, 0, 0), c, 0, 1, 2, 3, 4, 5,
          6, 7, 8, 9, 10, 18, 21, 24, 27, 30);
      const F16 pz = __builtin_shufflevector(
          __builtin_shufflevector(a, b, 2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 0, 0, 0, 0, 0, 0), c, 0, 1, 2, 3, 4, 5,
          6, 7, 8, 9, 16, 19, 22, 25, 28, 31);
      F16 x, y, z;
      if constexpr (upright) {
        x = baseX + px;
        y = baseY + py;
        z = baseZ + pz;
        // x + y is finite only where both are (or else it overflowed, and
        // the grid takes the long way all the same).
        const F16 both = x + y;
        lost |= I16(both - both);
      } else {
        x = (baseX + rightX * px) + upX * py;
        y = (baseY + rightY * px) + upY * py;
        z = ((baseZ + rightZ * px) + upZ * py) + pz;
      }
      move(x, y, z);
      const float* uv = &g.uv[k].x;
      float* f = &out[k].x;
      // Vertices 0 to 7, then 8 to 15: pairs x y, z colour and u v.
      // (`values`: how many of the 48 from `to` are the block's.)
      const auto eight = [&](const F16& xy, const F16& zc, const F16& t, float* to, int values)
                             GAME_WIDE_INLINE {
        store(to, values, __builtin_shufflevector(
                        __builtin_shufflevector(xy, zc, 0, 1, 16, 17, 0, 0, 2, 3, 18, 19, 0, 0, 4, 5, 20, 21), t, 0,
                        1, 2, 3, 16, 17, 6, 7, 8, 9, 18, 19, 12, 13, 14, 15));
        store(to + 16, values - 16, __builtin_shufflevector(
                             __builtin_shufflevector(xy, zc, 0, 0, 6, 7, 22, 23, 0, 0, 8, 9, 24, 25, 0, 0, 10, 11),
                             t, 20, 21, 2, 3, 4, 5, 22, 23, 8, 9, 10, 11, 24, 25, 14, 15));
        store(to + 32, values - 32, __builtin_shufflevector(
                             __builtin_shufflevector(xy, zc, 26, 27, 0, 0, 12, 13, 28, 29, 0, 0, 14, 15, 30, 31, 0, 0),
                             t, 0, 1, 26, 27, 4, 5, 6, 7, 28, 29, 10, 11, 12, 13, 30, 31));
      };
      eight(__builtin_shufflevector(x, y, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23),
            __builtin_shufflevector(z, colour, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23),
            load(uv, 2 * r), f, 6 * r);
      eight(__builtin_shufflevector(x, y, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31),
            __builtin_shufflevector(z, colour, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31),
            load(uv + 16, 2 * r - 16), f + 48, 6 * r - 48);
    };
    const auto all = [&](const auto& move, auto upright) GAME_WIDE_INLINE {
      int k = 0;
      for (; k + 16 <= n; k += 16) sixteen(k, 16, move, upright, std::false_type{});
      if (k < n) sixteen(k, n - k, move, upright, std::true_type{});
    };
    const auto write = [&](const auto& move) GAME_WIDE_INLINE {
      if (narrow.upright && !Sse2Writer::HasNegativeZero(Narrow(base))) {
        all(move, std::true_type{});
        if (_mm512_test_epi32_mask(__m512i(lost), __m512i(lost)) == 0) return;
      }
      all(move, std::false_type{});
    };
    // Built apart for the one step of a tumbling leaf.
    if (turn.count == 1 && WideStep::Fits(turn.steps[0])) {
      write(WideStep(turn.steps[0], Broadcast));
    } else {
      const WideMoves moves(turn);
      write([&moves](F16& x, F16& y, F16& z) GAME_WIDE_INLINE { moves(x, y, z); });
    }
  }

  // Sse2Writer::WriteUprightGrid eight vertices at a time: their places
  // (24 values) plus the base, each vertex base + place to the bit under
  // the same conditions (no -0 in the base; a place that is not finite
  // leaves bits in `lost`, and the caller writes the grid the long way).
  // The vertices before the first on a 64-byte boundary and the last few
  // are written the long way, which for finite places is the same sum.
  [[gnu::always_inline]] bool WriteUprightGrid(uint32_t colourBits, const cSpriteGrid& g, const F16& base,
                                               plat::Vertex* out) const {
    using I16 = int32_t __attribute__((vector_size(64)));
    const __m128 base4 = Narrow(base);
    if (Sse2Writer::HasNegativeZero(base4)) return false;
    const __m128 colour4 = _mm_castsi128_ps(_mm_cvtsi32_si128(int(colourBits)));
    const float x = base[0], y = base[1], z = base[2];
    // The base in the order of the places' values: from a vertex's x, and
    // from the y of the vertex after five.
    const F16 base0{x, y, z, x, y, z, x, y, z, x, y, z, x, y, z, x};
    const F16 base1{y, z, x, y, z, x, y, z, x, y, z, x, y, z, x, y};
    float colourValue;
    std::memcpy(&colourValue, &colourBits, sizeof colourValue);
    const F16 colour = WideMoves::Splat(colourValue);
    const float* p = &g.places[0].x;
    const float* uv = &g.uv[0].x;
    const int n = g.vertexCount;
    int k = 0;
    for (; k < n && k < 8 && (reinterpret_cast<uintptr_t>(out + k) & 63) != 0; ++k) {
      narrow.WriteGridVertex(colour4, g, k, base4, out);
    }
    I16 lost{};
    // Each eight read up to the place after the tenth (32 values).
    for (; k + 11 <= n; k += 8) {
      const F16 s0 = LoadAt<F16>(p + 3 * k) + base0, s1 = LoadAt<F16>(p + 3 * k + 16) + base1;
      lost |= I16(s0 - s0) | I16(s1 - s1);
      const F16 t = LoadAt<F16>(uv + 2 * k);
      float* f = &out[k].x;
      // Vertices 0, 1 and 2 but its texture coordinates; lanes 3, 9 and 15
      // take the colour (a blend: the colour is in every lane).
      const F16 o0 = __builtin_shufflevector(s0, t, 0, 1, 2, 3, 16, 17, 3, 4, 5, 9, 18, 19, 6, 7, 8, 15);
      StoreAt(f, __builtin_shufflevector(o0, colour, 0, 1, 2, 19, 4, 5, 6, 7, 8, 25, 10, 11, 12, 13, 14, 31));
      // Vertex 2's texture coordinates, 3, 4, and 5's x and y.
      const F16 p345 = __builtin_shufflevector(s0, s1, 9, 10, 11, 12, 13, 14, 15, 16, 0, 0, 0, 0, 0, 0, 0, 0);
      const F16 o1 = __builtin_shufflevector(p345, t, 20, 21, 0, 1, 2, 3, 22, 23, 3, 4, 5, 11, 24, 25, 6, 7);
      StoreAt(f + 16, __builtin_shufflevector(o1, colour, 0, 1, 2, 3, 4, 21, 6, 7, 8, 9, 10, 27, 12, 13, 14, 15));
      // Vertex 5's z, colour and texture coordinates, 6 and 7.
      const F16 o2 = __builtin_shufflevector(s1, t, 1, 1, 26, 27, 2, 3, 4, 4, 28, 29, 5, 6, 7, 7, 30, 31);
      StoreAt(f + 32, __builtin_shufflevector(o2, colour, 0, 17, 2, 3, 4, 5, 6, 23, 8, 9, 10, 11, 12, 29, 14, 15));
    }
    for (; k < n; ++k) narrow.WriteGridVertex(colour4, g, k, base4, out);
    for (int i = 0; i < 16; ++i) {
      if (lost[i] != 0) return false;
    }
    return true;
  }
};

[[gnu::noinline]] GAME_WIDE bool Kept(const WideWriter& writer, KeptVertices& keep, int k, bool placed,
                                       const cSprite* s, F16 base, bool zoomed, int written, int made,
                                       plat::Vertex* v, const Axes& axes) {
  return KeptBody(writer, keep, k, placed, s, base, zoomed, written, made, v, axes);
}

}  // namespace

[[gnu::noinline]] GAME_WIDE LoopOut WideLoop(const LoopIn& in) { return VertexLoop<WideWriter>(in); }

// What the loop is built for (x86-64-v4): AVX-512 F, BW, CD, DQ and VL, and
// beneath them AVX2, FMA and BMI 1 and 2.
bool ProcessorHasWide() { return plat::ProcessorHasX86_64V4(); }

}  // namespace spritevertex

#endif
