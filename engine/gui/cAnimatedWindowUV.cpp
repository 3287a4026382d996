/*
 * Shows one frame of a strip by narrowing the window's texture coordinates to that frame's share
 * of the picture. SetTexture derives the strip's direction from the picture's shape, and Update
 * turns the timer into a frame and then into four corners. A hold value other than 0 leaves the
 * coordinates as they are.
 */
#include "engine/gui/cAnimatedWindowUV.h"

#include <algorithm>

#include "engine/core/cLog.h"

cAnimatedWindowUV* cAnimatedWindowUV::Create(int group, int id, cTexture* strip, int frames, const Vec2& pos,
                                             const Vec2& size, float d, int hold) {
  cWindow::Create(group, id, strip, pos, size);
  duration = d;
  holdFrame = hold;
  frameCount = frames;
  if (frames < 0) LOG_ERROR();  // shows no frame rather than a wrong one
  finished = true;
  return this;
}

cWindow* cAnimatedWindowUV::SetTexture(cTexture* texture) {
  if (texture) vertical = texture->GetWidth() < texture->GetHeight();
  return cWindow::SetTexture(texture);
}

void cAnimatedWindowUV::Restart() {
  timer.Reset();
  finished = false;
}

void cAnimatedWindowUV::Update() {
  // Pausing stops only the clock; the coordinates are still set below, so SetProgress works while
  // paused.
  if (!paused) {
    timer.Update();
    if (finished && timer.GetTime() > duration) {
      if (!loop) return;
      // finished can stay set, since the test above also needs the time to be past the end.
      timer.Reset();
    }
  }
  // A frame count of 0 or less (from data) shows nothing new.
  if (frameCount <= 0 || holdFrame != 0) return;
  float n = float(frameCount);
  int i;
  if (duration > 0) {
    float p = std::min(timer.GetTime() / (duration / n), n * maxProgress);
    i = int(p);
    if (i < 0) i = frameCount - 1;
    i = std::min(i, frameCount - 1);
  } else {
    i = int(std::min(n - 1, n * maxProgress));
  }
  // Time 0.6 of a 1 s pass over 4 frames gives p = 2.4, so frame 2 spans 0.5 to 0.75.
  float s = 1.0f / n, a = float(i) * s, b = float(i + 1) * s;
  if (vertical) {
    SetTexCoord(0, Vec2(0, b));
    SetTexCoord(1, Vec2(0, a));
    SetTexCoord(2, Vec2(1, b));
    SetTexCoord(3, Vec2(1, a));
  } else {
    SetTexCoord(0, Vec2(a, 1));
    SetTexCoord(1, Vec2(a, 0));
    SetTexCoord(2, Vec2(b, 1));
    SetTexCoord(3, Vec2(b, 0));
  }
  if (timer.GetTime() >= duration) finished = true;
}

void cAnimatedWindowUV::SaveState() {
  EnsureClone<cAnimatedWindowUV>();
  iGUIComponent::SaveState();
}

void cAnimatedWindowUV::RestoreState() {
  if (stateClone) iGUIComponent::RestoreState();
}
