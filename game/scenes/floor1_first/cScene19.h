#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cVictimView.h"
#include "game/scenes/floor1_first/Scene19Ids.h"

// Location 19, the room where a victim lies under a screen: doors left and
// right, a flickering lamp, and on the wall the lock that leads to the
// needle-lock close-up (location 73) until the libra has been taken there.
// The victim view plays on the first visit.
class cScene19 : public cSceneCartridge {
 public:
  cScene19();

  static constexpr int CART_SCENE_19 = scene19::CART_SCENE_19;
  using enum scene19::eBit;
  using enum scene19::eMenu;

 protected:
  void BuildMenus() override;
  void ActivateScene() override;
  int IntroTrack() const override;

 private:
  static const cHandlerRow kHandlers[];
  void ClickVictim();
  void ClickLock();
  void ClearLockMarker();

  cVictimView victim;
  bool viewDue = false;  // this visit shows the victim: the mood starts with its intro
};
