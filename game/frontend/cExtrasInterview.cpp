// The interview page of the extras: a filmed interview in a picture frame
// with play, pause and stop, the time left, and three kinds of captions
// keyed on the video's frame number (the answers' subtitles on a dark box,
// the speaker's name and the interviewer's question). The picture and its
// sound (a separate music cue) start, pause and stop together.
#include <algorithm>
#include <cwchar>
#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cLibtheoraPlayer.h"
#include "engine/render/cResourceManager.h"
#include "engine/render/cTexture.h"
#include "engine/sound/cSoundEngine.h"
#include "game/frontend/ExtrasLog.h"
#include "game/frontend/FrontendBuild.h"
#include "game/frontend/cExtras.h"
#include "game/state/SharedIds.h"
#include "platform/window/Geometry.h"

using namespace frontend;

namespace {

// Builds the interview menu, then drives it from two sides: events that play, pause or stop, and
// an update that moves the clip on and looks up the captions for its current frame. Building opens
// the clip into a texture which the video window displays, and videoOpened records whether that
// worked. While videoPlaying is true and the video window is hidden, the interview is paused; the
// update then leaves time and captions alone. The update uses videoPlayer without a null test, so
// BuildInterviewPage must have created a player before it runs.
constexpr const wchar_t* kVideoFile = L"data/ce/extras/interview_video.ogg";
constexpr const wchar_t* kVideoTarget = L"video0";
// The interview is page 5 of the themes, so its cue is 900 + 5 = 905, separate from the
// interview's own sound.
constexpr int kVideoTheme = cExtras::SND_EXTRAS_THEME_0 + 5;

enum : int {
  kFramePicture = 0,
  kPlay = 1,
  kVideo = 2,
  kSubtitle = 4,
  kPause = 5,
  kStop = 6,
  kName = 7,
  kQuestion = 8,
  kTimeLeft = 9,
  kSubtitleBox = 4444,
};

iGUIComponent* Part(int id) { return Find(cExtras::MENU_EXTRAS_INTERVIEW, id); }

// Visible and usable are set separately because pause is on screen for a moment before it may be
// clicked. An id the menu does not hold is ignored.
void SetShown(int id, bool shown, bool usable) {
  if (iGUIComponent* c = Part(id)) {
    c->SetVisible(shown);
    c->SetEnabled(usable);
  }
}

void Hide(int id) {
  if (iGUIComponent* c = Part(id)) c->SetVisible(false);
}

// A caption text of the page, hidden until its time comes.
cText* AddCaptionText(int id, int format, const Vec2& topLeft, const Vec2& size, uint32_t outline) {
  cText* text = AddText(cExtras::MENU_EXTRAS_INTERVIEW, id, FONT_TIMES_23, format, topLeft, size, L"abc");
  if (text == nullptr) return nullptr;
  text->SetOutline(1.0f, 1, outline);
  text->SetVisible(false);
  return text;
}

}  // namespace

