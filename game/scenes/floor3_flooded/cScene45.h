#pragma once

#include <array>
#include <vector>

#include "engine/core/cEventTimer.h"
#include "engine/core/cTimer.h"
#include "engine/gui/GuiSeam.h"
#include "engine/vfx/cVFXMeshRipple.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cViewShake.h"

class cMesh;

// Location 45, a flooded catacomb with a chest and a door to be blown
// open. The chest's two latches free the gas handle; the dynamite and the
// fuse go to the door in its close-up; the lighter sets the fuse burning,
// and four seconds later the player is back in location 44, where the
// explosion is seen. The next visit here shows the aftermath once (timber
// falling, dust, smoke, a short shake), then the blown door leads on to
// location 46. Water, lights, lamps and a helmet move all the while.
class cScene45 : public cSceneCartridge {
 public:
  cScene45();

  bool IsBurning() const { return burnTimer.IsRunning(); }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void UnloadScene() override;
  void OnPickedUp(const cPickupRow& pickup, iGUIComponent* item) override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;

 private:
  // The chest, the door and the fuse (cScene45.cpp).
  void BuildRoom();
  void BuildCloseUps();
  void ShowFromBits();
  void LatchClicked(iGUIComponent* latch);
  void ChestOpens();
  void DoorClicked();
  void DoorSpotClicked();
  void ExplosivesLaidOut();
  void FuseEndClicked();
  void FuseBurnt();
  // The aftermath and the ambience (cScene45Aftermath.cpp).
  bool HandleAftermathEvent(int id);
  void StartSway();
  void ShowRuins();
  void LightFuse();
  void BurnStep();
  void Aftermath();
  void TimberFalls();
  void SettledAftermath();
  void SwayWater();
  void FlickerLights();

  std::array<cVFXMeshRipple, 4> ripples;  // the chest's water and the room's three ripple meshes
  cTimer lightClock, waterClock;
  cMesh* waterMesh = nullptr;
  std::vector<D3DXVECTOR3> waterRest;  // 16 x 16, row by row
  cEventTimer burnTimer;
  Vec2 fuseSize{};  // the fuse picture's size as built
  cViewShake shake;
};
