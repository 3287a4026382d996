/*
 * Plays the closing video from its own tables, with one departure from cVideoCutscene: Begin runs
 * the clip and queues an event for the music, and OnEvent starts the music when that event
 * arrives. Loading, cues, subtitles and the end remain with the base class.
 */
#include "game/cutscenes/cSEOutroMovie.h"

#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "game/cutscenes/CutsceneIds.h"
#include "game/state/SceneRegistry.h"

namespace {

using cSound = cVideoCutsceneData::cSound;
using cCue = cVideoCutsceneData::cCue;

constexpr cSound kSounds[] = {
    {105104, L"105104.ogg", true},
    {105105, L"105105.ogg", true},
    {SND_CUTSCENE_MUSIC, L"seoutro.ogg", true},
};

// The first voice starts at frame 0, but its subtitle waits until frame 38 and is hidden at 725.
constexpr cCue kCues[] = {
    {105104, 0, 38, 725, L"video1_0"},
    {105105, 735, 735, 1245, L"video1_1"},
};

constexpr int kUnloaded[] = {105104, 105105, SND_CUTSCENE_MUSIC};
constexpr int kCancelled[] = {EV_CUTSCENE_VIDEO_END, EV_SE_OUTRO_MOVIE_SKIP_IN, EV_SE_OUTRO_MOVIE_SKIP_OUT};
constexpr int kEndProgress = 3;
constexpr float kMusicDelay = 0.05f;

const cVideoCutsceneData kData = {
    L"data/Video/Outro/", L"seoutrohi.ogg", MENU_SE_OUTRO_MOVIE, kSounds, kCues,
    2, 2, 0.0f, {1.5f, 0.4f},
    EV_SE_OUTRO_MOVIE_SKIP_IN, EV_SE_OUTRO_MOVIE_SKIP_OUT, 3.0f, 45.0f,
    kUnloaded, kCancelled,
    -1, kEndProgress, EV_GOTO_HALVICK_PARK,
};

}  // namespace

cSEOutroMovie::cSEOutroMovie() : cVideoCutscene(kData) {}

void cSEOutroMovie::Begin() {
  if (IsClipOpened()) {
    RunClip();
    Post(EV_SE_OUTRO_MOVIE_MUSIC).Desc(0).After(kMusicDelay);
  } else {
    // Update does nothing without a clip, so this event is what ends the cutscene by itself.
    Post(EV_CUTSCENE_VIDEO_END).Desc(0).After(1.0f);
  }
  Post(EV_SE_OUTRO_MOVIE_SKIP_IN).Desc(0).After(GetData().skipInDelay);
  Post(EV_SE_OUTRO_MOVIE_SKIP_OUT).Desc(0).After(GetData().skipOutDelay);
}

void cSEOutroMovie::OnEvent(int id, void* extraData, int extraDesc) {
  if (id == EV_SE_OUTRO_MOVIE_MUSIC) {
    StartMusic();
    return;
  }
  // Other events must reach the base, which handles the end and both fades of the skip button.
  cVideoCutscene::OnEvent(id, extraData, extraDesc);
}

REGISTER_CARTRIDGE(cSEOutroMovie, CART_SE_OUTRO_MOVIE)
