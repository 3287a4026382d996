#pragma once

#include "game/scenes/common/cEntranceSparkles.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_kitchen/Scene51Ids.h"

class cAnimatedWindowUV2;

// Location 51, the kitchen. Three strands run side by side:
// - the fridge: its first click opens a panel (the colour blocks of
//   location 70 lie behind it); once those are solved the fridge door shows
//   with the hidden-object entrance and leads to location 67, until that
//   scene is passed;
// - the oven close-up: the gas handle fitted and turned, the igniter
//   pressed to light the burner, the can opened for the cabinet key, the
//   steel mark heated in the flame;
// - the door close-up: the glowing mark melts the ice, the wheel behind it
//   opens the way to location 52.
class cScene51 : public cSceneCartridge {
 public:
  cScene51();

  static constexpr int CART_SCENE_51 = scene51::CART_SCENE_51;

  bool IsBurnerLit() const { return burnerLit; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;

 private:
  static const cHandlerRow kHandlers[];

  // Build steps and the room (cScene51.cpp).
  cAnimatedWindowUV2* Strip(int index);
  void BuildRoom();
  void BuildOven();
  void BuildDoor();
  void AddHints();
  void FridgeClicked();
  void FridgeOpens();
  void RestoreFridge();
  void PanelStandsOpen();
  void RadioCheck();
  void OvenDone();
  bool PuzzleSolved();
  bool HiddenObjectsPassed();

  // The oven (cScene51Oven.cpp).
  void OpenOven();
  void CloseUpClosed();
  void TurnGas();
  void PressIgniter();
  void StartSparks();
  void IgniterDone();
  void BurnerLit();
  void CanClicked(const cEvent& e);
  void TakeKey(const cEvent& e);
  void FlameTakesMark();
  void TakeHotMark(const cEvent& e);
  void OvenDoneIfBothTaken();
  void BurnerRestored();
  void BurnerOut();
  void CanOpenedAtOnce();
  void EmptyCan();
  void ClosedCan();
  void HandleShown();
  void HandleTurnedAtOnce();
  void MarkGlows();
  void PlayBurnerLoop(float volume);
  void FadeIn(int menu, int id, float seconds);
  void FadeOut(int menu, int id, float seconds);

  // The door (cScene51Door.cpp).
  void OpenDoor();
  void LookAtIce();
  void MarkSlot();
  void IceMelted();
  void ShowMechanism();
  void WheelReady();
  void TurnWheel();
  void DoorOpened();

  cEntranceSparkles entrance;
  bool ovenOpen = false;
  bool burnerLit = false;
};