void cExtras::BuildInterviewPage() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_EXTRAS_INTERVIEW) == nullptr) return;
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  if (cWindow* frame = gui->AddWindow(MENU_EXTRAS_INTERVIEW)) {
    cTexture* picture = FindTexture(L"data/ce/extras/video0.jpg");
    frame->Create(0, kFramePicture, picture, origin, GetTextureWorldSize(picture));
    frame->SetCenter(Vec2(0.1571f, 0.0263f));
    const int shown[4] = {146, 211, 877, 813};
    SetTextureRect(frame, shown);
  }
  // Play and pause share the same centre and take turns there, so pause starts out hidden and
  // disabled.
  const struct {
    int id;
    const wchar_t* stem;
    float cx;
    int event;
  } buttons[] = {{kPlay, L"data/ce/extras/play", 0.1391f, EV_EXTRAS_VIDEO_PLAY_CLICK},
                 {kPause, L"data/ce/extras/pause", 0.1391f, EV_EXTRAS_VIDEO_PAUSE},
                 {kStop, L"data/ce/extras/stop", 0.2308f, EV_EXTRAS_VIDEO_STOP}};
  for (const auto& b : buttons) {
    cButton* button = AddButton(MENU_EXTRAS_INTERVIEW, b.id, b.stem, b.event);
    if (button == nullptr) continue;
    button->SetPixelHitTest(true, 0.0f);
    if (b.id == kStop) {
      // Stop is drawn at 0.7 of its picture's size, and linear filtering smooths the shrunken
      // picture.
      button->SetSize(*button->GetSize() * 0.7f);
      button->SetTextureFilter(kFilterLinear);
    }
    // Centred after the resizing above, so that the final size is what sits on the point.
    button->SetCenter(Vec2(b.cx, -0.5014f));
    if (b.id == kPause) {
      button->SetEnabled(false);
      button->SetVisible(false);
    }
  }

  // The target must be registered before Find can return it, and both the player and the video
  // window below need that same texture.
  screenTextures.AddVideoTarget(kVideoTarget);
  cTexture* target = screenTextures.Find(kVideoTarget);
  // Cleared before the player is made, so that a true value from an earlier visit cannot outlast a
  // failure in this one.
  videoOpened = false;
  videoPlayer = cResourceManager::GetInstance()->CreateVideoPlayer();
  if (videoPlayer == nullptr) {
    LogErrorWithEvents(extras_log::kNoVideoPlayer);
  } else {
    videoOpened = videoPlayer->Open(kVideoFile, target);
    // The clip waits at its start until play.
    if (videoOpened) videoPlayer->Pause();
  }
  // The video window is made even when the clip did not open, just without a picture, so
  // Part(kVideo) still finds a component. It stays hidden until PlayVideo.
  if (cWindow* video = gui->AddWindow(MENU_EXTRAS_INTERVIEW)) {
    if (videoOpened) {
      target->Fill(0.0f, 0.0f, 0.0f, 0.0f);
      video->Create(0, kVideo, target, origin, Pixels(512, 512));
      video->SetTextureFilter(kFilterLinear);
      video->SetCenter(Vec2(0.1556f, 0.0338f));
      const int shown[4] = {0, 50, 512, 472};
      SetTextureRect(video, shown);
      // Enlarged about its centre, which keeps the position set above.
      video->SetSizeKeepCenter(*video->GetSize() * 1.42f);
    } else {
      video->Create(0, kVideo, nullptr, origin, Pixels(512, 512));
    }
    video->SetVisible(false);
  }

  if (cWindow* box = gui->AddWindow(MENU_EXTRAS_INTERVIEW)) {
    // Corner and size here are just a start: UpdateInterview fits the box to each new subtitle and
    // centres it on the text.
    box->Create(0, kSubtitleBox, FindTexture(L"data/ce/extras/subtitlesback.png"), Vec2(-0.3992f, -0.2548f),
                Pixels(512, 256));
    box->SetColor(0.0f, 0.0f, 0.0f);
    box->PushAlphaModifier(0.92f);
    box->SetTextureFilter(kFilterLinear);
    box->SetVisible(false);
  }
  // A starting corner for the subtitle and the question, which SetCenter then moves to their real
  // places. Name and time keep the corners given to them.
  const Vec2 captionCorner(0.1992f, -0.4518f);
  if (cText* subtitle = AddCaptionText(kSubtitle, kFormatCentred, captionCorner, Vec2(0.9f, 0.3f), 0xFF000000u)) {
    subtitle->SetColor255(255, 255, 255);
    subtitle->SetCenter(Vec2(0.1722f - Pixels(8, 0).x, -0.3225f));
  }
  if (cText* name = AddCaptionText(kName, kFormatLeftWrapped, Vec2(-0.342f, 0.4172f), Vec2(0.9f, 0.1f),
                                   ColorARGB(255, 29, 24, 21))) {
    name->SetColor255(241, 234, 178);
  }
  if (cText* question = AddCaptionText(kQuestion, kFormatCentred, captionCorner, Vec2(0.9f, 0.3f), 0xFF000000u)) {
    question->SetColor255(169, 196, 215);
    question->SetCenter(Vec2(0.1571f, 0.0534f));
  }
  if (cText* time = AddCaptionText(kTimeLeft, kFormatRightWrapped, Vec2(0.4578f, -0.4909f), Vec2(0.2f, 0.1f),
                                   ColorARGB(255, 29, 24, 21))) {
    time->SetColor255(198, 161, 114);
    time->SetShadow(0.75f, Vec2(0.002f, 0.002f), 0xFF000000u, Vec2(1, 1));
  }
}

// Hiding the video window also halts the page's updates, since UpdateInterview returns early while
// it is hidden. Without that, the next update would bring the captions back.
void cExtras::HideVideoAndCaptions() {
  for (int id : {kVideo, kSubtitle, kSubtitleBox, kName, kQuestion, kTimeLeft}) Hide(id);
}

