#pragma once

// The SSE2 vertex writer: four lanes of a 16-byte register hold a vertex's
// x, y, z and colour, or four vertices' x (y, z) at once. Its sums are the
// scalar reference's, lane by lane and in the same order (see
// SpriteVertexScalar.cpp), so the vertices are the same to the bit. The
// AVX-512 writer builds on it for the records it leaves narrow.

#include "engine/render/SpriteVertexLoop.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>

#include <type_traits>

namespace spritevertex {

static_assert(offsetof(cSprite, top) == offsetof(cSprite, left) + 4 &&
              offsetof(cSprite, right) == offsetof(cSprite, left) + 8 &&
              offsetof(cSprite, bottom) == offsetof(cSprite, left) + 12 && sizeof(Vec2) == 8 &&
              sizeof(Vec3) == 12);

template <int lane>
inline __m128 Splat(__m128 v) {
  return _mm_shuffle_ps(v, v, _MM_SHUFFLE(lane, lane, lane, lane));
}

// One step through a matrix without perspective (every rotation), applied
// to as many places at once as vector V has lanes (four, or sixteen in the
// loop built for AVX-512), held as their x, y and z in three registers:
// each lane's arithmetic is the scalar transform's, in the same order, and
// its divisor 0 + 0 + 0 + 1 is exactly 1 for every finite place, so it is
// left out. The step's origin and the matrix's first three columns are
// kept, each in every lane, as `splat` broadcasts them.
template <class V>
struct AffineStep {
  V origin[3];
  V m[12];  // the first three columns, row by row

  // The step goes through a matrix, and that matrix has no perspective.
  static bool Fits(const Step& step) {
    if (step.matrix == nullptr) return false;
    const float* e = &step.matrix->_11;
    return e[3] == 0 && e[7] == 0 && e[11] == 0 && e[15] == 1;
  }

  AffineStep() = default;
  template <class Splat>
  [[gnu::always_inline]] AffineStep(const Step& step, const Splat& splat) {
    origin[0] = splat(step.origin.x);
    origin[1] = splat(step.origin.y);
    origin[2] = splat(step.origin.z);
    const float* e = &step.matrix->_11;
    for (int row = 0; row < 4; ++row)
      for (int c = 0; c < 3; ++c) m[row * 3 + c] = splat(e[row * 4 + c]);
  }

  [[gnu::always_inline]] void operator()(V& x, V& y, V& z) const {
    const V dx = x - origin[0], dy = y - origin[1], dz = z - origin[2];
    x = Column(dx, dy, dz, 0) + origin[0];
    y = Column(dx, dy, dz, 1) + origin[1];
    z = Column(dx, dy, dz, 2) + origin[2];
  }

  // Column c (0 to 2) of the matrix: dx·m1c + dy·m2c + dz·m3c + m4c.
  [[gnu::always_inline]] V Column(const V& dx, const V& dy, const V& dz, int c) const {
    return Sum(dx, dy, dz, m[c], m[3 + c], m[6 + c], m[9 + c]);
  }
  [[gnu::always_inline]] static V Sum(const V& dx, const V& dy, const V& dz, const V& m1, const V& m2, const V& m3,
                                      const V& m4) {
    return ((dx * m1 + dy * m2) + dz * m3) + m4;
  }
};

// A whole turn (up to two steps) applied as AffineStep applies one: a
// shift, an affine step, or a step through a matrix with perspective,
// whose x, y and z are divided by its fourth column's sum (by 1 where that
// is 0), one divide for all the lanes.
template <class V>
class Moves {
 public:
  [[gnu::always_inline]] explicit Moves(const Turn& turn) : count(turn.count) {
    for (int k = 0; k < count; ++k) {
      const Step& step = turn.steps[k];
      Lanes& l = lanes[k];
      l.shift = step.matrix == nullptr;
      if (l.shift) {
        l.step.origin[0] = Splat(step.origin.x);
        l.step.origin[1] = Splat(step.origin.y);
        l.step.origin[2] = Splat(step.origin.z);
        continue;
      }
      l.step = AffineStep<V>(step, Splat);
      l.affine = AffineStep<V>::Fits(step);
      if (l.affine) continue;
      const float* e = &step.matrix->_11;
      for (int row = 0; row < 4; ++row) l.w[row] = Splat(e[row * 4 + 3]);
    }
  }

