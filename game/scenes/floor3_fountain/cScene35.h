#pragma once

#include <vector>

#include "engine/core/Vec3.h"
#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXRain.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor3_fountain/Scene35Ids.h"

// Location 35, the stone door yard between locations 34, 36 and 38. Its
// close-up holds a water task (the hose and the can fill the can), the
// Aries sign, and a cylinder with a trigger: oiled and with the towing
// cable fastened, a pull winds the cable and the stone door slides open on
// the way to location 38.
class cScene35 : public cSceneCartridge {
 public:
  cScene35();

  static constexpr int CART_SCENE_35 = scene35::CART_SCENE_35;

  bool IsSpinning() const { return spinning; }

 protected:
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void OnPickedUp(const cPickupRow& pickup, iGUIComponent* item) override;
  void RuleStep(int step) override;

 private:
  void ItemSpot();
  void FillStart();
  void Trigger();
  void Pull();
  void SpinStart();
  void SpinStop();
  void DoorSlide();
  void Text(const wchar_t* key, int bit);
  void CheckEmptied();
  bool TaskDone();
  void UpdateHose();
  void UpdateLeaves();
  void UpdateLight();
  void SetTriggerHover();

  cVFXRain rain;
  bool spinning = false;
  cTimer flickerTick;
  cTimer flickerClock;  // runs across visits: the light never starts over
  cTimer swayClock;     // the same for the leaves
  std::vector<Vec3> leafRest;
  cTimer hoseClock;     // counts the flow down; below 0 idle
};
