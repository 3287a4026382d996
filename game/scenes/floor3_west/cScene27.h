#pragma once

#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXMeshBulge.h"
#include "engine/vfx/cVFXMeshRipple.h"
#include "engine/vfx/cVFXRain.h"
#include "engine/vfx/cVFXSwing.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneVideo.h"
#include "game/scenes/floor3_west/Scene27Ids.h"
#include "game/scenes/floor3_west/cCoinPuzzle.h"

// Location 27, the demolition site between the well yard and the garage.
// The first visit plays a clip in a window of the site; as it ends a plank
// tips over and a wall comes down in dust. The machine's close-up
// (cScene27Machine.cpp) is cleaned of rust, belted with the rubber band and
// run, which opens the door to the garage; the box's close-up
// (cScene27Coin.cpp) takes the missing pin and holds the coin puzzle. Rain,
// fog, a rippling tree, swaying branches and a flickering lamp.
class cScene27 : public cSceneCartridge {
 public:
  cScene27();

  static constexpr int CART_SCENE_27 = scene27::CART_SCENE_27;

  const cCoinPuzzle& GetCoinPuzzle() const { return coins; }
  bool IsMotorOn() const { return motorOn; }
  bool IsPinHeld() const { return pinHeld >= 0; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void UnloadScene() override;
  int IntroTrack() const override;
  void SolvePuzzle() override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;
  void OnPickedUp(const cPickupRow& pickup, iGUIComponent* item) override;
  void RuleStep(int step) override;

 private:
  using cHandler = void (cScene27::*)(void* extraData, int extraDesc);
  struct cHandlerRow {
    int event;
    cHandler handler;
  };
  static const cHandlerRow kHandlers[];

  // ---- the site (cScene27.cpp) ----
  void BuildSite();
  void StartCutscene(void*, int);
  void RadioLine(void*, int);
  void CutsceneEnd(void*, int);
  void PlankFall(void*, int);
  void Demolition(void*, int);
  void SecondDust(void*, int);
  void PlankDown(void*, int);
  void PlankRemark(void*, int);
  void Exit(void*, int);
  void RainStart(void*, int desc);
  void RainStop(void*, int);
  void RainOn(void*, int);
  void RainOff(void*, int);
  void IdleTick(void*, int);
  void LineEnded(void*, int line);
  void MouseUp(void*, int);
  void SiteAfterCutscene();
  void AddHints();

  // ---- the coin box (cScene27Coin.cpp) ----
  void BuildCoinBox();
  void OpenCoinPuzzle(void*, int);
  void PinPress(void*, int);
  void PuzzleSolved(void*, int);
  void OpenLid(void*, int);
  void CoinReady(void*, int);
  void ShowPuzzleState(bool show);
  void DragPin();
  void PlaceLinks();
  void CoinBoxSolvedLook();
  void CoinBoxSolvedRestore();

  // ---- the machine (cScene27Machine.cpp) ----
  void BuildMachine();
  void OpenWheelZoom(void*, int);
  void WheelSlotHover(void*, int);
  void WheelSlot(void*, int);
  void RustySlot();
  void CleanSlot();
  void BeltSlot();
  void RustSpray(void*, int);
  void RustSprayMoved(void*, int);
  void RustFramesDone(void*, int);
  void RustClean(void*, int);
  void BeltAnimDone(void*, int);
  void MotorButton(void*, int);
  void MotorBelted(void*, int);
  void DoorOpens(void*, int);
  void MotorStop(void*, int);
  void SlotTakesItems();

  cSceneVideo video;
  cVFXRain rain;
  cVFXMeshRipple tree;
  cVFXMeshBulge water;
  cVFXSwing swings[3];
  cCoinPuzzle coins;
  cTimer dragTimer;  // counts down: the drag sound stops when it passes 0
  Vec2 storedPointer{};
  int pinHeld = -1;  // the pin's index (0 to 2), -1 none
  bool motorOn = false;
};
