#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/bonus_second/Scene96Ids.h"
#include "game/scenes/common/cHOGameCartridge.h"

class cAnimatedWindowUV2;

// Hidden-object scene 96, the junk store under the park plaza (location
// 87). Two hunts over one picture, each drawing twelve of its half of the
// store's objects while it is due and its reward still owed: the tool's,
// then the deactivator part's.
// Four objects are put together before they are found: the robot (its leg
// and arm carried onto its body) and the flask (held under the dripping tap
// until seven drops are in) in the tool's hunt; the bicycle (both wheels
// carried onto its frame) and the stack of books (three books clicked onto
// it) in the other. A lamp flickers over the store.
class cScene96 : public cHOGameCartridge {
 public:
  cScene96();

  static constexpr int CART_SCENE_96 = scene96::CART_SCENE_96;
  static constexpr int MENU_SCENE_96 = scene96::MENU_SCENE_96;

  int GetDropCount() const { return drops; }

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ResetGameVisit() override;
  void ActivateGame() override;
  void UpdateGame(float t) override;
  bool MayFind(iGUIComponent* object) override;
  bool MayPlace(const cCarriedPiece& piece) override;
  void AnswerHintRequest(void* extraData, int extraDesc) override;
  void RuleStep(int step) override;

 private:
  static const cHandlerRow kHandlers[];

  iGUIComponent* Room(int id);
  cAnimatedWindowUV2* Strip(int index);
  void ResetGuard() { guard.Reset(); }

  // The parts carried onto the robot and the bicycle.
  void Released();
  void PartOnRobot(int bit);
  void WheelOn(int bit);
  void FindAssembled(const cEvent& e);
  void BlinkEyes();
  void RobotDone();
  // The tap and the flask.
  void FollowFlask();
  void SetUnderTap(float height);
  void ClearUnderTap();
  void Drip();
  void DropSplash();
  void DropInFlask();
  void FlaskFull();
  // The books.
  void PlaceBook(const cEvent& e);
  void BookPlaced(const cEvent& e);
  void ShowStack();
  // The lamp.
  void FlickerLamp();

  cTimer guard;       // finds count only 0.1 s after the last pick-up, drop or step
  cTimer lampClock;   // never reset: the lamp's flicker runs on from visit to visit
  cTimer lampStep;
  bool underTap = false;
  float flaskHeight = 0.0f;
  int drops = 0;
};
