#pragma once

#include <array>

#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXRain.h"
#include "game/scenes/bonus_second/Scene90Ids.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/cRemarkDesc.h"

// Location 90, the mini golf in the rain: the ball on the tee and the club's
// shot send the ball round the course, the dinosaur nods three times and
// drops the hammer it held; the car's trunk, once its handle is fitted and
// both latches opened, holds the tumbler.
class cScene90 : public cSceneCartridge {
 public:
  cScene90();

  static constexpr int CART_SCENE_90 = scene90::CART_SCENE_90;

  // The ball's size factor at height y of its run: 1 on the tee, 0.6 at the end.
  static float BallScale(float y, float teeY, float endY);

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];

  void AddHints();
  void Swing();
  void BallStep(const cEvent& e);
  void FadeOut(const cEvent& e);
  void ShowOne(const cEvent& e);
  void HideOne(const cEvent& e);
  void DropHammer();
  void HammerDown();
  void TakeHammer(const cEvent& e);
  void HammerClutched();
  bool HammerReady();
  void HammerAtRest();
  void ShotWaiting();
  void RadioChecked(const cEvent& e);
  void IdleRemark();
  void LeftLatch();
  void RightLatch();
  void OpenLid();
  void TakeTumbler(const cEvent& e);
  void LightsOn(const cEvent& e);
  void LightsOff(const cEvent& e);
  void Spark(const cEvent& e);
  void UpdateSparkSound();
  void Sway();

  cVFXRain rain;
  cRemarkDesc remarkAfterLine;
  cTimer plantClock;  // never reset: the plants and trees sway on from visit to visit
  std::array<Vec2, 8> treePivots{};
  Vec2 teeCentre{};   // taken when the first shot of the run starts
  Vec2 teeSize{};
  bool teeKnown = false;
};
