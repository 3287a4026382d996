#pragma once

#include <array>

#include "engine/vfx/cVFXMeshRipple.h"
#include "game/scenes/common/cEntranceSparkles.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cVictimView.h"
#include "game/scenes/floor3_flooded/Scene46Ids.h"

// Location 46, the candle crypt behind the blown door of location 45.
// Thirteen candles burn, lights flicker, two cobwebs tremble and a sheet
// of water sways. The victim's picture shows once as a pop-up and always
// in its close-up; the tray's close-up takes the horseshoe and opens on the
// horse; the entrance to the curiosities (scene 65) glitters until that
// hunt is passed.
class cScene46 : public cSceneCartridge {
 public:
  static constexpr int CART_SCENE_46 = scene46::CART_SCENE_46;

  cScene46();

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  int IntroTrack() const override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  void BuildCandles();
  void BuildTrayOpening();
  void TrayOpenLook();
  void HorseOfferedLook();
  void HorseshoePlaced();
  void TrayOpened();
  void RadioLightOn();
  void Idle();
  void FlickerLights(float t);
  bool HuntPassed() const;

  cVictimView victim;
  cEntranceSparkles entrance;
  bool victimShownNow = false;
  bool radioOn = false;
  std::array<cVFXMeshRipple, 3> ripples;  // the two cobwebs and the tray's water
};
