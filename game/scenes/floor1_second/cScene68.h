#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "game/scenes/common/cHOGameCartridge.h"
#include "game/scenes/floor1_second/Scene68Ids.h"

// Hidden-object scene 68, the study, entered from the bottle tree
// (location 54). Two games over one picture, twelve objects each of the
// pump's group or of the leo's, each played while it is due and its reward
// still owed (the pump's from the blast room's first visit, the leo's once
// the pool behind the fountain is solved). Five objects are made
// ready first: the bottle carried to the empty glass pours the whisky and
// soda, the cord plugged in and the bulb carried into the lamp light the
// desk lamp, the blunt pencil carried to the sharpener is sharpened, the
// alarm clock clicked is wound and rings, and the closed case clicked shows
// the thermometer. The lamp's glow flickers.
class cScene68 : public cHOGameCartridge {
 public:
  cScene68();

  static constexpr int CART_SCENE_68 = scene68::CART_SCENE_68;
  static constexpr int MENU_SCENE_68 = scene68::MENU_SCENE_68;

  // The steps' states: 0 idle, 1 carried, 2 gliding home, then each
  // sequence's own (whisky 3 pouring, 6 filled; pencil 4 in the sharpener,
  // 5 sharpening; bulb 4 screwed in).
  int GetWhiskyState() const { return whiskyState; }
  int GetPencilState() const { return pencilState; }
  int GetBulbState() const { return bulbState; }

 protected:
  void AfterBuild() override;
  void ResetGameVisit() override;
  void ActivateGame() override;
  void UpdateGame(float t) override;
  void HandleGameEvent(int id, void* extraData, int extraDesc) override;
  void OnFound(int id) override;
  void RuleStep(int step) override;

 private:
  static const cHandlerRow kHandlers[];

  iGUIComponent* Room(int id);
  void Fade(int id, float from, float to, float seconds, int endEvent = -1);
  void SyncPieceStates();

  // The whisky and soda.
  void Released();
  void BottleOverGlass();
  void BottleAtGlass();
  void PourDone();
  void GlassFilled();
  void TiltBottle();
  // The desk lamp.
  void CordClicked();
  void BulbInLamp();
  void LampOn();
  void LampLit();
  void Flicker();
  // The pencil.
  void PencilInSharpener();
  void PencilInserted();
  void SharpenStep(const cEvent& e);
  // The alarm clock.
  void ClockClicked();
  void WindStep(const cEvent& e);
  void RingStep(const cEvent& e);
  // The thermometer.
  void CaseClicked();
  // The last click of a step object: a find like any other.
  void FinalClick(const cEvent& e);

  int whiskyState = 0;
  int pencilState = 0;
  int bulbState = 0;
  cTimer flickerTimer;  // paces the glow's flicker
  cTimer flickerClock;  // never reset: the flicker's phase runs on from visit to visit
  Vec2 glass{}, shelf{}, ringerRest{};
};
