#pragma once

#include "engine/core/Vec2.h"
#include "game/scenes/common/cSceneHelper.h"

// A picture lifted off a wall: on Start it moves to `target` on a tween that
// the helper steps every frame itself, so that its bottom-left corner can
// rise with the way it has come, from nothing at its resting place to `rise`
// world units at the target. `endEvent` is posted when it arrives.
struct cCornerLiftValues {
  int menu = -1;
  int id = -1;
  Vec2 target{};
  float rise = 0.0f;
  float seconds = 1.0f;
  int endEvent = -1;
  int ease = 0;
  float interval = 0.0f;  // seconds between two steps of the move; 0: every frame
};

class cCornerLift : public cSceneHelper {
 public:
  cCornerLift(cSceneCartridge& scene, const cCornerLiftValues& values) : cSceneHelper(scene), values(values) {}

  void Start();
  // What is left of the way: 1 at the resting place, 0 at the target.
  float Ratio() const { return ratio; }

 protected:
  void OnLoad() override;    // the way from where the rows put the picture
  void OnUpdate() override;  // steps the move and bends the corner

 private:
  const cCornerLiftValues& values;
  float startDistance = 0.0f;
  float ratio = 1.0f;
};
