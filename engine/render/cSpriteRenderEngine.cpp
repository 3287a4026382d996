#include "engine/render/cSpriteRenderEngine.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/cLog.h"
#include "engine/render/cD3DXSprite.h"
#include "engine/render/cFont.h"
#include "engine/render/cResourceManager.h"
#include "engine/render/cTexture.h"

namespace {

cSpriteRenderEngine::TextDrawer textDrawer = nullptr;

plat::Vec3 P(const Vec3& v) { return {v.x, v.y, v.z}; }

// plat::Vec3TransformCoord's arithmetic, in the same order, where the
// batcher can inline it.
inline plat::Vec3 Transform(const plat::Vec3& v, const plat::Matrix* m) {
  const float x = v.x * m->_11 + v.y * m->_21 + v.z * m->_31 + m->_41;
  const float y = v.x * m->_12 + v.y * m->_22 + v.z * m->_32 + m->_42;
  const float z = v.x * m->_13 + v.y * m->_23 + v.z * m->_33 + m->_43;
  const float w = v.x * m->_14 + v.y * m->_24 + v.z * m->_34 + m->_44;
  const float inv = (w != 0.0f) ? 1.0f / w : 1.0f;
  return {x * inv, y * inv, z * inv};
}

// The queue's records lie wherever their owners keep them: a pass over the
// queue asks for the record this many places ahead while it works on this
// one, so that its lines are on their way when it gets there.
constexpr int kAhead = 8;

// A plain upright rectangle: none of the pointers that make it another
// kind of record is set.
inline bool Plain(const cSprite* s) {
  return (uintptr_t(s->text) | uintptr_t(s->corners) | uintptr_t(s->rotation) | uintptr_t(s->transform3D)) == 0;
}

// An upright quad: a plain rectangle, or a cell drawn from its own four
// corners; no text, no turn, no grid.
inline bool UprightQuad(const cSprite* s) {
  return (uintptr_t(s->text) | uintptr_t(s->rotation) | uintptr_t(s->transform3D)) == 0 &&
         (s->corners == nullptr || s->grid == nullptr);
}

// The six state numbers lie side by side and are compared as one block.
static_assert(offsetof(cSprite, srcBlend) == offsetof(cSprite, addressMode) + 4 &&
              offsetof(cSprite, destBlend) == offsetof(cSprite, addressMode) + 8 &&
              offsetof(cSprite, colourOp) == offsetof(cSprite, addressMode) + 12 &&
              offsetof(cSprite, colourArg1) == offsetof(cSprite, addressMode) + 16 &&
              offsetof(cSprite, colourArg2) == offsetof(cSprite, addressMode) + 20);

// What the records of one draw share: the texture and the six render
// states (side by side from addressMode), taken from the run's first record.
class RunKey {
 public:
  explicit RunKey(const cSprite* s)
      : texture_(s->texture), states0_(Load(s, 0)), states1_(Load(s, 2)) {}
  bool Matches(const cSprite* s) const {
    const __m128i same = _mm_and_si128(_mm_cmpeq_epi32(Load(s, 0), states0_), _mm_cmpeq_epi32(Load(s, 2), states1_));
    return s->texture == texture_ && _mm_movemask_epi8(same) == 0xFFFF;
  }

 private:
  // Four of the six states: from the first (0 to 3) or the third (2 to 5).
  static __m128i Load(const cSprite* s, int first) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&s->addressMode + first));
  }
  const cTexture* texture_;
  __m128i states0_, states1_;
};

// The lines of a record the vertex loop reads.
inline void Prefetch(const cSprite* s) {
  __builtin_prefetch(s);
  __builtin_prefetch(reinterpret_cast<const char*>(s) + 64);
}

// A grid record that can be drawn: the vertices it takes, else 0.
inline int GridRoom(const cSpriteGrid* g) {
  return g->places != nullptr && g->uv != nullptr && g->indices != nullptr && g->triangleCount > 0
             ? std::max(g->vertexCount, 0)
             : 0;
}

}  // namespace

// What the vertices in place were built from. Grids and turned records
// (the ones whose writers cost more than a comparison) keep, in the order
// they are queued, the values their writer read, compared bit for bit (a
// NaN or a signed zero is the same only as itself): the head holds the
// record's kind, where its vertices start and the record's own bytes the
// writers read; the side what it points at (a turn's matrices, pivot and
// anchor, a cell's corners, a grid's places and texture coordinates). The
// frame's values (camera, draw range, the array written into) are kept
// once: when any differs, nothing in place counts. A kept record whose
// values and first vertex are last frame's finds its vertices in place:
// the records before it this frame wrote only below its first vertex, and
// between frames nothing writes the vertices last built (the glyphs go
// after them). Upright rectangles and cells are written every frame: for
// them reading the record costs as much as writing it.
namespace {

struct KeptVertices {
  static constexpr size_t kSpriteBytes = 56;  // left .. uv of a record
  struct Head {
    uint32_t tag = 0;  // 0: nothing in place
    int32_t firstVertex = 0;
    unsigned char bytes[kSpriteBytes];
    // A record whose side changed wholly when it was last compared (a
    // grid: most of its blocks) is written without being compared or kept
    // for `skip` frames, a number that doubles (up to kMaxSkip) while it
    // keeps changing: a mesh that moves every frame costs its writer alone.
    uint16_t skip = 0, backoff = 0;
  };
  static constexpr uint16_t kMaxSkip = 64;
  struct Frame {
    float eye[3];
    float view[16];
    int drawMin, drawMax;
    float drawScale;
    float drawOffset[2];
    const plat::Vertex* into;
  };
  std::vector<Head> heads;
  std::vector<std::vector<unsigned char>> sides;
  int count = 0;  // heads that may count: last frame's kept records
  bool haveFrame = false;
  Frame frame{};

  void Forget() {
    count = 0;
    haveFrame = false;
  }
  void Free() {
    Forget();
    heads = {};
    sides = {};
  }

  // A head's kind: what the writer of the record reads.
  static constexpr uint32_t kQuad = 1, kCorners = 2, kGrid = 3, kTurned = 4, kZoomed = 8;

  static const unsigned char* SpriteBytes(const cSprite* s) {
    return reinterpret_cast<const unsigned char*>(s) + offsetof(cSprite, left);
  }
  // The record's own bytes are the head's.
  static bool SameBytes(const Head& h, const cSprite* s) {
    const unsigned char* p = SpriteBytes(s);
#if defined(__SSE2__)
    const auto eq = [&](size_t at) {
      return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h.bytes + at)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)));
    };
    const __m128i all = _mm_and_si128(_mm_and_si128(eq(0), eq(16)), _mm_and_si128(eq(32), eq(kSpriteBytes - 16)));
    return _mm_movemask_epi8(all) == 0xFFFF;
#else
    return std::memcmp(h.bytes, p, kSpriteBytes) == 0;
