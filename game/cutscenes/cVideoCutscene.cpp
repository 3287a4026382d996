/*
 * Runs a video cutscene described by a cVideoCutsceneData. Load builds the menu, texts, sounds and
 * paused player; Activate shows the menu and calls Begin, which starts playback and queues the
 * skip button's fades. Update then advances the clip and feeds its frame number to StepCues, so
 * voices and subtitles follow the picture and not a timer of their own. The clip's end, the skip
 * button and the timer for a failed clip all arrive as EV_CUTSCENE_VIDEO_END in End, where
 * `finished` lets only the first one record progress and post the go-to.
 */
#include "game/cutscenes/cVideoCutscene.h"

#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/render/cLibtheoraPlayer.h"
#include "engine/render/cResourceManager.h"
#include "engine/sound/cSoundEngine.h"
#include "game/cutscenes/CutsceneIds.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/state/cSceneState.h"

namespace {

constexpr int kCentredWrapped = 21;  // DT_CENTER | DT_VCENTER | DT_WORDBREAK
constexpr const wchar_t* kTarget = L"cutscene0";
constexpr const wchar_t* kVideoFail = L"data/ui/videofail.jpg";
constexpr float kSkipButtonY = -0.3426f;
constexpr float kFailedEndDelay = 1.0f;
constexpr float kSkipFadeSeconds = 2.0f;

// Top-left corner of a box of `size` centred on `centre`.
Vec2 TopLeft(const Vec2& centre, const Vec2& size) { return {centre.x - size.x / 2, centre.y + size.y / 2}; }

}  // namespace

// Only a reference is kept, so the data must outlive the cutscene; a temporary passed here would
// leave it dangling.
cVideoCutscene::cVideoCutscene(const cVideoCutsceneData& d) : data(d) {}

// Looked up afresh on each call, so no component pointer is held past the life of the menu.
// Callers must expect null.
iGUIComponent* cVideoCutscene::Component(int id) const {
  cGUIMenu* menu = cGUIManager::GetInstance()->GetMenu(data.menuId);
  return menu != nullptr ? menu->GetComponent(id) : nullptr;
}

// ---------------------------------------------------------------- load

void cVideoCutscene::Load() {
  const std::wstring folder = data.folder;
  // A fresh table each time, so that a cutscene seen again does not append
  // a second copy of its texts.
  texts.emplace();
  texts->LoadText((folder + L"text.txt").c_str(), L'^');
  finished = false;
  clipOpened = true;

  cSoundEngine& sound = cSoundEngine::GetInstance();
  for (const cVideoCutsceneData::cSound& s : data.sounds) {
    sound.LoadSound((folder + s.file).c_str(), s.id, false, s.stream);
  }

  cGUIManager* gui = cGUIManager::GetInstance();
  gui->CreateMenu(data.menuId);

  textures.AddVideoTarget(kTarget);
  cTexture* target = textures.Find(kTarget);
  player = cResourceManager::GetInstance()->CreateVideoPlayer();
  clipOpened = player->Open((folder + data.video).c_str(), target);

  Vec2 windowSize;
  PixelsToWorldSize(&windowSize, 1024, 512);
  // World y grows upward, so TopLeft adds half the height: a 2 by 1 box centred on (0, 0) has its
  // corner at (-1, 0.5).
  const Vec2 windowPos = TopLeft({0, 0}, windowSize);
  if (clipOpened) {
    // Open leaves the clip decoding ahead; it is held at its first frame
    // until Activate (or the title card) runs it.
    player->Pause();
    target->Fill(data.fillAlpha, 0, 0, 0);
    nextSoundCue = 0;
    nextSubtitleCue = 0;
    // Slots beyond the data's cues go back to the defaults, with frames of 5000 and no text. The
    // loop below stops at the shorter of the data's table and the twelve slots.
    cues.fill(cVideoCue{});
    for (size_t i = 0; i < data.cues.size() && i < cues.size(); ++i) {
      const cVideoCutsceneData::cCue& c = data.cues[i];
      cues[i] = {c.soundId, c.soundStartFrame, c.subtitleStartFrame, c.subtitleEndFrame, texts->Get(c.textKey)};
    }
    gui->AddWindow(data.menuId)->Create(0, kVideoWindow, target, windowPos, windowSize);
    Vec2 centre;
    VirtualToWorld(&centre, 512, 700);
    cText* subtitle = gui->AddText(data.menuId);
    subtitle->Create(0, kSubtitle, cFont::Find(FONT_TIMES_21), kCentredWrapped, TopLeft(centre, data.subtitleBox),
                     data.subtitleBox, texts->Get(L"cgintro0"));
    subtitle->SetColor255(190, 223, 252);
    subtitle->SetVisible(false);
  } else {
    gui->AddWindow(data.menuId)->Create(0, kVideoWindow, FindTexture(kVideoFail), windowPos, windowSize);
  }

  cTexture* normal = FindTexture(L"data/ui/csskip0.png");
  Vec2 skipSize;
  normal->GetWorldSize(&skipSize);
  cButton* skip = gui->AddButton(data.menuId);
  skip->Create(0, kSkipButton, normal, FindTexture(L"data/ui/csskip1.png"), FindTexture(L"data/ui/csskip2.png"),
               TopLeft({0, kSkipButtonY}, skipSize), skipSize);
  skip->SetClickEvent(EV_CUTSCENE_VIDEO_END);
  // Fully transparent until the skip-in event fades it up.
  skip->SetAlpha(0);
  // Without a clip the button stays clickable, only unseen: the end comes
  // by itself a second later.
  if (!clipOpened) skip->SetVisible(false);
  LoadExtras();
}

