/*
 * Plays a sequence of frame numbers by moving the window's texture coordinates over one picture.
 * The atlas pointer selects the path: with it, a frame has its own rectangle, size and offset;
 * without it, frames are equal grid cells. Both creators check their input before changing
 * anything and end in Start, which fills the sequence. Update turns the time into a place in that
 * sequence, and ShowFrame turns the number found there into coordinates.
 */
#include "engine/gui/cAnimatedWindowUV2.h"

#include "engine/core/cLog.h"
#include "engine/gui/AnimatedWindowUV2Log.h"
#include "engine/gui/cAnimatedWindow.h"

cAnimatedWindowUV2* cAnimatedWindowUV2::CreateFromAtlas(int group, int id, cTexture* texture, const Vec2& pos,
                                                        float d, int ease) {
  // Each refusal returns this too, with the window as it was, so the return value does not reveal
  // a failure.
  if (!texture) {
    LogError(animatedwindowuv2_log::kAtlasNull);
    return this;
  }
  cMultiTexture* multi = texture->AsMultiTexture();
  if (!multi) {
    LogError(animatedwindowuv2_log::kNotAnAtlas);
    return this;
  }
  if (multi->GetFrameCount() == 0 || !multi->GetFrame(0)) {
    LogError(multi->GetFrameCount() == 0 ? animatedwindowuv2_log::kAtlasWithoutFrames
                                         : animatedwindowuv2_log::kAtlasWithoutFirstFrame);
    return this;
  }
  // An atlas whose picture failed to load has no size to map frames onto.
  if (multi->GetWidth() < 1 || multi->GetHeight() < 1) {
    LOG_ERROR();
    return this;
  }
  atlas = multi;
  atlasPixelWidth = multi->GetWidth();
  atlasPixelHeight = multi->GetHeight();
  const cAtlasFrame* first = multi->GetFrame(0);
  Vec2 size;
  PixelsToWorldSize(&size, first->origWidth, first->origHeight);
  cWindow::Create(group, id, multi, pos, size);
  // Start comes last because it shows the first frame, which divides by the atlas size stored
  // above.
  Start(d, ease, multi->GetFrameCount());
  return this;
}

// A grid needs at least one whole cell across and down: a texture narrower
// or lower than a cell (or one that failed to load) is refused.
cAnimatedWindowUV2* cAnimatedWindowUV2::CreateFromGrid(int group, int id, cTexture* texture, int frameCount,
                                                       const Vec2& pos, int cellWidth, int cellHeight, float d,
                                                       int ease) {
  if (!texture) {
    LogError(animatedwindowuv2_log::kGridNull);
    return this;
  }
  if (cellWidth < 1 || cellHeight < 1 || texture->GetWidth() / cellWidth < 1 ||
      texture->GetHeight() / cellHeight < 1) {
    LOG_ERROR();
    return this;
  }
  Vec2 size;
  PixelsToWorldSize(&size, cellWidth, cellHeight);
  cWindow::Create(group, id, texture, pos, size);
  // ShowFrame and Render choose their path by this pointer, so a window that held an atlas before
  // must drop it here.
  atlas = nullptr;
  columns = texture->GetWidth() / cellWidth;
  rows = texture->GetHeight() / cellHeight;
  uStep = 1.0f / float(columns);
  // Taken from the cell's real height, so a remainder at the bottom is left out: cells of 32 in a
  // height of 100 give 3 rows of 0.32, ending at 0.96.
  vStep = float(cellHeight) / float(texture->GetHeight());
  // The sequence holds only frames the grid has.
  if (frameCount > columns * rows) {
    LOG_ERROR();
    frameCount = columns * rows;
  }
  Start(d, ease, frameCount);
  return this;
}

void cAnimatedWindowUV2::Start(float d, int ease, int frameCount) {
  missingFrameReported = false;  // a new animation
  duration = d;
  easeCurve = ease;
  // Needs the new duration already stored, as it parks the timer relative to it. A looping window
  // therefore begins its first pass at the next Update, and one without loop waits for Restart.
  Finish();
  sequence.clear();
  for (int i = 0; i < frameCount; ++i) sequence.push_back(i);
  if (!sequence.empty()) ShowFrame(sequence.front());
}