#endif
  }
  static void Keep(Head& h, uint32_t tag, int first, const cSprite* s) {
    h.tag = tag;
    h.firstVertex = first;
    std::memcpy(h.bytes, SpriteBytes(s), kSpriteBytes);
  }

  // What a turn reads besides the record's own bytes, absent parts zero.
  struct TurnValues {
    uint32_t parts;
    float rotation[16];
    float transform[16];
    float pivot[2];
    float anchor[3];
  };
  static constexpr size_t kPrefixMax = sizeof(TurnValues) + 4 * sizeof(Vec3);
  // The start of a record's side: its turn's values if it turns, then a
  // cell's four corners, or a grid's vertex count (its places and
  // texture coordinates follow). Answers its bytes.
  static size_t Prefix(const cSprite* s, bool turned, bool grid, int vertexCount, unsigned char* out) {
    size_t at = 0;
    if (turned) {
      TurnValues t{};
      t.parts = (s->rotation != nullptr ? 1u : 0u) | (s->transform3D != nullptr ? 2u : 0u) |
                (s->pivot != nullptr ? 4u : 0u) | (s->anchor3D != nullptr ? 8u : 0u) | (s->billboard ? 16u : 0u);
      if (s->rotation != nullptr) std::memcpy(t.rotation, &s->rotation->_11, sizeof t.rotation);
      if (s->transform3D != nullptr) std::memcpy(t.transform, &s->transform3D->_11, sizeof t.transform);
      if (s->pivot != nullptr) std::memcpy(t.pivot, s->pivot, sizeof t.pivot);
      if (s->anchor3D != nullptr) std::memcpy(t.anchor, s->anchor3D, sizeof t.anchor);
      std::memcpy(out, &t, sizeof t);
      at = sizeof t;
    }
    if (grid) {
      std::memcpy(out + at, &vertexCount, sizeof vertexCount);
      at += sizeof vertexCount;
    } else if (s->corners != nullptr) {
      std::memcpy(out + at, s->corners, 4 * sizeof(Vec3));
      at += 4 * sizeof(Vec3);
    }
    return at;
  }
  // A grid's places are compared and written this many at a time.
  static constexpr int kBlock = 64;

  static_assert(offsetof(cSprite, uv) + sizeof(cSprite::uv) - offsetof(cSprite, left) == kSpriteBytes,
                "a record's left .. uv lie in a row");

};

}  // namespace

struct cSpriteRenderEngine::Retained : KeptVertices {};

void cSpriteRenderEngine::SetTextDrawer(TextDrawer drawer) { textDrawer = drawer; }

cSpriteRenderEngine::cSpriteRenderEngine() : retained(std::make_unique<Retained>()) { ResetStateCache(); }

cSpriteRenderEngine::~cSpriteRenderEngine() { FreeBuffers(true); }

void cSpriteRenderEngine::ReleaseDeviceObjects() {
  vertexBuffer.reset();
  vertexBufferBytes = 0;
  retained->Forget();
}

void cSpriteRenderEngine::ResetStateCache() {
  cache = {plat::TADDRESS_CLAMP, plat::BLEND_SRCALPHA, plat::BLEND_INVSRCALPHA, plat::TOP_MODULATE,
           plat::TA_TEXTURE,     plat::TA_DIFFUSE,     nullptr,                 plat::TEXF_LINEAR};
}

void cSpriteRenderEngine::FreeBuffers(bool freeQueue) {
  vertices = {};
  retained->Free();
  ReleaseDeviceObjects();
  batches = {};
  vertexCapacity = 0;
  if (freeQueue) {
    queue = {};
    capacity = 0;
    count = 0;
  }
}

void cSpriteRenderEngine::Reserve(int newCapacity) {
  if (newCapacity < 1) {
    LOG_ERROR();
    return;
  }
  FreeBuffers(false);
  queue.resize(size_t(newCapacity), nullptr);
  capacity = newCapacity;
  count = std::min(count, capacity);
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  if (device == nullptr || plat::Failed(device->CreateVertexBuffer(newCapacity * 144, 0, plat::FVF_XYZ_DIFFUSE_TEX1,
                                                                   plat::POOL_MANAGED, &vertexBuffer))) {
    LOG_ERROR();
  }
  vertexBufferBytes = vertexBuffer ? newCapacity * 144 : 0;
  vertices.resize(size_t(newCapacity) * 6);
  batches.assign(size_t(newCapacity), Batch{});
  vertexCapacity = newCapacity * 6;
}

void cSpriteRenderEngine::Add(cSprite* sprite) {
  if (count >= capacity) return;  // only when growing failed
  queue[size_t(count++)] = sprite;
  if (count == capacity) Reserve(capacity + kGrowth);
}

void cSpriteRenderEngine::Clear() {
  std::fill(queue.begin(), queue.begin() + count, nullptr);
  count = 0;
}

void cSpriteRenderEngine::SetDrawRange(int minLayer, int maxLayer, float scale, Vec2 offset) {
  drawMin = minLayer;
  drawMax = maxLayer;
  drawScale = scale;
  drawOffset = offset;
}

// What the vertex loop reads of every record lies in its first two cache
// lines (see cSprite).
static_assert(alignof(cSprite) == 64 && offsetof(cSprite, colour) < 64 && offsetof(cSprite, uv) == 64 &&
              offsetof(cSprite, colourArg2) < 128);

int cSpriteRenderEngine::VertexRoom() const {
  int room = 0;
  for (int i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(queue[size_t(i + kAhead)]);
    const cSprite* s = queue[size_t(i)];
    if (s->text == nullptr) room += s->corners != nullptr && s->grid != nullptr ? GridRoom(s->grid) : 6;
  }
  return room;
}

int cSpriteRenderEngine::BuildVertices(const Vec3* eye, const plat::Matrix* view) {
  int built = BuildVertices(eye, view, vertices.data(), int(vertices.size()));
  if (built < 0) {
    vertices.resize(size_t(VertexRoom()));
    built = BuildVertices(eye, view, vertices.data(), int(vertices.size()));
  }
  return built;
}

// Built twice where the compiler can: with AVX encodings for the processors
// that have them and plain for the rest; the loader picks one. (AVX alone,
// no FMA: the sums stay exactly as written.) Not under ThreadSanitizer: the
// loader runs the chooser before the sanitizer's run time is set up, and a
// chooser built with the sanitizer's checks crashes there.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__) && \
    !defined(__SANITIZE_THREAD__)
#define GAME_AVX_CLONES __attribute__((target_clones("avx", "default")))
#else
#define GAME_AVX_CLONES
#endif

// The vertex loop is built a second time for processors with AVX-512, with
// the writers of plain records, cells and grids in 64-byte registers; the
// batcher picks it when the processor has them. This file is compiled
// without contracting a product and a sum into one instruction (see
// CMakeLists.txt): every build of a writer gives the same bits.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define GAME_WIDE __attribute__((target("arch=x86-64-v4")))
// Its 64-byte vectors pass by value only between this file's functions
// built for AVX-512, never across a call built for another processor.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace {

// How a turned record's places move once the writer has worked them out: a
// turn about a point (p - origin, through the matrix with its divide, plus
// origin again; plat::Vec3TransformCoord's arithmetic in the same order), or
// a shift. A record takes up to two: its rotation, then its 3-D transform.
struct Step {
  const plat::Matrix* matrix = nullptr;  // none: a shift by `origin`
  plat::Vec3 origin;
};
struct Turn {
  Step steps[2];
  int count = 0;
};

