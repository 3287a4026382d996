#pragma once

#include <string>

#include "engine/vfx/cVFXLeaves.h"
#include "game/scenes/common/SceneWeather.h"
#include "game/scenes/common/cSceneHelper.h"

// Leaves that fall across an outdoor room now and then: `firstAfter`
// seconds after Activate, then every `every` seconds while the room is
// shown (or after a gap drawn between `every` and `everyMax` each time). Each fall is the room's own `event` (a queued one is dropped
// first, so that one chain runs).
struct cFallingLeavesValues {
  int event = -1;
  float firstAfter = 5.0f;
  float every = 15.0f;
  float everyMax = -1.0f;  // above `every`: each gap drawn at random between the two
  cLeavesLook look{};
};

class cFallingLeaves : public cSceneHelper {
 public:
  cFallingLeaves(cSceneCartridge& scene, const cFallingLeavesValues& values) : cSceneHelper(scene), fall(values) {}

  // The leaves, made now in `menuId`'s drawing order (in Load).
  void Setup(int menuId);
  const cVFXLeaves& Leaves() const { return leaves; }

 protected:
  void OnActivate() override;
  void OnUpdate() override { leaves.Update(); }
  bool OnEvent(const cEvent& event) override;

 private:
  cFallingLeavesValues fall;
  cVFXLeaves leaves;
};
