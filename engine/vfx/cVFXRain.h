#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/vfx/cRainSplash.h"

class cEmitter;
class cGUIMenu;
class iGUIComponent;

// Rain over a screen: an emitter of falling drops over the whole virtual
// screen and splash animations at fixed points that replay at random
// intervals. The components belong to a menu of the owner's screen; this
// keeps only their ids. Held by value; the owner calls Update every frame.
class cVFXRain {
 public:
  // Far more than any picture has puddles; each splash is a window replayed
  // every frame, so a damaged list must not make thousands.
  static constexpr int kMaxSplashes = 512;

  cVFXRain() = default;
  // Creates the drop emitter (stopped). 0 drops per second: splashes only.
  void Setup(int menuId, int emitterId, int dropsPerSecond, cTexture* dropTexture, int group);
  void SetArea(const Vec2& size, const Vec2& centre);
  // Starts a new set of splashes; windows made before stay in the menu.
  void InitSplashes(int menuId, int firstSplashId, float animationTime, float lifetime, cTexture* firstFrame,
                    int group);
  void AddSplashTexture(cTexture* frame) { splashFrames.push_back(frame); }
  void SetSplashScale(float factor) { splashScale = factor; }
  // A splash for every point of a point-list section, at most kMaxSplashes
  // in all; silent when the file cannot be read. A list that is cut (too
  // long, or a splash id already taken, which every later splash would
  // meet as well) is logged with the file's name, once.
  void LoadSplashPoints(const wchar_t* file, const wchar_t* beginName, const wchar_t* endName);
  // False (logged) when nothing was added.
  bool AddSplash(const Vec2& position);
  void SetAlpha(float emitterAlpha, float splashAlpha);
  void Start();
  void Stop();
  void Update();

  bool IsRunning() const { return running; }
  int GetSplashCount() const { return int(splashes.size()); }
  const cRainSplash& GetSplash(int i) const { return splashes[size_t(i)]; }
  float GetRunningTime() const { return runningTime; }

 private:
  cGUIMenu* Menu() const;
  cEmitter* FindEmitter() const;
  // The splash's window in constant time: where it stood when last found,
  // checked, and looked up again only when the menu has moved it.
  iGUIComponent* FindSplash(cGUIMenu* menu, cRainSplash& s) const;

  float splashAnimationTime = 0.5f;
  float splashLifetime = 0;
  bool running = false;
  cTimer timer;
  int menuId = -1;
  int emitterId = -1;
  int firstSplashId = -1;
  std::vector<cTexture*> splashFrames;
  std::vector<cRainSplash> splashes;
  float runningTime = 0;
  float splashScale = 1;
  int splashGroup = 0;
};
