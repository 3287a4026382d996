#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_west/Scene24Ids.h"

// Location 24, the bedroom. The wall mosaic lacks seven parts found all
// over the house; dropped into its close-up in any order they open the
// safe in the wall, which holds the steel rose. A curtain and two scarves
// sway, the ceiling light and the lamp flicker, the door to location 25
// shows open under the pointer.
class cScene24 : public cSceneCartridge {
 public:
  cScene24();

  static constexpr int CART_SCENE_24 = scene24::CART_SCENE_24;
  using enum scene24::eBit;
  using enum scene24::eMenu;

  float GetLightTime() const { return lightClock.GetTime(); }

 protected:
  void BuildMenus() override;
  void UpdateScene(float t) override;
  bool HoldsCondition(int id) override;

 private:
  static const cHandlerRow kHandlers[];

  void BuildMosaicParts();
  void OpenMosaic();
  void SlotClicked();
  void DropPart();
  void PartPlaced();
  void CloseMosaic();
  void SafeOpens();
  void RestoreSafe();
  void AmbientSound();
  void UpdateCeilingLight();

  // The ceiling light runs on one clock for the whole run: it starts with
  // the first frame of the room and is never reset, so its flicker goes on
  // where the last visit left it.
  cTimer lightClock;
  bool lightClockStarted = false;
};
