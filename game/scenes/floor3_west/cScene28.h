#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor3_west/Scene28Ids.h"
#include "game/scenes/floor3_west/cBallTrack.h"

// Location 28, the garage between the demolition site and the garden. The
// oiler lies here; the trunk opens with the key from the ladder room and
// holds ball 7 and, in a luggage case, the house base; the ball-and-arc
// track (cScene28Track.cpp, its rules in cBallTrack) gives the slide
// knight. A victim view is shown once, two radio lines play once each, a
// lamp flickers and dust drifts in its light.
class cScene28 : public cSceneCartridge {
 public:
  cScene28();

  static constexpr int CART_SCENE_28 = scene28::CART_SCENE_28;

  const cBallTrack& GetTrack() const { return track; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  int IntroTrack() const override;
  void SolvePuzzle() override;
  void OnPickedUp(const cPickupRow& pickup, iGUIComponent* item) override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;
  void RuleStep(int step) override;

 private:
  using cHandler = void (cScene28::*)(void* extraData, int extraDesc);
  struct cHandlerRow {
    int event;
    cHandler handler;
  };
  static const cHandlerRow kHandlers[];

  // ---- the garage and the trunk (cScene28.cpp) ----
  void DoorHover(void*, int);
  void DoorHeld(void*, int);
  void DoorClick(void*, int);
  void RadioFirst(void*, int);
  void RadioTrunk(void*, int);
  void SpeechLightOff(void*, int);
  void SpeechLightOn(void*, int);
  void OpenTrunk(void*, int);
  void LidOpened(void*, int);
  void LuggageReady(void*, int);
  void Ball7Ready(void*, int);
  void LuggageClick(void*, int);
  void HouseBaseReady(void*, int);
  void SecondItemTaken();
  void LuggageFrame(int frame);
  void TrunkOpenLook();
  void UpdateDoor();

  // ---- the ball track (cScene28Track.cpp) ----
  void BuildTrack();
  void OpenPuzzle(void*, int);
  void BallHover(void*, int);
  void BallPress(void*, int);
  void StopPress(void*, int);
  void MouseUp(void*, int);
  void Reset(void*, int);
  void CheckSolved(void*, int);
  void KnightSlide(void*, int);
  void KnightReady(void*, int);
  void Solved();
  void ActivateTrack();
  void UpdateTrackBefore();
  void UpdateTrackAfter();
  void DragBall();
  void TestTargets();
  void PlaceBalls();

  cBallTrack track;
  int lastStopPressed = -1;  // the stop hot spot the release presses again
  bool ballPressed = false;
};
