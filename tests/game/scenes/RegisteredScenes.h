// Every registered cartridge made once, for the tests that check a value
// over all scenes.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/iFrameworkCartridge.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/SceneRegistry.h"

struct cMade {
  std::string name;
  std::unique_ptr<iFrameworkCartridge> cartridge;
  cSceneCartridge* scene;  // null for a cutscene
};

// Scenes and cutscenes alike, in the registry's order.
inline std::vector<cMade> MakeAll() {
  std::vector<cMade> all;
  for (const cCartridgeRegistration& r : scenes::Registered()) {
    cMade made{r.name, r.make(), nullptr};
    made.scene = dynamic_cast<cSceneCartridge*>(made.cartridge.get());
    all.push_back(std::move(made));
  }
  return all;
}

// The scenes only.
inline std::vector<cMade> MakeAllScenes() {
  std::vector<cMade> all = MakeAll();
  all.erase(std::remove_if(all.begin(), all.end(), [](const cMade& m) { return m.scene == nullptr; }), all.end());
  return all;
}
