#pragma once

#include "game/scenes/common/cSceneCartridge.h"

// Location 17, the stairway up to the first floor: the taurus sign lies on a
// step, a beam of light swells slowly, a lamp flickers and dust floats; the
// first radio line of the floor plays on the first visit.
class cScene17 : public cSceneCartridge {
 public:
  cScene17();

  float GetBeam() const { return beam; }
  float GetLamp() const { return lamp; }

 protected:
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  float beam = 0.0f;
  float lamp = 0.0f;
};
