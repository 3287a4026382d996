#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_second/Scene56Ids.h"

// Location 56, a room whose light keeps failing, with a doorway in which a
// figure stands in smoke. On the first visit a door drops into the doorway;
// the jack set under it raises it a first step, and each turn of the jack's
// lever one more, up to the fifth, where the doorway leads on to location 59.
class cScene56 : public cSceneCartridge {
 public:
  cScene56();

  static constexpr int CART_SCENE_56 = scene56::CART_SCENE_56;
  bool IsDark() const { return dark; }
  // How far the door stands raised: 0 (down) to 5, from the bits.
  int Raised();

 protected:
  void ResetVisitState() override { dark = false; }
  void ActivateScene() override;
  void UnloadScene() override;

 private:
  static const cHandlerRow kHandlers[];
  void LightCycle();
  void Sparks();
  void DoorDrop();
  void DoorDown();
  void DoorItem(const cEvent& e);
  void LeverClicked();
  void LeverDone();
  void DoorOpen();
  void SmokeDrift();
  void LampFlash();

  bool dark = false;
  cRemarkDesc remark;  // the first visit's remark, read when its delayed post fires
};
