#pragma once

// Stand-ins for the in-game interface and the credits roll, which the game
// hands to the main menu: the front end's tests run without either layer.
#include <memory>

#include "engine/core/iFrameworkCartridge.h"
#include "game/frontend/cMainMenuCartridge.h"
#include "game/state/iInterfaceCartridge.h"

namespace frontendtest {

class cStandInCartridge : public iFrameworkCartridge {
 public:
  void Load() override {}
  void Activate() override {}
  void Deactivate() override {}
  void Update() override {}
  void OnEvent(int, void*, int) override {}
  void Unload() override {}
};

class cStandInInterface : public iInterfaceCartridge {
 public:
  void Load() override {}
  void Activate() override {}
  void Deactivate() override {}
  void Update() override {}
  void OnEvent(int, void*, int) override {}
  void Unload() override {}
  void ResetForGame() override { ++resets; }
  int resets = 0;
};

inline void GiveStandIns(cMainMenuCartridge& menu) {
  menu.SetGameCartridges(std::make_unique<cStandInInterface>(), std::make_unique<cStandInCartridge>());
}

}  // namespace frontendtest