// The page opens ready to play, the interview where it was left.
void cExtras::OpenInterviewPage() {
  SetShown(kPlay, true, true);
  SetShown(kPause, false, false);
  // The theme accompanies the moving picture; UpdateInterview starts it again once the clip runs.
  cSoundEngine::GetInstance().StopMusicCue(kVideoTheme, 0.0f);
  HideVideoAndCaptions();
}

bool cExtras::OnInterviewEvent(int id, void* extraData) {
  switch (id) {
    case EV_EXTRAS_VIDEO_PLAY_CLICK:
      // A click without its button in extraData takes the same way as a clip that did not open:
      // the warning appears and nothing plays.
      if (videoOpened && extraData != nullptr) {
        PlayFromStart(SND_UI_CLICK, 1.0f);
        Post(EV_EXTRAS_VIDEO_PLAY);
      } else {
        Post(EV_EXTRAS_SHOW_VIDEO_WARNING);
      }
      return true;
    case EV_EXTRAS_VIDEO_PLAY:
      PlayVideo();
      return true;
    case EV_EXTRAS_VIDEO_PAUSE:
      PauseVideo(true);
      return true;
    case EV_EXTRAS_VIDEO_STOP:
      StopVideo(true);
      return true;
    case EV_EXTRAS_ENABLE_PAUSE:
      if (iGUIComponent* pause = Part(kPause)) pause->SetEnabled(true);
      return true;
    case EV_EXTRAS_ENABLE_PLAY:
      if (iGUIComponent* play = Part(kPlay)) play->SetEnabled(true);
      return true;
    default:
      return false;
  }
}

// Starts the clip or resumes it after a pause, as the player keeps its place until StopVideo
// restarts it.
void cExtras::PlayVideo() {
  if (videoPlayer == nullptr || !videoOpened) return;
  SetShown(kPlay, false, false);
  if (iGUIComponent* pause = Part(kPause)) pause->SetVisible(true);
  for (int id : {kVideo, kTimeLeft}) {
    if (iGUIComponent* c = Part(id)) c->SetVisible(true);
  }
  videoPlayer->Play();
  videoPlayer->Update();
  cSoundEngine& sound = cSoundEngine::GetInstance();
  // After a pause the cue may still count as playing, and then it is released where it was held,
  // in step with the picture. Starting it anew would put the sound back at its beginning.
  if (sound.IsMusicCuePlaying(SND_EXTRAS_INTERVIEW)) {
    sound.SetSoundPaused(SND_EXTRAS_INTERVIEW, false);
  } else {
    sound.PlayMusicCue(SND_EXTRAS_INTERVIEW, 1.0f, 0.0f, 0.0f, 0, false);
  }
  videoPlaying = true;
  // Pause lies where play was just clicked, so it becomes usable one pass later and the same click
  // cannot reach it.
  Post(EV_EXTRAS_ENABLE_PAUSE).NextPass();
}

// Leaves videoPlaying and the shown captions as they are, so a later play goes on from here. Play
// appears at once but is enabled a pass later, for the same reason as pause in PlayVideo.
void cExtras::PauseVideo(bool withClick) {
  if (videoPlayer == nullptr) return;
  if (withClick) PlayFromStart(SND_UI_CLICK, 1.0f);
  videoPlayer->Pause();
  cSoundEngine& sound = cSoundEngine::GetInstance();
  sound.SetSoundPaused(SND_EXTRAS_INTERVIEW, true);
  SetShown(kPause, false, false);
  if (iGUIComponent* play = Part(kPlay)) play->SetVisible(true);
  Post(EV_EXTRAS_ENABLE_PLAY).NextPass();
  sound.StopMusicCue(kVideoTheme, 0.0f);
  HideVideoAndCaptions();
}

// Unlike a pause, this rewinds the clip and ends its sound cue, so the next play begins both from
// the start. UpdateInterview calls it without the click sound when the clip has run out.
void cExtras::StopVideo(bool withClick) {
  if (videoPlayer == nullptr) return;
  if (withClick) PlayFromStart(SND_UI_CLICK, 1.0f);
  videoPlaying = false;
  videoPlayer->Restart();
  cSoundEngine& sound = cSoundEngine::GetInstance();
  sound.StopMusicCue(SND_EXTRAS_INTERVIEW, 0.0f);
  SetShown(kPlay, true, true);
  SetShown(kPause, false, false);
  sound.StopMusicCue(kVideoTheme, 0.0f);
  HideVideoAndCaptions();
  // Forgetting the shown captions makes the next run set each text, and measure the subtitle box,
  // again.
  shownName = shownSubtitle = shownQuestion = nullptr;
}

