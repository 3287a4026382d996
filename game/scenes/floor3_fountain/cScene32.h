#pragma once

#include <array>

#include "engine/core/cEventTimer.h"
#include "engine/vfx/cVFXSwing.h"
#include "game/scenes/common/cIdleRemark.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor3_fountain/Scene32Ids.h"

// Location 32, the rose garden between locations 33 and 34. The steel rose
// planted in the rose bed's close-up brings up a fish, which can be taken;
// a radio line follows once. Four lamps pulse, the camomiles and branches
// sway.
class cScene32 : public cSceneCartridge {
 public:
  cScene32();

  static constexpr int CART_SCENE_32 = scene32::CART_SCENE_32;

  bool IsSwaying() const { return swayTimer.IsRunning(); }

 protected:
  void AfterBuild() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void UnloadScene() override;

 private:
  static const cHandlerRow kHandlers[];
  void RosePlanted();
  void FishClimbs();
  void FishAtTop();
  void StartSway(const cEvent& e);
  void Sway();

  cIdleRemark idle{*this};
  cEventTimer swayTimer;
  std::array<cVFXSwing, 3> swings{};
};
