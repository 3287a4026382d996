#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSteppedFlicker.h"
#include "game/scenes/floor1_first/cKeypad.h"

// Location 49, the keypad passage: a camel figure in the painting's
// close-up, and a door to location 53 locked by a six-digit keypad that the
// key card powers. The code is accepted only once the note of location 38
// has been read.
class cScene49 : public cSceneCartridge {
 public:
  cScene49();

  const cKeypad& GetKeypad() const { return keypad; }

 protected:
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;

 private:
  void PressKey(const iGUIComponent* button);
  void ShowLights(int first, bool shown);
  void Accept();
  void Refuse();
  void BlinkSlotLight();

  cKeypad keypad;
  cSteppedFlicker lamp;  // runs on across visits
};
