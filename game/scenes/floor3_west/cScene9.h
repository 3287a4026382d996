#pragma once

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
// A game resumed in the lift comes from the lift itself; the cabin then
// stands where its record says it stood last.
class cScene9 : public cSceneCartridge {
 public:
  cScene9();

  static constexpr int CART_SCENE_9 = scene9::CART_SCENE_9;

  bool IsAtFloor3() const { return atFloor3; }

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  std::array<int, 6> MoodTracks() const override;
  int MapPage() const override { return atFloor3 ? 3 : 2; }

 private:
  static const cHandlerRow kHandlers[];

  bool EnteredFromFloor3() const;
  bool StopsHalfway();
  void StandAtFloor3();
  void StandAtFloor2();

  void HandlePulled();
  void RadioLight();
  void RadioLightOff();
  void StartRide();
  void RideDown();
  void RideUp();
  void Descend();
  void Stuck();
  void ResumeDescent();
  void RideArrived();
  void ArrivedAtFloor2();
  void ArrivedAtFloor3();
  void Doors(int pair, int close);
  void FDoors(const cEvent& e);
  void RDoors(const cEvent& e);
  void FloorLights(const cEvent& e);
  void EnableExit();
  void HandleUp();
  void ShadeIn();
  void ShadeHold();
  void ShadeOut();
  void SwingLamp(const cEvent& e);
  void RadioCall();
  void RainStart(const cEvent& e);
  void RainOn();
  void RainOff();
  void ScrollWalls(float by, float seconds, int ease, int endEvent);
  void UpdateJitter();

  cVFXRain rain;
  Vec2 doorsAtLoad[4]{};
  bool atFloor3 = false;
  bool rainSoundSuppressed = false;
  bool radioLightOn = false;
  bool lampJitter = false;
  Vec2 jitterLimit{};
  Vec2 jitterOffset{};
};
