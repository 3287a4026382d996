// The interface's per-frame update. It runs after the main menu's update
// and before the scene host's and the scene's, so it sees what the frame's
// input routing changed and the scene sees what it changes.
#include "engine/core/cGameSettings.h"
#include "engine/gui/cGUIManager.h"
#include "game/ui/UIIds.h"
#include "game/ui/cUICartridge.h"

void cUICartridge::Update() {
  cGUIManager* gui = cGUIManager::GetInstance();
  // Hidden-object scenes show this empty group while a found object is
  // taken and ignore clicks meanwhile: the flag lasts until this update.
  gui->HideMenu(MENU_FLAG_HO_FIND);
  // Entries of the hidden-object list that lost the pointer lose their light.
  hintPick.UpdateHighlights();
  UpdateHeldItemFollow();
  UpdateSkipClock();
  UpdateHintClock();
  UpdateSparkles();
  UpdateSlotWiggleCheck();
  UpdateItemLabel();
  UpdateItemEffectEmitters();
  KeepOptionsOnTop();
  KeepFilmGrainOnTop();
  UpdatePanelSlide();
  UpdateRecordingPlayback();
  UpdateJournalGlow();
  UpdateSpeechBar();
  UpdateSpeechGrain();
}

// The options dialog (the in-game menu during play) stays above whatever a
// scene or the interface shows over it, but under the two notices that are
// opened over it on purpose; the speech bar never covers it.
void cUICartridge::KeepOptionsOnTop() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (!gui->IsMenuShown(MENU_OPTIONS)) return;
  const bool receivesInput = gui->MenuReceivesInput(MENU_OPTIONS);
  if (!receivesInput) {
    if (!gui->IsMenuShown(MENU_WIN_WARNING) && !gui->IsMenuShown(MENU_RESTART_NOTICE))
      gui->BringMenuToFront(MENU_OPTIONS);
  } else if (gui->IsMenuShown(MENU_SPEECH_BAR)) {
    gui->BringMenuToFront(MENU_OPTIONS);
  }
}

// The film grain is drawn over everything while the option is on.
void cUICartridge::KeepFilmGrainOnTop() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (cGameSettings::GetInstance().filmgrain && gui->IsMenuShown(MENU_FILM_GRAIN))
    gui->BringMenuToFront(MENU_FILM_GRAIN);
}
