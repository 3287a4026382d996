#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/cIdleRemark.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneRain.h"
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
  void UpdateScene(float t) override;
  bool HoldsCondition(int id) override;
  const wchar_t* SlotRefusal(const cSlotRow& slot, int item) const override;
  void OnSlotRefused(const cSlotRow& slot, int item) override;

 private:
  static const cHandlerRow kHandlers[];
  void FullCanWaits();
  void DoorStandsOpen();
  void MoveBy(int menu, int id, int dx, int dy);
  void SetTriggerHover();
  void SetTriggerHover(bool hand);
  void CloseUpClosed();
  void DoorHover();
  void OpenZoom();
  void StoneDoorText();
  void RemarkSpotText();
  void DoorSlide();
  void DoorOpened();
  void Text(const wchar_t* key, int bit);
  void TextRead(int bit);
  void WaterSpotText(const cEvent& e);
  bool TaskDone();
  void ItemSpot(const cEvent& e);
  void FillStart();
  void FlowStart();
  void FlowEnd();
  void CanFull();
  void ItemTaken(const cEvent& e);
  void Trigger(const cEvent& e);
  void Oil();
  void OilerDone();
  void CylinderWet();
  void Pull();
  void JamEnd();
  void RopeTug(const cEvent& e);
  void SpinStart();
  void WindCable();
  void SpinStop();
  void UpdateHose();

  cIdleRemark idle{*this};
  cSceneRain rain{*this, {.onEvent = scene35::EV_SCENE_35_RAIN_ON, .offEvent = scene35::EV_SCENE_35_RAIN_OFF, .soundVariant = 0}};
  bool spinning = false;
  cTimer hoseClock;  // counts the flow down; below 0 idle
};
