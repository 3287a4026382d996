/*
 * Spawns particles at points read from a file and leaves their later motion to the general
 * emitter. LoadPoints fills the list, and Simulate picks from it in turn or at random and passes
 * the point through Rotated. Spawning and permanent offsets go by pointCount, not by the vector's
 * size.
 */
#include "engine/gui/cEmitterP.h"

#include "engine/core/cLog.h"
#include "engine/core/cPointListFile.h"
#include "engine/gui/EmitterPLog.h"
#include "engine/render/cResourceManager.h"
#include "platform/system/Random.h"

cEmitterP* cEmitterP::Create(int group, int id, cTexture* texture, const Vec2& life, const Vec2& startSize,
                             const Vec2& endSize, const Vec2& minSpeed, const Vec2& maxSpeed, const Vec2& fade,
                             float period, int newRate, int burst, int copies, const Vec2& red,
                             const Vec2& green, const Vec2& blue, int maxCount) {
  cEmitter::Create(group, id, Vec2(1, 1), Vec2(0, 0), texture, life, startSize, endSize, minSpeed, maxSpeed, fade,
                   period, newRate, burst, copies, red, green, blue, maxCount);
  return this;
}

void cEmitterP::LoadPoints(const wchar_t* file, const wchar_t* beginName, const wchar_t* endName) {
  cPointListFile& source =
      cResourceManager::GetInstance()->GetPointListFile(cResourceManager::ePointListReader::EmitterPoints);
  if (!source.OpenOrReport(file, {emitterp_log::kNoFileName, emitterp_log::kCannotOpen})) return;
  // Counted first so that the points take one exact allocation.
  pointCount = source.ReadSection(beginName, endName, nullptr);
  if (pointCount == 0) {
    LogError(emitterp_log::kNoPoints);  // nothing spawns until a later load succeeds
    LogDataFile(file);
    return;
  }
  points.clear();
  // Asks for the old buffer to be released; otherwise a shorter list would keep the longer one's
  // capacity.
  points.shrink_to_fit();
  points.reserve(size_t(pointCount));
  pointsAllocated = true;
  // Opened again so that the second pass reads the section from its start.
  source.Open(file);
  source.ReadSection(beginName, endName, [&](const Vec2& p) { points.push_back(p); });
  pointCount = int(points.size());
  // The turn survives a reload if it still fits: turn 5 goes on with 8 points but restarts at 0
  // with 4.
  if (nextPoint >= pointCount) nextPoint = 0;
}

void cEmitterP::SetSequential(bool on) {
  sequential = on;
  nextPoint = 0;
}

void cEmitterP::SetOffset(const Vec2& offset, bool permanent) {
  if (!pointsAllocated) {
    LogError(emitterp_log::kOffsetWithoutPoints);
    return;
  }
  if (!permanent) {
    iGUIComponent::SetOffset(offset, false);
    return;
  }
  // Edits the stored points, so repeated calls add up.
  for (int i = 0; i < pointCount; ++i) points[size_t(i)] = points[size_t(i)] + offset;
}

void cEmitterP::Simulate() {
  // Also guards the modulo below against zero.
  if (pointCount <= 0) return;
  int count = TakeSpawnCount();
  for (int i = 0; i < count; ++i) {
    cParticle& p = BeginParticle();
    Vec2 point;
    if (sequential) {
      if (nextPoint >= pointCount) nextPoint = 0;
      point = points[size_t(nextPoint)];
      // With three points the turns run 0, 1, 2, 0.
      if (++nextPoint >= pointCount) nextPoint = 0;
    } else {
      point = points[size_t(plat::Rand() % pointCount)];
    }
    p.position = Rotated(point);
    FinishParticle(p, true);
  }
  burstTimer.Reset();
}
