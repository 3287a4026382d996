#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_second/Scene53Ids.h"

// Location 53, a room with a front door and a left door, a red cross on the
// wall and a radio light. The first click on the open front door starts the
// blackout: the door slams, the lights flicker out, a radio call speaks in
// the dark, the lights come back and the door stands open again; from then
// on the front door leads to location 19. The red cross opens a close-up in
// which the red cross found elsewhere fits its socket: a compartment opens
// with the vinyl needle, and the left door opens.
class cScene53 : public cSceneCartridge {
 public:
  cScene53();

  static constexpr int CART_SCENE_53 = scene53::CART_SCENE_53;

  // The room's light: lit (the lamp flickers), going out, dark, coming back.
  enum class eLight : char { Lit, GoingOut, Dark, ComingBack };
  eLight GetLight() const { return light; }

  // The lights-out and lights-on fade at x (1 lit, 0 dark): x² and a
  // flicker that dies away at both ends; 0 at 0, 1 at 1, never above 1.
  static float FadeCurve(float x);

 protected:
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  void FrontDoorClicked();
  void DoorSlam();
  void LightsOut();
  void RadioCalled(const cEvent& e);
  void RadioEnded();
  void LightsOn();
  void DoorsReopen();
  void BlackoutClicked();
  void RedCrossClicked();
  void CrossInserted(const cEvent& e);
  void CompartmentOpen();
  void NeedleTaken();

  void SetDoorsOpen();
  void SetDoorsClosed();
  void FadeLights(float x, bool goingOut);

  cTimer blackoutTimer;
  eLight light = eLight::Lit;
  bool waitingForLine = false;  // the radio call speaks in the dark
};
