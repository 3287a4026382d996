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

  bool IsOvenOpen() const { return ovenOpen; }
  bool IsBurnerLit() const { return burnerLit; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void RuleStep(int step) override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;

 private:
  // Build steps (cScene51.cpp): the atlas strips between the rows.
  cAnimatedWindowUV2* Strip(int index);
  void BuildRoom();
  void BuildOven();
  void BuildDoor();
  void AddHints();

  // The fridge and the room (cScene51.cpp).
  void FridgeClicked();
  void FridgeOpens();
  void RestoreFridge();
  void RadioCheck();
  void Flicker(float t);
  bool PuzzleSolved();
  bool HiddenObjectsPassed();

  // The oven (cScene51Oven.cpp).
  bool HandleOven(int id, void* extraData, int extraDesc);
  void OpenOven();
  void CloseUpClosed();
  void TurnGas();
  void PressIgniter();
  void IgniterDone();
  void BurnerLit();
  void CanClicked();
  void TakeKey(void* extraData, int extraDesc);
  void TakeHotMark(void* extraData, int extraDesc);
  void OvenDoneIfBothTaken();
  void ShowLitLayer(bool lit);
  void OvenStep(int step);
  void PlayBurnerLoop(float volume);
  void FadeIn(int menu, int id, float seconds);
  void FadeOut(int menu, int id, float seconds);

  // The door (cScene51Door.cpp).
  bool HandleDoor(int id);
  void MarkSlot();
  void IceMelted();
  void ShowMechanism();
  void WheelReady();
  void TurnWheel();

  cEntranceSparkles entrance;
  bool ovenOpen = false;
  bool burnerLit = false;
  float lampAlpha = 0.0f;
  float fireAlpha = 0.0f;
};
