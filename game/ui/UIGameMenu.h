#pragma once

// The in-game menu and the scene change as far as the interface builds
// them: the menu button at the bottom right of the panel, which pauses the
// game and opens the main menu's options dialog over it, and the
// transition overlay that the scene host fades out at every scene start.
namespace uigamemenu {

enum : int {
  kMenuButton = 5,       // of MENU_UI_PANEL
  kTransition = 0,       // of MENU_TRANSITION
  kOptionsMainMenu = 66, // the options dialog's main-menu button
  kOptionsFade = 500,    // the options dialog's full-screen black window
};

void BuildMenuButton();
// Asks the main menu to fill and open its options dialog (EV_OPEN_OPTIONS).
void OpenOptions();
int OpenOptionsEvent();
// One window over the whole screen showing the last frame the graphics
// device captured for the transition, or black when there is no capture
// target.
void BuildTransition();

// Game timers stop (frame and film-grain timers run on), playing sounds and
// videos pause, then EV_GAME_PAUSED.
void PauseGame();
// Everything paused comes back without counting the paused time, then
// EV_GAME_RESUMED.
void ResumeGame();

}  // namespace uigamemenu
