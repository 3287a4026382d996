#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor3_fountain/Scene36Ids.h"

// Location 36, the shelf room between locations 35 and 37. The shelf falls
// the first time the pointer passes over it; the ladder set at the spot high
// on the wall leads into the labyrinth close-up (scene 64), and the mirror
// part picked up there is handed over here on the way back.
class cScene36 : public cSceneCartridge {
 public:
  cScene36();

  static constexpr int CART_SCENE_36 = scene36::CART_SCENE_36;

 protected:
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void RuleStep(int step) override;

 private:
  void AfterBuild() override;
  void ShelfFall();
  void LadderSpot();
  void LadderStands();
  static bool PointerHigh();
};