// The steps of a turned record: its rotation about its pivot (its centre
// unless it names one), then its 3-D transform about its anchor, which a
// billboard takes as a shift of its centre alone. origin and forward are
// where the record is drawn from (pushed by the draw range or not).
Turn TurnOf(const cSprite* s, const plat::Vec3& origin, const plat::Vec3& forward, const plat::Vec3& right,
            const plat::Vec3& up) {
  const plat::Vec3 base = origin + forward;
  Turn turn;
  if (s->rotation != nullptr) {
    const plat::Vec3 pivot = s->pivot != nullptr
                                 ? base + right * s->pivot->x + up * s->pivot->y
                                 : base + right * ((s->left + s->right) / 2) + up * ((s->top + s->bottom) / 2);
    turn.steps[turn.count++] = {s->rotation, pivot};
  }
  if (s->transform3D != nullptr) {
    const Vec3 a = s->anchor3D != nullptr ? *s->anchor3D : Vec3{};
    const plat::Vec3 anchor = origin + forward * (a.z + 1) + right * a.x + up * a.y;
    if (s->billboard) {
      const plat::Vec3 centre =
          origin + forward * (s->z + 1) + right * ((s->left + s->right) / 2) + up * ((s->top + s->bottom) / 2);
      const plat::Vec3 d = centre - anchor;
      turn.steps[turn.count++] = {nullptr, Transform(d, s->transform3D) - d};
    } else {
      turn.steps[turn.count++] = {s->transform3D, anchor};
    }
  }
  return turn;
}

#if defined(__SSE2__)
static_assert(offsetof(cSprite, top) == offsetof(cSprite, left) + 4 &&
              offsetof(cSprite, right) == offsetof(cSprite, left) + 8 &&
              offsetof(cSprite, bottom) == offsetof(cSprite, left) + 12 && sizeof(Vec2) == 8 &&
              sizeof(Vec3) == 12);

template <int lane>
inline __m128 Splat(__m128 v) {
  return _mm_shuffle_ps(v, v, _MM_SHUFFLE(lane, lane, lane, lane));
}

// A turn applied to as many places at once as vector V has lanes (four, or
// sixteen in the loop built for AVX-512), held as their x, y and z in three
// registers: every lane's arithmetic is the scalar transform's, in the same
// order, so each finite place is the same to the bit, and one divide serves
// them all. A matrix with no perspective (every rotation) divides by 1,
// which is left out.
template <class V>
class Moves {
 public:
  [[gnu::always_inline]] explicit Moves(const Turn& turn) : count(turn.count) {
    for (int k = 0; k < count; ++k) {
      const Step& step = turn.steps[k];
      Lanes& l = lanes[k];
      l.shift = step.matrix == nullptr;
      l.origin[0] = Splat(step.origin.x);
      l.origin[1] = Splat(step.origin.y);
      l.origin[2] = Splat(step.origin.z);
      if (l.shift) continue;
      const float* m = &step.matrix->_11;
      for (int e = 0; e < 16; ++e) l.m[e] = Splat(m[e]);
      l.affine = m[3] == 0 && m[7] == 0 && m[11] == 0 && m[15] == 1;
    }
  }

  [[gnu::always_inline]] void operator()(V& x, V& y, V& z) const {
    for (int k = 0; k < count; ++k) {
      const Lanes& l = lanes[k];
      if (l.shift) {
        x += l.origin[0];
        y += l.origin[1];
        z += l.origin[2];
        continue;
      }
      const V dx = x - l.origin[0], dy = y - l.origin[1], dz = z - l.origin[2];
      // Column c of the matrix: dx·m1c + dy·m2c + dz·m3c + m4c.
      const auto column = [&](int c) { return ((dx * l.m[c] + dy * l.m[4 + c]) + dz * l.m[8 + c]) + l.m[12 + c]; };
      if (l.affine) {
        // The divisor is 0 + 0 + 0 + 1: exactly 1 for every finite place.
        x = column(0) + l.origin[0];
        y = column(1) + l.origin[1];
        z = column(2) + l.origin[2];
        continue;
      }
      const V w = column(3), one = Splat(1.0f);
      const V inv = w != Splat(0.0f) ? one / w : one;
      x = column(0) * inv + l.origin[0];
      y = column(1) * inv + l.origin[1];
      z = column(2) * inv + l.origin[2];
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
    V origin[3];
    V m[16];  // row by row, each entry in every lane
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
#pragma GCC diagnostic pop

// The common sprite, an upright rectangle: its four corners are worked out
// once in vector registers and its six vertices stored as nine 16-byte
// blocks. The arithmetic is the scalar path's, lane by lane and in the same
// order, so the vertices are the same to the bit. A turned record's places
// are moved before they are stored: nothing is read back from the memory
// just written.
struct QuadWriter {
  // An upright grid's vertices are kept from frame to frame: comparing its
  // places costs less than writing them.
  static constexpr bool kKeepsUprightGrids = true;
  __m128 right, up;
  // The camera looks straight ahead, right and up the unit axes (zeros of
  // either sign): the game's own camera.
  bool upright;

  QuadWriter(const plat::Vec3& r, const plat::Vec3& u)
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
  // vertex goes alone). Each pair's sum less itself is +0 where it is
  // finite (NaN else), and these are or-ed as they go: a place that is not
  // finite leaves bits set, and then nothing written counts: answers false
  // and the caller writes the grid the long way.
  [[gnu::always_inline]] bool WriteUprightGrid(__m128 colour, const cSpriteGrid& g, __m128 base,
                                               plat::Vertex* out) const {
    if (HasNegativeZero(base)) return false;
    const Vec3* p = g.places;
    const Vec2* uv = g.uv;
    const int n = g.vertexCount;
    int k = 0;
    if (n > 0 && (reinterpret_cast<uintptr_t>(out) & 15) != 0) WriteGridVertex(colour, g, k++, base, out);
    __m128 lost = _mm_setzero_ps();
    // Each pair reads up to the x of the place after it.
    for (; k + 3 <= n; k += 2) {
      const __m128 a = _mm_add_ps(base, _mm_loadu_ps(&p[k].x)), b = _mm_add_ps(base, _mm_loadu_ps(&p[k + 1].x));
      const __m128 ab = _mm_add_ps(a, b);
      lost = _mm_or_ps(lost, _mm_sub_ps(ab, ab));
      const __m128 uv01 = _mm_loadu_ps(&uv[k].x);  // u0 v0 u1 v1
      const __m128 bc = __builtin_shufflevector(b, colour, 0, 1, 2, 4);
      float* f = &out[k].x;
      _mm_storeu_ps(f, __builtin_shufflevector(a, colour, 0, 1, 2, 4));
      _mm_storeu_ps(f + 4, _mm_movelh_ps(uv01, bc));
      _mm_storeu_ps(f + 8, _mm_shuffle_ps(bc, uv01, _MM_SHUFFLE(3, 2, 3, 2)));
    }
    for (; k < n; ++k) WriteGridVertex(colour, g, k, base, out);
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_castps_si128(lost), _mm_setzero_si128()))) == 0xF;
  }

