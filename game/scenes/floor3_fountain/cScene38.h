#pragma once

#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXMeshRipple.h"
#include "engine/vfx/cVFXSwing.h"
#include "game/scenes/common/cFallingLeaves.h"
#include "game/scenes/common/cIdleRemark.h"
#include "game/scenes/common/cJournalPage.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneRain.h"
#include "game/scenes/floor3_fountain/Scene38Ids.h"

// Location 38, the house front beyond the stone door of location 35. The
// front door opens on location 39 and the side path leads to 40; the page
// blowing about the yard carries the keypad code of location 49. The box's
// close-up takes the star in its lock, gives the horseshoe, and once the
// horse and the archer stand in their places opens its compartment on the
// sagittarius sign.
class cScene38 : public cSceneCartridge {
 public:
  cScene38();

  static constexpr int CART_SCENE_38 = scene38::CART_SCENE_38;

 protected:
  void AfterBuild() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  void PowerFromGenerator();
  void HouseLit();
  void DoorwayLit();
  void LockStandsOpen();
  void CompartmentStandsOpen();
  void SetBoxLook(const wchar_t* picture);
  void SetLockLook(const wchar_t* picture);
  void SidePathAfterPage();
  void OpenDoor();
  void EnableDoor();
  void PageTaken();
  void StarInLock();
  void OpenLid();
  void HorseshoeTaken();
  void PlacesWait();
  void FigurePlaced(const cEvent& e);
  void FiguresPlaced();
  void OpenCompartment();
  void SagittariusTaken();
  void FadeIn(int menu, int id, float duration);

  cIdleRemark idle{*this};
  cJournalPage journal{*this};
  cSceneRain rain;
  cFallingLeaves leaves;
  cTimer glowClock;  // runs across visits: the house lights never start over
  cVFXSwing leafSwing;
  cVFXMeshRipple leafRipple;
};