  [[gnu::always_inline]] void operator()(V& x, V& y, V& z) const {
    for (int k = 0; k < count; ++k) {
      const Lanes& l = lanes[k];
      const AffineStep<V>& a = l.step;
      if (l.shift) {
        x += a.origin[0];
        y += a.origin[1];
        z += a.origin[2];
        continue;
      }
      if (l.affine) {
        a(x, y, z);
        continue;
      }
      const V dx = x - a.origin[0], dy = y - a.origin[1], dz = z - a.origin[2];
      const V w = AffineStep<V>::Sum(dx, dy, dz, l.w[0], l.w[1], l.w[2], l.w[3]), one = Splat(1.0f);
      const V inv = w != Splat(0.0f) ? one / w : one;
      x = a.Column(dx, dy, dz, 0) * inv + a.origin[0];
      y = a.Column(dx, dy, dz, 1) * inv + a.origin[1];
      z = a.Column(dx, dy, dz, 2) * inv + a.origin[2];
    }
  }

  // Four corners, each x, y, z and the colour's bits, moved in place (the
  // colour's lane takes no part).
  [[gnu::always_inline]] void Corners(__m128& c0, __m128& c1, __m128& c2, __m128& c3) const {
    _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
    (*this)(c0, c1, c2);
    _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
  }

