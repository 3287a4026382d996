// The in-game menu: during play the main menu's options dialog doubles as
// the game's menu. The interface pauses the game around it, resumes it when
// the dialog closes, and leaves the game with a fade to black from the
// dialog's main-menu button, which only works in game. The dialog itself
// belongs to the main menu, which fills and opens it on EV_OPEN_OPTIONS.
#include "engine/core/cPost.h"
#include "engine/gui/cGUITransform.h"
#include "engine/sound/cSoundEngine.h"
#include "game/state/SceneEvents.h"
#include "game/ui/UIGameMenu.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/cUICartridge.h"

namespace {

constexpr float kQuitFadeSeconds = 0.35f;

void SetOptionsInput(bool on) {
  if (cGUIMenu* options = cGUIManager::GetInstance()->GetMenu(MENU_OPTIONS)) options->SetEnabled(on);
}

}  // namespace

bool cUICartridge::OnGameMenuEvent(int id) {
  switch (id) {
    case EV_MENU_BUTTON_CLICKED: OnMenuButtonClicked(); break;
    case EV_GAME_RESUMED: OnGameResumed(); break;
    case EV_CLOSE_OPTIONS: OnCloseOptions(); break;
    case EV_QUIT_TO_MAIN_MENU: OnQuitToMainMenu(); break;
    case EV_TRANSITION_FADED: cGUIManager::GetInstance()->HideMenu(MENU_TRANSITION); break;
    default: return false;
  }
  return true;
}

// The input rectangles in force (a hint's restricted one, say) are put
// aside for the dialog and come back when it closes.
void cUICartridge::OnMenuButtonClicked() {
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->SaveInputRects();
  gui->SetInputRect(-1.0f, 1.0f, 1.0f, -1.0f);
  uigamemenu::OpenOptions();
  // The main menu opens the dialog while the event is delivered. Without
  // it nothing could resume the game: it is left running.
  if (!gui->IsMenuShown(MENU_OPTIONS)) {
    uihelp::LogError(__LINE__);
    gui->RestoreInputRects();
    return;
  }
  // The main menu opens the dialog with its main-menu button disabled and
  // half transparent; in game that button is usable.
  if (iGUIComponent* mainMenu = uihelp::Find(MENU_OPTIONS, uigamemenu::kOptionsMainMenu)) {
    mainMenu->ClearAlphaModifiers();
    mainMenu->SetEnabled(true);
  }
  uigamemenu::PauseGame();
  Post(EV_PLAY_OPEN_SOUND);
}

// The game never runs behind the open in-game menu: a resume from the
// framework (the window came back to the front) pauses again at once,
// unless the menu is being closed or left in this very frame.
void cUICartridge::OnGameResumed() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (!gui->IsMenuShown(MENU_UI_PANEL) || !gui->IsMenuShown(MENU_OPTIONS)) return;
  if (uihelp::PostedThisFrame(EV_CLOSE_OPTIONS) || uihelp::PostedThisFrame(EV_QUIT_TO_MAIN_MENU)) return;
  uigamemenu::PauseGame();
}

// The main menu has closed the dialog already; from the main screen the
// dialog is no in-game menu and nothing is resumed.
void cUICartridge::OnCloseOptions() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (!gui->IsMenuShown(MENU_UI_PANEL)) return;
  Post(EV_PLAY_CLOSE_SOUND);
  SetOptionsInput(false);
  gui->RestoreInputRects();
  uigamemenu::ResumeGame();
}

// The rain stops for good, the music fades out and the dialog's black
// window fades in; its end event takes the player to the main menu.
void cUICartridge::OnQuitToMainMenu() {
  uigamemenu::ResumeGame();
  Post(EV_RAIN_STOP);
  cEventManager& events = cEventManager::GetInstance();
  events.CancelQueued(EV_RAIN_STOP);
  events.CancelQueued(EV_RAIN_START);
  Post(EV_PLAY_CLOSE_SOUND);
  cSoundEngine& sound = cSoundEngine::GetInstance();
  sound.StopMood();
  SetOptionsInput(false);
  iGUIComponent* fade = uihelp::Find(MENU_OPTIONS, uigamemenu::kOptionsFade);
  cGUITransform* tweens = fade != nullptr ? fade->GetTransform() : nullptr;
  if (tweens != nullptr) {
    fade->SetVisible(true);
    tweens->Fade(0.0f, 1.0f, kQuitFadeSeconds, EV_RETURN_TO_MAIN_MENU);
  } else {
    // Without the dialog's black window the player still gets back.
    uihelp::LogError(__LINE__);
    Post(EV_RETURN_TO_MAIN_MENU).After(kQuitFadeSeconds);
  }
  Post(EV_PLAY_REMARK);
  sound.StopSound(SND_UI_QUIT, 0.0f);
}
