#include "engine/gui/iParticleEmitter.h"

#include <cmath>
#include <cstddef>
#include <new>

#include "engine/core/cLog.h"
#include "engine/core/iScreenMetrics.h"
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
    LOG_ERROR();  // no records: nothing is drawn
    return;
  }
  maxParticles = n;
  drawList.reserve(size_t(n));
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

// Fills the sprite records from the draw list, the particles found by
// `find`, and queues them; answers the records queued. A particle wholly
// off the screen is not queued but still takes its place among the first
// `maxParticles` entries, so that the same ones are drawn. The records
// are filled first, the front ones in drawing order, and queued after:
// the filling loop makes no call.
template <class Find>
int QueueParticles(const std::vector<int>& drawList, cSprite* sprites, int maxParticles, const Find& find,
                   int srcBlend, int destBlend, int layer, int filter) {
  cGUIManager* manager = cGUIManager::GetInstance();
  Vec2 seen;
  if (!SeenHalfSize(manager, layer, &seen)) seen = Vec2(INFINITY, INFINITY);
  int slot = 0, filled = 0;
  for (const int index : drawList) {
    if (slot >= maxParticles) break;
    const cParticle* p = find(index);
    if (!p) continue;
    ++slot;
    cSprite& s = sprites[size_t(filled)];
    if (!PlaceQuad(*p, seen, &s.left)) continue;
    ++filled;
    s.texture = p->texture;
    s.colour = p->colour;
    s.srcBlend = srcBlend;
    s.destBlend = destBlend;
    s.layer = layer;
    s.filter = filter;
    // Modulate by the texture, or colour only when there is no picture.
    s.colourOp = p->texture && p->texture->HasPicture() ? 4 : 3;
  }
  if (manager) manager->QueueSprites(sprites, filled);
  return filled;
}

}  // namespace

void iParticleEmitter::Render() {
  if (drawList.empty() || !sprites || maxParticles <= 0) return;
  // Every emitter there is keeps its particles in cEmitter's list: they are
  // read there straight, without a virtual call a sprite.
  if (const cEmitter* emitter = AsEmitter()) {
    const int live = emitter->GetParticleCount();
    const cParticle* const list = live > 0 ? &emitter->GetParticle(0) : nullptr;
    // Unsigned: a negative entry is past the end as well.
    drawnCount += QueueParticles(
        drawList, sprites.get(), maxParticles,
        [list, live](int index) { return unsigned(index) < unsigned(live) ? list + index : nullptr; }, srcBlend,
        destBlend, st.group, filter);
  } else {
    drawnCount += QueueParticles(
        drawList, sprites.get(), maxParticles, [this](int index) { return GetDrawnParticle(index); }, srcBlend,
        destBlend, st.group, filter);
  }
  drawList.clear();
}