  // v in every lane, its bits as they are (a -0 stays -0): one broadcast.
  [[gnu::always_inline]] static V Splat(float v) {
    const V first{v};
    if constexpr (sizeof(V) == 4 * sizeof(float)) {
      return __builtin_shufflevector(first, first, 0, 0, 0, 0);
    } else {
      static_assert(sizeof(V) == 16 * sizeof(float));
      return __builtin_shufflevector(first, first, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
  }

 private:
  struct Lanes {
    AffineStep<V> step;  // a shift's origin alone
    V w[4];              // the fourth column, where the step has perspective
    bool shift, affine;
  };
  Lanes lanes[2];
  int count;
};
// (The template sees __m128 without its may_alias attribute: the moves
// keep their vectors by value, never read memory through them.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"
using FourMoves = Moves<__m128>;
using FourStep = AffineStep<__m128>;
#pragma GCC diagnostic pop

struct Sse2Writer;
void WriteTurnedSse2(const Sse2Writer& writer, const cSprite* s, const cSpriteGrid* grid, __m128 base,
                     plat::Vertex* out, const Turn& turn);

// The common sprite, an upright rectangle: its four corners are worked out
// once in vector registers and its six vertices stored as nine 16-byte
// blocks. The arithmetic is the scalar path's, lane by lane and in the same
// order, so the vertices are the same to the bit. A turned record's places
// are moved before they are stored: nothing is read back from the memory
// just written.
struct Sse2Writer {
  // An upright grid's vertices are kept from frame to frame: comparing its
  // places costs less than writing them.
  static constexpr bool kKeepsUprightGrids = true;
  // The SSE2 and wide loops run without asking for records ahead: asking
  // made room 38 about 10 % slower.
  static constexpr bool kPrefetchesRecords = false;
  __m128 right, up;
  // The camera looks straight ahead, right and up the unit axes (zeros of
  // either sign): the game's own camera.
  bool upright;

  Sse2Writer(const plat::Vec3& r, const plat::Vec3& u)
      : right(_mm_setr_ps(r.x, r.y, r.z, 0)),
        up(_mm_setr_ps(u.x, u.y, u.z, 0)),
        upright(r.x == 1.0f && r.y == 0.0f && r.z == 0.0f && u.x == 0.0f && u.y == 1.0f && u.z == 0.0f) {}

  static __m128 Base(const plat::Vec3& b) { return _mm_setr_ps(b.x, b.y, b.z, 0); }

  [[gnu::always_inline]] void Write(const cSprite* s, __m128 base, plat::Vertex* out,
                                    const FourMoves* moves = nullptr) const {
    const __m128 ltrb = _mm_loadu_ps(&s->left);  // left, top, right, bottom
    const __m128 l = _mm_add_ps(base, _mm_mul_ps(right, Splat<0>(ltrb)));
    const __m128 r = _mm_add_ps(base, _mm_mul_ps(right, Splat<2>(ltrb)));
    const __m128 b = _mm_mul_ps(up, Splat<3>(ltrb));
    const __m128 t = _mm_mul_ps(up, Splat<1>(ltrb));
    // Adding -0 leaves x and y exactly as they are; lane 3 of the sum is
    // replaced by the colour.
    const __m128 depthColour = _mm_movelh_ps(
        _mm_set1_ps(-0.0f), _mm_unpacklo_ps(_mm_load_ss(&s->z), _mm_castsi128_ps(_mm_cvtsi32_si128(int(s->colour)))));
    const auto corner = [&](__m128 h, __m128 v) {
      return __builtin_shufflevector(_mm_add_ps(_mm_add_ps(h, v), depthColour), depthColour, 0, 1, 2, 7);
    };
    __m128 c0 = corner(l, b), c1 = corner(l, t), c2 = corner(r, b), c3 = corner(r, t);
    if (moves != nullptr) moves->Corners(c0, c1, c2, c3);
    Store(c0, c1, c2, c3, s, out);
  }

  // A sprite given its own four corners (a mesh's cell): each corner is the
  // scalar path's base + right·x + up·y with its depth added, in the same
  // order.
  [[gnu::always_inline]] void WriteCorners(const cSprite* s, __m128 base, plat::Vertex* out,
                                           const FourMoves* moves = nullptr) const {
    const __m128 colour = _mm_castsi128_ps(_mm_cvtsi32_si128(int(s->colour)));
    const auto corner = [&](const Vec3& p) {
      const __m128 moved =
          _mm_add_ps(_mm_add_ps(base, _mm_mul_ps(right, _mm_set1_ps(p.x))), _mm_mul_ps(up, _mm_set1_ps(p.y)));
      return __builtin_shufflevector(_mm_add_ps(moved, _mm_setr_ps(-0.0f, -0.0f, p.z, 0.0f)), colour, 0, 1, 2, 4);
    };
    __m128 c0 = corner(s->corners[0]), c1 = corner(s->corners[1]), c2 = corner(s->corners[2]),
           c3 = corner(s->corners[3]);
    if (moves != nullptr) moves->Corners(c0, c1, c2, c3);
    Store(c0, c1, c2, c3, s, out);
  }

  // A grid's vertices, each as WriteCorners works out a corner, with the
  // grid's texture coordinates.
  [[gnu::always_inline]] void WriteGrid(const cSprite* s, const cSpriteGrid& g, __m128 base,
                                        plat::Vertex* out) const {
    const __m128 colour = _mm_castsi128_ps(_mm_cvtsi32_si128(int(s->colour)));
    if (upright && WriteUprightGrid(colour, g, base, out)) return;
    for (int k = 0; k < g.vertexCount; ++k) WriteGridVertex(colour, g, k, base, out);
  }

  // Vertex k of a grid, the full sums.
  [[gnu::always_inline]] void WriteGridVertex(__m128 colour, const cSpriteGrid& g, int k, __m128 base,
                                              plat::Vertex* out) const {
    const Vec3& p = g.places[k];
    const __m128 moved =
        _mm_add_ps(_mm_add_ps(base, _mm_mul_ps(right, _mm_set1_ps(p.x))), _mm_mul_ps(up, _mm_set1_ps(p.y)));
    const __m128 at = __builtin_shufflevector(_mm_add_ps(moved, _mm_setr_ps(-0.0f, -0.0f, p.z, 0.0f)), colour, 0, 1, 2, 4);
    float* f = &out[k].x;
    _mm_storeu_ps(f, at);
    std::memcpy(f + 4, &g.uv[k], sizeof(Vec2));
  }

  // Whether x, y or z of the base is -0, which a sum with a zero product
  // would turn to +0: the upright grid writers then take the long way.
  [[gnu::always_inline]] static bool HasNegativeZero(__m128 base) {
    const __m128i negZero = _mm_set1_epi32(int(0x80000000u));
    return (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_castps_si128(base), negZero))) & 7) != 0;
  }

