#pragma once

#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXSwing.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_opening/Scene4Ids.h"

// Location 4, the dead end behind location 3's curtain. A lamp swings and
// flickers, a towel sways, the pin lies on the floor. On a spot of the floor
// the player builds a small house from three pieces in a fixed order (base,
// house, top); with the house complete the red button releases the snake
// eye, which rises out of the opened model.
class cScene4 : public cSceneCartridge {
 public:
  cScene4();

  static constexpr int CART_SCENE_4 = scene4::CART_SCENE_4;
  using enum scene4::eBit;
  using enum scene4::eMenu;

  static constexpr int kTowelGrid = 32;

  bool IsShaking() const { return shaking; }

 protected:
  void AfterBuild() override;
  void ResetVisitState() override;
  const wchar_t* SlotRefusal(const cSlotRow& slot, int item) const override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  void Opened();
  void LookFloor();
  void MarkPuzzle();
  void LookPiece(const cEvent& e);
  void PlacePiece(const cEvent& e);
  void PieceReady(const cEvent& e);
  void TouchHouse();
  void Shake();
  void PressButton();
  void FadeMask();
  void FadeInLight();
  void MoveLight();
  void RaiseEye();
  void UpdateShake();

  cVFXSwing lampSwing;
  cTimer flickerTick{0};   // paces the lamp's flicker
  cTimer lampPhase{0};     // phase of the flicker; runs across visits, never reset
  cTimer shakeClock{0};    // the running shake's time
  cTimer shakeTick{0};     // paces the shake
  bool shaking = false;
  float lampAlpha = 0.0f;
};
