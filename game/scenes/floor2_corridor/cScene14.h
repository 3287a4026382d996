#pragma once

#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXMeshRipple.h"
#include "engine/vfx/cVFXRain.h"
#include "engine/vfx/cVFXSwing.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_corridor/Scene14Ids.h"
#include "game/scenes/floor2_corridor/cSnakeStrike.h"

// Location 14, a yard under a drifting sky: swaying trees, a waving
// curtain, a light that dims while it rains, the housetop to take and a
// door to location 15 guarded by a snake in a sack. The door or the snake
// makes it strike; the net catches it, and the sack with the snake is the
// player's.
class cScene14 : public cSceneCartridge {
 public:
  cScene14();

  static constexpr int CART_SCENE_14 = scene14::CART_SCENE_14;
  using enum scene14::eBit;
  using enum scene14::eMenu;
  static constexpr int CMP_DOOR = scene14::CMP_DOOR;
  static constexpr int CMP_SNAKE = scene14::CMP_SNAKE;
  static constexpr int CMP_SNAKE_FLIPBOOK = scene14::CMP_SNAKE_FLIPBOOK;
  static constexpr int CMP_SACK = scene14::CMP_SACK;
  static constexpr int CMP_LIGHT = scene14::CMP_LIGHT;
  static constexpr int kCurtainCells = 32;

  const cSnakeStrike& GetStrike() const { return strike; }
  int GetRaining() const { return raining; }

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  void BuildSnake();
  void StartTrees();
  void BlockBackZone();
  void HoverDoor();
  void ClickDoor();
  void ClickSnake();
  void DoorRemark();
  void SnakeRemark();
  void FreeDoor();
  void PlayAmbience();
  void IdleRemark();
  void RainStart();
  void RainOn();
  void RainOff();
  void StartStrike();
  void StepStrike();
  void CatchSnake();
  void UpdateLight();

  int raining = 0;
  cVFXSwing tree0Swing, tree1Swing;
  cVFXMeshRipple tree0Ripple, tree1Ripple;
  cVFXRain rain;
  cTimer lightClock;
  // The light's own flicker runs from visit to visit.
  cTimer flickerClock;
  cSnakeStrike strike;
};
