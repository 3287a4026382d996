// The vertex loop with the SSE2 writer (see SpriteVertexSse2.h).

#include "engine/render/SpriteVertexSse2.h"

#if defined(__SSE2__)

// Built twice where the compiler can: with AVX encodings for the processors
// that have them and plain for the rest; the loader picks one. (AVX alone,
// no FMA: the sums stay exactly as written.) GCC's alone: elsewhere the
// plain build serves every processor. Not under ThreadSanitizer: the loader
// runs the chooser before the sanitizer's run time is set up, and a chooser
// built with the sanitizer's checks crashes there.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__) && \
    !defined(__SANITIZE_THREAD__)
#define GAME_AVX_CLONES __attribute__((target_clones("avx", "default")))
#else
#define GAME_AVX_CLONES
#endif

namespace spritevertex {

[[gnu::noinline]] GAME_AVX_CLONES void WriteTurnedSse2(const Sse2Writer& writer, const cSprite* s,
                                                       const cSpriteGrid* grid, __m128 base, plat::Vertex* out,
                                                       const Turn& turn) {
  if (grid != nullptr && turn.count == 1 && FourStep::Fits(turn.steps[0])) {
    // A tumbling leaf's one step, without asking each block what the
    // steps are.
    writer.WriteTurnedGrid(s, *grid, base, out, FourStep(turn.steps[0], FourMoves::Splat));
    return;
  }
  const FourMoves moves(turn);
  if (grid != nullptr) {
    writer.WriteTurnedGrid(s, *grid, base, out, moves);
  } else if (s->corners != nullptr) {
    writer.WriteCorners(s, base, out, &moves);
  } else {
    writer.Write(s, base, out, &moves);
  }
}

// The loop's kept records with this writer (found by the loop through the
// writer's type).
[[gnu::noinline]] GAME_AVX_CLONES bool Kept(const Sse2Writer& writer, KeptVertices& keep, int k, bool placed,
                                             const cSprite* s, __m128 base, bool zoomed, int written, int made,
                                             plat::Vertex* v, const Axes& axes) {
  return KeptBody(writer, keep, k, placed, s, base, zoomed, written, made, v, axes);
}

[[gnu::noinline]] GAME_AVX_CLONES LoopOut Sse2Loop(const LoopIn& in) { return VertexLoop<Sse2Writer>(in); }

}  // namespace spritevertex

#endif
