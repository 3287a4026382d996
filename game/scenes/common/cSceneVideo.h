#pragma once

#include "engine/core/Vec2.h"

class cLibtheoraPlayer;
class cTexture;
class cTextureList;
class cWindow;

// A clip that plays in a window of a room (the first-visit intros of the
// corridor's locations). Load opens it: the video target joins the scene's
// picture list, the player comes from the resource manager and the clip
// waits at its first frame until Play. A clip that cannot be opened (a
// missing file, no texture for its pictures) leaves a blank window, and the
// scene skips its intro.
//
// The scene object lives for the whole run, so Close (from Unload) gives the
// player back and forgets it: a later visit opens a fresh one, and nothing
// points at a player the resource manager has deleted.
class cSceneVideo {
 public:
  // Opens `file` into a target named `targetName`, added to `textures` (and
  // released with them). The target starts fully transparent. True when the
  // clip is open; a second Open without Close first closes the old one.
  bool Open(cTextureList& textures, const wchar_t* file, const wchar_t* targetName);
  bool IsOpen() const { return player != nullptr && open; }

  // The window that shows the clip, `scale` times the target's world size
  // with its top-left corner at the origin, for the scene to place; while
  // the clip is not open a blank window of no size with alpha 0.
  cWindow* AddWindow(int menuId, int id, int group, float scale);

  // From its first frame: the clip runs, and its first picture is in the
  // target at once.
  void Play();
  // Once a frame while open: the picture due now.
  void Update();
  // Where the clip is, in seconds (0 while not open), and whether it has
  // ended: its time has reached its length, or its player is through (also
  // while not open: a scene waiting for its end never waits on a clip that
  // is not there).
  float GetTime() const;
  bool IsDone() const;
  // The clip's length in seconds (0 while not open).
  float GetDuration() const;
  // The player given back to the resource manager.
  void Close();

 private:
  cLibtheoraPlayer* player = nullptr;
  cTexture* target = nullptr;
  bool open = false;
};
