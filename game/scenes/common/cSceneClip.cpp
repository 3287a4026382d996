/*
 * Plays a video in a scene's window and turns moments of it into events. The scene calls Open,
 * then AddWindow, asks for its cues and calls Play; from then on OnUpdate advances the video and
 * hands over to PostDue, which posts the cues that are due. OnUnload drops the cues, so each visit
 * must ask for them again.
 */
#include "game/scenes/common/cSceneClip.h"

#include "engine/core/cPost.h"
#include "engine/gui/cWindow.h"
#include "game/scenes/common/cSceneCartridge.h"

cSceneClip::cSceneClip(cSceneCartridge& scene, const wchar_t* clipFile, const wchar_t* targetName)
    : cSceneHelper(scene), file(clipFile), target(targetName) {}

bool cSceneClip::Open() { return video.Open(Textures(), file, target); }

cWindow* cSceneClip::AddWindow(int menuId, int id, int group, Vec2 topLeft, Vec2 size) {
  cWindow* window = video.AddWindow(menuId, id, group, 1.0f);
  if (!window || !video.IsOpen()) return window;
  window->SetSize(size);
  window->SetPosition(topLeft);
  return window;
}

void cSceneClip::Play() {
  playing = true;
  video.Play();
  if (!video.IsOpen()) PostDue(true);
}

void cSceneClip::Cue(float seconds, int event, int desc) { cues.push_back({seconds, event, desc, false}); }

void cSceneClip::CueEnd(int event, int desc) { cues.push_back({-1.0f, event, desc, false}); }

void cSceneClip::OnUpdate() {
  if (!video.IsOpen()) return;
  video.Update();
  // Until Play is called no cue is posted, whatever the video's time.
  if (playing) PostDue(video.IsDone());
}

// Every cue whose mark has passed, and every one once the clip has ended.
void cSceneClip::PostDue(bool ended) {
  const float time = video.GetTime();
  // By index: a handler of a cue may ask for another.
  for (size_t k = 0; k < cues.size(); ++k) {
    // A cue at 2.5 s goes out on the first frame whose time is 2.5 or more; an end cue, at -1,
    // only passes through ended.
    if (cues[k].posted || !(ended || (cues[k].at >= 0.0f && time >= cues[k].at))) continue;
    cues[k].posted = true;
    Post(cues[k].event).Desc(cues[k].desc);
  }
  if (ended) playing = false;
}

void cSceneClip::OnUnload() {
  video.Close();
  cues.clear();
  playing = false;
}
