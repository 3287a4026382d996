#pragma once

#include "engine/vfx/cVFXMeshBulge.h"
#include "engine/vfx/cVFXRain.h"
#include "engine/vfx/cVFXSwing.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor3_west/Scene26Ids.h"

// Location 26, the well yard, reached from the lift. The padlock of the
// cellar door opens with the key in a close-up, and the cellar leads to
// hidden-object scene 61 under its entrance sparkles. A bucket and a rope
// hung on the well let the bucket down; four turns of the winch bring up a
// bucket of water. It rains here, leaves sway, puddles ripple, mist drifts.
class cScene26 : public cSceneCartridge {
 public:
  cScene26();

  static constexpr int CART_SCENE_26 = scene26::CART_SCENE_26;

  int GetWinchTurns() const { return winchTurns; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];

  void CellarClicked();
  void PadlockOpens();
  void KeyTurned();
  void LockOpened();
  void LockFalls();
  void CellarOpens();
  void AtWell(const cEvent& e);
  void WellReady();
  void LowerBucket();
  void BucketTips();
  void BucketDown();
  void BucketLowered();
  void WinchClicked();
  void WinchReady();
  void RopeParts(const cEvent& e);
  void BucketUp();
  void TakeWater();
  void RainStart(const cEvent& e);
  void RainOn();
  void RainOff();
  void FirstLook();
  void BloomOut();
  void IdleTick();
  void CloseUpClosed();
  void RewardClosed();

  void EmptyHandAtWell();
  void CellarDoorOpen();
  void LoweredLook();
  void RopeFrames(std::initializer_list<const wchar_t*> frames, bool append);
  void WellFront();
  void RopeWound();
  void RingEmitters(bool on);

  cVFXSwing leaves[3];
  cVFXMeshBulge puddles[4];
  cVFXRain rain;
  int winchTurns = 0;
};
