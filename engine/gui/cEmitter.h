#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/cLog.h"
#include "engine/core/cTimer.h"
#include "engine/gui/iParticleEmitter.h"

// The general particle emitter: spawns particles inside a rectangular area
// (optionally rotated, restricted to a polygon or weighted by the alpha of a
// mask picture) at a rate and in bursts, then ages, moves, fades and sizes
// them and queues them for drawing. Time is the particle timer's step.
class cEmitter : public iParticleEmitter {
 public:
  cEmitter();
  ~cEmitter() override = default;

  // Sets everything but the optional switches. Colour ranges are given in
  // 0..255; the texture is appended to the list (a second Create adds a
  // second texture). The first spawn step after Create is a burst when a
  // burst count is set.
  cEmitter* Create(int group, int id, const Vec2& areaSize, const Vec2& areaCenter, cTexture* texture,
                   const Vec2& lifeRange, const Vec2& startSizeRange, const Vec2& endSizeRange,
                   const Vec2& speedMin, const Vec2& speedMax, const Vec2& fadeInOut, float burstPeriod,
                   int rate, int burstCount, int drawCopies, const Vec2& redRange, const Vec2& greenRange,
                   const Vec2& blueRange, int maxParticles);
  void AddTexture(cTexture* texture) { textures.push_back(texture); }
  // A texture of the list at random, or the null texture for an empty list.
  cTexture* PickTexture();
  // New particles are born where the mask's alpha is high.
  void SetEmissionMask(cTexture* mask);
  void ClearEmissionMask();
  void AddSpawnPolygonPoint(const Vec2& point);
  void ClearSpawnPolygon();
  // 0 switches the rotation of the spawn area off.
  void SetAreaRotation(float angle);
  void SetWorldSpace(bool on) { worldSpace = on; }
  void SetRandomStartAge(bool on) { randomStartAge = on; }
  void SetUpdateInterval(float seconds) { updateInterval = seconds; }
  void SetSizeEaseCurve(int curve) { sizeEaseCurve = curve; }
  void SetBurstCount(int count) { burstCount = count; }
  void ClearParticles();

  int GetParticleCount() const { return int(particles.size()); }
  const cParticle& GetParticle(int i) const { return particles[size_t(i)]; }
  const Vec2& GetAreaSize() const { return areaSize; }
  bool HasEmissionMask() const { return maskAlpha != nullptr; }
  // Bit i: texture i of the list has a picture; the top bit: the null
  // texture has one. False, and nothing set, for a list too long to tell.
  bool GetPictureStamp(uint64_t* stamp) const;
  int GetMaskWidth() const { return maskWidth; }
  int GetMaskHeight() const { return maskHeight; }
  float GetSpawnAccumulator() const { return spawnAccumulator; }

  void Update() override;
  bool HitTest(float x, float y) override;
  iGUIComponent* SetSize(const Vec2& size) override;
  void SaveState() override;
  void RestoreState() override;
  Vec2* GetCenter(Vec2* out) override;
  void SetCenter(const Vec2& c) override;
  cEmitter* AsEmitter() override { return this; }
  void Simulate() override;

 protected:
  const cParticle* GetDrawnParticle(int index) const override;
  // The spawn count of this step: the burst when one is due, else the rate
  // over the frame step (capped at 0.5 s) with the fraction carried over.
  int TakeSpawnCount();
  // Appends a particle with its texture and colour drawn.
  cParticle& BeginParticle();
  // Draws sizes, life, speed (when asked) and the random start age.
  void FinishParticle(cParticle& p, bool drawSpeed);
  // Queues a particle 1 + draw copies times.
  void QueueForDrawing(int index);
  // The draw-list entries a particle takes: itself and its copies.
  size_t DrawEntries() const { return drawCopies < 0 ? 0 : size_t(drawCopies) + 1; }
  // When the update interval has not gathered yet: redraw unchanged and
  // answer true; otherwise answer the step in dt.
  bool WaitForInterval(float* dt);
  // The alpha byte of a fade factor (clamped to 0..255 with a logged error).
  static uint32_t AlphaByte(float factor, const cLogLine& above, const cLogLine& below);
  float FadeFactor(float f) const;
  // A point turned by the area rotation (about the origin) when it is on.
  Vec2 Rotated(const Vec2& v) const;

  std::vector<cTexture*> textures;
  Vec2 lifeRange, startSizeRange, endSizeRange;
  Vec2 areaSize, areaCenter;
  Vec2 speedMin, speedMax;
  Vec2 fadeInOut;
  int rate = 0;
  int burstCount = 0;
  cTimer burstTimer{0};
  float burstPeriod = 0;
  int drawCopies = 0;
  Vec2 redRange, greenRange, blueRange;
  bool worldSpace = true;
  D3DXMATRIX rotationMatrix;
  bool areaRotationOn = false;
  bool spawnPolygonOn = false;
  float spawnAccumulator = 0;
  float updateInterval = 0;
  float updateAccumulator = 0;
  bool randomStartAge = false;
  std::vector<cParticle> particles;  // oldest first
  int maskWidth = 0, maskHeight = 0;
  std::unique_ptr<float[]> maskAlpha;  // row-major, first row = top of the picture
  std::vector<Vec2> spawnPolygon;
  int sizeEaseCurve = 0;

 private:
  // Out of the calls an emitter makes on every frame, so that those of an
  // idle emitter stay short: every particle's entries queued again, as a
  // step leaves them (while the update interval gathers), and the step
  // that ages, moves, fades and sizes the particles by dt and queues them.
  [[gnu::noinline]] void QueueAgain();
  [[gnu::noinline]] void Step(float dt);
  // Places a new particle; false when the spawn step must end at once.
  bool PlaceParticle(cParticle& p);
  bool PlaceByMask(cParticle& p);
  Vec2 DrawOffset() const;
};
