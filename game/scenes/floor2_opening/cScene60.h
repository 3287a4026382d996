#pragma once

#include "game/scenes/common/cHOGameCartridge.h"
#include "game/scenes/common/cTutorial.h"
#include "game/scenes/floor2_opening/Scene60Ids.h"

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

  static constexpr int CART_SCENE_60 = scene60::CART_SCENE_60;
  static constexpr int MENU_SCENE_60 = scene60::MENU_SCENE_60;
  static constexpr int GEAR = scene60::REWARD_GEAR;

  bool IsFanGame() const { return GetGame() == scene60::FAN_GAME; }
  int GetKeyTurns() const { return keyTurns; }

 protected:
  void AfterBuild() override;
  void ResetGameVisit() override { keyTurns = 0; }
  void ActivateGame() override;
  void BeforeFind(int id) override;

 private:
  static const cHandlerRow kHandlers[];

  void UncoverGloves();
  void MoveWarmerTray();
  void FreeWarmerBottle();
  void OpenGlassesTray();
  void OpenGearBase();
  void TakeThread(const cEvent& e);
  void CheckBasket();
  void CompleteBasket();
  void UpdateBasketHint();
  void TurnKey();
  void DanceDone();
  void CheckTutorial();
  void CloseTutorial(const cEvent& e);
  void TutorialClosed();
  void SkipAllTutorials();

  int keyTurns = 0;
  cTutorial tutorial{*this};
};
