#pragma once

#include <vector>

#include "engine/core/cTimer.h"
#include "engine/gui/cWindow.h"

// The frame an animation shows after `elapsed` seconds of a pass of
// `duration` over n frames, shaped by an easing curve (0: none); the last
// frame at once for a duration of 0.01 s or less.
int AnimationFrameIndex(float elapsed, float duration, int n, int easeCurve);

// A flipbook of separate textures, forwards or backwards, once or looping.
// After Create it stands past its end: without loop it waits for Restart.
class cAnimatedWindow : public cWindow {
 public:
  cAnimatedWindow* Create(int group, int id, const Vec2& pos, const Vec2& size, float duration, int easeCurve);
  void AddFrame(cTexture* texture, int repeat);
  void ClearFrames();
  void SetDuration(float d) { duration = d; }
  float GetDuration() const { return duration; }
  void SetEaseCurve(int e) { easeCurve = e; }
  int GetEaseCurve() const { return easeCurve; }
  void SetLoop(bool on) { loop = on; }
  void SetReverse(bool on) { reverse = on; }
  bool IsReversed() const { return reverse; }
  void Restart();
  void Finish();
  bool IsPlaying() const { return !finished; }
  float GetProgress() const;
  void SetProgress(float fraction) { timer.SetTime(duration * fraction); }
  void SetSpeed(float s) { timer.SetSpeed(s); }
  cTexture* GetCurrentTexture() const { return GetTexture(); }
  int GetFrameCount() const { return int(frames.size()); }

  void Update() override;
  void Render() override;
  cAnimatedWindow* AsAnimatedWindow() override { return this; }

 private:
  bool loop = false;
  bool finished = true;
  bool reverse = false;
  std::vector<cTexture*> frames;
  std::vector<cTexture*> reversedFrames;
  float duration = 1;
  int easeCurve = 0;
  cTimer timer{0};
};
