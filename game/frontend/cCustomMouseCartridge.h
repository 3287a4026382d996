#pragma once

#include "engine/core/iFrameworkCartridge.h"

// The software mouse cursor. Its Load creates the cursor layer, which the
// framework updates, draws above every other menu and gives the held left
// button every frame. The cursor shapes and their choice per component
// build on this class.
class cCustomMouseCartridge : public iFrameworkCartridge {
 public:
  void Load() override;
  void Activate() override {}
  void Deactivate() override {}
  void Update() override {}
  void OnEvent(int, void*, int) override {}
  void Unload() override;
};
