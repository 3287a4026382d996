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
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;
  void RuleStep(int step) override;

 private:
  using cHandler = void (cScene26::*)(void* extraData, int extraDesc);
  struct cHandlerRow {
    int event;
    cHandler handler;
  };
  static const cHandlerRow kHandlers[];

  void CellarClicked(void*, int);
  void KeyTurned(void*, int);
  void LockOpened(void*, int);
  void LockFalls(void*, int);
  void LockDone(void*, int);
  void CellarOpens(void*, int);
  void WellClicked(void*, int);
  void WellReady(void*, int);
  void LowerBucket(void*, int);
  void BucketTips(void*, int);
  void BucketDown(void*, int);
  void BucketLowered(void*, int);
  void WinchClicked(void*, int);
  void WinchReady(void*, int);
  void RopeParts(void*, int part);
  void BucketUp(void*, int);
  void TakeWater(void*, int);
  void RainStart(void*, int desc);
  void RainStop(void*, int);
  void RainOn(void*, int);
  void RainOff(void*, int);
  void FirstLook(void*, int);
  void BloomOut(void*, int);
  void IdleTick(void*, int);
  void CloseUpClosed(void*, int);
  void RewardClosed(void*, int);

  void HangOnWell(int item);
  void EmptyHandAtWell();
  void CellarDoorOpen();
  void RopeFrames(std::initializer_list<const wchar_t*> frames, bool append);
  void WellFront();
  void RopeWound();
  void RingEmitters(bool on);

  cVFXSwing leaves[3];
  cVFXMeshBulge puddles[4];
  cVFXRain rain;
  int winchTurns = 0;
};