void cExtras::UpdateInterview() {
  videoPlayer->Update();
  // Testing videoPlaying too makes the end count once: StopVideo clears the flag, so a player
  // still reporting done does not stop again.
  if (videoPlayer->IsDone() && videoPlaying) {
    StopVideo(false);
    return;
  }
  const iGUIComponent* video = Part(kVideo);
  // A paused interview ends here, because PauseVideo hides the video window but leaves
  // videoPlaying set.
  if (!videoPlaying || video == nullptr || !video->IsVisible()) return;
  cSoundEngine& sound = cSoundEngine::GetInstance();
  if (!sound.IsMusicCuePlaying(kVideoTheme)) sound.PlayMusicCue(kVideoTheme, 1.0f, 0.0f, 0.0f, 0, true);
  UpdateTimeLeft();

  const int frame = videoPlayer->GetFrameNumber();
  currentSubtitle = FindSubtitle(frame);
  iGUIComponent* box = Part(kSubtitleBox);
  cText* subtitle = FindText(MENU_EXTRAS_INTERVIEW, kSubtitle);
  // shownSubtitle is kept while nothing is due, so the same entry coming back is shown without
  // being set or measured again.
  if (currentSubtitle == nullptr || subtitle == nullptr) {
    Hide(kSubtitle);
    Hide(kSubtitleBox);
  } else {
    subtitle->SetVisible(true);
    if (box != nullptr && !box->IsVisible()) box->SetVisible(true);
    if (currentSubtitle != shownSubtitle) {
      // Measured only when the caption changes: the box fits the text with
      // a margin of 105 by 20 pixels.
      shownSubtitle = currentSubtitle;
      subtitle->SetText(PageText(currentSubtitle->textId.c_str()));
      plat::Rect rect;
      subtitle->GetTextRect(&rect);
      if (box != nullptr) {
        Vec2 centre;
        subtitle->GetCenter(&centre);
        // Text 300 wide and 46 high gives a box of 405 by 66. The text must be set before it is
        // measured, and the box centred after it is resized.
        box->SetSize(Pixels(rect.right - rect.left + 105, rect.bottom - rect.top + 20));
        box->SetCenter(centre);
      }
    }
  }
  currentName = FindName(frame);
  UpdateCaption(kName, currentName, shownName);
  currentQuestion = FindQuestion(frame);
  UpdateCaption(kQuestion, currentQuestion, shownQuestion);
}

// Entries are compared by address, so the caption lists must stay unchanged while the page runs.
// The reference writes the new entry back to shownName or shownQuestion, and the text is set just
// when the entry changes.
void cExtras::UpdateCaption(int componentId, const cCaptionEntry* found, const cCaptionEntry*& shown) {
  cText* text = FindText(MENU_EXTRAS_INTERVIEW, componentId);
  if (text == nullptr) return;
  if (found == nullptr) {
    text->SetVisible(false);
    return;
  }
  text->SetVisible(true);
  if (found == shown) return;
  shown = found;
  text->SetText(PageText(found->textId.c_str()));
}

// The time left, rebuilt about once a second as minutes and seconds.
void cExtras::UpdateTimeLeft() {
  refreshTimer.Update();
  if (refreshTimer.GetTime() <= 1.0f) return;
  refreshTimer.Reset();
  // Clamped at zero, so a clock running slightly past the duration gives no negative time.
  timeLeft = std::max(0.0f, videoPlayer->GetDuration() - videoPlayer->GetTime());
  SplitSeconds(timeLeft, &timeHours, &timeMinutes, &timeSeconds);
  shownMinutes = int(timeMinutes);
  shownSeconds = int(timeSeconds);
  // A split into 1 minute and 60 seconds would read 1:60; the carry turns it into 2:00.
  if (shownSeconds == 60) {
    shownSeconds = 0;
    ++shownMinutes;
  }
  wchar_t text[16];
  // The added zero keeps two digits for the seconds: 2 minutes 5 seconds gives 2:05, and 2 minutes
  // 15 gives 2:15.
  std::swprintf(text, 16, shownSeconds < 10 ? L"%i:0%i" : L"%i:%i", shownMinutes, shownSeconds);
  timeText = text;
  if (cText* time = FindText(MENU_EXTRAS_INTERVIEW, kTimeLeft)) {
    time->SetText(timeText.c_str());
    time->SetVisible(true);
  }
}