  // A turned grid, four vertices at a time: their places as x, y and z
  // registers (the same sums as WriteGrid's, lane by lane), moved, then
  // stored as six 16-byte blocks. The last one to three go through a
  // padded copy.
  [[gnu::always_inline]] void WriteTurnedGrid(const cSprite* s, const cSpriteGrid& g, __m128 base, plat::Vertex* out,
                                              const FourMoves& moves) const {
    const __m128 colour = _mm_castsi128_ps(_mm_set1_epi32(int(s->colour)));
    const __m128 baseX = Splat<0>(base), baseY = Splat<1>(base), baseZ = Splat<2>(base);
    const __m128 rightX = Splat<0>(right), rightY = Splat<1>(right), rightZ = Splat<2>(right);
    const __m128 upX = Splat<0>(up), upY = Splat<1>(up), upZ = Splat<2>(up);
    // Four places (48 bytes) and their texture coordinates (32) to four
    // vertices x y z colour and u v each.
    const auto four = [&](const float* p, const float* uv, __m128 (&at)[4], __m128 (&uvs)[2])
                          __attribute__((always_inline)) {
      const __m128 a = _mm_loadu_ps(p), b = _mm_loadu_ps(p + 4), c = _mm_loadu_ps(p + 8);
      const __m128 px = __builtin_shufflevector(__builtin_shufflevector(a, b, 0, 3, 6, 7), c, 0, 1, 2, 5);
      const __m128 py = __builtin_shufflevector(__builtin_shufflevector(a, b, 1, 4, 7, 7), c, 0, 1, 2, 6);
      const __m128 pz = __builtin_shufflevector(__builtin_shufflevector(a, b, 2, 5, 5, 5), c, 0, 1, 4, 7);
      __m128 x = _mm_add_ps(_mm_add_ps(baseX, _mm_mul_ps(rightX, px)), _mm_mul_ps(upX, py));
      __m128 y = _mm_add_ps(_mm_add_ps(baseY, _mm_mul_ps(rightY, px)), _mm_mul_ps(upY, py));
      __m128 z = _mm_add_ps(_mm_add_ps(_mm_add_ps(baseZ, _mm_mul_ps(rightZ, px)), _mm_mul_ps(upZ, py)), pz);
      moves(x, y, z);
      __m128 c3 = colour;
      _MM_TRANSPOSE4_PS(x, y, z, c3);
      at[0] = x, at[1] = y, at[2] = z, at[3] = c3;
      uvs[0] = _mm_loadu_ps(uv), uvs[1] = _mm_loadu_ps(uv + 4);
    };
    const int n = g.vertexCount;
    int k = 0;
    __m128 at[4], uvs[2];
    for (; k + 4 <= n; k += 4) {
      four(&g.places[k].x, &g.uv[k].x, at, uvs);
      float* f = &out[k].x;
      _mm_storeu_ps(f, at[0]);
      _mm_storeu_ps(f + 4, _mm_movelh_ps(uvs[0], at[1]));
      _mm_storeu_ps(f + 8, _mm_shuffle_ps(at[1], uvs[0], _MM_SHUFFLE(3, 2, 3, 2)));
      _mm_storeu_ps(f + 12, at[2]);
      _mm_storeu_ps(f + 16, _mm_movelh_ps(uvs[1], at[3]));
      _mm_storeu_ps(f + 20, _mm_shuffle_ps(at[3], uvs[1], _MM_SHUFFLE(3, 2, 3, 2)));
    }
    if (k == n) return;
    Vec3 places[4] = {};
    Vec2 coords[4] = {};
    std::copy(g.places + k, g.places + n, places);
    std::copy(g.uv + k, g.uv + n, coords);
    four(&places[0].x, &coords[0].x, at, uvs);
    for (int j = 0; k < n; ++j, ++k) {
      _mm_storeu_ps(&out[k].x, at[j]);
      std::memcpy(&out[k].u, &coords[j], sizeof(Vec2));
    }
  }