// ---------------------------------------------------------------- play

void cVideoCutscene::Activate() {
  finished = false;
  cGUIManager::GetInstance()->ShowMenu(data.menuId, false, false);
  Begin();
}

void cVideoCutscene::Begin() {
  if (clipOpened) {
    PlayClipAndMusic();
  } else {
    Post(EV_CUTSCENE_VIDEO_END).Desc(0).After(kFailedEndDelay);
  }
  // Both delays count from this moment: the intro's button begins to fade in after 2 seconds and
  // out after 165.
  Post(data.skipInEvent).Desc(0).After(data.skipInDelay);
  Post(data.skipOutEvent).Desc(0).After(data.skipOutDelay);
}

void cVideoCutscene::PlayClipAndMusic() {
  // Begin has already tested clipOpened; the test here also covers a derived class that calls this
  // method directly.
  if (!clipOpened || player == nullptr) {
    Post(EV_CUTSCENE_VIDEO_END).Desc(0).After(kFailedEndDelay);
    return;
  }
  RunClip();
  StartMusic();
}

void cVideoCutscene::RunClip() {
  if (player == nullptr) return;
  // Pause resets the player's clock, so the clip counts its time from here
  // and not from Load.
  player->Pause();
  player->Play();
}

void cVideoCutscene::StartMusic() {
  cSoundEngine::GetInstance().PlayMusicCue(SND_CUTSCENE_MUSIC, 1.0f, 0.0f, 0.0f, 0, false);
}

void cVideoCutscene::Update() {
  if (!clipOpened || player == nullptr) return;
  // The clip moves on first, so that the cues are tested against the frame now current. After the
  // end the clip is still updated, but no more cues start.
  player->Update();
  if (!finished) StepCues(player->GetFrameNumber());
  // Called, not posted: the end is this cartridge's own business.
  if (player->IsDone() && !finished) OnEvent(EV_CUTSCENE_VIDEO_END, nullptr, -1);
}

// A jump in frames is caught up over several calls. If the intro goes from frame 1000 to 1450,
// three calls in a row start the voices due at 1086, 1200 and 1411, one each.
void cVideoCutscene::StepCues(int frame) {
  if (nextSoundCue < data.soundCount && nextSoundCue < kCueCount &&
      frame >= cues[size_t(nextSoundCue)].soundStartFrame) {
    PlayVoice(cues[size_t(nextSoundCue)].soundId);
    ++nextSoundCue;
  }
  if (nextSubtitleCue < data.subtitleCount && nextSubtitleCue < kCueCount) {
    const cVideoCue& cue = cues[size_t(nextSubtitleCue)];
    if (frame >= cue.subtitleStartFrame) ShowSubtitle(nextSubtitleCue);
    // Tested after the start, so a cue that was jumped over entirely is shown and hidden within
    // one call. Until the next cue's start frame the subtitle stays hidden, as from 640 to 643 in
    // the intro.
    if (frame >= cue.subtitleEndFrame) {
      HideSubtitle();
      ++nextSubtitleCue;
    }
  }
}

