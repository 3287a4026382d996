#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXSwing.h"
#include "game/scenes/common/cSceneCartridge.h"

// Location 4, the dead end behind location 3's curtain. A lamp swings and
// flickers, a towel sways, the pin lies on the floor. On a spot of the floor
// the player builds a small house from three pieces in a fixed order (base,
// house, top); with the house complete the red button releases the snake
// eye, which rises out of the opened model.
class cScene4 : public cSceneCartridge {
 public:
  cScene4();

  static constexpr int CART_SCENE_4 = 110004;

  // Bits of record 4.
  enum : int {
    BIT_BASE_PLACED = 0,   // item 525
    BIT_HOUSE_PLACED = 1,  // item 505
    BIT_TOP_PLACED = 2,    // item 524
    BIT_EYE_RELEASED = 3,
    BIT_EYE_TAKEN = 4,
  };

  enum : int { MENU_SCENE_4 = 103059 };

  static constexpr int kTowelGrid = 32;

  bool IsShaking() const { return shaking; }

 protected:
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void RuleStep(int step) override;

 private:
  void PlacePiece();
  void PressButton();
  void UpdateShake();
  void SwayTowel();

  cVFXSwing lampSwing;
  cTimer flickerTick{0};   // paces the lamp's flicker
  cTimer lampPhase{0};     // phase of the flicker; runs across visits, never reset
  cTimer towelClock{0};    // time base of the towel's sway
  cTimer shakeClock{0};    // the running shake's time
  cTimer shakeTick{0};     // paces the shake
  bool shaking = false;
  float lampAlpha = 0.0f;
  struct cVertex {
    float x = 0, y = 0, z = 0;
  };
  cVertex rest[kTowelGrid][kTowelGrid];  // the towel's vertices as built
};
