/*
 * Describes the opening video as constant tables and hands them to cVideoCutscene, which does the
 * work of loading, playing and ending it. The cue table names its voices by the ids of the sound
 * table and its subtitles by keys that Load looks up in the folder's text file. The class
 * overrides nothing, so retiming the video means changing numbers here.
 */
#include "game/cutscenes/cIntroMovie.h"

#include "game/cutscenes/CutsceneIds.h"
#include "game/state/SceneRegistry.h"

namespace {

using cSound = cVideoCutsceneData::cSound;
using cCue = cVideoCutsceneData::cCue;

// One file per voice clip, named by its sound id.
constexpr cSound kSounds[] = {
    {105100, L"105100.ogg", true},  {105101, L"105101.ogg", false}, {105102, L"105102.ogg", false},
    {105103, L"105103.ogg", false}, {105104, L"105104.ogg", true},  {105107, L"105107.ogg", false},
    {105108, L"105108.ogg", false}, {105109, L"105109.ogg", false}, {105110, L"105110.ogg", false},
    {105111, L"105111.ogg", false}, {105112, L"105112.ogg", true},  {SND_CUTSCENE_MUSIC, L"intro.ogg", true},
};

// Frame numbers of the clip; the last cue is never reached.
constexpr cCue kCues[] = {
    {105104, 0, 0, 625, L"video0_1"},        {105107, 620, 620, 640, L"video0_2"},
    {105100, 643, 643, 975, L"video0_3"},    {105108, 980, 980, 1080, L"video0_4"},
    {105101, 1086, 1086, 1199, L"video0_5"}, {105109, 1200, 1200, 1402, L"video0_6"},
    {105102, 1411, 1411, 1480, L"video0_7"}, {105110, 1480, 1480, 1572, L"video0_8"},
    {105103, 1582, 1582, 1625, L"video0_9"}, {105111, 2755, 2755, 2780, L"video0_12"},
    {105112, 2811, 2811, 3241, L"video0_13"}, {0, 5000, 5000, 5000, nullptr},
};

// Every id of the clip range and of the music range, loaded or not.
constexpr int kUnloaded[] = {105100, 105101, 105102, 105103, 105104, 105105, 105106, 105107, 105108,
                             105109, 105110, 105111, 105112, 105114, 105115, 105116, 105117};

// Unload takes these out of the event queue; after an early skip the fade-out, due 165 seconds
// after the start, would otherwise still be waiting there.
constexpr int kCancelled[] = {EV_CUTSCENE_VIDEO_END, EV_INTRO_MOVIE_SKIP_IN, EV_INTRO_MOVIE_SKIP_OUT};

// Eleven sound cues against twelve subtitle cues: the voice pass stops before the closing cue,
// whose sound id is 0. The -1 near the end leaves the profile's chapter progress alone.
const cVideoCutsceneData kData = {
    L"data/video/intro/", L"introhi.ogg", MENU_INTRO_MOVIE, kSounds, kCues,
    11, 12, 0.0f, {1.4f, 0.4f},
    EV_INTRO_MOVIE_SKIP_IN, EV_INTRO_MOVIE_SKIP_OUT, 2.0f, 165.0f,
    kUnloaded, kCancelled,
    0, -1, EV_GOTO_SCENE_0,
};

}  // namespace

cIntroMovie::cIntroMovie() : cVideoCutscene(kData) {}

REGISTER_CARTRIDGE(cIntroMovie, CART_INTRO_MOVIE)
