#pragma once

#include "engine/core/Vec3.h"
#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXMeshRipple.h"
#include "engine/vfx/cVFXRain.h"
#include "engine/vfx/cVFXSwing.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_corridor/cSnakeStrike.h"

class cMesh;

// Location 14, a yard under a drifting sky: swaying trees, a waving
// curtain, a light that dims while it rains, the housetop to take and a
// door to location 15 guarded by a snake in a sack. The door or the snake
// makes it strike; the net catches it, and the sack with the snake is the
// player's.
class cScene14 : public cSceneCartridge {
 public:
  cScene14();

  static constexpr int CART_SCENE_14 = 110014;
  static constexpr int MENU_SCENE_14 = 103102;

  enum : int {
    BIT_SNAKE_CAUGHT = 0,
    BIT_SNAKE_STRUCK = 29,
    BIT_RADIO_LINE = 30,
  };
  enum : int { CMP_DOOR = 10, CMP_SNAKE = 13, CMP_SNAKE_FLIPBOOK = 1300, CMP_SACK = 15, CMP_LIGHT = 1000 };

  static constexpr int kCurtainCells = 32;

  const cSnakeStrike& GetStrike() const { return strike; }
  int GetRaining() const { return raining; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;

 private:
  void BuildSnake();
  void StartStrike();
  void StepStrike();
  void CatchSnake();
  void WaveCurtain();
  void UpdateLight();

  int raining = 0;
  cVFXSwing tree0Swing, tree1Swing;
  cVFXMeshRipple tree0Ripple, tree1Ripple;
  cVFXRain rain;
  cTimer lightClock;
  cMesh* curtainMesh = nullptr;
  cTimer curtainClock;
  Vec3 curtainRest[kCurtainCells][kCurtainCells]{};
  // The light's own flicker runs from visit to visit.
  cTimer flickerClock;
  cSnakeStrike strike;
};
