#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/bonus_first/Scene95Ids.h"
#include "game/scenes/common/cHOGameCartridge.h"

// Hidden-object scene 95, the archery stall of the fairground, entered from
// the carousel (location 82). Two hunts over one picture: the record's
// reward id draws twelve objects of the rifle's group or of the code
// slide's, the other group's objects standing in as decoys. Three objects
// are reached by carried pieces: the red and the blue dye poured into the
// painter's bag make the purple dye; the blank paper laid on the old map
// and traced over with the pencil makes the traced map; the arrow set on
// the bow is shot into the target for the bullseye. The code slide and the
// stethoscope lie in the bag. The sky's light drifts, the clouds scroll and
// the trees sway.
class cScene95 : public cHOGameCartridge {
 public:
  cScene95();

  static constexpr int CART_SCENE_95 = scene95::CART_SCENE_95;
  static constexpr int MENU_SCENE_95 = scene95::MENU_SCENE_95;

  // The bow's state: 0 at rest, 1 drawing, 2 releasing.
  int GetBowState() const { return bowState; }

 protected:
  void AfterBuild() override;
  void ResetGameVisit() override;
  void ActivateGame() override;
  void UpdateGame(float t) override;
  void HandleGameEvent(int id, void* extraData, int extraDesc) override;
  bool MayFind(iGUIComponent* object) override;
  bool MayPlace(const cCarriedPiece& piece) override;
  void AnswerHintRequest(void* extraData, int extraDesc) override;
  void RuleStep(int step) override;

 private:
  static const cHandlerRow kHandlers[];

  iGUIComponent* Room(int id);
  bool ClickTimerAtLeast(float seconds, bool strictly);
  void ResetClickTimer() { clickTimer.Reset(); }

  // The bag and the dyes.
  void OpenBag();
  void TakeBlueBottle();
  void PourDye();
  void DyePoured(const cEvent& e);
  void DiscardPiece(const cEvent& e);
  void PieceReturned();
  void PurpleDyeClicked(const cEvent& e);
  // The paper, the pencil and the map.
  void Released();
  void LayPaper();
  void TraceMap();
  void PencilStroke(const cEvent& e);
  void MapClicked(const cEvent& e);
  void NeedMessage();
  // The bow.
  void NockArrow();
  void DrawBow();
  void UpdateBow();
  void BendBow(float angle);
  void ArrowShot();
  void ArrowHit();
  void BullseyeClicked(const cEvent& e);
  // The sky, the trees.
  void SkyFlicker();
  void SwayTrees();

  cTimer clickTimer;  // reset by the scene's actions; a find waits 0.1 s after the last
  cTimer bowTimer;
  cTimer runClock;    // never reset: the trees sway on from visit to visit
  int bowState = 0;
  bool arrowNocked = false;
  float stringLength = 0.0f;  // the string's rest length, between the bow's tips
};
