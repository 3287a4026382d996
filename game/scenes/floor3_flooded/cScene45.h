#pragma once

#include <array>

#include "engine/core/cEventTimer.h"
#include "engine/vfx/cVFXMeshRipple.h"
#include "game/scenes/common/cSceneCartridge.h"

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
  void UpdateScene(float t) override;
  void UnloadScene() override;

 private:
  static const cHandlerRow kHandlers[];
  // The chest, the door and the fuse (cScene45.cpp).
  void BuildRoom();
  void BuildCloseUps();
  void LatchOpenLook(int latch, int anim);
  void LatchAOpen();
  void LatchBOpen();
  void ChestOpenLook();
  void HandleOffered();
  void OpenChest();
  void LatchClicked(const cEvent& e);
  void ChestOpens();
  void DoorClicked();
  void ExplosivePlaced(const cEvent& e);
  void ExplosivesLaidOut();
  void HelmetClicked();
  void Idle();
  void FuseBurnt();
  // The aftermath and the ambience (cScene45Aftermath.cpp).
  void Relight();
  void Ruins();
  void FirstAftermath();
  void StartSway();
  void HelmetSwings();
  void ShowRuins();
  void LightFuse();
  void BurnStep();
  void Aftermath();
  void SmokeAgeOff();
  void SmokeDone();
  void TimberFalls();
  void Shake();
  void Dust1();
  void Dust1Falls();
  void Dust1Stops();
  void Dust2();
  void Dust2Falls();
  void Dust2Stops();
  void SettledAftermath();
  void PulseDaylight(float t);

  std::array<cVFXMeshRipple, 4> ripples;  // the chest's water and the room's three ripple meshes
  cEventTimer burnTimer;
  Vec2 fuseSize{};  // the fuse picture's size as built
};
