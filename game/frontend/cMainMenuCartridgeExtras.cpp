// The main menu's way into the extras and back: behind the black cover the
// front end's cartridges and menus are put aside, the extras are added
// (their Load builds the screen) and shown; leaving brings everything back
// and removes them again.
#include "engine/core/FrameworkEvents.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUIManager.h"
#include "engine/render/cFont.h"
#include "engine/sound/cSoundEngine.h"
#include "game/frontend/FrontendBuild.h"
#include "game/frontend/FrontendIds.h"
#include "game/frontend/cMainMenuCartridge.h"
#include "game/state/CursorEvents.h"
#include "game/state/SceneRegistry.h"

bool cMainMenuCartridge::OnExtrasEvent(int id) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
  switch (id) {
    case EV_OPEN_EXTRAS:
      frontend::PlayFromStart(cExtras::SND_UI_EXTRAS, 1.0f);
      game.UnloadAllScenes();
      cSoundEngine::GetInstance().StopMood();
      if (gui != nullptr) {
        gui->HideMenu(MENU_CORRUPTED_NOTICE);
        gui->ShowMenu(MENU_SPLASH, false, false);
        gui->SaveShownMenus(SNAPSHOT_FRONT_END_MENUS);
      }
      FadeCover(0.0f, 1.0f, EV_ADD_EXTRAS);
      return true;
    case EV_ADD_EXTRAS:
      cartridges.SaveActiveSet(SNAPSHOT_FRONT_END_CARTRIDGES);
      cartridges.Deactivate(CART_ENTRY);
      cFont::RecreateAll();
      if (gui != nullptr) gui->HideAllMenus();
      cartridges.Add(&extras, CART_EXTRAS);
      Post(EV_ACTIVATE_EXTRAS).NextPass();
      return true;
    case EV_ACTIVATE_EXTRAS:
      cartridges.Activate(CART_EXTRAS);
      return true;
    case EV_EXTRAS_CLOSED:
      Post(EV_REMOVE_EXTRAS).NextPass();
      Post(EV_RESTORE_CURSOR_OPACITY).Desc(0);
      if (gui != nullptr) gui->HideMenu(MENU_DIFFICULTY);
      return true;
    case EV_REMOVE_EXTRAS:
      PlayMenuMood();
      cartridges.Deactivate(CART_EXTRAS);
      RestoreFrontEnd(EV_EXTRAS_REVEALED);
      cartridges.Remove(CART_EXTRAS);
      return true;
    case EV_EXTRAS_REVEALED:
      if (gui != nullptr) {
        gui->HideMenu(MENU_SPLASH);
        gui->HideMenu(MENU_DIFFICULTY);
      }
      return true;
    default:
      return false;
  }
}