void cVideoCutscene::ShowSubtitle(int cue) {
  iGUIComponent* component = Component(kSubtitle);
  if (component == nullptr || cue < 0 || cue >= kCueCount) return;
  if (cText* text = component->AsText()) text->SetText(cues[size_t(cue)].text);
  component->SetVisible(true);
}

void cVideoCutscene::HideSubtitle() {
  if (iGUIComponent* component = Component(kSubtitle)) component->SetVisible(false);
}

void cVideoCutscene::PlayVoice(int soundId) {
  cSoundEngine::GetInstance().PlayVoice(soundId, 1.0f, 0.0f, 0.0f, 0, false);
}

void cVideoCutscene::StopVoice(int soundId) { cSoundEngine::GetInstance().StopVoice(soundId, 0.0f); }

void cVideoCutscene::FadeSkipButton(float to) {
  if (iGUIComponent* skip = Component(kSkipButton)) skip->GetTransform()->Fade(-1.0f, to, kSkipFadeSeconds, -1);
}

// ---------------------------------------------------------------- events

void cVideoCutscene::OnEvent(int id, void* extraData, int) {
  if (id == EV_CUTSCENE_VIDEO_END) {
    End(extraData);
  } else if (id == data.skipInEvent) {
    FadeSkipButton(1.0f);
  } else if (id == data.skipOutEvent) {
    FadeSkipButton(0.0f);
  }
}

void cVideoCutscene::End(void* extraData) {
  if (clipOpened && player != nullptr) {
    player->Stop();
    // The index points at the cue still to come, so the voice started last is one before it: with
    // nextSoundCue at 3, cue 2 is stopped. At 0 no voice has started.
    if (nextSoundCue > 0) StopVoice(cues[size_t(nextSoundCue - 1)].soundId);
  }
  // A click on the skip button can still arrive between the first end and Unload; it must not
  // write the progress or post the go-to again.
  if (finished) return;
  // The skip button posts itself; the automatic ends carry nothing.
  if (extraData != nullptr) Post(EV_PLAY_CLOSE_SOUND);
  // The progress is written before the go-to, which the scene host reads.
  cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  // Without a profile only the record is lost: the go-to below is still posted, so the game moves
  // on from the video.
  if (profile == nullptr) {
    LOG_ERROR_EVENTS();
  } else {
    // Each record is optional. The intro has 0 here and -1 below, so it sets only the bit; the
    // story's outro has -1 and 3, so it writes only the chapter progress.
    if (data.endSceneRecord >= 0) {
      if (cSceneState* record = profile->GetSceneState(data.endSceneRecord)) {
        SetBit(&record->bits, kEndSeenBit, true);
      }
    }
    if (data.endChapterExtraDesc >= 0) profile->chapterExtraDesc = data.endChapterExtraDesc;
  }
  Post(data.endGoto);
  finished = true;
}

// ---------------------------------------------------------------- unload

void cVideoCutscene::Unload() {
  textures.ReleaseAll();
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->HideMenu(data.menuId);
  gui->QueueDeleteMenu(data.menuId);
  if (player != nullptr) cResourceManager::GetInstance()->Remove(player);
  // Update, RunClip and End test for null, so after this they leave the removed player alone.
  player = nullptr;
  cSoundEngine& sound = cSoundEngine::GetInstance();
  for (int id : data.unloadSounds) sound.UnloadSound(id);
  cEventManager& events = cEventManager::GetInstance();
  for (int id : data.cancelledEvents) events.CancelQueued(id);
  // The table keeps its entries (the cues point into them) but leaves the
  // global lookups.
  if (texts) texts->Unregister();
}
