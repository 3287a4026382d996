#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSteppedFlicker.h"

// Location 19, the room where a victim lies under a screen: doors left and
// right, a flickering lamp, and on the wall the lock that leads to the
// needle-lock close-up (location 73) until the libra has been taken there.
// The victim view plays on the first visit.
class cScene19 : public cSceneCartridge {
 public:
  cScene19();

 protected:
  void AfterBuild() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;

 private:
  cSteppedFlicker lamp;  // runs on across visits
};