  // Any turned record (built twice, as BuildVertices is).
  // (grid: the record's grid, or part of it.)
  GAME_AVX_CLONES [[gnu::noinline]] void WriteTurned(const cSprite* s, const cSpriteGrid* grid, __m128 base,
                                                     plat::Vertex* out, const Turn& turn) const {
    const FourMoves moves(turn);
    if (grid != nullptr) {
      WriteTurnedGrid(s, *grid, base, out, moves);
    } else if (s->corners != nullptr) {
      WriteCorners(s, base, out, &moves);
    } else {
      Write(s, base, out, &moves);
    }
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
#else
struct QuadWriter {
  static constexpr bool kKeepsUprightGrids = true;
  plat::Vec3 right, up;

  QuadWriter(const plat::Vec3& r, const plat::Vec3& u) : right(r), up(u) {}

  static plat::Vec3 Base(const plat::Vec3& b) { return b; }

  void Write(const cSprite* s, const plat::Vec3& base, plat::Vertex* v, const Turn* turn = nullptr) const {
    const plat::Vec3 l = base + right * s->left, r = base + right * s->right;
    const plat::Vec3 b = up * s->bottom, t = up * s->top;
    plat::Vec3 c[4] = {l + b, l + t, r + b, r + t};
    for (plat::Vec3& corner : c) {
      corner.z += s->z;
      corner = Move(corner, turn);
    }
    Store(c, s, v);
  }

  void WriteCorners(const cSprite* s, const plat::Vec3& base, plat::Vertex* v, const Turn* turn = nullptr) const {
    plat::Vec3 c[4];
    for (int k = 0; k < 4; ++k) {
      const Vec3& p = s->corners[k];
      c[k] = base + right * p.x + up * p.y;
      c[k].z += p.z;
      c[k] = Move(c[k], turn);
    }
    Store(c, s, v);
  }

  void WriteGrid(const cSprite* s, const cSpriteGrid& g, const plat::Vec3& base, plat::Vertex* v,
                 const Turn* turn = nullptr) const {
    for (int k = 0; k < g.vertexCount; ++k) {
      const Vec3& p = g.places[k];
      plat::Vec3 c = base + right * p.x + up * p.y;
      c.z += p.z;
      c = Move(c, turn);
      v[k] = {c.x, c.y, c.z, s->colour, g.uv[k].x, g.uv[k].y};
    }
  }

  void WriteTurned(const cSprite* s, const cSpriteGrid* grid, const plat::Vec3& base, plat::Vertex* v,
                   const Turn& turn) const {
    if (grid != nullptr) {
      WriteGrid(s, *grid, base, v, &turn);
    } else if (s->corners != nullptr) {
      WriteCorners(s, base, v, &turn);
    } else {
      Write(s, base, v, &turn);
    }
  }

  static plat::Vec3 Move(plat::Vec3 p, const Turn* turn) {
    for (int k = 0; turn != nullptr && k < turn->count; ++k) {
      const Step& t = turn->steps[k];
      p = t.matrix == nullptr ? p + t.origin : Transform(p - t.origin, t.matrix) + t.origin;
    }
    return p;
  }

  // Two triangles: left-bottom, left-top, right-bottom and right-bottom,
  // left-top, right-top.
  static void Store(const plat::Vec3 (&c)[4], const cSprite* s, plat::Vertex* v) {
    const uint32_t colour = s->colour;
    const Vec2* uv = s->uv;
    v[0] = {c[0].x, c[0].y, c[0].z, colour, uv[0].x, uv[0].y};
    v[1] = {c[1].x, c[1].y, c[1].z, colour, uv[1].x, uv[1].y};
    v[2] = {c[2].x, c[2].y, c[2].z, colour, uv[2].x, uv[2].y};
    v[3] = v[2];
    v[4] = v[1];
    v[5] = {c[3].x, c[3].y, c[3].z, colour, uv[3].x, uv[3].y};
  }
};
#endif

#if defined(GAME_WIDE)
// The writers of plain records, cells and grids in the compiler's own
// vector types: inside the loop built for AVX-512 they are 64-byte
// registers, and each sum is the narrow writer's, lane by lane and in the
// same order, so the vertices are the same to the bit. Turned records other
// than grids go to the narrow writer.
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

static_assert(offsetof(cSprite, z) == offsetof(cSprite, left) + 16 &&
              offsetof(cSprite, colour) == offsetof(cSprite, left) + 20 &&
              offsetof(cSprite, uv) == offsetof(cSprite, left) + 24 && sizeof(cSprite) >= offsetof(cSprite, left) + 64);

struct WideWriter {
  // Writing an upright grid costs less than comparing its places with last
  // frame's: it is written every frame.
  static constexpr bool kKeepsUprightGrids = false;
  F16 right, up;  // the axis, x y z 0, in each of four lanes
  QuadWriter narrow;

  WideWriter(const plat::Vec3& r, const plat::Vec3& u)
      : right(Base(r)), up(Base(u)), narrow(r, u) {}

  // x y z 0 in each of four lanes.
  static F16 Base(const plat::Vec3& b) {
    return F16{b.x, b.y, b.z, 0, b.x, b.y, b.z, 0, b.x, b.y, b.z, 0, b.x, b.y, b.z, 0};
  }
  static __m128 Narrow(const F16& base) { return __m128(__builtin_shufflevector(base, base, 0, 1, 2, 3)); }

  // QuadWriter::Write's sums for the four corners at once, c0 c1 c2 c3 =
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

  // QuadWriter::WriteTurnedGrid sixteen vertices at a time: their places as
  // x, y and z registers (the same sums, lane by lane), moved, then laid out
  // as vertices through pairs (x y, z colour, u v) and stored as six 64-byte
  // blocks. The last up to fifteen go to the narrow writer.
  GAME_WIDE [[gnu::noinline]] void WriteTurnedGrid(const cSprite* s, const cSpriteGrid& g, const F16& base,
                                                   plat::Vertex* out, const Turn& turn) const {
    const WideMoves moves(turn);
    float colourValue;
    std::memcpy(&colourValue, &s->colour, sizeof colourValue);
    const F16 colour = WideMoves::Splat(colourValue);
    const F16 baseX = WideMoves::Splat(base[0]), baseY = WideMoves::Splat(base[1]), baseZ = WideMoves::Splat(base[2]);
    const F16 rightX = WideMoves::Splat(right[0]), rightY = WideMoves::Splat(right[1]),
              rightZ = WideMoves::Splat(right[2]);
    const F16 upX = WideMoves::Splat(up[0]), upY = WideMoves::Splat(up[1]), upZ = WideMoves::Splat(up[2]);
    const int n = g.vertexCount;
    int k = 0;
    for (; k + 16 <= n; k += 16) {
      const float* p = &g.places[k].x;
      const F16 a = LoadAt<F16>(p), b = LoadAt<F16>(p + 16), c = LoadAt<F16>(p + 32);
      const F16 px = __builtin_shufflevector(
          __builtin_shufflevector(a, b, 0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 0, 0, 0, 0, 0), c, 0, 1, 2, 3, 4, 5,
          6, 7, 8, 9, 10, 17, 20, 23, 26, 29);
      const F16 py = __builtin_shufflevector(
          __builtin_shufflevector(a, b, 1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 0, 0, 0, 0, 0), c, 0, 1, 2, 3, 4, 5,
          6, 7, 8, 9, 10, 18, 21, 24, 27, 30);
      const F16 pz = __builtin_shufflevector(
          __builtin_shufflevector(a, b, 2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 0, 0, 0, 0, 0, 0), c, 0, 1, 2, 3, 4, 5,
          6, 7, 8, 9, 16, 19, 22, 25, 28, 31);
      F16 x = (baseX + rightX * px) + upX * py;
      F16 y = (baseY + rightY * px) + upY * py;
      F16 z = ((baseZ + rightZ * px) + upZ * py) + pz;
      moves(x, y, z);
      const float* uv = &g.uv[k].x;
      float* f = &out[k].x;
      // Vertices 0 to 7, then 8 to 15: pairs x y, z colour and u v.
      const auto eight = [&](const F16& xy, const F16& zc, const F16& t, float* to) __attribute__((always_inline)) {
        StoreAt(to, __builtin_shufflevector(
                        __builtin_shufflevector(xy, zc, 0, 1, 16, 17, 0, 0, 2, 3, 18, 19, 0, 0, 4, 5, 20, 21), t, 0,
                        1, 2, 3, 16, 17, 6, 7, 8, 9, 18, 19, 12, 13, 14, 15));
        StoreAt(to + 16, __builtin_shufflevector(
                             __builtin_shufflevector(xy, zc, 0, 0, 6, 7, 22, 23, 0, 0, 8, 9, 24, 25, 0, 0, 10, 11),
                             t, 20, 21, 2, 3, 4, 5, 22, 23, 8, 9, 10, 11, 24, 25, 14, 15));
        StoreAt(to + 32, __builtin_shufflevector(
                             __builtin_shufflevector(xy, zc, 26, 27, 0, 0, 12, 13, 28, 29, 0, 0, 14, 15, 30, 31, 0, 0),
                             t, 0, 1, 26, 27, 4, 5, 6, 7, 28, 29, 10, 11, 12, 13, 30, 31));
      };
      eight(__builtin_shufflevector(x, y, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23),
            __builtin_shufflevector(z, colour, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23),
            LoadAt<F16>(uv), f);
      eight(__builtin_shufflevector(x, y, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31),
            __builtin_shufflevector(z, colour, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31),
            LoadAt<F16>(uv + 16), f + 48);
    }
    if (k < n) {
      const cSpriteGrid rest{g.places + k, g.uv + k, n - k, g.indices, g.triangleCount};
      narrow.WriteTurned(s, &rest, Narrow(base), out + k, turn);
    }
  }

  // QuadWriter::WriteUprightGrid eight vertices at a time: their places
  // (24 values) plus the base, each vertex base + place to the bit under
  // the same conditions (no -0 in the base; a place that is not finite
  // leaves bits in `lost`, and the caller writes the grid the long way).
  // The vertices before the first on a 64-byte boundary and the last few
  // are written the long way, which for finite places is the same sum.
  [[gnu::always_inline]] bool WriteUprightGrid(uint32_t colourBits, const cSpriteGrid& g, const F16& base,
                                               plat::Vertex* out) const {
    using I16 = int32_t __attribute__((vector_size(64)));
    const __m128 base4 = Narrow(base);
    if (QuadWriter::HasNegativeZero(base4)) return false;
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
#endif

// Where a turned record's steps are worked out from (see TurnOf): the
// plain and the draw range's origin and forward, and the camera's axes.
struct Axes {
  plat::Vec3 eye, look, zoomedOrigin, zoomedForward, right, up;
};

// A grid or turned record: its vertices are kept when its head and side
// read as last frame's (a grid's by blocks of places: the changed blocks
// are written here), else its values are kept for the next frame. Answers
// whether its vertices are in place; if not, the caller writes them all
// (in its own loop, where the grid writer is laid out for speed). Built
// once for each writer, with its registers.
template <class Writer, class Base>
[[gnu::always_inline]] inline bool KeptBody(const Writer& writer, KeptVertices& keep, int k, bool placed,
                                            const cSprite* s, Base base, bool zoomed, int written, int made,
                                            plat::Vertex* v, const Axes& axes) {
  if (size_t(k) >= keep.heads.size()) {
    keep.heads.resize(std::max<size_t>(16, keep.heads.size() * 2));
    keep.sides.resize(keep.heads.size());
  }
  KeptVertices::Head& head = keep.heads[size_t(k)];
  const uint32_t range = zoomed ? KeptVertices::kZoomed : 0;
  const cSpriteGrid* grid = s->corners != nullptr ? s->grid : nullptr;
  const bool turned = s->rotation != nullptr || s->transform3D != nullptr;
  const uint32_t tag = (grid != nullptr             ? KeptVertices::kGrid
                        : s->corners != nullptr ? KeptVertices::kCorners
                                                : KeptVertices::kQuad) |
                       (turned ? KeptVertices::kTurned : 0) | range;
  const auto turnOf = [&] {
    return TurnOf(s, zoomed ? axes.zoomedOrigin : axes.eye, zoomed ? axes.zoomedForward : axes.look, axes.right,
                  axes.up);
  };
  if (head.skip > 0) {
    --head.skip;
    head.tag = 0;
    return false;
  }
  unsigned char prefix[KeptVertices::kPrefixMax];
  const size_t prefixBytes = KeptVertices::Prefix(s, turned, grid != nullptr, made, prefix);
  constexpr size_t kPlaceBytes = sizeof(Vec3), kUvBytes = sizeof(Vec2);
  const size_t sideBytes = prefixBytes + (grid != nullptr ? size_t(made) * (kPlaceBytes + kUvBytes) : 0);
  std::vector<unsigned char>& side = keep.sides[size_t(k)];
  // Kept here last frame, by a record of this kind.
  const bool here = placed && head.tag == tag && head.firstVertex == written && side.size() == sideBytes;
  const bool same = here && KeptVertices::SameBytes(head, s) && std::memcmp(side.data(), prefix, prefixBytes) == 0;
  bool whollyChanged = here && !same;
  if (!same) {
    KeptVertices::Keep(head, tag, written, s);
    side.resize(sideBytes);
    std::memcpy(side.data(), prefix, prefixBytes);
    if (grid != nullptr) {
      std::memcpy(side.data() + prefixBytes, grid->places, size_t(made) * kPlaceBytes);
      std::memcpy(side.data() + prefixBytes + size_t(made) * kPlaceBytes, grid->uv, size_t(made) * kUvBytes);
    }
  } else if (grid != nullptr) {
    // The same grid at the same place: only the blocks of places whose
    // values changed are written again.
    unsigned char* const keptPlaces = side.data() + prefixBytes;
    unsigned char* const keptUv = keptPlaces + size_t(made) * kPlaceBytes;
    Turn turn;
    bool haveTurn = false;
    int changed = 0, blocks = 0;
    for (int at = 0; at < made; at += KeptVertices::kBlock, ++blocks) {
      const int n = std::min(KeptVertices::kBlock, made - at);
      unsigned char* const p = keptPlaces + size_t(at) * kPlaceBytes;
      unsigned char* const t = keptUv + size_t(at) * kUvBytes;
      if (std::memcmp(p, grid->places + at, size_t(n) * kPlaceBytes) == 0 &&
          std::memcmp(t, grid->uv + at, size_t(n) * kUvBytes) == 0) {
        continue;
      }
      ++changed;
      std::memcpy(p, grid->places + at, size_t(n) * kPlaceBytes);
      std::memcpy(t, grid->uv + at, size_t(n) * kUvBytes);
      const cSpriteGrid part{grid->places + at, grid->uv + at, n, grid->indices, grid->triangleCount};
      if (turned) {
        if (!haveTurn) turn = turnOf(), haveTurn = true;
        writer.WriteTurned(s, &part, base, v + at, turn);
      } else {
        writer.WriteGrid(s, part, base, v + at);
      }
    }
    // Most of it moved (a mesh effect moves nearly every place each
    // frame): comparing does not pay.
    whollyChanged = changed * 2 > blocks;
  }
  if (whollyChanged) {
    head.backoff = uint16_t(std::min<int>(KeptVertices::kMaxSkip, std::max(1, head.backoff * 2)));
    head.skip = head.backoff;
  } else if (same) {
    head.backoff = 0;
  }
  return same;
}

GAME_AVX_CLONES [[gnu::noinline]] bool Kept(const QuadWriter& writer, KeptVertices& keep, int k, bool placed,
                                             const cSprite* s, __m128 base, bool zoomed, int written, int made,
                                             plat::Vertex* v, const Axes& axes) {
  return KeptBody(writer, keep, k, placed, s, base, zoomed, written, made, v, axes);
}
#if defined(GAME_WIDE)
GAME_WIDE [[gnu::noinline]] bool Kept(const WideWriter& writer, KeptVertices& keep, int k, bool placed,
                                       const cSprite* s, F16 base, bool zoomed, int written, int made,
                                       plat::Vertex* v, const Axes& axes) {
  return KeptBody(writer, keep, k, placed, s, base, zoomed, written, made, v, axes);
}
#endif

}  // namespace

namespace {

// What the vertex loop reads of the batcher, and what it answers.
template <class BatchT>
struct LoopIn {
  cSprite* const* list;
  int total;
  BatchT* batchList;
  KeptVertices* keep;
  int placed;  // the records kept last frame that may still be in place
  plat::Vertex* into;
  int room;  // the vertices there is room for at `into`
  Axes axes;
  // A layer is in the draw range when layer - rangeFirst < rangeSize,
  // counted without sign (an empty range has size 0).
  uint32_t rangeFirst;
  uint64_t rangeSize;
};
struct LoopOut {
  int written, batches, kept;
  int gridExtra;  // what the grids took beyond six vertices each
  bool fits;      // false: a record found no room, and the loop stopped there
};

// The vertex loop, with its writers a template's choice.
template <class Writer, class BatchT>
[[gnu::always_inline]] inline LoopOut VertexLoop(const LoopIn<BatchT>& in) {
  const Axes& axes = in.axes;
  const Writer writer(axes.right, axes.up);
  const auto plainBase = Writer::Base(axes.eye + axes.look),
             zoomedBase = Writer::Base(axes.zoomedOrigin + axes.zoomedForward);
  int written = 0, batchCount = 0;
  // The first sprite of the open run of one state (none after a text or a
  // grid) and the quads of that run, written into its batch when the run
  // ends.
  const cSprite* runFirst = nullptr;
  int runQuads = 0;
  BatchT* const batchList = in.batchList;
  cSprite* const* const list = in.list;
  const int total = in.total;
  const uint32_t rangeFirst = in.rangeFirst;
  const uint64_t rangeSize = in.rangeSize;
  plat::Vertex* v = in.into;
  const int room = in.room;
  int kept = 0;  // the records of this frame that may be kept
  int gridExtra = 0;
  for (int i = 0; i < total;) {
    const cSprite* s = list[i];
    if (UprightQuad(s)) [[likely]] {
      if (room - written < 6) [[unlikely]] return {written, batchCount, kept, gridExtra, false};
      if (runFirst == nullptr || !RunKey(runFirst).Matches(s)) {
        if (runFirst != nullptr) batchList[batchCount - 1].quads = runQuads;
        batchList[batchCount++] = {const_cast<cSprite*>(s), 1, written, nullptr};
        runFirst = s;
        runQuads = 0;
      }
      // This record and the ones of its kind (plain, or cells) after it in
      // its run's state, as far as the room goes, in a loop of their own:
      // one draw.
      const RunKey key(runFirst);
      const int end = i + std::min(total - i, (room - written) / 6);
      int k = i;
      const auto runOf = [&](auto cells) __attribute__((always_inline)) {
        for (;;) {
          if (k + kAhead < total) Prefetch(list[k + kAhead]);
          const bool zoomed = uint32_t(s->layer) - rangeFirst < rangeSize;
          if constexpr (cells) {
            writer.WriteCorners(s, zoomed ? zoomedBase : plainBase, v);
          } else {
            writer.Write(s, zoomed ? zoomedBase : plainBase, v);
          }
          v += 6;
          if (++k == end) break;
          s = list[k];
          if (!(cells ? UprightQuad(s) && s->corners != nullptr : Plain(s)) || !key.Matches(s)) break;
        }
      };
      if (s->corners == nullptr) [[likely]] {
        runOf(std::false_type{});
      } else {
        runOf(std::true_type{});
      }
      runQuads += k - i;
      written += 6 * (k - i);
      i = k;
      continue;
    }
    if (i + kAhead < total) Prefetch(list[i + kAhead]);
    const bool zoomed = uint32_t(s->layer) - rangeFirst < rangeSize;
    ++i;
    if (s->text != nullptr) {
      if (runFirst != nullptr) batchList[batchCount - 1].quads = runQuads;
      batchList[batchCount++] = {const_cast<cSprite*>(s), 0, 0, nullptr};
      runFirst = nullptr;
      continue;
    }
    int made = 6;  // vertices this record writes
    const cSpriteGrid* grid = nullptr;
    if (s->corners != nullptr && s->grid != nullptr) {
      grid = s->grid;
      made = GridRoom(grid);
      if (made == 0) continue;  // nothing to draw
      gridExtra += made - 6;
    }
    if (room - written < made) [[unlikely]] return {written, batchCount, kept, gridExtra, false};
    const bool turned = s->rotation != nullptr || s->transform3D != nullptr;
    bool inPlace = false;
    if (turned || (grid != nullptr && Writer::kKeepsUprightGrids)) {
      inPlace = Kept(writer, *in.keep, kept, kept < in.placed, s, zoomed ? zoomedBase : plainBase, zoomed, written,
                     made, v, axes);
      ++kept;
    }
    if (!inPlace) {
      if (turned) {
        const Turn turn = TurnOf(s, zoomed ? axes.zoomedOrigin : axes.eye, zoomed ? axes.zoomedForward : axes.look,
                                 axes.right, axes.up);
        writer.WriteTurned(s, grid, zoomed ? zoomedBase : plainBase, v, turn);
      } else {
        writer.WriteGrid(s, *grid, zoomed ? zoomedBase : plainBase, v);
      }
    }
    v += made;
    if (grid != nullptr) {
      // A draw of its own: it is indexed.
      if (runFirst != nullptr) batchList[batchCount - 1].quads = runQuads;
      batchList[batchCount++] = {const_cast<cSprite*>(s), 1, written, grid};
      runFirst = nullptr;
    } else if (runFirst != nullptr && RunKey(runFirst).Matches(s)) {
      ++runQuads;
    } else {
      if (runFirst != nullptr) batchList[batchCount - 1].quads = runQuads;
      batchList[batchCount++] = {const_cast<cSprite*>(s), 1, written, nullptr};
      runFirst = s;
      runQuads = 1;
    }
    written += made;
  }
  if (runFirst != nullptr) batchList[batchCount - 1].quads = runQuads;
  return {written, batchCount, kept, gridExtra, true};
}

template <class BatchT>
GAME_AVX_CLONES [[gnu::noinline]] LoopOut NarrowLoop(const LoopIn<BatchT>& in) {
  return VertexLoop<QuadWriter, BatchT>(in);
}

#if defined(GAME_WIDE)
template <class BatchT>
GAME_WIDE [[gnu::noinline]] LoopOut WideLoop(const LoopIn<BatchT>& in) {
  return VertexLoop<WideWriter, BatchT>(in);
}

bool WideByDefault() {
  __builtin_cpu_init();  // this runs among the constructors, perhaps before the library's own
  return __builtin_cpu_supports("x86-64-v4");
}
bool wideVertices = WideByDefault();
#endif

}  // namespace

void cSpriteRenderEngine::SetWideVertices(bool on) {
#if defined(GAME_WIDE)
  wideVertices = on && __builtin_cpu_supports("x86-64-v4");
#else
  (void)on;
#endif
}

bool cSpriteRenderEngine::WideVertices() {
#if defined(GAME_WIDE)
  return wideVertices;
#else
  return false;
#endif
}

int cSpriteRenderEngine::BuildVertices(const Vec3* eye, const plat::Matrix* view, plat::Vertex* into, int room) {
  const plat::Vec3 right{view->_11, view->_21, view->_31};
  const plat::Vec3 up{view->_12, view->_22, view->_32};
  const plat::Vec3 look{view->_13, view->_23, view->_33};
  const plat::Vec3 eyePos = P(*eye);
  // The two places a sprite can be drawn from: normally, and pushed by the
  // draw range.
  const plat::Vec3 zoomedOrigin = eyePos + right * drawOffset.x + up * drawOffset.y;
  const plat::Vec3 zoomedForward = look * drawScale;
  // What is in place from last frame, if the frame reads as it did.
  Retained& keep = *retained;
  Retained::Frame frame;
  std::memset(&frame, 0, sizeof frame);
  std::memcpy(frame.eye, eye, sizeof frame.eye);
  std::memcpy(frame.view, &view->_11, sizeof frame.view);
  frame.drawMin = drawMin;
  frame.drawMax = drawMax;
  frame.drawScale = drawScale;
  frame.drawOffset[0] = drawOffset.x;
  frame.drawOffset[1] = drawOffset.y;
  frame.into = into;
  const int placed = keep.haveFrame && std::memcmp(&frame, &keep.frame, sizeof frame) == 0 ? keep.count : 0;
  std::memcpy(&keep.frame, &frame, sizeof frame);
  keep.haveFrame = true;
  const uint32_t rangeFirst = uint32_t(drawMin);
  const LoopIn<Batch> in{queue.data(),
                         count,
                         batches.data(),
                         &keep,
                         placed,
                         into,
                         into != nullptr ? room : 0,
                         {eyePos, look, zoomedOrigin, zoomedForward, right, up},
                         rangeFirst,
                         drawMax >= drawMin ? uint64_t(uint32_t(drawMax) - rangeFirst) + 1 : 0};
#if defined(GAME_WIDE)
  const LoopOut out = wideVertices ? WideLoop<Batch>(in) : NarrowLoop<Batch>(in);
#else
  const LoopOut out = NarrowLoop<Batch>(in);
#endif
  if (!out.fits) {
    // Built again with more room: nothing written this time counts.
    batchTotal = 0;
    keep.Forget();
    return -1;
  }
  batchTotal = out.batches;
  keep.count = out.kept;
  gridExtra = std::max(0, out.gridExtra);
  return out.written;
}

void cSpriteRenderEngine::ApplyBatchStates(plat::iDevice* device, const cSprite* s) {
  if (s->srcBlend != cache.srcBlend) device->SetRenderState(plat::RS_SRCBLEND, cache.srcBlend = s->srcBlend);
  if (s->destBlend != cache.destBlend) device->SetRenderState(plat::RS_DESTBLEND, cache.destBlend = s->destBlend);
  if (s->colourArg1 != cache.colourArg1) {
    device->SetTextureStageState(0, plat::TSS_COLORARG1, cache.colourArg1 = s->colourArg1);
  }
  if (s->colourArg2 != cache.colourArg2) {
    device->SetTextureStageState(0, plat::TSS_COLORARG2, cache.colourArg2 = s->colourArg2);
  }
  cTexture* texture = s->texture;
  if (texture != nullptr && texture->GetD3DTexture() != nullptr) {
    if (s->filter != cache.filter) {
      device->SetSamplerState(0, plat::SAMP_MAGFILTER, s->filter);
      device->SetSamplerState(0, plat::SAMP_MINFILTER, cache.filter = s->filter);
    }
    if (s->addressMode != cache.addressMode) {
      device->SetSamplerState(0, plat::SAMP_ADDRESSU, s->addressMode);
      device->SetSamplerState(0, plat::SAMP_ADDRESSV, cache.addressMode = s->addressMode);
    }
    if (s->colourOp != cache.colourOp) device->SetTextureStageState(0, plat::TSS_COLOROP, cache.colourOp = s->colourOp);
    if (texture != cache.texture) {
      if (plat::Failed(device->SetTexture(0, texture->GetD3DTextureRef()))) LOG_ERROR();
      cache.texture = texture;
    }
  } else {
    device->SetTextureStageState(0, plat::TSS_COLOROP, cache.colourOp = plat::TOP_DISABLE);
  }
}

void cSpriteRenderEngine::GatherTexts() {
  textGroups.clear();
  cD3DXSprite* shared = cFont::GetSharedSprite();  // none: no font exists, the texts draw nothing
  const bool gather = textDrawer != nullptr;
  if (!gather) return;
  if (shared != nullptr) shared->SetTextBatch(&textBatch);
  bool open = false;
  for (int b = 0; b < batchTotal; ++b) {
    const Batch& batch = batches[size_t(b)];
    if (batch.quads != 0) {
      open = false;
      continue;
    }
    if (!open) {
      textBatch.BreakRun();
      const int runs = int(textBatch.Runs().size());
      textGroups.emplace_back(runs, runs);
      open = true;
    }
    textDrawer(batch.first->text);
    textGroups.back().second = int(textBatch.Runs().size());
  }
  if (shared != nullptr) shared->SetTextBatch(nullptr);
}

bool cSpriteRenderEngine::EnsureVertexBuffer(int bytes) {
  if (!vertexBuffer) return false;
  if (bytes <= vertexBufferBytes) return true;
  // Text took more room than the sprites leave: a larger buffer.
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  const int grown = std::max(bytes, vertexBufferBytes + vertexBufferBytes / 2);
  std::shared_ptr<plat::iVertexBuffer> larger;
  if (device == nullptr ||
      plat::Failed(device->CreateVertexBuffer(grown, 0, plat::FVF_XYZ_DIFFUSE_TEX1, plat::POOL_MANAGED, &larger))) {
    return false;
  }
  vertexBuffer = std::move(larger);
  vertexBufferBytes = grown;
  retained->Forget();
  return true;
}

// A run of text records: the glyph runs gathered for it, with the font
// sprite's states (which it sets at Begin and gives back at End) and the
// filter each text asked for.
void cSpriteRenderEngine::DrawTextGroup(plat::iDevice* device, int group, int firstVertex) {
  cache.texture = nullptr;  // the sprite gives its own texture back
  if (group >= int(textGroups.size())) return;
  const auto [first, end] = textGroups[size_t(group)];
  cD3DXSprite* shared = cFont::GetSharedSprite();
  plat::cScreenSprite* sprite = shared != nullptr ? shared->GetObject() : nullptr;
  if (first == end || sprite == nullptr || plat::Failed(sprite->Begin(plat::SPRITE_ALPHABLEND))) return;
  int filter = plat::TEXF_LINEAR;  // the sprite's own
  for (int r = first; r < end; ++r) {
    const plat::cTextBatch::Run& run = textBatch.Runs()[size_t(r)];
    if (run.filter != filter) {
      device->SetSamplerState(0, plat::SAMP_MAGFILTER, run.filter);
      device->SetSamplerState(0, plat::SAMP_MINFILTER, run.filter);
      filter = run.filter;
    }
    device->SetTexture(0, run.texture);
    if (plat::Failed(device->DrawPrimitive(plat::PT_TRIANGLELIST, firstVertex + run.firstVertex, run.vertexCount / 3))) {
      LOG_ERROR();
    }
  }
  sprite->End();
}

void cSpriteRenderEngine::Render(const Vec3* eye, const plat::Matrix* view) {
  if (count == 0 || queue.empty() || eye == nullptr || view == nullptr) return;
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  if (device == nullptr) return;
  // The vertices go straight into the locked buffer: the sprites' quads and
  // grids (text records take no room), then the glyphs, which the texts
  // write there as they lay them out once the sprites are built. The lock
  // leaves six vertices a record and what grids took beyond that last frame
  // (a queue that needs more, where a grid has grown, is measured and built
  // again into a larger lock), and room for as many glyphs as the last frame
  // had and a little more; texts that outgrow it are gathered aside and
  // copied in once the buffer has room.
  const int lastText = textBatch.VertexCount();  // the last frame's, until Clear below
  const int textRoom = textDrawer != nullptr && lastText > 0 ? lastText + lastText / 8 + 6 * 16 : 0;
  void* data = nullptr;
  bool locked = false, failed = false;
  const auto lock = [&](int vertexCount) {
    const int bytes = vertexCount * int(sizeof(plat::Vertex));
    if (bytes <= 0 || failed) return;
    if (!EnsureVertexBuffer(bytes) || plat::Failed(vertexBuffer->Lock(0, bytes, &data, 0))) {
      LOG_ERROR();
      failed = true;
    } else {
      locked = true;
    }
  };
  const auto unlock = [&] {
    if (locked) vertexBuffer->Unlock();
    locked = false;
  };
  // Into the lock, else (no buffer) into the batcher's own array.
  const auto build = [&](int room) {
    if (locked) return BuildVertices(eye, view, static_cast<plat::Vertex*>(data), room);
    if (size_t(room) > vertices.size()) vertices.resize(size_t(room));
    return BuildVertices(eye, view, vertices.data(), int(vertices.size()));
  };
  int room = 6 * count + gridExtra;
  lock(room + textRoom);
  int built = build(room);
  if (built < 0) {
    unlock();
    room = VertexRoom();
    lock(room + textRoom);
    built = build(room);
  }
  // The glyphs go after the sprites, in what the lock has left.
  textBatch.Clear(locked ? static_cast<plat::Vertex*>(data) + built : nullptr, locked ? room + textRoom - built : 0);
  GatherTexts();
  const int textVertices = textBatch.VertexCount();
  if (textVertices > 0 && !textBatch.InPlace() && !failed) {
    // Locked again with room for them: the sprites are built again there.
    unlock();
    lock(built + textVertices);
    if (locked) {
      built = build(built);
      std::memcpy(static_cast<plat::Vertex*>(data) + built, textBatch.Vertices(),
                  size_t(textVertices) * sizeof(plat::Vertex));
    }
  }
  unlock();
  if (built > 0 || textVertices > 0) {
    device->SetStreamSource(0, vertexBuffer, 0, sizeof(plat::Vertex));
    device->SetFVF(plat::FVF_XYZ_DIFFUSE_TEX1);
  }
  int group = 0;
  bool inText = false;
  for (int b = 0; b < batchTotal; ++b) {
    const Batch& batch = batches[size_t(b)];
    if (batch.quads == 0) {
      if (!inText) DrawTextGroup(device, group++, built);
      inText = true;
      continue;
    }
    inText = false;
    ApplyBatchStates(device, batch.first);
    if (batch.grid != nullptr) {
      const cSpriteGrid& g = *batch.grid;
      if (plat::Failed(device->DrawIndexedPrimitive(plat::PT_TRIANGLELIST, batch.firstVertex, g.vertexCount,
                                                    g.triangleCount, g.indices))) {
        LOG_ERROR();
      }
    } else if (plat::Failed(device->DrawPrimitive(plat::PT_TRIANGLELIST, batch.firstVertex, batch.quads * 2))) {
      LOG_ERROR();
    }
  }
}
