#pragma once

#include "engine/core/FrameworkSeams.h"
#include "game/frontend/cCustomMouseCartridge.h"
#include "game/frontend/cIRCartridge.h"
#include "game/frontend/cMainMenuCartridge.h"
#include "game/frontend/cSplashScreenCartridge.h"

// The front-end cartridges the framework starts and hands over to itself:
// the pointer, the splash screens, the loading screen and the main menu.
// The framework owns this object (see SetFrameworkFrontEnd).
class cFrontEnd : public iFrameworkFrontEnd {
 public:
  // The in-game interface and the credits roll go to the main menu.
  cFrontEnd(std::unique_ptr<iInterfaceCartridge> interface, std::unique_ptr<iFrameworkCartridge> roll) {
    mainMenu.SetGameCartridges(std::move(interface), std::move(roll));
  }
  cFrontEnd() = default;

  iFrameworkCartridge* Cursor() override { return &cursor; }
  iFrameworkCartridge* SplashScreen() override { return &splash; }
  iFrameworkCartridge* LoadingScreen() override { return &loadingScreen; }
  iFrameworkCartridge* MainMenu() override { return &mainMenu; }
  float GetLoadingHoldTime() override { return loadingScreen.GetHoldTime(); }
  void FadeOutLoadingScreen(float seconds, int endEvent) override { loadingScreen.FadeOutAll(seconds, endEvent); }

  cMainMenuCartridge& GetMainMenu() { return mainMenu; }
  cIRCartridge& GetLoadingScreen() { return loadingScreen; }

  // The running framework's front end, or null when there is no framework
  // or it was made with another front end.
  static cFrontEnd* Current();

 private:
  // Destroyed in reverse order, the main menu before the splash screens.
  cCustomMouseCartridge cursor;
  cSplashScreenCartridge splash;
  cMainMenuCartridge mainMenu;
  cIRCartridge loadingScreen;
};
