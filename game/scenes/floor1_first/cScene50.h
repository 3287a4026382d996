#pragma once

#include "engine/vfx/cVFXMeshRipple.h"
#include "game/scenes/common/cSceneCartridge.h"

// Location 50, the dining room: the aquarius sign, and on the table a dish
// whose lid a handle unlocks; under it a cake is taken apart layer by layer
// down to the saw baked inside. A clockwork runs back and forth, leaves
// drift past the window, a sun patch pulses and the cobweb ripples. Two
// radio lines: on the first visit, and once the saw is taken.
class cScene50 : public cSceneCartridge {
 public:
  cScene50();

  int GetCakeStep() const { return cakeStep; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;

 private:
  void CutCake();
  void DriftLeaf(int leaf);
  void RunClockwork();

  int cakeStep = 0;  // layers taken off since the lid came off (0 to 3)
  cVFXMeshRipple web;
};
