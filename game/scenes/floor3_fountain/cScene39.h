#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cVictimView.h"
#include "game/scenes/floor3_fountain/Scene39Ids.h"
#include "game/state/cRemarkDesc.h"

// Location 39, the sign-board room of the house, dark until the generator
// of location 41 runs. Lit, it holds a small door with the four elements
// behind it, a board of twelve zodiac slots whose completion lights the
// roof, the way to the zodiac disc (scene 72), and, once the disc is
// solved, the sun disk that comes down from it.
class cScene39 : public cSceneCartridge {
 public:
  cScene39();

  static constexpr int CART_SCENE_39 = scene39::CART_SCENE_39;

  int CountPlacedSigns();

 protected:
  void AfterBuild() override;
  int IntroTrack() const override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  void BuildRoom();
  void Dark();
  void Lit();
  void RoofOn();
  void DiskAtRest();
  void DoorStandsOpen();
  void DoorEmptied();
  void ReleaseDiskLater();
  void RestoreBoard();
  void UseOnBoard(const cEvent& e);
  void LightLamps();
  void LampDip(const cEvent& e);
  void LampRestore(const cEvent& e);
  void Complete();
  void BoardGlow();
  void CloseBoard();
  void DarkText();
  void OpenDoorZoom();
  void OpenSmallDoor();
  void EnableElements();
  void ReleaseDisk();
  void DiskReady();
  void TakeSun();
  void Flicker();

  cVictimView victim;
  cTimer flickerTick;
  // Runs across visits from the scene's first Update: the lamps never start over.
  cTimer flickerClock;
  bool flickerStarted = false;
  cTimer roofClock;     // the roof light's fade-in; below 0 off
  cRemarkDesc diskRemark;
  bool popupDue = false;
};
