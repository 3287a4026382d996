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

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void UnloadScene() override;
  int IntroTrack() const override;
  const wchar_t* SlotRefusal(const cSlotRow& slot, int item) const override;

 private:
  static const cHandlerRow kHandlers[];

  // ---- the site (cScene27.cpp) ----
  void BuildSite();
  void ClipDue();
  void StartCutscene();
  void RadioLine();
  void CutsceneEnd();
  void PlankFall();
  void Demolition();
  void SecondDust();
  void PlankDown();
  void PlankRemark();
  void Exit();
  void RainStart(const cEvent& e);
  void RainOn();
  void RainOff();
  void IdleTick();
  void LineEnded(const cEvent& e);
  void MouseUp();
  void SiteAfterCutscene();
  void MachineRanLook();
  void AddHints();

  // ---- the coin box (cScene27Coin.cpp) ----
  void BuildCoinBox();
  void OpenCoinPuzzle();
  void PinIn();
  void CoinTaken();
  void PinPress(const cEvent& e);
  void PuzzleSolved();
  void OpenLid();
  void CoinReady();
  void ShowPuzzleState(bool show);
  void DragPin();
  void PlaceLinks();
  void CoinBoxSolvedLook();
  void CoinBoxSolvedRestore();

  // ---- the machine (cScene27Machine.cpp) ----
  void BuildMachine();
  void OpenWheelZoom();
  void WheelSlot(const cEvent& e);
  void RustySlot();
  void CleanRust();
  void PlayWheelStrip();
  void BeltStepLook();
  void RustSpray();
  void RustSprayMoved();
  void RustFramesDone();
  void RustClean();
  void BeltAnimDone();
  void MotorButton();
  void MotorBelted();
  void DoorOpens();
  void MotorStop();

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
  bool cleaning = false;  // the rust remover's spray runs: the slot waits
  bool clipDue = false;  // this visit plays the clip (it was never seen)
};
