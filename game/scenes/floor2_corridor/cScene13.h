#pragma once

#include "engine/core/cEventTimer.h"
#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXLeaves.h"
#include "engine/vfx/cVFXMeshBulge.h"
#include "engine/vfx/cVFXRain.h"
#include "engine/vfx/cVFXSwing.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cVictimView.h"
#include "game/scenes/floor2_corridor/Scene13Ids.h"

// Location 13, an open yard: a door on to location 14, a garden of swaying
// plants, the victim's picture, a mask on the ground and, in the wall, a
// water outlet. Its close-up takes the handle wheel on the valve socket;
// turned, the valve lets water pour in for ten seconds until the floating
// brooch has risen within reach. The sky scrolls, leaves fall every 15 s,
// and rain comes and goes with the interface's rain cycle.
class cScene13 : public cSceneCartridge {
 public:
  cScene13();

  static constexpr int CART_SCENE_13 = scene13::CART_SCENE_13;
  using enum scene13::eBit;
  using enum scene13::eMenu;

  bool IsWaterRunning() const { return waterRunning; }
  const cVFXRain& GetRain() const { return rain; }
  const cVFXLeaves& GetLeaves() const { return leaves; }

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void UnloadScene() override;
  int IntroTrack() const override;

 private:
  static const cHandlerRow kHandlers[];
  void BuildWaterZoom();
  void BuildStreamMesh();
  void BuildValve();
  void BroochRisen();
  void RaiseGroup();
  void StartPlantSway();
  void SwayPlant();
  void DropLeaves();
  void RainStart();
  void RainOn();
  void RainOff();
  void ShimmerA();
  void ShimmerB();
  void Shimmer(float from, float to);
  void TurnValve();
  void PourWater();
  void RiseWater();
  void StopDrips();
  void WaterRisen();
  void ClickBrooch(const cEvent& e);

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
