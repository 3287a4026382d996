#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSteppedFlicker.h"

// Location 33, the passage with the eagle painting: the eagle figure lies in
// the painting's close-up; the door to location 32 has no knob until the
// player fits one in the door's close-up and turns it. A lamp flickers and
// blinks off now and then, and the light under the door breathes.
class cScene33 : public cSceneCartridge {
 public:
  cScene33();

  bool IsDoorHeld() const { return doorHeld; }

 protected:
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void UnloadScene() override;

 private:
  void TurnKnob();
  void KnobBack();
  void HoverDoor(void* extraData, int extraDesc);
  void BlinkLamp();
  void BreatheDoorLight(bool dim);

  cSteppedFlicker lamp;  // runs on across visits
  bool doorHeld = true;  // the open door stays shown whatever the pointer does
  bool turning = false;  // the knob turns: the pointer is hidden
};
