#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_first/Scene49Ids.h"
#include "game/scenes/floor1_first/cKeypad.h"

// Location 49, the keypad passage: a camel figure in the painting's
// close-up, and a door to location 53 locked by a six-digit keypad that the
// key card powers. The code is accepted only once the note of location 38
// has been read.
class cScene49 : public cSceneCartridge {
 public:
  cScene49();

  static constexpr int CART_SCENE_49 = scene49::CART_SCENE_49;
  using enum scene49::eBit;
  using enum scene49::eMenu;

  const cKeypad& GetKeypad() const { return keypad; }

 protected:
  void ResetVisitState() override;

 private:
  static const cHandlerRow kHandlers[];
  void OpenKeypad();
  void OpenPainting();
  void CardIn();
  void PressKey(const cEvent& e);
  void ShowLights(const cEvent& e);
  void HideLights(const cEvent& e);
  void Arm();
  void SlotLightOn();
  void SlotLightOff();
  void OpenDoor();
  void SetLights(int first, bool shown);
  void Accept();
  void Refuse();
  void BlinkSlotLight();
  void Powered();

  cKeypad keypad;
};
