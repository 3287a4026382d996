#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cVictimView.h"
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
  int IntroTrack() const override;
  void SolvePuzzle() override;

 private:
  static const cHandlerRow kHandlers[];

  // ---- the garage and the trunk (cScene28.cpp) ----
  void SpeechLightOff();
  void SpeechLightOn();
  void OpenTrunk();
  void KeyTurned();
  void LidOpened();
  void LuggageReady();
  void LuggageClick();
  void OilerTaken();
  void Ball7Taken();
  void HouseBaseTaken();
  void KnightTaken();
  void SecondItemTaken();
  void LuggageFrame(int frame);
  void TrunkOpenLook();
  void LuggageOpenLook() { LuggageFrame(5); }
  void LuggageEmptyLook() { LuggageFrame(6); }
  void LuggageWaits();
  void HouseBaseWaits();

  // ---- the ball track (cScene28Track.cpp) ----
  void BuildTrack();
  void OpenPuzzle();
  void BallHover(const cEvent& e);
  void BallPress();
  void StopPress(const cEvent& e);
  void MouseUp();
  void Reset();
  void CheckSolved();
  void KnightSlide();
  void Solved();
  void SolvedLook();
  void UpdateTrackBefore();
  void UpdateTrackAfter();
  void DragBall();
  void TestTargets();
  void PlaceBalls();

  cBallTrack track;
  int lastStopPressed = -1;  // the stop hot spot the release presses again
  bool ballPressed = false;
  bool popupDue = false;  // this visit shows the victim view (its bit was clear)
  cVictimView victim;
};
