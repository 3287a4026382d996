#pragma once

#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXRain.h"
#include "game/scenes/bonus_second/Scene88Ids.h"
#include "game/scenes/bonus_second/cHighStriker.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/cRemarkDesc.h"

// Location 88, a rainy fairground corner: the rollercoaster's control panel
// takes the tumbler and, flipped, sends the car round its track once; the
// box by the track opens with the box shim and holds the arrow, a puzzle
// piece and a pinion wheel; the high striker, once the hammer is on its
// base, is a timing game whose bell gives the coin.
class cScene88 : public cSceneCartridge {
 public:
  cScene88();

  static constexpr int CART_SCENE_88 = scene88::CART_SCENE_88;

  const cHighStriker& Striker() const { return striker; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];

  void AddHints();
  bool HoldsCondition(int id) override;
  // The ride and the box.
  void TumblerReady();
  void Flip();
  void StartRide();
  void RideStep(const cEvent& e);
  void RideOver();
  void BoxInReach();
  void OpenBox();
  void ShimIn();
  void BoxStandsOpen();
  void BoxOpened();
  void TakeArrow(const cEvent& e);
  void BoxItemTaken();
  void IdleRemark();
  // The high striker (cScene88Striker.cpp).
  void PlaceHammer();
  void PickUpHammer();
  void TakeInHand();
  void Aim();
  void PutDown();
  void ShowGauge(const Vec2& pointer);
  void MouseUp();
  void Swing();
  void HideSwing();
  void Strike();
  void SwingOver();
  void HammerRested();
  void BellRung();
  void TakeCoin(const cEvent& e);
  void HammerRests();
  void CoinAtBell();
  void StrikerWaits();
  void RestoreHotspots();
  void FadeGauge(float from, float to);
  void UpdateDecor();

  cHighStriker striker;
  cVFXRain rain;
  cRemarkDesc effort;
  cTimer aimClock;  // runs only in aiming frames, never reset
  cTimer runClock;  // the lamp, rays and trees, never reset
  float lampDue = 0.0f;
  bool rideOver = false;  // the car stands at the end of its track
};
