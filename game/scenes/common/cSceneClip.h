#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "game/scenes/common/cSceneHelper.h"
#include "game/scenes/common/cSceneVideo.h"

// A clip a scene plays in a window of its own (a short video over a room,
// the full-screen clips of the last scenes). The scene opens it while it
// builds its menus, where its window goes in the drawing order; the helper
// updates the player every frame and gives it back on Unload.
//
// A scene that waits for a moment of the clip asks for a cue: its event is
// posted once, when the clip's time passes the mark or when the clip ends
// first, so that the scene always goes on. The end cue is posted when the
// clip ends, and at Play when it could not be opened (nothing to wait for).
class cSceneClip : public cSceneHelper {
 public:
  // `file` is a full path; the clip's pictures go into a target named
  // `target` of the scene's picture list.
  cSceneClip(cSceneCartridge& scene, const wchar_t* file, const wchar_t* target = L"cutscene0");

  bool Open();
  // The clip's window, `size` world units with its top-left corner at
  // `topLeft`, transparent until the clip shows; a blank window of no size
  // while the clip is not open.
  cWindow* AddWindow(int menuId, int id, int group, Vec2 topLeft, Vec2 size);
  void Play();
  void Cue(float seconds, int event, int desc = -1);
  void CueEnd(int event, int desc = -1);

  bool IsOpen() const { return video.IsOpen(); }
  bool IsPlaying() const { return playing; }
  float GetTime() const { return video.GetTime(); }
  float GetDuration() const { return video.GetDuration(); }
  bool IsDone() const { return video.IsDone(); }

 protected:
  void OnUpdate() override;
  void OnUnload() override;

 private:
  struct cCue {
    float at;  // < 0: the end
    int event;
    int desc;
    bool posted;
  };
  void PostDue(bool ended);

  const wchar_t* file;
  const wchar_t* target;
  cSceneVideo video;
  std::vector<cCue> cues;
  bool playing = false;
};
