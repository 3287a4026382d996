/*
 * Plays separate textures as a flipbook: each update turns the timer into an index and hands that
 * texture to the window underneath. AddFrame keeps a forward list and its exact mirror, so one
 * index serves both directions. Finish parks the timer past the end, where Update waits or, when
 * looping, begins another pass.
 */
#include "engine/gui/cAnimatedWindow.h"

#include "engine/core/Ease.h"

int AnimationFrameIndex(float elapsed, float duration, int n, int easeCurve) {
  if (n <= 0) return 0;
  if (duration <= 0.01f) return n - 1;
  float p = elapsed / (duration / float(n));
  if (easeCurve != 0) p = float(n) * Ease(p / float(n), easeCurve, 1);
  int i = int(p);
  // An elapsed time equal to the duration gives i = n and lands on the last frame. Without easing,
  // 0.5 s of 2 s over 8 frames gives frame 2.
  if (i < 0 || i >= n) i = n - 1;
  return i;
}

cAnimatedWindow* cAnimatedWindow::Create(int group, int id, const Vec2& pos, const Vec2& size, float d, int ease) {
  cWindow::Create(group, id, GetNullTexture(), pos, size);
  duration = d;
  easeCurve = ease;
  Finish();
  return this;
}

void cAnimatedWindow::AddFrame(cTexture* texture, int repeat) {
  int r = repeat < 1 ? 1 : repeat;
  frames.insert(frames.end(), size_t(r), texture);
  reversedFrames.insert(reversedFrames.begin(), size_t(r), texture);
  SetTexture(frames.front());
}

void cAnimatedWindow::ClearFrames() {
  frames.clear();
  reversedFrames.clear();
}

void cAnimatedWindow::Restart() {
  timer.Reset();
  finished = false;
}

void cAnimatedWindow::Finish() {
  timer.SetTime(duration + 1);
  finished = true;
}

float cAnimatedWindow::GetProgress() const { return duration != 0 ? timer.GetTime() / duration : 1.0f; }

void cAnimatedWindow::Update() {
  timer.Update();
  // Both tests count: after SetProgress moves the timer back, frames follow it again although
  // finished is still set.
  if (finished && timer.GetTime() > duration) {
    if (!loop) return;
    finished = false;
    timer.Reset();
  }
  if (frames.empty()) return;
  int i = AnimationFrameIndex(timer.GetTime(), duration, int(frames.size()), easeCurve);
  SetTexture(reverse ? reversedFrames[size_t(i)] : frames[size_t(i)]);
  if (timer.GetTime() >= duration) finished = true;
}

void cAnimatedWindow::Render() {
  if (!frames.empty()) cWindow::Render();
}
