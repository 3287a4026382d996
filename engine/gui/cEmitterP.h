#pragma once

#include <vector>

#include "engine/gui/cEmitter.h"

// The point emitter: particles are born at points of a list read from a
// point-list file, at random or in order. Everything else is the general
// emitter's.
class cEmitterP : public cEmitter {
 public:
  cEmitterP* Create(int group, int id, cTexture* texture, const Vec2& lifeRange, const Vec2& startSizeRange,
                    const Vec2& endSizeRange, const Vec2& speedMin, const Vec2& speedMax, const Vec2& fadeInOut,
                    float burstPeriod, int rate, int burstCount, int drawCopies, const Vec2& redRange,
                    const Vec2& greenRange, const Vec2& blueRange, int maxParticles);
  // Replaces the points by those of one section. A missing name or a file
  // that cannot be opened keeps the old points; a missing or empty section
  // leaves none.
  void LoadPoints(const wchar_t* file, const wchar_t* beginName, const wchar_t* endName);
  // Take the points in order instead of at random; restarts at the first.
  void SetSequential(bool on);
  int GetPointCount() const { return pointCount; }
  const Vec2& GetPoint(int i) const { return points[size_t(i)]; }

  // Permanent: moves the points; otherwise the drawing offset.
  void SetOffset(const Vec2& offset, bool permanent) override;
  cEmitterP* AsEmitterP() override { return this; }
  void Simulate() override;

 private:
  std::vector<Vec2> points;
  int pointCount = 0;
  bool pointsAllocated = false;
  bool sequential = false;
  int nextPoint = 0;
};
