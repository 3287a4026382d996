#pragma once

#include "engine/core/cTimer.h"
#include "engine/gui/cWindow.h"

// One strip texture of equal frames side by side (or stacked, when the
// strip is taller than wide); the frame is shown by moving the texture
// coordinates. Runs from its creation on, looping by default.
class cAnimatedWindowUV : public cWindow {
 public:
  cAnimatedWindowUV* Create(int group, int id, cTexture* strip, int frameCount, const Vec2& pos, const Vec2& size,
                            float duration, int holdFrame);
  cWindow* SetTexture(cTexture* texture) override;
  void SetFrameCount(int n) { frameCount = n; }
  int GetFrameCount() const { return frameCount; }
  void SetDuration(float d) { duration = d; }
  float GetDuration() const { return duration; }
  void SetHold(int h) { holdFrame = h; }
  int GetHold() const { return holdFrame; }
  void SetVertical(bool on) { vertical = on; }
  bool IsVertical() const { return vertical; }
  void SetLoop(bool on) { loop = on; }
  void SetPaused(bool on) { paused = on; }
  void SetMaxProgress(float p) { maxProgress = p; }
  void Restart();
  void SetProgress(float fraction) { timer.SetTime(duration * fraction); }

  void Update() override;
  void SaveState() override;
  void RestoreState() override;
  cAnimatedWindowUV* AsAnimatedWindowUV() override { return this; }

 private:
  bool finished = true;
  float duration = 1;
  int holdFrame = 0;
  cTimer timer{0};
  int frameCount = 1;
  bool vertical = false;
  bool paused = false;
  bool loop = true;
  float maxProgress = 1;
};
