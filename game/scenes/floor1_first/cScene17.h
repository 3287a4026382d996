#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_first/Scene17Ids.h"

// Location 17, the stairway up to the first floor: the taurus sign lies on a
// step, a beam of light swells slowly, a lamp flickers and dust floats; the
// first radio line of the floor plays on the first visit.
class cScene17 : public cSceneCartridge {
 public:
  cScene17();

  static constexpr int CART_SCENE_17 = scene17::CART_SCENE_17;
  using enum scene17::eBit;
  using enum scene17::eMenu;

  float GetBeam() const { return beam; }

 protected:
  void UpdateScene(float t) override;

 private:
  float beam = 0.0f;
};
