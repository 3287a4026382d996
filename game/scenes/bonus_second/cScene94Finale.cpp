// The grand finale of location 94: once the fourth slider has locked and
// the close-up closes, the clip plays over everything with the final music,
// the spoken recording and its four captions, zooms slowly out during the
// last one, and the black curtain hands over to the newspaper.
#include "game/scenes/bonus_second/Scene94Rows.h"
#include "game/scenes/bonus_second/cScene94.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene94;
using namespace scene94rows;

namespace {

constexpr float kZoomOutSeconds = 12.0f;
constexpr float kZoomOutScale = 0.75f;
constexpr float kZoomOutDrop = 0.13f;
constexpr int kSoundsOfThePuzzle[] = {SND_INSERTED, SND_HUM, SND_SLIDING, SND_SLIDER_LOCKS, SND_ALL_LOCKED};

}  // namespace

// The close-up that the solve closes starts the finale, once: a second
// close within the 1.8 s before the scene's own finds it started.
void cScene94::CloseUpClosed() {
  if (finaleStarted || !HoldsCondition(kSolved)) return;
  StartFinale();
}

// Solved on a visit left before the finale began: this one starts it as
// the solve does, by the close-up's close, in the next queue pass, once the
// entry has shown the inventory bar, so that the finale covers it and takes
// the clicks.
void cScene94::FinaleDue() { Post(EV_CLOSE_CLOSEUP).NextPass(); }

// The ending is recorded when the finale starts, not at the solve: a game
// left in between resumes in the room, whose next visit starts the finale
// (a resumed game that found the ending recorded would go on to the
// newspaper, and the finale would be lost).
void cScene94::StartFinale() {
  finaleStarted = true;
  if (cPlayerProfile* profile = Profile()) profile->chapterExtraDesc = 1;
  Record()->ClearMapMinigame(0);
  cSoundEngine& sound = Sound();
  for (int id : kSoundsOfThePuzzle) sound.StopSound(id, 0.0f);
  if (cGUIManager* gui = Gui()) {
    gui->ShowMenu(kFinaleMenuId);
    gui->HideMenu(MENU_SCENE_94_RAIN);
    gui->ShowMenu(MENU_SCENE_94_RAIN, true, true);
  }
  if (!show.HasClip()) {
    // Without its clip the finale is the curtain and the hand-over alone.
    Component(kFinaleMenuId, CMP_SKIP)->SetEnabled(true);
    Post(EV_SCENE_94_SKIP_FINALE).After(0.1f);
    return;
  }
  show.Start();
  FadeFromTo(Component(kFinaleMenuId, CMP_VIDEO), 0.0f, 1.0f, 1.0f, EV_SCENE_94_VIDEO_SHOWN);
  sound.PlaySound(SND_SLIDE_OUT, 1.0f, 0.0f, 0.0f, 0, false);
  sound.PlayMood(cSoundMood(SND_FINAL_MUSIC, -1, -1, -1, -1, -1, SND_AMBIENCE_15_ROOF, MOOD_SETTINGS_FINALE, -1));
  show.Speak();
}

void cScene94::VideoShown() {
  if (cGUIManager* gui = Gui()) gui->HideMenu(kRoom);
}

void cScene94::ShowPanel() {
  for (int id : {CMP_PANEL, CMP_TAPE, CMP_RADIO}) FadeFromTo(Component(kFinaleMenuId, id), 0.0f, 1.0f, 0.5f);
  if (cGUITransform* t = Component(kFinaleMenuId, CMP_TAPE)->GetTransform()) t->RotateTo(0.0f, -64.0f, 64.0f, -1);
  iGUIComponent* light = Component(kFinaleMenuId, CMP_FINALE_LIGHT);
  light->SetVisible(true);
  for (iGUIComponent* c : {Component(kFinaleMenuId, CMP_RADIO), light})
    if (cGUITransform* t = c->GetTransform()) t->Blink(ColorARGB(255, 0, 0, 0), ColorARGB(255, 255, 255, 255), 0.0f, 1.0f, 0.25f, 64.0f, -1);
}

void cScene94::HidePanel() {
  for (int id : {CMP_PANEL, CMP_TAPE, CMP_RADIO, CMP_FINALE_LIGHT}) {
    iGUIComponent* c = Component(kFinaleMenuId, id);
    if (cGUITransform* t = c->GetTransform()) t->StopAll();
    FadeFromTo(c, 1.0f, 0.0f, 0.5f);
  }
}

// The last caption: the radio pictures close in and the zoom-out begins.
void cScene94::Caption(const cEvent& e) {
  if (e.desc != 3) return;
  const Vec2 step = PixelsToWorldSize(110, 0);
  for (int id : {CMP_PANEL, CMP_RADIO}) {
    const Vec2 at = *Component(kFinaleMenuId, id)->GetPosition();
    Component(kFinaleMenuId, id)->SetPosition({at.x + step.x, at.y});
  }
  const Vec2 tape = *Component(kFinaleMenuId, CMP_TAPE)->GetPosition();
  Component(kFinaleMenuId, CMP_TAPE)->SetPosition({tape.x - step.x, tape.y});
  Post(EV_SCENE_94_START_ZOOM_OUT);
}

void cScene94::StartZoomOut() {
  zoomOutTimer.Start(kZoomOutSeconds, 0.0f, EV_SCENE_94_ZOOM_OUT_TICK, nullptr, -1, EV_SCENE_94_ZOOM_OUT_DONE);
}

void cScene94::ZoomTick() {
  const float e = Ease(std::min(1.0f, zoomOutTimer.GetProgress()), kEaseQuadInOut, 1.0f);
  Screen().SetDrawRange(FINALE_LAYER, FINALE_LAYER, 1.0f + (kZoomOutScale - 1.0f) * e, {0.0f, -kZoomOutDrop * e});
}

// The show ended it (its skip button was live): a click adds the close sound.
void cScene94::Skip(const cEvent& e) {
  if (!show.IsFinishing() || finaleEnded) return;
  finaleEnded = true;
  if (e.data) Post(EV_PLAY_CLOSE_SOUND);
}

void cScene94::CurtainDone() {
  Screen().ResetDrawRange();
  zoomOutTimer.Stop();
  Post(EV_SCENE_94_LEAVE).After(1.0f);
}

void cScene94::Leave() {
  if (cPlayerProfile* profile = Profile()) profile->chapterExtraDesc = 1;
  Post(scene94::EV_GOTO_CE_NEWSPAPER);
}
