#pragma once

#include "engine/vfx/cVFXMeshRipple.h"
#include "engine/vfx/cVFXRain.h"
#include "engine/vfx/cVFXShadowTransform.h"
#include "engine/vfx/cVFXSwing.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor3_west/Scene29Ids.h"

// Location 29, the garden between the garage and the ladder room. The door
// to the ladder room opens with a click; in the hole's close-up four digs
// with the shovel uncover a sledgehammer; in the arbour's close-up a ball
// lies by a burning fire, which the bucket of water puts out and frees a
// medallion. The first visit applies the garden's profile script; a radio
// line follows the sledgehammer. Rain, swaying trees, rippling water and
// flames, flickering lamps and firelight.
class cScene29 : public cSceneCartridge {
 public:
  cScene29();

  static constexpr int CART_SCENE_29 = scene29::CART_SCENE_29;

  int GetDigs() const { return dig; }

  // The firelight: a flicker of its own, at most 1.
  static float FireFlicker(float t);

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];

  void OpenDoor();
  void OpenHoleZoom();
  void OpenArbourZoom();
  void Dig();
  void PourWater();
  void BucketUp();
  void BucketAway();
  void WaterMove();
  void WaterFlow();
  void FireOut();
  void SmokeStop();
  void RainStart(const cEvent& e);
  void RainOn();
  void RainOff();
  void RadioCheck();
  void IdleTick();
  void SledgehammerTaken();
  void BallTaken() { ArbourEmptied(scene29::ITEM_MEDALLION); }
  void MedallionTaken() { ArbourEmptied(scene29::ITEM_BALL_1); }
  void ArbourEmptied(int other);
  void FireBurns();
  void Move(int menu, int id, Vec2 to, float seconds, int ease, int endEvent);
  void Fade(int menu, int id, float from, float to, float seconds);
  void FireIsOut();

  cVFXSwing swings[4];
  cVFXRain rain;
  cVFXShadowTransform grass;
  cVFXMeshRipple ripples[12];
  int dig = 1;
};
