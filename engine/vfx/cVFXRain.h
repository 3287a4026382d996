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
  cVFXRain() = default;
  // Creates the drop emitter (stopped). 0 drops per second: splashes only.
  void Setup(int menuId, int emitterId, int dropsPerSecond, cTexture* dropTexture, int group);
  void SetArea(const Vec2& size, const Vec2& centre);
  // Starts a new set of splashes; windows made before stay in the menu.
  void InitSplashes(int menuId, int firstSplashId, float animationTime, float lifetime, cTexture* firstFrame,
                    int group);
  void AddSplashTexture(cTexture* frame) { splashFrames.push_back(frame); }
  void SetSplashScale(float factor) { splashScale = factor; }
  // A splash for every point of a point-list section; silent when the file
  // cannot be read.
  void LoadSplashPoints(const wchar_t* file, const wchar_t* beginName, const wchar_t* endName);
  void AddSplash(const Vec2& position);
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
  iGUIComponent* FindSplash(const cRainSplash& s) const;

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
