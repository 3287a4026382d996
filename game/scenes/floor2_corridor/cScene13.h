#pragma once

#include "engine/core/cEventTimer.h"
#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXLeaves.h"
#include "engine/vfx/cVFXMeshBulge.h"
#include "engine/vfx/cVFXRain.h"
#include "engine/vfx/cVFXSwing.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cVictimView.h"

// Location 13, an open yard: a door on to location 14, a garden of swaying
// plants, the victim's picture, a mask on the ground and, in the wall, a
// water outlet. Its close-up takes the handle wheel on the valve socket;
// turned, the valve lets water pour in for ten seconds until the floating
// brooch has risen within reach. The sky scrolls, leaves fall every 15 s,
// and rain comes and goes with the interface's rain cycle.
class cScene13 : public cSceneCartridge {
 public:
  cScene13();

  static constexpr int CART_SCENE_13 = 110013;

  // Bits of record 13.
  enum : int {
    BIT_WHEEL_FITTED = 3,
    BIT_WATER_RISEN = 4,
    BIT_BROOCH_TAKEN = 5,
    BIT_RADIO_LINE = 10,
    BIT_VICTIM_SEEN = 31,
  };

  enum : int {
    MENU_SCENE_13 = 103101,
    MENU_SCENE_13_WATER_ZOOM = 110509,
  };

  bool IsWaterRunning() const { return waterRunning; }
  const cVFXRain& GetRain() const { return rain; }
  const cVFXLeaves& GetLeaves() const { return leaves; }

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;
  void RuleStep(int step) override;
  void UnloadScene() override;
  int IntroTrack() const override;

 private:
  void BuildWaterZoom();
  bool HandleWater(int id, void* extraData, int extraDesc);
  bool HandleRoom(int id);
  void Shimmer(float from, float to);

  bool popupDue = false;  // this visit shows the victim view (its bit was clear)
  bool waterRunning = false;
  cVFXRain rain;
  cVFXLeaves leaves;
  cVFXSwing smallPlantSwing;
  cVFXSwing leftPlantSwing;
  cVFXSwing bigPlantSwing;
  cVFXMeshBulge waterBulge;
  cEventTimer plantSway;
  cTimer waterClock;
  cVictimView victim;
};
