#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/bonus_first/Scene84Ids.h"
#include "game/scenes/common/cSceneCartridge.h"

// Location 84, a damp back room of the fairground: the sink close-up with
// the knife, the icebox close-up whose door takes the snowflake and then
// opens on the jawbone; drops fall from the ceiling and the tap, the
// fluorescent lamp flickers, fog breathes. A radio line follows the knife.
class cScene84 : public cSceneCartridge {
 public:
  cScene84();

  static constexpr int CART_SCENE_84 = scene84::CART_SCENE_84;
  using enum scene84::eBit;
  using enum scene84::eMenu;

  // Where a drop falling from y0 to y1 (divisor d of the fall) is after t
  // seconds: y0 - 9.8 t² / 2 · (y0 - y1) / d.
  static float DropHeight(float y0, float y1, float d, float t);

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];

  void DropAppear();
  void DropFall();
  void RippleEnd();
  void SinkDropAppear();
  void SinkDropFall();
  void SinkRippleEnd();
  void LampFlicker();
  void SinkClicked();
  void DoorClicked();
  void OpenDoor();
  void DoorFrame(const cEvent& e);
  void VaporFade();
  void JawboneTaken(const cEvent& e);
  void RadioLine();
  void SnowflakeIn();
  void UpdateDrop(bool& falling, cTimer& timer, int menu, int drop, int ripple);
  void UpdateFog();

  cTimer dropTimer;
  cTimer sinkDropTimer;
  bool dropFalling = false;
  bool sinkDropFalling = false;
  // The fog breathes on from visit to visit.
  cTimer fogClock;
  cTimer fogStep;
};
