#pragma once

#include <array>

#include "game/scenes/common/cHOGameCartridge.h"
#include "game/scenes/common/cTutorial.h"

// Hidden-object scene 60, behind the curtains of location 1 and shown on the
// map as part of it. One picture holds two games of twelve objects drawn
// from fifteen: the gear game (the record's reward id is the gear, 1000)
// and the fan game (any other reward). Six objects of the list need a step
// first: the gloves uncovered, the warmer tray moved, the glasses tray and
// the gear base opened, six threads gathered into the basket, and a music
// box wound seven times. The tutorial's last step points at the gear base.
class cScene60 : public cHOGameCartridge {
 public:
  cScene60();

  static constexpr int CART_SCENE_60 = 119059;
  static constexpr int GEAR = 1000;  // the reward id that draws the gear game

  // Bits of record 60.
  enum : int {
    BIT_BASKET_COMPLETE = 4,
    BIT_GLOVES_UNCOVERED = 5,
    BIT_GEAR_BASE_OPEN = 6,
    BIT_GLASSES_TRAY_OPEN = 7,
    BIT_WARMER_TRAY_MOVED = 8,
    BIT_MUSIC_BOX_PLAYED = 9,
  };

  enum : int { MENU_SCENE_60 = 103076 };

  bool IsFanGame() const { return fanGame; }
  int GetKeyTurns() const { return keyTurns; }

 protected:
  void BuildMenus() override;
  void ActivateScene() override;
  void HandleGameEvent(int id, void* extraData, int extraDesc) override;

 private:
  void DrawGame();
  void RestoreSteps();
  void ClickObject(iGUIComponent* component, int extraDesc);
  void TurnKey();
  void UpdateBasketHint();
  bool HandleTutorial(int id, void* extraData);
  bool IsShown(int menuId) const;

  std::array<int, 6> looseThreads{};
  bool fanGame = false;
  int keyTurns = 0;
  cTutorial tutorial{*this};
};
