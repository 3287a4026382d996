#pragma once

#include "engine/vfx/cVFXMeshBulge.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cVictimView.h"
#include "game/scenes/floor2_opening/Scene5Ids.h"

// Location 5, the washroom behind location 0's front door. A victim's
// clothes heave on the floor and fog drifts over the puddle; the bucket and
// the mop lie there. The first visit shows the victim full screen once,
// flashing and blurring; a close-up shows the victim again. The right door
// leads to location 6, the front door on into the corridor (location 7).
class cScene5 : public cSceneCartridge {
 public:
  cScene5();

  static constexpr int CART_SCENE_5 = scene5::CART_SCENE_5;
  using enum scene5::eBit;
  using enum scene5::eMenu;

  bool IsVictimPopupRunning() const { return victim.IsPopupRunning(); }

 protected:
  void BuildMenus() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  int IntroTrack() const override;

 private:
  cVFXMeshBulge clothes;  // heaves the victim's clothes
  cVictimView victim;
};
