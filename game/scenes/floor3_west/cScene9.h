#pragma once

#include "engine/core/cEventTimer.h"
#include "engine/vfx/cVFXRain.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor3_west/Scene9Ids.h"

// Location 9, the lift between floor 2 (location 7) and floor 3 (location
// 26). The handle starts a ride: the doors close or open, the shaft walls
// scroll past the door gap, the cabin shakes and darkens and the floor
// lamps change. A ride up ends with the doors open and the way on to the
// well yard; a ride down goes straight back to location 7. Once, after the
// ladder room has been visited, the ride down stops halfway with a jolt, a
// remark and a radio call, and goes on 15 s later.
//
// Which floor the cabin stands at is chosen on every visit from where the
// player came: from the well yard it is floor 3, from anywhere else floor 2.
class cScene9 : public cSceneCartridge {
 public:
  cScene9();

  static constexpr int CART_SCENE_9 = scene9::CART_SCENE_9;

  bool IsAtFloor3() const { return atFloor3; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void UnloadScene() override;
  std::array<int, 6> MoodTracks() const override;
  int MapPage() const override { return atFloor3 ? 3 : 2; }

 private:
  using cHandler = void (cScene9::*)(int extraDesc);
  struct cHandlerRow {
    int event;
    cHandler handler;
  };
  static const cHandlerRow kHandlers[];

  bool EnteredFromFloor3() const;
  bool StopsHalfway();
  void StandAtFloor3();
  void StandAtFloor2();

  void HandlePulled(int);
  void RadioLight(int on);
  void RadioLightOff(int);
  void StartRide(int);
  void RideDown();
  void RideUp();
  void Descend(int);
  void Stuck(int);
  void ResumeDescent(int);
  void RideArrived(int);
  void ArrivedAtFloor2();
  void ArrivedAtFloor3();
  void Doors(int pair, int close);
  void FDoors(int close);
  void RDoors(int close);
  void FloorLights(int which);
  void EnableExit(int);
  void HandleUp(int);
  void HandleReady(int);
  void ShadeIn(int);
  void ShadeHold(int);
  void ShadeOut(int);
  void SwingLamp(int kind);
  void ShakeTick(int);
  void JoltTick(int);
  void Shake(float reach, float shrink);
  void RadioCall(int);
  void ExitForward(int);
  void RainStart(int desc);
  void RainStop(int);
  void RainOn(int);
  void RainOff(int);
  void ScrollWalls(float by, float seconds, int ease, int endEvent);
  void UpdateJitter();

  cVFXRain rain;
  cEventTimer shakeTimer;
  Vec2 doorsAtLoad[4]{};
  bool atFloor3 = false;
  bool rainSoundSuppressed = false;
  bool radioLightOn = false;
  bool lampJitter = false;
  Vec2 jitterLimit{};
  Vec2 jitterOffset{};
};
