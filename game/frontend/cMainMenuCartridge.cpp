#include "game/frontend/cMainMenuCartridge.h"

#include "engine/core/FrameworkEvents.h"
#include "engine/core/FrameworkSeams.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cFramework.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/cSoundMoodSettings.h"
#include "game/frontend/cIRCartridge.h"
#include "game/state/SceneFlowProfile.h"

namespace {

void Post(int id, int extraDesc = -1, float delay = 0.0f) {
  cEventManager::GetInstance().PostEvent(id, nullptr, extraDesc, delay);
}

// The three mood settings the music moods are built from, made before any
// mood (the six start positions stay 0).
struct cMoodValues {
  int id;
  float startDelay, trackGap, stopFade, ambienceVolume, fadeIn, ambienceFade;
};
constexpr cMoodValues kMoods[] = {
    {106001, 0.0f, 0.0f, 0.25f, 1.0f, 0.0f, 0.5f},
    {106000, 1.0f, 5.0f, 0.4f, 1.0f, 0.5f, 0.5f},
    {106002, 0.0f, 0.0f, 2.0f, 0.5f, 0.5f, 0.1f},
};

void CreateMoodSettings() {
  for (const cMoodValues& values : kMoods) {
    // The record GetOrAdd answers is filled (not the list's last one, which is
    // another record when the settings exist from an earlier start).
    cSoundMoodSettings* mood = cSoundEngine::GetOrAddMoodSettings(values.id);
    if (mood == nullptr) continue;
    mood->startDelay = values.startDelay;
    mood->trackGap = values.trackGap;
    mood->stopFade = values.stopFade;
    mood->ambienceVolume = values.ambienceVolume;
    for (float& fadeIn : mood->fadeIns) fadeIn = values.fadeIn;
    mood->ambienceFade = values.ambienceFade;
  }
}

// Components 1 and 2 of the pause notice: the texts "gamepaused" and "resumehint".
constexpr int kPausedText = 1;
constexpr int kResumeHint = 2;

}  // namespace

void cMainMenuCartridge::ReportProgress(int step) { Post(EV_LOADING_PROGRESS, step); }

void cMainMenuCartridge::Load() {
  CreateMoodSettings();
  iFrameworkGui& gui = FrameworkGui();
  gui.CreateMenu(MENU_PAUSE_NOTICE);
  gui.AddPlainWindow(MENU_PAUSE_NOTICE, kPausedText);
  gui.AddPlainWindow(MENU_PAUSE_NOTICE, kResumeHint);
  ReportProgress(1);
  cCartridgeManager::GetInstance().Add(&sceneHost, CART_ENTRY);
  ReportProgress(cIRCartridge::kFullStep);
  Post(cIRCartridge::EV_LOADING_LAST_STEP);
  float endHold = 3.5f;
  if (cFramework* framework = cFramework::GetInstance()) endHold = framework->GetLoadingScreen().GetEndHoldTime();
  Post(EV_MAIN_MENU_LOADED, -1, endHold);
}

void cMainMenuCartridge::Unload() { FrameworkGui().QueueDeleteMenu(MENU_PAUSE_NOTICE); }

void cMainMenuCartridge::OnEvent(int id, void*, int) {
  cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
  switch (id) {
    case EV_ENTER_GAME:
      if (!SceneFlowProfile().HasCurrentProfile()) break;
      // Deactivated first, so that the activation runs the resume.
      cartridges.Deactivate(CART_ENTRY);
      FrameworkGui().HideAllMenus();
      cartridges.Activate(CART_ENTRY);
      break;
    case EV_RETURN_TO_MAIN_MENU:
      Post(EV_LEAVE_GAME);
      break;
    case EV_LEAVE_GAME:
      cEventManager::GetInstance().QueueEvent(EV_UNLOAD_GAME);
      break;
    case EV_UNLOAD_GAME:
      sceneHost.UnloadAllScenes();
      break;
    default:
      break;
  }
}