void cAnimatedWindowUV2::AddFrame(int frameNumber, int repeat) {
  sequence.insert(sequence.end(), size_t(repeat < 1 ? 1 : repeat), frameNumber);
  // Shows the frame just added, not the first of the sequence. The number is checked only in
  // ShowFrame, so a missing one still takes its share of the time.
  ShowFrame(frameNumber);
}

void cAnimatedWindowUV2::Restart() {
  timer.Reset();
  finished = false;
  currentFrame = -1;
}

void cAnimatedWindowUV2::Finish() {
  timer.SetTime(duration + 1);
  finished = true;
}

float cAnimatedWindowUV2::GetProgress() const { return duration != 0 ? timer.GetTime() / duration : 1.0f; }

// Frame numbers come from data: one the atlas or grid lacks changes
// nothing and is reported once for the animation (with its picture), not at
// every frame it would have been shown.
void cAnimatedWindowUV2::ReportMissingFrame(int line) {
  if (missingFrameReported) return;
  missingFrameReported = true;
  LogError(__FILE__, line);
  if (const cTexture* texture = sprite.texture) LogDataFile(texture->GetFileName());
}

void cAnimatedWindowUV2::ShowFrame(int f) {
  Vec2 uv[4];
  if (atlas) {
    const cAtlasFrame* frame = atlas->GetFrame(f);
    // Returning before anything is written keeps the previous frame's coordinates, offset and size
    // together.
    if (!frame) {
      ReportMissingFrame(__LINE__);
      return;
    }
    // In an atlas of 512 by 256, the rectangle 128, 64, 64, 32 gives u from 0.25 to 0.375 and v
    // from 0.25 to 0.375.
    float su = 1.0f / float(atlasPixelWidth), sv = 1.0f / float(atlasPixelHeight);
    float x = float(frame->rect[0]), y = float(frame->rect[1]), w = float(frame->rect[2]), h = float(frame->rect[3]);
    uv[0] = Vec2(x * su, (y + h) * sv);
    uv[1] = Vec2(x * su, y * sv);
    uv[2] = Vec2((x + w) * su, (y + h) * sv);
    uv[3] = Vec2((x + w) * su, y * sv);
    // The vertical offset changes sign because pixels count downwards while world y grows upwards.
    PixelsToWorldSize(&trimOffset, frame->cutOffsetX, -frame->cutOffsetY);
    PixelsToWorldSize(&frameSize, frame->rect[2], frame->rect[3]);
  } else {
    if (f < 0 || f >= columns * rows) {
      ReportMissingFrame(__LINE__);
      return;
    }
    // With 4 columns, frame 6 is row 1, column 2.
    int row = f / columns, column = f - columns * row;
    float u = float(column) * uStep, v = float(row) * vStep;
    uv[0] = Vec2(u, v + vStep);
    uv[1] = Vec2(u, v);
    uv[2] = Vec2(u + uStep, v + vStep);
    uv[3] = Vec2(u + uStep, v);
  }
  for (int i = 0; i < 4; ++i) SetTexCoord(i, uv[i]);
}

void cAnimatedWindowUV2::Update() {
  timer.Update();
  if (finished && timer.GetTime() > duration) {
    if (!loop) return;
    finished = false;
    timer.Reset();
  }
  if (sequence.empty()) return;
  int n = int(sequence.size());
  int i = AnimationFrameIndex(timer.GetTime(), duration, n, easeCurve);
  // Mirrored after easing, so the curve keeps its shape in time: of 8 places, 2 becomes 5.
  if (reverse) i = n - i - 1;
  ShowFrame(sequence[size_t(i)]);
  // Holds the number asked for, even when ShowFrame found no such frame and left the picture
  // unchanged.
  currentFrame = sequence[size_t(i)];
  if (timer.GetTime() >= duration) finished = true;
}

void cAnimatedWindowUV2::Render() {
  if (!atlas) {
    cWindow::Render();
    return;
  }
  DrawSprite(st.position + st.offset + trimOffset, frameSize);
}

void cAnimatedWindowUV2::SaveState() {
  EnsureClone<cAnimatedWindowUV2>();
  iGUIComponent::SaveState();
}

void cAnimatedWindowUV2::RestoreState() {
  if (stateClone) iGUIComponent::RestoreState();
}
