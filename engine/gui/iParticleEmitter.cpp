#include "engine/gui/iParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

#include "engine/core/cLog.h"
#include "engine/core/iScreenMetrics.h"
#include "engine/gui/ParticleEmitterLog.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

int iParticleEmitter::drawnCount = 0;

void iParticleEmitter::SetMaxParticles(int n) {
  if (n <= 0) return;
  sprites.reset();
  maxParticles = 0;
  sprites.reset(new (std::nothrow) cSprite[size_t(n)]);
  if (!sprites) {
    LogError(particleemitter_log::kNoSprites);  // no records: nothing is drawn
    return;
  }
  maxParticles = n;
  drawList.reserve(size_t(n));
  particlesChanged = true;
  stampedRecords = 0;
}

void iParticleEmitter::Stop() {
  running = false;
  warmUpFrames = 2;
}

int iParticleEmitter::TakeDrawnCount() {
  int n = drawnCount;
  drawnCount = 0;
  return n;
}

void iParticleEmitter::Update() {
  if (!running) return;
  if (warmUpFrames > 0) {
    --warmUpFrames;
    return;
  }
  Simulate();
}

void iParticleEmitter::SetRenderStates(int, int src, int dest, int, int, int) {
  srcBlend = src;
  destBlend = dest;
}

void iParticleEmitter::SetTextureFilter(int f) { filter = f; }

namespace {

// Half the width and height of the world the screen shows at the depth of
// the sprites of `layer`, with a sixteenth to spare, or false when it
// cannot be told (then every particle is queued). The camera never moves
// (at the origin, looking along +z, y up) and a sprite's corners lie at
// depth 1, where the projection puts x and y at x·P11 and y·P22 of the
// clip square: a quad wholly beyond 1/P11 or 1/P22 covers no pixel of any
// target. A layer in the batcher's draw range is placed otherwise.
bool SeenHalfSize(cGUIManager* manager, int layer, Vec2* half) {
  if (!manager) return false;
  int first = 0, last = 0;
  float scale = 0;
  Vec2 offset;
  manager->GetSpriteEngine()->GetDrawRange(&first, &last, &scale, &offset);
  if (first <= layer && layer <= last) return false;
  const iScreenMetrics& screen = GetScreenMetrics();
  const float p11 = screen.GetProjection11(), p22 = screen.GetProjection22();
  if (!(p11 > 0 && p22 > 0 && std::isfinite(p11) && std::isfinite(p22))) return false;
  *half = Vec2(1.0625f / p11, 1.0625f / p22);
  return true;
}

// Writes the quad of a particle (left, top, right, bottom; GUI space has
// y up, the top edge above the centre) to `quad`; false, and nothing
// written, when it lies wholly beyond `seen` on a side: when |x| - w/2
// (x - w/2 for a particle to the right, -(x + w/2) for one to the left)
// or |y| - h/2 exceeds it.
inline bool PlaceQuad(const cParticle& p, const Vec2& seen, float* quad) {
#if defined(__SSE2__)
  // Centre and size in one load: x, y, w, h. Lane by lane the same
  // operations as below, so the same bits.
  static_assert(offsetof(cParticle, size) == offsetof(cParticle, drawnPosition) + 2 * sizeof(float));
  const __m128 v = _mm_loadu_ps(&p.drawnPosition.x);
  const __m128 half = _mm_mul_ps(_mm_movehl_ps(v, v), _mm_set1_ps(0.5f));
  const __m128 away = _mm_sub_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), v), half);
  if ((_mm_movemask_ps(_mm_cmpgt_ps(away, _mm_setr_ps(seen.x, seen.y, 0, 0))) & 3) != 0) return false;
  // left, right, bottom, top, then in the record's order.
  const __m128 edges = _mm_unpacklo_ps(_mm_sub_ps(v, half), _mm_add_ps(v, half));
  _mm_storeu_ps(quad, _mm_shuffle_ps(edges, edges, _MM_SHUFFLE(2, 1, 3, 0)));
  return true;
