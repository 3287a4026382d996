#pragma once

#include "game/scenes/common/cSceneHelper.h"

// A black veil in a menu of its own, laid over everything when a scene
// ends in black (after an exit clip, before a hand-over). Build makes the
// menu and its one window, transparent; Start shows it on top and fades it
// in, posting `endEvent` once the screen is black.
class cFadeToBlack : public cSceneHelper {
 public:
  cFadeToBlack(cSceneCartridge& scene, int menuId, int windowId = 1000)
      : cSceneHelper(scene), menu(menuId), window(windowId) {}

  void Build();
  void Start(float seconds, int endEvent);

 private:
  int menu;
  int window;
};
