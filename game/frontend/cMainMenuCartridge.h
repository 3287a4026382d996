#pragma once

#include "engine/core/iFrameworkCartridge.h"
#include "game/state/cEntryCartridge.h"

// The main menu. Holds the scene host (and, as they are built, the in-game
// interface, the extras and the credits) by value. Its Load builds the
// front end and the game, reporting progress to the loading screen between
// its steps, adds the scene host without activating it, makes the pause
// notice the framework draws while the game is paused, and ends by posting
// EV_MAIN_MENU_LOADED after the loading screen's end hold time.
//
// This is the part of the main menu the start-up and the scene flow rely
// on; the screens of the front end extend it.
class cMainMenuCartridge : public iFrameworkCartridge {
 public:
  enum : int {
    EV_ENTER_GAME = 107574,
    EV_LEAVE_GAME = 107576,
    EV_UNLOAD_GAME = 107545,
  };

  void Load() override;
  void Activate() override {}
  void Deactivate() override {}
  void Update() override {}
  void OnEvent(int id, void* extraData, int extraDesc) override;
  void Unload() override;

  cEntryCartridge& GetSceneHost() { return sceneHost; }

 private:
  void ReportProgress(int step);

  cEntryCartridge sceneHost;
};
