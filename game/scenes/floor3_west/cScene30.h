#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor3_west/Scene30Ids.h"

// Location 30, the ladder room between the garden (29) and the projector
// room (31), which lies up a ladder that hangs out of reach. A rope and a
// journal page lie in the room; the remote control's close-up holds a key
// and an empty slot. The remote part in the slot and a press of its button
// send an impulse that lowers the ladder. Three gears turn, a lamp
// flickers, dust drifts, and a streak of dust falls again and again.
class cScene30 : public cSceneCartridge {
 public:
  cScene30();

  static constexpr int CART_SCENE_30 = scene30::CART_SCENE_30;

 protected:
  void BuildMenus() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;
  void OnPickedUp(const cPickupRow& pickup, iGUIComponent* item) override;
  void RuleStep(int step) override;

 private:
  using cHandler = void (cScene30::*)(void* extraData, int extraDesc);
  struct cHandlerRow {
    int event;
    cHandler handler;
  };
  static const cHandlerRow kHandlers[];

  void RadioLightOn(void*, int);
  void LowerLadder(void*, int);
  void LadderLanded(void*, int);
  void LadderSettle(void*, int);
  void ClimbLadder(void*, int);
  void OpenRemoteZoom(void*, int);
  void RemoteSlide(void*, int);
  void ButtonReady(void*, int);
  void PressButton(void*, int);
  void Impulse(void*, int);
  void ImpulseDone(void*, int);
  void DustReset(void*, int);
  void DustFall(void*, int);
  void CloseUpClosed(void*, int);
  void TakePage(void*, int);
  void ReadPage(void*, int);
  // The ladder's spot: up the ladder with the north cursor, or "hint0".
  void LadderIsDown();
  void MoveLadder(Vec2 by, float seconds, int ease, int endEvent);

  Vec2 ladderAtLoad{};
  bool radioLightOn = false;
};
