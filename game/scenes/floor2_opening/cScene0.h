#pragma once

#include "engine/core/Vec2.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cTutorial.h"
#include "game/scenes/floor2_opening/Scene0Ids.h"

// Location 0, the first room of a new game. On the first visit the front
// door fades shut, the window light shifts and a ball rolls in, then the
// first radio line plays. Four doors lead on: left to location 1 and right
// to location 2 from the start, far left to location 3 once the mask sits
// in its close-up, front to location 5 once the gear is placed and its
// handle turned. The tuner and the ball lie in the room; a wall close-up
// breaks under the sledgehammer and gives the slide. The room shows the
// tutorial's first four steps.
class cScene0 : public cSceneCartridge {
 public:
  cScene0();

  static constexpr int CART_SCENE_0 = scene0::CART_SCENE_0;
  using enum scene0::eBit;
  using enum scene0::eMenu;
  using enum scene0::eTutorial;

  bool IsIntroRunning() const { return introRunning; }

 protected:
  void AfterBuild() override;
  void ResetVisitState() override;
  bool IsDoorHeldOpen(const cDoorRow& door) const override;

 private:
  static const cHandlerRow kHandlers[];
  // The opening.
  void StartOpening();
  void ShiftWindowLight();
  void CloseFrontDoor();
  void RollBall();
  void BallLanded();
  void IntroLineChecked(const cEvent& event);
  // The close-ups and their doors.
  void MaskPlaced();
  void MaskEyes();
  void TurnHandle();
  void HandleStopped();
  void GearDoorOpen();
  void FrontDoorOpened();
  void FarLeftDoorOpened();
  // The wall.
  void HammerStart();
  void WallStruck();
  void HammerStrike(const cEvent& event);
  void WallLayerOff(const cEvent& event);
  void DustBurst();
  void WallBroken();
  void RockFall();
  void RockFade();
  void RewardClosed();
  // What the bits restore.
  void WindowLightMoved();
  void BallAtRest();
  // The tutorial.
  void BuildTutorial();
  void RightDoorClicked(const cEvent& event);
  void RadioLineEnded();
  void TutorialCheck();
  void RoomStepsCheck();
  void TutorialYes();
  void TutorialNo();
  void SkipAllSteps();
  void CloseStep(const cEvent& event);
  void RoomBack();
  void JournalBack();
  void TunerStepClosed();
  void DoorStepClosed();
  void JournalOpened();
  void JournalClosed();
  void CloseJournalStep();
  void ItemTaken(const cEvent& event);
  bool IsShown(int menuId) const;

  bool introRunning = false;
  bool farLeftDoorOpening = false;
  bool frontDoorOpening = false;
  float windowLightGrowth = 1.3f;
  Vec2 windowLightShift{0.0f, -0.1f};
  Vec2 windowLightCentre;  // where Load placed the window light
  Vec2 windowLightSize;
  cTutorial tutorial{*this};
};
