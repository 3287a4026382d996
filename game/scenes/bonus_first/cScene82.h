#pragma once

#include "engine/vfx/cVFXRain.h"
#include "game/scenes/bonus_first/Scene82Ids.h"
#include "game/scenes/common/cEntranceSparkles.h"
#include "game/scenes/common/cSceneCartridge.h"

// Location 82, the carousel in the rain: the pincers on the ground, the door
// in the carousel's base whose mechanism takes the pinion wheel and opens on
// the way to location 86, and the glowing entrance to the archery stall
// (hidden-object scene 95) for as long as that game is not passed; the
// carousel is lit yellow while the entrance glows, red after. The sky and
// the glows follow a slow light curve; bulbs, the lamp and the roof's glow
// flicker each on their own.
class cScene82 : public cSceneCartridge {
 public:
  cScene82();

  static constexpr int CART_SCENE_82 = scene82::CART_SCENE_82;
  using enum scene82::eBit;
  using enum scene82::eMenu;

  // A light level of the curve's step i (0.5 to 1.0).
  static float TableValue(int i);
  static float StepSeconds();

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void UnloadScene() override;

 private:
  static const cHandlerRow kHandlers[];

  bool HOPassed() const;
  void LightStep(const cEvent& e);
  void BulbFlicker(const cEvent& e);
  void GlowDrift();
  void DoorClicked();
  void WheelPlaced();
  void WheelClicked();
  void DoorOpen();
  void RadioLine();
  void BlockPincers();
  void IdleTick();

  cVFXRain rain;
  cEntranceSparkles entrance;
};
