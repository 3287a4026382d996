#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor3_fountain/Scene36Ids.h"

class cAnimatedWindowUV2;

// Location 36, the shelf room between locations 35 and 37. The shelf falls
// the first time the pointer passes over it; the ladder set at the spot high
// on the wall leads into the labyrinth close-up (scene 64), and the mirror
// part picked up there is handed over here on the way back.
class cScene36 : public cSceneCartridge {
 public:
  cScene36();

  static constexpr int CART_SCENE_36 = scene36::CART_SCENE_36;

 protected:
  void AfterBuild() override;

 private:
  static const cHandlerRow kHandlers[];
  void MarkSpot();
  void ShelfDown();
  void HandOver();
  void LadderStands();
  void ShelfHovered();
  void ShelfFall();
  void ShadowFalls();
  void LadderSpot(const cEvent& e);
  void SpotHover();
  void LadderHover();
  void TakeMirrorPart();
  cAnimatedWindowUV2* Shelf();
  static bool PointerHigh();
};
