#pragma once

#include <array>

#include "engine/vfx/cVFXMeshRipple.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_second/Scene58Ids.h"

// Location 58, a flooded channel under swinging lamps, with a shut door and
// the zodiac sign "cancer" lying in the water. The door opens its mechanism
// close-up; the sun set into the socket turns the mechanism, opens the door
// and a radio call plays; from then on the door leads to location 57.
class cScene58 : public cSceneCartridge {
 public:
  cScene58();

  static constexpr int CART_SCENE_58 = scene58::CART_SCENE_58;
  // The caustic layer that rises next.
  int GetWaterIndex() const { return waterIndex; }

 protected:
  void AfterBuild() override;
  void ResetVisitState() override { waterIndex = -1; }
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  void DoorClicked();
  void DoorHover();
  void DoorOpen();
  void SocketUsed(const cEvent& e);
  void MechanismDone();
  void ShowDoor();
  void AmbientSound();
  void WaterFx();

  std::array<cVFXMeshRipple, 2> ripples;
  int waterIndex = -1;
};
