#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_first/cWardrobeMachine.h"

// Location 18, the wardrobe hall: a doorway to location 50 that shows open
// under the pointer, two flickering lights, a radio, and the wardrobe
// machine. In its close-up the player hands in the three wardrobe tickets
// found elsewhere, one at a time; for each, a carrier slides in with the
// thing deposited for it and opens its tray.
class cScene18 : public cSceneCartridge {
 public:
  cScene18();

  const cWardrobeMachine& GetMachine() const { return machine; }
  int GetPendingItem() const { return pendingItem; }
  bool IsCarrierMoving() const { return carrierMoving; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;

 private:
  // The hall (cScene18.cpp).
  void FlickerLights();
  void ShowWaiting(const wchar_t* picture);  // the thing in the tray, seen from the hall
  void CheckRadio();
  // The machine (cScene18Machine.cpp).
  void BuildMachine();
  void OpenMachine();
  void BootScanner();
  void Blink(float seconds, int endEvent);
  void OpenScanner();
  void ScannerReady();
  void HandInTicket();
  void Deliver(int item);
  void CarrierArrived();
  void OpenTray();
  void TakeItem(int item, void* extraData, int extraDesc);
  void ReturnCarrier();
  void MoveCarrier(float seconds, int endEvent);
  void SlideTicket();
  void CloseScanner();
  void FollowCarrier();
  void SetScannerFrames(int first, int last, bool reverse);
  bool HandleMachineEvent(int id, void* extraData, int extraDesc);

  cWardrobeMachine machine;
  int pendingItem = -1;  // what the carrier brings now
  float timeScale = 1.0f;
  bool animated = false;       // a delivery the player watches (not the quick restore)
  bool carrierMoving = false;  // the sparks fly
  cTimer lightClock;           // never reset: the lights flicker on across visits
  cTimer lightStep;
};
