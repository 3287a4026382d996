/*
 * Runs a timed show of clip, recording and captions, and sends the game on once the screen is
 * black. Constant tables describe the clip, its caption times and the scene, and kHandlers ties
 * events to methods. ActivateScene posts the first events; StartVideo starts the show, whose
 * timeline then posts the sound and caption events on the clip's own clock. The show reports its
 * black screen with an event, on which FadedToBlack writes the profile and posts the next
 * destination. Without a clip, EnableSkip posts the skip itself.
 */
#include "game/scenes/floor1_second/cScene55.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene55;

namespace {

constexpr int kMenu = MENU_SCENE_55;

constexpr cBuildRow kRows[] = {cMenuRow{kMenu}};

// From the clip's start (a second after Activate): the effects track and
// the recording, then the captions; the last fades out and back in.
constexpr cStep kTimeline[] = {
    {EV_SCENE_55_START_SOUND, 0.5f, 0},      {EV_SHOW_ENDING_CAPTION, 1.25f, 0},
    {EV_HIDE_ENDING_CAPTION, 17.4f, 0},      {EV_SHOW_ENDING_CAPTION, 17.9f, 1},
    {EV_HIDE_ENDING_CAPTION, 33.0f, 0},      {EV_SHOW_ENDING_CAPTION, 33.4f, 2},
    {EV_HIDE_ENDING_CAPTION, 47.5f, 0},      {EV_SHOW_ENDING_CAPTION, 48.0f, 3},
    {EV_HIDE_ENDING_CAPTION, 64.0f, 0},      {EV_SHOW_ENDING_CAPTION, 64.4f, 4},
    {EV_HIDE_ENDING_CAPTION, 77.0f, 0},      {EV_SHOW_ENDING_CAPTION, 77.4f, 5},
    {EV_HIDE_ENDING_CAPTION, 91.5f, 0},      {EV_SHOW_ENDING_CAPTION, 92.0f, 6},
    {EV_HIDE_ENDING_CAPTION, 95.0f, 0},      {EV_SHOW_ENDING_CAPTION, 100.0f, 7},
    {EV_HIDE_ENDING_CAPTION, 113.0f, 0},     {EV_SCENE_55_CAPTION_FADE_OUT, 103.0f, 0},
    {EV_SCENE_55_CAPTION_FADE_IN, 109.0f, 0},
};

const cClipShowValues kShow{
    .menu = kMenu,
    .clip = L"data/scene55/anim.ogg",
    .clipId = CMP_CLIP,
    .captionKey = L"theend_full",
    .captionId = CMP_CAPTION,
    .timeline = kTimeline,
    .skipId = CMP_SKIP,
    .skipEvent = EV_SCENE_55_SKIP,
    .showSkip = EV_SCENE_55_SHOW_SKIP,
    .hideSkip = EV_SCENE_55_HIDE_SKIP,
    .enableSkip = EV_SCENE_55_ENABLE_SKIP,
    .recording = RECORDING_FINAL,
    .blackId = CMP_BLACK,
    .fadedEvent = EV_SCENE_55_FADED_TO_BLACK,
};

// ActivateScene queues the first three up to 112 s ahead and EnableSkip may queue the last; they
// must not fire after a visit left early.
constexpr int kCancelOnUnload[] = {EV_SCENE_55_START_VIDEO, EV_SCENE_55_SHOW_SKIP, EV_SCENE_55_HIDE_SKIP,
                                   EV_SCENE_55_SKIP};

constexpr cIdRange kOwnIds[] = {{109070, 109071}, {109076, 109076}, {109100, 109102},
                                {109110, 109111}, {108953, 108953}, {108888, 108888}};

constexpr cSceneValues kValues{
    .scene = 55,
    .mapPage = 1,
    .mainMenu = kMenu,
    .tracks = {SND_SCENE_55_FINAL_MUSIC, -1, -1, -1, -1, -1},
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = -1,
    .folder = L"data/scene55/",
    .hasTexts = false,
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOnUnload = kCancelOnUnload,
    .answerHints = false,
    .rows = kRows,
    .ownIds = kOwnIds,
};

}  // namespace

const cHandlerRow cScene55::kHandlers[] = {
    On(EV_SCENE_55_START_VIDEO, &cScene55::StartVideo),
    On(EV_SCENE_55_ENABLE_SKIP, &cScene55::EnableSkip),
    On(EV_SCENE_55_START_SOUND, &cScene55::StartSound),
    On(EV_SCENE_55_CAPTION_FADE_OUT, &cScene55::CaptionFadeOut),
    On(EV_SCENE_55_CAPTION_FADE_IN, &cScene55::CaptionFadeIn),
    On(EV_SCENE_55_FADED_TO_BLACK, &cScene55::FadedToBlack),
};

cScene55::cScene55() : cSceneCartridge(kValues, kHandlers), show(*this, kShow) {}

// The clip, caption, skip button and black veil, and over them the white
// screen the visit opens on.
void cScene55::AfterBuild() {
  show.Build();
  if (cWindow* white = AddScreenShade(kMenu, CMP_WHITE, 0, 1.0f)) white->SetColor(1.0f, 1.0f, 1.0f);
}

// Two clocks run here: these delays count from activation, the timeline from the clip's start a
// second later. Hiding the skip button at 112 s is thus 111 s on the timeline, before the last
// caption goes at 113.
void cScene55::ActivateScene() {
  Post(EV_SCENE_55_START_VIDEO).After(1.0f);
  Post(EV_SCENE_55_SHOW_SKIP).After(6.0f);
  Post(EV_SCENE_55_HIDE_SKIP).After(112.0f);
}

// The white fades, the skip button becomes usable a second later (without
// a clip the scene then ends by itself).
void cScene55::StartVideo() {
  if (show.HasClip()) show.Start();
  iGUIComponent* skip = Component(kMenu, CMP_SKIP);
  // A fade from 0 to 0 shows no change and serves as a one-second timer for its end event.
  if (cGUITransform* wait = skip->GetTransform()) wait->Fade(0.0f, 0.0f, 1.0f, EV_SCENE_55_ENABLE_SKIP);
  if (cGUITransform* fade = Component(kMenu, CMP_WHITE)->GetTransform()) fade->Fade(1.0f, 0.0f, 1.0f, -1);
}

// With a clip there is nothing to do here. Without one the skip falls 3 s into the visit: 1 s to
// StartVideo, 1 s of the timer fade and 1 s here.
void cScene55::EnableSkip() {
  if (!show.HasClip()) Post(EV_SCENE_55_SKIP).Desc(0).After(1.0f);
}

void cScene55::StartSound() {
  Sound().PlaySound(SND_SCENE_55_FINAL_SFX, 1.0f, 0.0f, 0.0f, 0, false);
  show.Speak();
}

// Both fades work on caption 7, which is up from 100 to 113 s: out from 103 to 104 s, in from 109
// to 110 s.
void cScene55::FadeCaption(float from, float to) {
  if (cGUITransform* fade = Component(kMenu, CMP_CAPTION)->GetTransform()) fade->Fade(from, to, 1.0f, -1);
}

void cScene55::FadedToBlack() {
  if (cPlayerProfile* profile = Profile())
    profile->chapterExtraDesc = ENDING_PROGRESS;
  Post(EV_GOTO_HALVICK_SEWERAGE);
}

REGISTER_CARTRIDGE(cScene55, cScene55::CART_SCENE_55)
