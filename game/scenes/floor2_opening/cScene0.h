#pragma once

#include "engine/core/Vec2.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cTutorial.h"

// Location 0, the first room of a new game. On the first visit the front
// door fades shut, the window light shifts and a ball rolls in, then the
// first radio line plays. Four doors lead on: left to location 1 and right
// to location 2 from the start, far left to location 3 once the mask sits
// in its close-up, front to location 5 once the gear is placed and its
// handle turned. The tuner and the ball lie in the room; a wall close-up
// breaks under the sledgehammer and gives the slide.
class cScene0 : public cSceneCartridge {
 public:
  cScene0();

  static constexpr int CART_SCENE_0 = 110000;

  // Bits of record 0.
  enum : int {
    BIT_MASK_PLACED = 3,
    BIT_FRONT_DOOR_OPEN = 4,
    BIT_GEAR_PLACED = 5,
    BIT_OPENING_DONE = 6,
    BIT_BALL_TAKEN = 7,
    BIT_WALL_BROKEN = 8,
    BIT_SLIDE_TAKEN = 9,
    BIT_RADIO_INTRO = 10,
    BIT_RADIO_GEAR = 11,
    BIT_RADIO_WALL = 12,
    BIT_INTRO_SEEN = 21,
  };

  // Menus of the room.
  enum : int {
    MENU_SCENE_0 = 103047,
    MENU_SCENE_0_MASK_ZOOM = 110315,
    MENU_SCENE_0_GEAR_ZOOM = 110316,
    MENU_SCENE_0_WALL_ZOOM = 110336,
  };

  // The tutorial's flags in the profile's `tutbits`.
  enum : int {
    TUT_SETTLED = 0,
    TUT_ON = 1,
    TUT_STEP1_ARMED = 2,
    TUT_STEP1_DONE = 3,
    TUT_STEP2_ARMED = 4,
    TUT_STEP2_OPENED = 5,
    TUT_STEP3_ARMED = 6,
    TUT_STEP3_DONE = 7,
    TUT_STEP4_ARMED = 8,
    TUT_STEP4_DONE = 9,
    TUT_STEP5_ARMED = 10,
    TUT_OFFERED = 31,
  };

  bool IsIntroRunning() const { return introRunning; }

 protected:
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  bool IsDoorHeldOpen(const cDoorRow& door) const override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;
  void RuleStep(int step) override;
  void OnDoorClicked(const cDoorRow& door, void* extraData) override;
  void OnRadioChecked(const cRadioRow& radio, bool played) override;

 private:
  bool HandleOpening(int id);
  bool HandleCloseUps(int id, int extraDesc);
  bool HandleWall(int id, int extraDesc);
  bool HandleTutorial(int id, void* extraData);
  void BuildTutorial();
  void TutorialCheck();
  void CloseStep(int step, void* sender);
  bool IsShown(int menuId) const;

  float lampAlpha = 0.0f;
  bool introRunning = false;
  bool farLeftDoorOpening = false;
  bool frontDoorOpening = false;
  float windowLightGrowth = 1.3f;
  Vec2 windowLightShift{0.0f, -0.1f};
  Vec2 windowLightCentre;  // where Load placed the window light
  Vec2 windowLightSize;
  cTutorial tutorial{*this};
};
