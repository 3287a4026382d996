/*
 * Runs a clip with captions, a skip button and a closing fade, driven almost wholly by events.
 * Build makes the components and must come before Start, which plays the clip and queues the
 * timeline; OnEvent then turns the posted steps into changes of the caption and the button. A
 * click on the button and the clip's own end arrive as the same skip event and meet in Finish,
 * whose fade posts the event that hands over to the scene.
 */
#include "game/scenes/common/cClipShow.h"

#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/core/cTextTable.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/sound/cSoundEngine.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/scenes/common/ScenePopups.h"
#include "game/state/cPlayerProfile.h"

cClipShow::cClipShow(cSceneCartridge& scene, const cClipShowValues& values)
    : cSceneHelper(scene), show(values), clip(scene, values.clip) {}

void cClipShow::Build() {
  cGUIManager* gui = Gui();
  if (!gui) return;
  finishing = false;
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  clip.Open();
  // A clip that did not open leaves its window hidden, while the caption, button and veil are
  // still built for the timeline.
  if (cWindow* window = clip.AddWindow(show.menu, show.clipId, show.layer, origin, PixelsToWorldSize(1024, 1024));
      window && !clip.IsOpen())
    window->SetVisible(false);

  if (cText* caption = gui->AddText(show.menu)) {
    caption->Create(0, show.captionId, cFont::Find(show.captionFont), kTextCentredWordBreak, origin,
                    PixelsToWorldSize(show.captionWidth, show.captionHeight), L"");
    caption->SetCenter(show.captionCentre);
    caption->SetColor255(show.captionColour[0], show.captionColour[1], show.captionColour[2]);
    caption->SetShadow(0.75f, Vec2(0.002f, 0.002f), ColorARGB(255, 0, 0, 0), Vec2(1.0f, 1.0f));
    caption->SetVisible(false);
  }
  if (cButton* skip = AddPopupButton(show.menu, show.skipId, show.skip, show.skipCentre, show.skipEvent)) {
    skip->SetAlpha(0.0f);
    skip->SetEnabled(false);
  }
  // Added last, the veil lies over the clip, the caption and the button; it waits fully
  // transparent until Finish fades it in.
  if (cWindow* black = AddScreenShade(show.menu, show.blackId, 0, 1.0f)) black->SetAlpha(0.0f);
}

void cClipShow::Start() {
  finishing = false;
  if (show.skipEvent >= 0) clip.CueEnd(show.skipEvent);
  clip.Play();
  for (const cStep& step : show.timeline) Post(step.event).Desc(step.desc).After(step.delay);
}

void cClipShow::Speak() {
  if (show.recording < 0) return;
  if (cPlayerProfile* profile = CurrentProfile()) profile->AddRecording(show.recording);
  Sound().PlayVoice(show.recording, 1.0f, 0.0f, 0.0f, 0, false);
}

// The button's enabled state is the guard: a skip event that comes before `enableSkip` is dropped,
// so the timeline has to enable the button before the clip ends. Disabling it below makes later
// skip events harmless.
void cClipShow::Finish(bool clicked) {
  iGUIComponent* skip = Component(show.menu, show.skipId);
  if (!skip->IsEnabled()) return;
  finishing = true;
  cSoundEngine& sound = Sound();
  if (show.recording >= 0) sound.StopVoice(show.recording, show.voiceFade);
  sound.StopMood();
  skip->SetEnabled(false);
  iGUIComponent* black = Component(show.menu, show.blackId);
  // With a `blackFade` of 1 and a `clickedFade` of 0.3, a click fades in 0.3 s and the clip's end
  // in 1 s. A `clickedFade` of 0 counts as given; only a negative one falls back to `blackFade`.
  const float seconds = clicked && show.clickedFade >= 0.0f ? show.clickedFade : show.blackFade;
  if (cGUITransform* fade = black->GetTransform()) fade->Fade(0.0f, 1.0f, seconds, show.fadedEvent);
}

void cClipShow::ShowCaption(int index) {
  cText* caption = Component(show.menu, show.captionId)->AsText();
  if (!caption || !show.captionKey) return;
  const std::wstring key = index == 0 ? std::wstring(show.captionKey) : show.captionKey + std::to_wstring(index);
  const wchar_t* text = cTextTable::FindInAll(key.c_str());
  // A key that no table has clears the line, so the previous caption's words do not stay on show.
  caption->SetText(text ? text : L"");
  caption->SetVisible(true);
}

void cClipShow::FadeSkip(float to) {
  iGUIComponent* skip = Component(show.menu, show.skipId);
  // Starting from the present alpha, a fade that interrupts another goes on without a jump.
  if (cGUITransform* fade = skip->GetTransform()) fade->Fade(skip->GetAlpha(), to, show.skipFade, -1);
}

bool cClipShow::OnEvent(const cEvent& e) {
  // Events left unset in the values are -1, so a negative id would match the first of them and run
  // its branch.
  if (e.id < 0) return false;
  if (e.id == show.showCaption) {
    ShowCaption(e.desc);
  } else if (e.id == show.hideCaption) {
    Component(show.menu, show.captionId)->SetVisible(false);
  } else if (e.id == show.showSkip) {
    FadeSkip(1.0f);
  } else if (e.id == show.hideSkip) {
    FadeSkip(0.0f);
  } else if (e.id == show.enableSkip) {
    Component(show.menu, show.skipId)->SetEnabled(true);
  } else if (e.id == show.skipEvent) {
    Finish(e.data != nullptr);  // the button sends itself; the timeline's end and the clip's send nothing
  } else {
    return false;
  }
  return false;  // the scene may do more on each
}

void cClipShow::OnUnload() {
  // Steps still queued would otherwise be posted after the unload, when the components they
  // address may be gone.
  for (const cStep& step : show.timeline) Events().CancelQueued(step.event);
  finishing = false;
}
