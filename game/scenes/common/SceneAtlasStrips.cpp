/*
 * Turns a row into a window in a fixed order: place, frames, playback settings, resting frame,
 * then the optional settings, which are skipped at their default values.
 */
#include "game/scenes/common/SceneAtlasStrips.h"

#include "engine/core/Utils.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "game/scenes/common/SceneStrips.h"

namespace {

Vec2 CentreOf(const cPlace& at) {
  if (at.from != cPlace::eFrom::Pixel) return at.at;
  Vec2 centre;
  VirtualToWorld(&centre, int(at.at.x), int(at.at.y));
  return centre;
}

// A run counts down when its end lies below its start: 3 to 1 adds 3, 2, 1. No runs at all keeps
// the strip's existing frames.
void SetFrames(cAnimatedWindowUV2* strip, std::span<const cRun> runs) {
  if (runs.empty()) return;
  strip->ClearFrames();
  for (const cRun& run : runs) {
    const int step = run.to >= run.from ? 1 : -1;
    for (int f = run.from;; f += step) {
      strip->AddFrame(f, 1);
      if (f == run.to) break;
    }
  }
}

}  // namespace

cAnimatedWindowUV2* BuildAtlasStrip(const cStripRow& r, cTexture* atlas) {
  cAnimatedWindowUV2* strip = AddAtlasStrip(r.menu, r.group, r.id, atlas, Vec2(0.0f, 0.0f), r.duration);
  if (!strip) return nullptr;
  if (r.at.from == cPlace::eFrom::TopLeft)
    strip->SetPosition(r.at.at);
  else
    strip->SetCenter(CentreOf(r.at));
  SetFrames(strip, r.runs);
  // Added after the runs, so the hold frame ends the sequence and is what back() yields below.
  if (r.hold >= 0) strip->AddFrame(r.hold, 1);
  strip->SetEaseCurve(r.ease);
  strip->SetLoop(r.loop);
  strip->SetReverse(r.reverse);
  const std::vector<int>& sequence = strip->GetSequence();
  if (!sequence.empty()) {
    // With neither flag set the strip rests on its last frame; waiting alone picks the first,
    // waiting with reverse the last again.
    const bool first = r.waiting != r.reverse;  // the frame shown first when played
    strip->ShowFrame(first ? sequence.front() : sequence.back());
  }
  if (r.playing) strip->Restart();
  if (r.alpha != 1.0f) strip->SetAlpha(r.alpha);
  if (r.filter >= 0) strip->SetTextureFilter(r.filter);
  if (r.click >= 0) strip->SetClickEvent(r.click);
  if (r.hover >= 0) strip->SetHoverEvent(r.hover);
  if (HasHitRect(r.hit)) strip->SetClipRect(r.hit, false);
  if (r.hidden) strip->SetVisible(false);
  if (r.disabled) strip->SetEnabled(false);
  return strip;
}

// The duration stays zero afterwards.
void StandAtEnd(cAnimatedWindowUV2* strip) {
  if (!strip) return;
  strip->SetDuration(0.0f);
  strip->Restart();
}