#else
  const float x = p.drawnPosition.x, y = p.drawnPosition.y;
  const float hw = p.size.x * 0.5f, hh = p.size.y * 0.5f;
  if (std::fabs(x) - hw > seen.x || std::fabs(y) - hh > seen.y) return false;
  quad[0] = x - hw;
  quad[1] = y + hh;
  quad[2] = x + hw;
  quad[3] = y - hh;
  return true;
#endif
}

#if defined(__SSE2__)
// PlaceQuad for four particles at once, with `seenX` and `seenY` the seen
// size's x and y in every lane: bit k of the answer is set when particle k
// is seen, and quads[k] then holds its quad. Lane by lane the same
// operations as PlaceQuad, so the same bits.
inline int PlaceFour(const cParticle* const (&p)[4], __m128 seenX, __m128 seenY, __m128 (&quads)[4]) {
  static_assert(offsetof(cSprite, bottom) == offsetof(cSprite, left) + 3 * sizeof(float));
  __m128 x = _mm_loadu_ps(&p[0]->drawnPosition.x), y = _mm_loadu_ps(&p[1]->drawnPosition.x);
  __m128 w = _mm_loadu_ps(&p[2]->drawnPosition.x), h = _mm_loadu_ps(&p[3]->drawnPosition.x);
  _MM_TRANSPOSE4_PS(x, y, w, h);
  const __m128 half = _mm_set1_ps(0.5f), sign = _mm_set1_ps(-0.0f);
  const __m128 halfW = _mm_mul_ps(w, half), halfH = _mm_mul_ps(h, half);
  const __m128 awayX = _mm_sub_ps(_mm_andnot_ps(sign, x), halfW), awayY = _mm_sub_ps(_mm_andnot_ps(sign, y), halfH);
  const int hidden = _mm_movemask_ps(
      _mm_or_ps(_mm_cmpgt_ps(awayX, seenX), _mm_cmpgt_ps(awayY, seenY)));
  __m128 left = _mm_sub_ps(x, halfW), top = _mm_add_ps(y, halfH);
  __m128 right = _mm_add_ps(x, halfW), bottom = _mm_sub_ps(y, halfH);
  _MM_TRANSPOSE4_PS(left, top, right, bottom);
  quads[0] = left;
  quads[1] = top;
  quads[2] = right;
  quads[3] = bottom;
  return ~hidden & 15;
}
#endif

}  // namespace

bool iParticleEmitter::cFill::SameStamp(const cFill& o) const {
  return layer == o.layer && srcBlend == o.srcBlend && destBlend == o.destBlend && filter == o.filter;
}

bool iParticleEmitter::cFill::SameSettings(const cFill& o) const {
  return SameStamp(o) && seen.x == o.seen.x && seen.y == o.seen.y && pictures == o.pictures;
}

