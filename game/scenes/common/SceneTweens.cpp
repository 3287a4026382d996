/*
 * Hands fades and moves to a component's transform, which runs them, and matches a sound to what
 * is on show. Without a transform no fade or move starts.
 */
#include "game/scenes/common/SceneTweens.h"

#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/iGUIComponent.h"
#include "engine/sound/cSoundEngine.h"
#include "game/scenes/common/SceneEngine.h"

void FadeFromTo(iGUIComponent* component, float from, float to, float seconds, int endEvent, int ease) {
  if (cGUITransform* fade = component->GetTransform()) fade->Fade(from, to, seconds, endEvent, ease);
}

void MoveCentreTo(iGUIComponent* component, Vec2 to, float seconds, int ease) {
  Vec2 from{};
  component->GetCenter(&from);
  if (cGUITransform* move = component->GetTransform()) move->MoveTo(from, to, seconds, -1, ease, true);
}

// The volume is picked on each call with `shown` set, so a change of input is heard only at the
// next call.
void SoundWhileShown(int sound, bool shown, int menu, float volume, float coveredVolume) {
  cSoundEngine& engine = Sound();
  if (!shown) {
    engine.StopSound(sound, 0.0f);
    return;
  }
  engine.PlaySound(sound, 1.0f, 0.0f, 0.0f, 0, false);  // nothing while it plays already
  cGUIManager* gui = Gui();
  engine.SetSoundVolume(sound, gui && gui->MenuReceivesInput(menu) ? volume : coveredVolume);
}

void FadeFromNow(iGUIComponent* component, float from, float to, float seconds, int endEvent) {
  // Otherwise the old alpha would show until the fade's first update.
  component->SetAlpha(from);
  FadeFromTo(component, from, to, seconds, endEvent);
}
