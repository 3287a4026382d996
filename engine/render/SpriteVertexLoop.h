#pragma once

// What the batcher's vertex writers share: the kinds of record, the kept
// vertices of the last frame, a turned record's steps and the vertex loop
// itself, which each writer's file builds with its own registers (see
// SpriteVertexScalar.cpp, SpriteVertexSse2.cpp, SpriteVertexWide.cpp). Every
// writer gives the same vertices to the bit; the files that include this are
// compiled without contracting a product and a sum into one instruction.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/cSprite.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "platform/gfx/Math.h"

// The AVX-512 writer needs x86-64, an ELF loader (for the processor check)
// and GCC: its 64-byte vectors pass by value between the writer's functions
// built for AVX-512 and the shared templates inlined into them, which GCC
// allows and clang refuses. Where it is not built, the SSE2 writer serves.
#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__) && !defined(__clang__)
#define GAME_WIDE_VERTICES 1
#endif

namespace spritevertex {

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
#if defined(__SSE2__)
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
#else
class RunKey {
 public:
  explicit RunKey(const cSprite* s) : texture_(s->texture) { std::memcpy(states_, &s->addressMode, sizeof states_); }
  bool Matches(const cSprite* s) const {
    return s->texture == texture_ && std::memcmp(states_, &s->addressMode, sizeof states_) == 0;
  }

 private:
  const cTexture* texture_;
  int states_[6];
};
#endif

// A draw from record s, with the record's picture and states, written
// field by field where it goes: one built aside and copied is read back in
// wide loads that wait for the narrow stores that have only just built it.
static_assert(offsetof(cSprite, filter) == offsetof(cSprite, addressMode) + 24 &&
              offsetof(cSpriteBatch, filter) == offsetof(cSpriteBatch, addressMode) + 24 &&
              offsetof(cSpriteBatch, srcBlend) == offsetof(cSpriteBatch, addressMode) + 4 &&
              offsetof(cSpriteBatch, colourArg2) == offsetof(cSpriteBatch, addressMode) + 20);
[[gnu::always_inline]] inline void PutBatch(cSpriteBatch& b, const cSprite* s, int quads, int firstVertex,
                                            const cSpriteGrid* grid) {
  b.first = const_cast<cSprite*>(s);
  b.quads = quads;
  b.firstVertex = firstVertex;
  b.grid = grid;
  b.texture = s->texture;
  std::memcpy(&b.addressMode, &s->addressMode, 7 * sizeof(int));
}

// The lines of a record the vertex loop reads, asked for ahead where the
// writer says so (Writer::kPrefetchesRecords).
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
  static constexpr uint16_t kMaxSkip = 256;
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

// A step set field by field: assigned whole, it was built aside and copied
// in wide loads that waited for its narrow stores (see PutBatch).
[[gnu::always_inline]] inline void Put(Step& step, const plat::Matrix* matrix, const plat::Vec3& origin) {
  step.matrix = matrix;
  step.origin.x = origin.x;
  step.origin.y = origin.y;
  step.origin.z = origin.z;
}

// The steps of a turned record: its rotation about its pivot (its centre
// unless it names one), then its 3-D transform about its anchor, which a
// billboard takes as a shift of its centre alone. origin and forward are
// where the record is drawn from (pushed by the draw range or not).
inline Turn TurnOf(const cSprite* s, const plat::Vec3& origin, const plat::Vec3& forward, const plat::Vec3& right,
            const plat::Vec3& up) {
  const plat::Vec3 base = origin + forward;
  Turn turn;
  if (s->rotation != nullptr) {
    const plat::Vec3 pivot = s->pivot != nullptr
                                 ? base + right * s->pivot->x + up * s->pivot->y
                                 : base + right * ((s->left + s->right) / 2) + up * ((s->top + s->bottom) / 2);
    Put(turn.steps[turn.count++], s->rotation, pivot);
  }
  if (s->transform3D != nullptr) {
    const Vec3 a = s->anchor3D != nullptr ? *s->anchor3D : Vec3{};
    const plat::Vec3 anchor = origin + forward * (a.z + 1) + right * a.x + up * a.y;
    if (s->billboard) {
      const plat::Vec3 centre =
          origin + forward * (s->z + 1) + right * ((s->left + s->right) / 2) + up * ((s->top + s->bottom) / 2);
      const plat::Vec3 d = centre - anchor;
      Put(turn.steps[turn.count++], nullptr, Transform(d, s->transform3D) - d);
    } else {
      Put(turn.steps[turn.count++], s->transform3D, anchor);
    }
  }
  return turn;
}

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

// What the vertex loop reads of the batcher, and what it answers.
struct LoopIn {
  cSprite* const* list;
  int total;
  cSpriteBatch* batchList;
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
template <class Writer>
[[gnu::always_inline]] inline LoopOut VertexLoop(const LoopIn& in) {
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
  cSpriteBatch* const batchList = in.batchList;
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
        PutBatch(batchList[batchCount++], s, 1, written, nullptr);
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
          if constexpr (Writer::kPrefetchesRecords) {
            if (k + kAhead < total) Prefetch(list[k + kAhead]);
          }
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
    if constexpr (Writer::kPrefetchesRecords) {
      if (i + kAhead < total) Prefetch(list[i + kAhead]);
    }
    const bool zoomed = uint32_t(s->layer) - rangeFirst < rangeSize;
    ++i;
    if (s->text != nullptr) {
      if (runFirst != nullptr) batchList[batchCount - 1].quads = runQuads;
      PutBatch(batchList[batchCount++], s, 0, 0, nullptr);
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
      PutBatch(batchList[batchCount++], s, 1, written, grid);
      runFirst = nullptr;
    } else if (runFirst != nullptr && RunKey(runFirst).Matches(s)) {
      ++runQuads;
    } else {
      if (runFirst != nullptr) batchList[batchCount - 1].quads = runQuads;
      PutBatch(batchList[batchCount++], s, 1, written, nullptr);
      runFirst = s;
      runQuads = 1;
    }
    written += made;
  }
  if (runFirst != nullptr) batchList[batchCount - 1].quads = runQuads;
  return {written, batchCount, kept, gridExtra, true};
}

// The vertex loop built with each writer, each in a file of its own: the
// scalar reference everywhere, SSE2 where the processor family has it and
// AVX-512 where the build can make it (and, at run time, the processor has
// it).
LoopOut ScalarLoop(const LoopIn& in);
#if defined(__SSE2__)
LoopOut Sse2Loop(const LoopIn& in);
#endif
#if defined(GAME_WIDE_VERTICES)
LoopOut WideLoop(const LoopIn& in);
bool ProcessorHasWide();
#endif

}  // namespace spritevertex
