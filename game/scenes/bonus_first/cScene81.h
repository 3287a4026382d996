#pragma once

#include "engine/core/Vec2.h"
#include "game/scenes/bonus_first/Scene81Ids.h"
#include "game/scenes/bonus_first/cTargetSeries.h"
#include "game/scenes/common/cSceneCartridge.h"

// Location 81, the fairground's shooting gallery: the car puzzle part on
// the counter; the bolted panel whose handle breaks off, whose bolts the
// tool's wrenches unscrew and whose rope opens the side door to location
// 85; the target close-up where the rifle on its stand shoots three pop-up
// targets in a row for the prize box with the rhombus puzzle part. Lamps
// flicker, bulbs chase, the flags wave.
class cScene81 : public cSceneCartridge {
 public:
  cScene81();

  static constexpr int CART_SCENE_81 = scene81::CART_SCENE_81;
  using enum scene81::eBit;
  using enum scene81::eMenu;

  // The lamps' flicker t seconds into the visit, at most 1.
  static float FlickerAlpha(float t);
  // The rifle's frame (0 to 27) for a pointer at x inside the aim area.
  static int GunFrame(float x);
  // Where the sight wanders from the pointer s seconds into the visit.
  static Vec2 Sway(float s);

  const cTargetSeries& Series() const { return series; }
  bool IsAiming() const { return aiming; }

 protected:
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];

  void AddHints();
  // The room and the panel.
  void PanelZoomClicked();
  void DoorClicked();
  void DoorOpen();
  void HandleClicked(const cEvent& e);
  void HandleFall();
  void BoltSpotClicked(const cEvent& e);
  void WrenchStart(const cEvent& e);
  void WrenchTurn(const cEvent& e);
  void WrenchReturn(const cEvent& e);
  void BoltsFall();
  void PanelOpen();
  void PanelSlide();
  void RopeClicked();
  void DoorShownOpen();
  void BulbChase(const cEvent& e);
  void IdleTick();
  void CloseUpClosed();
  void UpdateFlags();
  // The target close-up and the shooting game.
  void TargetZoomClicked();
  void StandClicked(const cEvent& e);
  void TargetRise(const cEvent& e);
  void TargetReady(const cEvent& e);
  void TargetHit();
  void Miss();
  void TargetDrop(const cEvent& e);
  void EndGame();
  void PrizeRise();
  void PrizeBlink();
  void PrizeTaken();
  void LampCycle();
  void Shot();
  void SkipPuzzle();
  void PrizeUp();
  void UpdateAim();
  void MoveTarget(int k, bool up, float seconds);

  cTargetSeries series;
  bool aiming = false;
  int wrench = -1;  // the wrench at work, 60 to 63
};
