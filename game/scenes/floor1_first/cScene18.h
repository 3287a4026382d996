#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_first/Scene18Ids.h"
#include "game/scenes/floor1_first/cWardrobeMachine.h"

// Location 18, the wardrobe hall: a doorway to location 50 that shows open
// under the pointer, two flickering lights, a radio, and the wardrobe
// machine. In its close-up the player hands in the three wardrobe tickets
// found elsewhere, one at a time; for each, a carrier slides in with the
// thing deposited for it and opens its tray.
class cScene18 : public cSceneCartridge {
 public:
  cScene18();

  static constexpr int CART_SCENE_18 = scene18::CART_SCENE_18;
  using enum scene18::eBit;
  using enum scene18::eMenu;

  bool IsCarrierMoving() const { return carrierMoving; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  // The hall (cScene18.cpp).
  void ShowWaiting(const wchar_t* picture);  // the thing in the tray, seen from the hall
  void ClickSpot();
  void CheckRadio();
  void RestoreWaiting();
  // The machine (cScene18Machine.cpp).
  void BuildMachine();
  void OpenMachine();
  void BootScanner();
  void Blink(const cEvent& e);
  void OpenScanner();
  void ScannerReady();
  void HandInTicket(const cEvent& e);
  void Deliver(const cEvent& e);
  void CarrierArrived();
  void OpenTray();
  void TakeItem(const cEvent& e);
  void ReturnCarrier();
  void CarrierLeaves();
  void CarrierGone();
  void SlideTicket();
  void CloseScanner();
  void CloseUpClosed();
  void MoveCarrier(float seconds, int endEvent);
  void FollowCarrier();
  void SetScannerFrames(int first, int last, bool reverse);
  void FadeLamp(float seconds, int endEvent);

  cWardrobeMachine machine;
  int pendingItem = -1;  // what the carrier brings now
  float timeScale = 1.0f;
  bool animated = false;       // a delivery the player watches (not the quick restore)
  bool carrierMoving = false;  // the sparks fly
};
