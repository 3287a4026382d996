#include "game/cutscenes/cSEOutroMovie.h"

#include "engine/core/cEventManager.h"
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
  cEventManager& events = cEventManager::GetInstance();
  if (IsClipOpened()) {
    RunClip();
    events.PostEvent(EV_SE_OUTRO_MOVIE_MUSIC, nullptr, 0, kMusicDelay);
  } else {
    events.PostEvent(EV_CUTSCENE_VIDEO_END, nullptr, 0, 1.0f);
  }
  events.PostEvent(EV_SE_OUTRO_MOVIE_SKIP_IN, nullptr, 0, GetData().skipInDelay);
  events.PostEvent(EV_SE_OUTRO_MOVIE_SKIP_OUT, nullptr, 0, GetData().skipOutDelay);
}

void cSEOutroMovie::OnEvent(int id, void* extraData, int extraDesc) {
  if (id == EV_SE_OUTRO_MOVIE_MUSIC) {
    StartMusic();
    return;
  }
  cVideoCutscene::OnEvent(id, extraData, extraDesc);
}

REGISTER_CARTRIDGE(cSEOutroMovie, CART_SE_OUTRO_MOVIE)
