#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/cJournalPage.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_west/Scene20Ids.h"

// Location 20, the small washroom off the corridor hub. The hook and a
// mosaic part lie here; the barrel's chain can be pulled for a short drip;
// the wall mirror swings once, drops a shard and uncovers a journal page.
// The room light and the mirror's glow pulse slowly.
class cScene20 : public cSceneCartridge {
 public:
  cScene20();

  static constexpr int CART_SCENE_20 = scene20::CART_SCENE_20;
  using enum scene20::eBit;
  using enum scene20::eMenu;

 protected:
  void ResetVisitState() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  void PullChain();
  void ChainDown();
  void StopDrip();
  void ClickMirror();
  void SwingBack();
  void MirrorSettled();
  void PageTaken();
  void SwingMirror(float to, int endEvent);

  cJournalPage journal{*this};
  cTimer dripClock;  // seconds since the drip last started
};
