#pragma once

#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXLeaves.h"
#include "engine/vfx/cVFXRain.h"
#include "game/scenes/bonus_second/Scene87Ids.h"
#include "game/scenes/common/cEntranceSparkles.h"
#include "game/scenes/common/cSceneCartridge.h"

// Location 87, the park plaza: the second hub of the bonus chapter, a rainy
// square at night. Its exits lead to the rollercoaster and the mini golf at
// once, to the cinema once the park ticket is used at the booth, to the
// horror house once the door fragment fits its door, and down the manhole to
// the junk store once the opener lifts the lid, until that store is passed.
// The booth also holds a puzzle piece to take.
class cScene87 : public cSceneCartridge {
 public:
  cScene87();

  static constexpr int CART_SCENE_87 = scene87::CART_SCENE_87;

  bool IsEntranceOpen() const { return entranceOpen; }
  // The light curve's value at step i (0 to 19), a fraction.
  static float TableValue(int i);
  // One light step's length: the cloud period over the curve's 20 steps.
  static float LightStepSeconds();

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];

  void AddHints();
  void LightStep(const cEvent& e);
  void FogDrift(const cEvent& e);
  void NeonSlow(const cEvent& e);
  void NeonFast(const cEvent& e);
  void Neon(int n, float low, float rise, float pause, int event);
  void Leaves();
  void Newspaper();
  void IdleRemark();
  void ManholeOpened();
  void OpenEntrance();
  void ManholeStandsOpen();
  void ManholeShut();
  void OpenBooth();
  void OpenDoor();
  void TicketUsed();
  void InsertTicket();
  void SwingNeedle();
  void ShowCinemaDoor();
  void FragmentUsed();
  void Unlatch();
  void ShowHorrorDoor();
  void UpdateLamps();
  bool StorePassed();

  cEntranceSparkles entrance;
  cVFXRain rainA;
  cVFXRain rainB;
  cVFXLeaves leaves;
  cTimer runClock;  // never reset: the swaying and the lamps run on from visit to visit
  float lampDue = 0.0f;
  float garlandDue = 0.0f;
  bool entranceOpen = false;
};