// A particle wholly off the screen is not queued but still takes its slot
// among the first `maxParticles` entries, so that the same ones are drawn.
// The filling loop makes no call.
template <class Find, class FindFour>
void iParticleEmitter::Fill(cFill& fill, const Find& find, const FindFour& findFour) {
  const Vec2 seen = fill.seen;
  const int stamped = stampedRecords;
  size_t entry = fill.entries;
  int slot = fill.slots, filled = fill.records;
  // Whether a texture has a picture is asked once for a run of particles
  // drawing it; no texture draws colour only.
  const cTexture* asked = nullptr;
  int colourOp = 3;
  // The rest of the record of a particle seen, its quad written.
  auto complete = [&](cSprite& s, const cParticle& p) {
    s.texture = p.texture;
    s.colour = p.colour;
    if (filled >= stamped) {
      s.srcBlend = fill.srcBlend;
      s.destBlend = fill.destBlend;
      s.layer = fill.layer;
      s.filter = fill.filter;
    }
    if (p.texture != asked) {
      asked = p.texture;
      // Modulate by the texture, or colour only when there is no picture.
      colourOp = asked != nullptr && asked->HasPicture() ? 4 : 3;
    }
    s.colourOp = colourOp;
    ++filled;
  };
  const int* const queued = drawList.data();
#if defined(__SSE2__)
  const __m128 seenX = _mm_set1_ps(seen.x), seenY = _mm_set1_ps(seen.y);
#endif
  for (const size_t entries = drawList.size(); entry < entries && slot < maxParticles;) {
#if defined(__SSE2__)
    // Four entries that name live particles and fit in the slots left at
    // once, in their order.
    const cParticle* four[4];
    if (entries - entry >= 4 && maxParticles - slot >= 4 && findFour(queued + entry, four)) {
      __m128 quads[4];
      const int shown = PlaceFour(four, seenX, seenY, quads);
      for (int k = 0; k < 4; ++k) {
        if ((shown & (1 << k)) == 0) continue;
        cSprite& s = sprites[size_t(filled)];
        _mm_storeu_ps(&s.left, quads[k]);
        complete(s, *four[k]);
      }
      entry += 4;
      slot += 4;
      continue;
    }
#endif
    const cParticle* p = find(queued[entry++]);
    if (!p) continue;
    ++slot;
    cSprite& s = sprites[size_t(filled)];
    if (PlaceQuad(*p, seen, &s.left)) complete(s, *p);
  }
  stampedRecords = std::max(stamped, filled);
  fill.entries = entry;
  fill.slots = slot;
  fill.records = filled;
}

void iParticleEmitter::Render() {
  if (drawList.empty() || !sprites || maxParticles <= 0) return;
  cGUIManager* manager = cGUIManager::GetInstance();
  cFill fill;
  if (!SeenHalfSize(manager, st.group, &fill.seen)) fill.seen = Vec2(INFINITY, INFINITY);
  fill.layer = st.group;
  fill.srcBlend = srcBlend;
  fill.destBlend = destBlend;
  fill.filter = filter;
  if (!fill.SameStamp(lastFill)) stampedRecords = 0;
  // Every emitter there is keeps its particles in cEmitter's list: they are
  // read there straight, without a virtual call a sprite.
  if (const cEmitter* emitter = AsEmitter()) {
    const bool told = emitter->GetPictureStamp(&fill.pictures);
    // Only new particles since the last Render, filled alike: its records
    // stand, the new ones are filled after them.
    if (told && !particlesChanged && fill.SameSettings(lastFill) && lastFill.entries <= drawList.size()) {
      fill.entries = lastFill.entries;
      fill.slots = lastFill.slots;
      fill.records = lastFill.records;
    }
    const int live = emitter->GetParticleCount();
    const cParticle* const list = live > 0 ? &emitter->GetParticle(0) : nullptr;
    // Unsigned: a negative entry is past the end as well.
    Fill(
        fill, [list, live](int index) { return unsigned(index) < unsigned(live) ? list + index : nullptr; },
        [list, live](const int* at, const cParticle* (&four)[4]) {
#if defined(__SSE2__)
          const __m128i index = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
          const __m128i inside = _mm_and_si128(_mm_cmpgt_epi32(index, _mm_set1_epi32(-1)),
                                               _mm_cmplt_epi32(index, _mm_set1_epi32(live)));
          if (_mm_movemask_epi8(inside) != 0xFFFF) return false;
#else
          for (int k = 0; k < 4; ++k)
            if (unsigned(at[k]) >= unsigned(live)) return false;
#endif
          for (int k = 0; k < 4; ++k) four[k] = list + at[k];
          return true;
        });
    particlesChanged = !told;
  } else {
    auto find = [this](int index) { return GetDrawnParticle(index); };
    Fill(fill, find, [&find](const int* at, const cParticle* (&four)[4]) {
      for (int k = 0; k < 4; ++k)
        if (!(four[k] = find(at[k]))) return false;
      return true;
    });
  }
  if (manager) manager->QueueSprites(sprites.get(), fill.records);
  drawnCount += fill.records;
  lastFill = fill;
  drawList.clear();
}
