#include "game/frontend/cMainMenuCartridge.h"

#include "engine/core/FrameworkEvents.h"
#include "engine/core/FrameworkSeams.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cFramework.h"
#include "game/frontend/cIRCartridge.h"
#include "game/state/SceneFlowProfile.h"

namespace {

void Post(int id, int extraDesc = -1, float delay = 0.0f) {
  cEventManager::GetInstance().PostEvent(id, nullptr, extraDesc, delay);
}

// Components 1 and 2 of the pause notice: the texts "gamepaused" and "resumehint".
constexpr int kPausedText = 1;
constexpr int kResumeHint = 2;

}  // namespace

void cMainMenuCartridge::ReportProgress(int step) { Post(EV_LOADING_PROGRESS, step); }

void cMainMenuCartridge::Load() {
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
