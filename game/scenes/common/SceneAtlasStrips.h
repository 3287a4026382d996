#pragma once

// An animated window over the frames of a texture atlas, written as a row
// of a scene's table: where it stands, the frames it plays (runs of atlas
// frame numbers, counting up or down), how long a pass takes and with which
// easing, once or looping, forwards or backwards, and its look and events.
// A strip that does not play from the start stands on the frame its
// sequence ends with (the last one played), or, when it waits to be played
// (`waiting`), on the one it begins with. `hold` adds one frame after the
// runs (or after every atlas frame): where a fall or a climb comes to rest.
#include <span>

#include "engine/core/Rect4f.h"
#include "game/scenes/common/SceneRows.h"

class cAnimatedWindowUV2;
class cTexture;

// Atlas frames `from` to `to`, each once (downwards when `to` < `from`).
struct cRun {
  int from = 0;
  int to = 0;
};

struct cStripRow {
  int menu = -1;
  int id = -1;
  const wchar_t* picture = nullptr;  // the atlas picture of the scene's folder
  cPlace at{};
  float duration = 0.0f;
  int ease = 0;
  std::span<const cRun> runs{};  // empty: every atlas frame once, in order
  int hold = -1;                 // a frame played once more at the end; -1: none
  bool loop = false;
  bool reverse = false;
  int group = 0;
  bool hidden = false;
  bool disabled = false;
  bool playing = false;  // running from Load (a looping flame)
  bool waiting = false;  // stands on its first frame until played
  float alpha = 1.0f;
  int filter = -1;  // a texture filter (kFilterLinear); -1: the picture's own
  int click = -1;
  int hover = -1;
  Rect4f hit{};  // an absolute hit rectangle (empty: the frame's box)
};

// Makes the strip in its menu from `atlas` (the picture the row names, as
// the scene loaded it). A picture that is no atlas gives an empty window of
// the same id (logged), so that look-ups still find it.
cAnimatedWindowUV2* BuildAtlasStrip(const cStripRow& row, cTexture* atlas);
// Plays the strip through to its end at once: it stands on its last frame.
void StandAtEnd(cAnimatedWindowUV2* strip);
