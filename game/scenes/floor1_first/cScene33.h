#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_first/Scene33Ids.h"

// Location 33, the passage with the eagle painting: the eagle figure lies in
// the painting's close-up; the door to location 32 has no knob until the
// player fits one in the door's close-up and turns it. A lamp flickers and
// blinks off now and then, and the light under the door breathes.
class cScene33 : public cSceneCartridge {
 public:
  cScene33();

  static constexpr int CART_SCENE_33 = scene33::CART_SCENE_33;
  using enum scene33::eBit;
  using enum scene33::eMenu;

 protected:
  void ResetVisitState() override;
  void ActivateScene() override;
  bool IsDoorHeldOpen(const cDoorRow& door) const override;

 private:
  static const cHandlerRow kHandlers[];
  void OpenPainting();
  void OpenDoorLock();
  void TurnKnob();
  void TurnKnobBack();
  void KnobBack();
  void CloseUpClosed();
  void BlinkLamp();
  void DimDoorLight();
  void BrightenDoorLight();
  void FreeDoor();

  bool doorHeld = true;  // the open door stays shown whatever the pointer does
};