  // WriteGrid under the upright camera. Each of its sums but base + place
  // adds a product by a zero (right and up are unit axes), which leaves the
  // sum as it is when the place is finite and the base holds no -0; the
  // vertex is then base + place to the bit: one add, the place read as one
  // 16-byte load (its x y z and the next place's x, which falls in the lane
  // the colour replaces). Two vertices go out as three 16-byte stores,
  // aligned where the grid starts on a 16-byte boundary (else its first
  // vertex goes alone). Each four's (or pair's) sum less itself is +0 where
  // it is finite (NaN else), and these are or-ed as they go: a place that
  // is not finite leaves bits set, and then nothing written counts: answers
  // false and the caller writes the grid the long way.
  [[gnu::always_inline]] bool WriteUprightGrid(__m128 colour, const cSpriteGrid& g, __m128 base,
                                               plat::Vertex* out) const {
    if (HasNegativeZero(base)) return false;
    const Vec3* p = g.places;
    const Vec2* uv = g.uv;
    const int n = g.vertexCount;
    int k = 0;
    if (n > 0 && (reinterpret_cast<uintptr_t>(out) & 15) != 0) WriteGridVertex(colour, g, k++, base, out);
    __m128 lost = _mm_setzero_ps();
    // Two vertices x y z colour u v from two sums (each with the next
    // place's x in lane 3) and their texture coordinates, as three blocks.
    const auto two = [&](__m128 a, __m128 b, __m128 uv01, float* f) __attribute__((always_inline)) {
      const __m128 bc = __builtin_shufflevector(b, colour, 0, 1, 2, 4);
      _mm_storeu_ps(f, __builtin_shufflevector(a, colour, 0, 1, 2, 4));
      _mm_storeu_ps(f + 4, _mm_movelh_ps(uv01, bc));
      _mm_storeu_ps(f + 8, _mm_shuffle_ps(bc, uv01, _MM_SHUFFLE(3, 2, 3, 2)));
    };
    // Four at a time while they read no further than the x of the place
    // after them, through pointers held here (the stores may alias
    // anything, and would have the grid's read again each time).
    const float* from = &p[k].x;
    const float* coords = &uv[k].x;
    float* to = &out[k].x;
    const int fours = n - k >= 5 ? (n - k - 1) / 4 : 0;
    for (float* const end = to + 24 * fours; to != end; from += 12, coords += 8, to += 24) {
      const __m128 a = _mm_add_ps(base, _mm_loadu_ps(from)), b = _mm_add_ps(base, _mm_loadu_ps(from + 3));
      const __m128 c = _mm_add_ps(base, _mm_loadu_ps(from + 6)), d = _mm_add_ps(base, _mm_loadu_ps(from + 9));
      const __m128 all = _mm_add_ps(_mm_add_ps(a, b), _mm_add_ps(c, d));
      lost = _mm_or_ps(lost, _mm_sub_ps(all, all));
      two(a, b, _mm_loadu_ps(coords), to);
      two(c, d, _mm_loadu_ps(coords + 4), to + 12);
    }
    k += 4 * fours;
    // Then pairs, each reading up to the x of the place after it.
    for (; k + 3 <= n; k += 2) {
      const __m128 a = _mm_add_ps(base, _mm_loadu_ps(&p[k].x)), b = _mm_add_ps(base, _mm_loadu_ps(&p[k + 1].x));
      const __m128 ab = _mm_add_ps(a, b);
      lost = _mm_or_ps(lost, _mm_sub_ps(ab, ab));
      two(a, b, _mm_loadu_ps(&uv[k].x), &out[k].x);
    }
    for (; k < n; ++k) WriteGridVertex(colour, g, k, base, out);
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_castps_si128(lost), _mm_setzero_si128()))) == 0xF;
  }

  // A turned grid, four vertices at a time: their places as x, y and z
  // registers (the same sums as WriteGrid's, lane by lane), moved, then
  // stored as six 16-byte blocks. The last one to three go through a
  // padded copy. Under the upright camera a place is first base + place,
  // as in WriteUprightGrid (the same bits while the base holds no -0 and
  // every place's x and y is finite, which the sums' x and y show: a grid
  // where one is not is written again the long way). `moves`: a
  // FourMoves, or the FourStep of a turn that is one affine step.
  template <class Move>
  [[gnu::always_inline]] void WriteTurnedGrid(const cSprite* s, const cSpriteGrid& g, __m128 base, plat::Vertex* out,
                                              const Move& moves) const {
    if (upright && !HasNegativeZero(base) && WriteTurnedGridAs(std::true_type{}, s, g, base, out, moves)) return;
    WriteTurnedGridAs(std::false_type{}, s, g, base, out, moves);
  }
  // Answers false when the upright sums met a place that is not finite.
  template <class Upright, class Move>
  [[gnu::always_inline]] bool WriteTurnedGridAs(Upright, const cSprite* s, const cSpriteGrid& g, __m128 base,
                                                plat::Vertex* out, const Move& moves) const {
    const __m128 colour = _mm_castsi128_ps(_mm_set1_epi32(int(s->colour)));
    const __m128 baseX = Splat<0>(base), baseY = Splat<1>(base), baseZ = Splat<2>(base);
    const __m128 rightX = Splat<0>(right), rightY = Splat<1>(right), rightZ = Splat<2>(right);
    const __m128 upX = Splat<0>(up), upY = Splat<1>(up), upZ = Splat<2>(up);
    __m128 lost = _mm_setzero_ps();
    // Four places (48 bytes) and their texture coordinates (32) as four
    // vertices x y z colour u v, in six 16-byte blocks.
    const auto four = [&](const float* p, const float* uv, __m128 (&o)[6]) __attribute__((always_inline)) {
      // x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3 to x, y and z, five moves.
      const __m128 a = _mm_loadu_ps(p), b = _mm_loadu_ps(p + 4), c = _mm_loadu_ps(p + 8);
      const __m128 x2x3 = _mm_shuffle_ps(b, c, _MM_SHUFFLE(1, 0, 3, 2));     // x2 y2 z2 x3
      const __m128 yz01 = _mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 0, 2, 1));     // y0 z0 y1 z1
      const __m128 yz23 = _mm_shuffle_ps(x2x3, c, _MM_SHUFFLE(3, 2, 2, 1));  // y2 z2 y3 z3
      const __m128 px = _mm_shuffle_ps(a, x2x3, _MM_SHUFFLE(3, 0, 3, 0));
      const __m128 py = _mm_shuffle_ps(yz01, yz23, _MM_SHUFFLE(2, 0, 2, 0));
      const __m128 pz = _mm_shuffle_ps(yz01, yz23, _MM_SHUFFLE(3, 1, 3, 1));
      __m128 x, y, z;
      if constexpr (Upright::value) {
        x = _mm_add_ps(baseX, px);
        y = _mm_add_ps(baseY, py);
        z = _mm_add_ps(baseZ, pz);
        // x + y is finite only where both are (or else it overflowed, and
        // the grid takes the long way all the same).
        const __m128 both = _mm_add_ps(x, y);
        lost = _mm_or_ps(lost, _mm_sub_ps(both, both));
      } else {
        x = _mm_add_ps(_mm_add_ps(baseX, _mm_mul_ps(rightX, px)), _mm_mul_ps(upX, py));
        y = _mm_add_ps(_mm_add_ps(baseY, _mm_mul_ps(rightY, px)), _mm_mul_ps(upY, py));
        z = _mm_add_ps(_mm_add_ps(_mm_add_ps(baseZ, _mm_mul_ps(rightZ, px)), _mm_mul_ps(upZ, py)), pz);
      }
      moves(x, y, z);
      // Pairs x y and z colour, and the texture coordinates, to vertices.
      const __m128 xy01 = _mm_unpacklo_ps(x, y), xy23 = _mm_unpackhi_ps(x, y);
      const __m128 zc01 = _mm_unpacklo_ps(z, colour), zc23 = _mm_unpackhi_ps(z, colour);
      const __m128 uv01 = _mm_loadu_ps(uv), uv23 = _mm_loadu_ps(uv + 4);
      o[0] = _mm_movelh_ps(xy01, zc01);                             // x0 y0 z0 c
      o[1] = _mm_shuffle_ps(uv01, xy01, _MM_SHUFFLE(3, 2, 1, 0));  // u0 v0 x1 y1
      o[2] = _mm_shuffle_ps(zc01, uv01, _MM_SHUFFLE(3, 2, 3, 2));  // z1 c u1 v1
      o[3] = _mm_movelh_ps(xy23, zc23);
      o[4] = _mm_shuffle_ps(uv23, xy23, _MM_SHUFFLE(3, 2, 1, 0));
      o[5] = _mm_shuffle_ps(zc23, uv23, _MM_SHUFFLE(3, 2, 3, 2));
    };
    static_assert(sizeof(plat::Vertex) == 24 && offsetof(plat::Vertex, u) == 16);
    // The grid's pointers held here: the stores may alias anything, and
    // would have them read again at every block.
    const float* p = &g.places[0].x;
    const float* uv = &g.uv[0].x;
    float* f = &out->x;
    const int n = g.vertexCount, blocks = n / 4;
    __m128 o[6];
    for (float* const end = f + 24 * blocks; f != end; p += 12, uv += 8, f += 24) {
      four(p, uv, o);
      for (int j = 0; j < 6; ++j) _mm_storeu_ps(f + 4 * j, o[j]);
    }
    const auto finite = [&] {
      return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_castps_si128(lost), _mm_setzero_si128()))) == 0xF;
    };
    const int rest = n - 4 * blocks;
    if (rest == 0) return finite();
    // The last one to three through a padded copy.
    Vec3 places[4] = {};
    Vec2 coords[4] = {};
    std::copy(g.places + 4 * blocks, g.places + n, places);
    std::copy(g.uv + 4 * blocks, g.uv + n, coords);
    four(&places[0].x, &coords[0].x, o);
    float vertices[24];
    for (int j = 0; j < 6; ++j) _mm_storeu_ps(vertices + 4 * j, o[j]);
    std::memcpy(f, vertices, size_t(rest) * sizeof(plat::Vertex));
    return finite();
  }

  // Any turned record, out of line (grid: the record's grid, or part of
  // it).
  [[gnu::always_inline]] void WriteTurned(const cSprite* s, const cSpriteGrid* grid, __m128 base, plat::Vertex* out,
                                          const Turn& turn) const {
    WriteTurnedSse2(*this, s, grid, base, out, turn);
  }

  // Corners c0..c3 (x, y, z, colour) and the sprite's texture coordinates
  // as six vertices c0 c1 c2 c2 c1 c3.
  [[gnu::always_inline]] static void Store(__m128 c0, __m128 c1, __m128 c2, __m128 c3, const cSprite* s,
                                           plat::Vertex* out) {
    const __m128 uv01 = _mm_loadu_ps(&s->uv[0].x), uv23 = _mm_loadu_ps(&s->uv[2].x);
    float* f = &out->x;
    // Vertices c0 c1 c2 c2 c1 c3, 24 bytes each.
    _mm_storeu_ps(f + 0, c0);
    _mm_storeu_ps(f + 4, _mm_movelh_ps(uv01, c1));
    _mm_storeu_ps(f + 8, _mm_shuffle_ps(c1, uv01, _MM_SHUFFLE(3, 2, 3, 2)));
    _mm_storeu_ps(f + 12, c2);
    _mm_storeu_ps(f + 16, _mm_movelh_ps(uv23, c2));
    _mm_storeu_ps(f + 20, _mm_shuffle_ps(c2, uv23, _MM_SHUFFLE(1, 0, 3, 2)));
    _mm_storeu_ps(f + 24, c1);
    _mm_storeu_ps(f + 28, _mm_shuffle_ps(uv01, c3, _MM_SHUFFLE(1, 0, 3, 2)));
    _mm_storeu_ps(f + 32, _mm_shuffle_ps(c3, uv23, _MM_SHUFFLE(3, 2, 3, 2)));
  }
};

}  // namespace spritevertex

#endif
