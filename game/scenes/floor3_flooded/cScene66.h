#pragma once

#include <array>

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor3_flooded/cBalanceMachine.h"

namespace scene66 {
// The scene's timed chains (its sequence rows), shared by its two files.
extern const cSequenceRow kInsertion, kPowerShow, kTakeFlight, kLiftFlight, kDropFlight, kReturnFlight, kSolvedEnd,
    kSkippedEnd, kLeave;
}  // namespace scene66

// Scene 66, the balance machine behind the panel of location 40. The
// cartridge in its slot powers it up with a light show; then seven
// balances wait for weights: a button of the stock sends a weight up to
// the magnet, which follows the pointer over the pans, and a click drops it
// or lifts the top weight off. All seven level on their totals (or a skip)
// lock the machine, the magnet rides out and comes back with the star; the
// star taken and its tip closed, the way leads back to location 40.
//
// cBalanceMachine decides where every weight is; this class flies their
// windows. Every flight is a sequence row that keeps the pointer away until
// the weight has arrived; the puzzle's progress lasts one visit.
class cScene66 : public cSceneCartridge {
 public:
  cScene66();

  const scene66::cBalanceMachine& GetMachine() const { return machine; }
  scene66::cPanRef GetCurrentPan() const { return pan; }
  // Where a pan's next weight lands (its anchor, raised by the weights on it).
  Vec2 NextPlace(scene66::cPanRef at) const;

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void SolvePuzzle() override;

 private:
  static const cHandlerRow kHandlers[];

  // The machine (cScene66.cpp).
  void SlotClicked(const cEvent& e);
  void EnterPuzzle();
  void PowerUp();
  void LightOn(const cEvent& e);
  void PowerStep(int step);
  void Flash(int lamp);
  void RestorePowered();
  void RestoreSolved();
  void MarkMapPuzzle();
  void Finish(const cSequenceRow& end);
  void LockDown(const cEvent& e);
  void BeamLit(int balance, bool lit);
  void MagnetExit();
  void MagnetReturn();
  void BlinkEven();
  void BlinkOdd();
  void Tick();
  void StarTaken();
  void RewardClosed();
  void HangStarOnMagnet();

  // The puzzle (cScene66Puzzle.cpp).
  void PressWeightButton(const cEvent& e);
  void WeightTaken();
  void WeightAtMagnet();
  void SwingEnd(const cEvent& e);
  void ReturnWeight();
  void WeightReturned();
  void MagnetClicked();
  void LiftWeight();
  void DropWeight();
  void WeightLanded();
  void LandingEnd();
  void WeightLifted();
  void CheckFullPan();
  void PanFull();
  void ResetPuzzle();
  void EvaluateBalances(bool onlyCurrent);
  void ShowBalance(int i, const scene66::cBalanceMachine::cEvaluation& e, bool jiggle);
  void ShowStockCount(int index);
  void RefreshWeightButtons();
  void TrackPointer(Vec2 pointer);
  void FollowPointer();
  void CarryWithMagnet();
  void TurnGears();
  void FlyOff(iGUIComponent* weight, Vec2 to, float duration, int endEvent);
  iGUIComponent* Window(const scene66::cWeight& w);
  iGUIComponent* Magnet();
  Vec2 MagnetCentre();
  Vec2 Grab() const;

  scene66::cBalanceMachine machine;
  std::array<float, 2 * scene66::kBalances> anchors{};  // the pans' x, balance 0 left first
  std::array<Vec2, scene66::kValues * scene66::kCopies> homes{};  // where each weight was taken
  std::array<float, 7> gearAngles{};
  scene66::cPanRef pan;          // under the magnet
  scene66::cWeight returning;    // flying back to the stock
  cTimer gearTimer;
  float gearDirection = 1.0f;
  bool busy = false;     // a weight is on its way from the stock to the magnet
  bool ending = false;   // the machine locks this visit
  bool starOut = false;  // the star hangs under the magnet
};
