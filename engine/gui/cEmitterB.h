#pragma once

#include <vector>

#include "engine/gui/cBezierCurve.h"
#include "engine/gui/cEmitter.h"

// The path emitter: each particle follows a cubic Bezier curve chosen at
// its birth, placed at the curve's point for its (eased) life fraction.
// Particles refer to their course by its position in the list, so
// replacing the courses moves live particles onto the new ones.
class cEmitterB : public cEmitter {
 public:
  cEmitterB* Create(int group, int id, cTexture* texture, int pathEaseCurve, const Vec2& lifeRange,
                    const Vec2& startSizeRange, const Vec2& endSizeRange, const Vec2& fadeInOut,
                    float burstPeriod, int rate, int burstCount, int drawCopies, const Vec2& redRange,
                    const Vec2& greenRange, const Vec2& blueRange, int maxParticles);
  void AddPath(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3);
  void ClearPaths() { paths.clear(); }
  int GetPathCount() const { return int(paths.size()); }
  // Adds one course for every four points of a point-list section (a last
  // group of one to three points is ignored).
  void LoadPaths(const wchar_t* file, const wchar_t* beginName, const wchar_t* endName);

  void Update() override;
  cEmitterB* AsEmitterB() override { return this; }
  void Simulate() override;

 private:
  std::vector<cBezierCurve> paths;
  int pathEaseCurve = 0;
};
