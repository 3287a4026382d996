#pragma once

#include <vector>

#include "engine/core/cTimer.h"
#include "engine/gui/cWindow.h"

// A sequence of frame numbers over a texture atlas (trimmed frames drawn at
// their own size where they sat in the untrimmed picture) or over a grid of
// equal cells. The sequence can repeat frames and play backwards.
class cAnimatedWindowUV2 : public cWindow {
 public:
  cAnimatedWindowUV2* CreateFromAtlas(int group, int id, cTexture* atlas, const Vec2& pos, float duration,
                                      int easeCurve);
  cAnimatedWindowUV2* CreateFromGrid(int group, int id, cTexture* texture, int frameCount, const Vec2& pos,
                                     int cellWidth, int cellHeight, float duration, int easeCurve);
  void AddFrame(int frameNumber, int repeat);
  void ClearFrames() { sequence.clear(); }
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
  int GetCurrentFrame() const { return currentFrame; }
  int GetColumns() const { return columns; }
  const std::vector<int>& GetSequence() const { return sequence; }
  void ShowFrame(int frameNumber);
  // Where the atlas frame shown is drawn, from the window's position and
  // offset (a trimmed frame sits where it lay in its untrimmed picture);
  // false over a grid, which fills the window's own box.
  bool GetFrameBox(Vec2* trim, Vec2* size) const {
    if (!atlas) return false;
    *trim = trimOffset, *size = frameSize;
    return true;
  }

  void Update() override;
  void Render() override;
  void SaveState() override;
  void RestoreState() override;
  cAnimatedWindowUV2* AsAnimatedWindowUV2() override { return this; }

 private:
  void Start(float d, int ease, int frameCount);
  void ReportMissingFrame(int line);

  bool finished = true;
  float duration = 1;
  int easeCurve = 0;
  cTimer timer{0};
  bool loop = true;
  bool reverse = false;
  std::vector<int> sequence;
  int currentFrame = -1;
  cMultiTexture* atlas = nullptr;
  int atlasPixelWidth = 0, atlasPixelHeight = 0;
  Vec2 trimOffset, frameSize;
  int columns = 1, rows = 1;
  float uStep = 1, vStep = 1;
  bool missingFrameReported = false;
};
