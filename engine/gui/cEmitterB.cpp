/*
 * Spawns particles that follow cubic curves, then ages, fades, places and queues them on each
 * step. AddPath and LoadPaths fill the shared curve list, Simulate gives each new particle a
 * random index into it, and Update turns age into an eased fraction and evaluates the curve there.
 * A particle holds only the index, so it must be checked against the list's present length before
 * use.
 */
#include "engine/gui/cEmitterB.h"

#include <algorithm>

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/core/cPointListFile.h"
#include "engine/gui/EmitterBLog.h"
#include "engine/render/cResourceManager.h"
#include "platform/system/Random.h"

cEmitterB* cEmitterB::Create(int group, int id, cTexture* texture, int easeCurve, const Vec2& life,
                             const Vec2& startSize, const Vec2& endSize, const Vec2& fade, float period,
                             int newRate, int burst, int copies, const Vec2& red, const Vec2& green,
                             const Vec2& blue, int maxCount) {
  // The two zero vectors after endSize stand where cEmitterP passes its speed range: motion here
  // comes from the curve.
  cEmitter::Create(group, id, Vec2(1, 1), Vec2(0, 0), texture, life, startSize, endSize, Vec2(0, 0), Vec2(0, 0),
                   fade, period, newRate, burst, copies, red, green, blue, maxCount);
  pathEaseCurve = easeCurve;
  return this;
}

void cEmitterB::AddPath(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3) {
  paths.emplace_back();
  paths.back().SetCubic(p0, p1, p2, p3);
}

void cEmitterB::LoadPaths(const wchar_t* file, const wchar_t* beginName, const wchar_t* endName) {
  cPointListFile& source =
      cResourceManager::GetInstance()->GetPointListFile(cResourceManager::ePointListReader::EmitterPaths);
  if (!source.OpenOrReport(file, {emitterb_log::kNoFileName, emitterb_log::kCannotOpen})) return;
  // Ten points give two curves, from points 0-3 and 4-7. They are appended, so call ClearPaths
  // first to replace the old ones.
  Vec2 group[4];
  int n = 0;
  source.ReadSection(beginName, endName, [&](const Vec2& p) {
    group[n++] = p;
    if (n == 4) {
      AddPath(group[0], group[1], group[2], group[3]);
      n = 0;
    }
  });
}

void cEmitterB::Simulate() {
  int count = TakeSpawnCount();
  for (int i = 0; i < count; ++i) {
    cParticle& p = BeginParticle();
    // The empty test also keeps the modulo from dividing by zero.
    p.path = paths.empty() ? -1 : int(size_t(plat::Rand()) % paths.size());
    p.position = Vec2(0, 0);
    FinishParticle(p, false);
  }
  burstTimer.Reset();
}

void cEmitterB::Update() {
  iParticleEmitter::Update();
  float dt = 0;
  // Returning before the clear leaves drawList as it was on frames that take no step.
  if (WaitForInterval(&dt)) return;
  drawList.clear();
  if (particles.empty()) return;
  const float alpha = GetEffectiveAlpha();
  size_t kept = 0;
  for (size_t i = 0; i < particles.size(); ++i) {
    // Moved to its place in the kept run first, then moved on there, as
    // cEmitter does.
    const float age = particles[i].age + dt;
    // A skipped particle does not advance kept, so the next survivor takes its slot.
    if (age > particles[i].life || age == 0.0f) continue;
    if (kept != i) particles[kept] = particles[i];
    cParticle& p = particles[kept];
    p.age = age;
    // The same eased fraction drives fade, curve position and size.
    float t = Ease(p.age / p.life, pathEaseCurve, 1);
    p.alphaFactor = FadeFactor(t) * alpha;
    p.colour = (p.colour & 0x00FFFFFFu) |
               (AlphaByte(p.alphaFactor, emitterb_log::kAlphaAbove, emitterb_log::kAlphaBelow) << 24);
    // The course list may have shrunk since the particle was born: it then
    // has no course any more.
    if (p.path >= int(paths.size())) p.path = -1;
    if (p.path >= 0) {
      p.drawnPosition = paths[size_t(p.path)].Evaluate(t);
    } else {
      LogError(emitterb_log::kNoPath);  // no course: the drawn position is not recomputed
    }
    p.drawnPosition = p.drawnPosition + st.offset;
    float size = Lerp(p.startSize, p.endSize, t);
    p.size = Vec2(size, size);
    // Queued under kept, since i may no longer be this particle's slot.
    QueueForDrawing(int(kept));
    ++kept;
  }
  particles.resize(kept);
}
