#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"

// Location 20, the small washroom off the corridor hub. The hook and a
// mosaic part lie here; the barrel's chain can be pulled for a short drip;
// the wall mirror swings once, drops a shard and uncovers a journal page.
// The room light and the mirror's glow pulse slowly.
class cScene20 : public cSceneCartridge {
 public:
  cScene20();

  static constexpr int CART_SCENE_20 = 110020;

  // Bits of record 20.
  enum : int {
    BIT_MIRROR_SWUNG = 0,
    BIT_PAGE_TAKEN = 1,
  };

  enum : int { MENU_SCENE_20 = 103116 };

  float GetPulse() const { return pulse; }

 protected:
  void ResetVisitState() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void AfterBuild() override;

 private:
  void PullChain();
  void SwingMirror(float to, int endEvent);

  cTimer dripClock;  // seconds since the drip last started
  int dripReady = 0;
  float pulse = 0.0f;
};
