#include "engine/gui/iParticleEmitter.h"

#include <new>

#include "engine/core/cLog.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"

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

// Fills the sprite records from the draw list, the particles found by
// `find`, and queues them; answers the records queued.
template <class Find>
int QueueParticles(const std::vector<int>& drawList, cSprite* sprites, int maxParticles, const Find& find,
                   int srcBlend, int destBlend, int layer, int filter) {
  cGUIManager* manager = cGUIManager::GetInstance();
  int slot = 0;
  for (const int index : drawList) {
    if (slot >= maxParticles) break;
    const cParticle* p = find(index);
    if (!p) continue;
    cSprite& s = sprites[size_t(slot++)];
    const float hw = p->size.x / 2, hh = p->size.y / 2;
    // GUI space has y up: the top edge is above the centre.
    s.left = p->drawnPosition.x - hw;
    s.top = p->drawnPosition.y + hh;
    s.right = p->drawnPosition.x + hw;
    s.bottom = p->drawnPosition.y - hh;
    s.texture = p->texture;
    s.colour = p->colour;
    s.srcBlend = srcBlend;
    s.destBlend = destBlend;
    s.layer = layer;
    s.filter = filter;
    // Modulate by the texture, or colour only when there is no picture.
    s.colourOp = p->texture && p->texture->HasPicture() ? 4 : 3;
    if (manager) manager->QueueSprite(&s);
  }
  return slot;
}

}  // namespace

void iParticleEmitter::Render() {
  if (drawList.empty() || !sprites || maxParticles <= 0) return;
  // Every emitter there is keeps its particles in cEmitter's list: they are
  // read there straight, without a virtual call a sprite.
  if (const cEmitter* emitter = AsEmitter()) {
    const int live = emitter->GetParticleCount();
    drawnCount += QueueParticles(
        drawList, sprites.get(), maxParticles,
        [emitter, live](int index) { return index >= 0 && index < live ? &emitter->GetParticle(index) : nullptr; },
        srcBlend, destBlend, st.group, filter);
  } else {
    drawnCount += QueueParticles(
        drawList, sprites.get(), maxParticles, [this](int index) { return GetDrawnParticle(index); }, srcBlend,
        destBlend, st.group, filter);
  }
  drawList.clear();
}
