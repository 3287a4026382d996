#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_opening/Scene3Ids.h"

// Location 3, reached through location 0's far-left door. A rippling cloth
// curtain hangs over the way to location 4; four lamps flicker with dust in
// their light. The mosaic part lies in the room. In the net close-up the two
// fans go into their mounts; running, they fill the belly, and the net can
// be taken.
class cScene3 : public cSceneCartridge {
 public:
  cScene3();

  static constexpr int CART_SCENE_3 = scene3::CART_SCENE_3;
  using enum scene3::eBit;
  using enum scene3::eMenu;

  static constexpr int kCurtainGrid = 32;

 protected:
  void AfterBuild() override;

 private:
  static const cHandlerRow kHandlers[];
  void CurtainAtRest();
  void FansRunning();
  void FansAtRest();
  void BellyEmpty();
  void ShowRoomDust(bool shown);
  void CloseUpClosed();
  void OpenCurtain();
  void CurtainOpened();
  void OpenNetZoom();
  void FanPlaced();
  void StartLowFans();
  void StartTopFans();
  void ShowNet();
};
