#pragma once

#include <array>
#include <span>

#include "engine/vfx/cVFXLeaves.h"
#include "engine/vfx/cVFXMeshBulge.h"
#include "engine/vfx/cVFXMeshRipple.h"
#include "engine/vfx/cVFXRain.h"
#include "game/scenes/bonus_first/Scene80Ids.h"
#include "game/scenes/bonus_first/cRhombusLock.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/cRemarkDesc.h"

class iGUIComponent;

// Location 80, the fairground's entrance square, where the bonus chapter
// begins: a first-visit sound and the chapter's first radio line; exits to
// the shooting gallery and the carousel; the golf club to take; three
// close-ups that take items found elsewhere (the side door's lock, the
// ticket booth, the hand whose lever is dragged down) and the rhombus-light
// lock of the gate to the ladder room. The square is alive with rain,
// lightning, a rat, leaves, wind on cloth and bulbs, and flickering lamps.
class cScene80 : public cSceneCartridge {
 public:
  cScene80();

  static constexpr int CART_SCENE_80 = scene80::CART_SCENE_80;
  using enum scene80::eBit;
  using enum scene80::eMenu;

  bool IsLeverHeld() const { return leverHeld; }
  bool IsLightningOn() const { return lightningOn; }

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

  // The square (cScene80.cpp).
  void Strips(std::span<const cStripRow> strips);
  void BuildRhombusBoard();
  void LightningOn();
  void AddHints();
  void FirstSound();
  void WaitFirstSound();
  void RadioIntro();
  void IdleTick();
  void Lightning(int window, int first, int next, int count, int doneEvent);
  void LightningA();
  void LightningB();
  void LightningADone();
  void LightningBDone();
  void RatA();
  void RatB();
  void RatDone();
  void FlashPulse(const cEvent& e);
  void LeavesFall();
  void UpdateThunder();
  void GateOpen();

  // The lock, ticket and hand close-ups (cScene80CloseUps.cpp).
  void LockDoorClicked();
  void KeyUsed();
  void LockOpens();
  void CoinUsed();
  void CoinDropped();
  void TicketOut();
  void LeverPressed();
  void UpdateLever();
  void LeverReleased();
  void EndLeverDrag(bool keepLever);
  void HandOpens();
  void OpenerReady();
  void RestoreTicket();
  void RestoreLever();
  void RestoreHand();
  void SideDoorOpen();

  // The rhombus-light lock (cScene80Rhombus.cpp).
  void PuzzleDoorClicked();
  void PieceInserted();
  void RoundStart(const cEvent& e);
  void StepStart(const cEvent& e);
  void ShutterOpen(const cEvent& e);
  void BigLight(const cEvent& e);
  void StepLight(const cEvent& e);
  void RhombusHover(const cEvent& e);
  void RhombusHeld();
  void RhombusClicked(const cEvent& e);
  void RhombusCheck(const cEvent& e);
  void StepDone(const cEvent& e);
  void RoundDone(const cEvent& e);
  void ShuttersClose();
  void NextRound();
  void Solved();
  void SetPuzzleEnabled(bool on);
  void MoveBy(int menu, int id, Vec2 by, float seconds);
  void ShowSymbol(int window, int symbol);

  cVFXRain rain;
  cVFXLeaves leaves;
  std::array<cVFXMeshBulge, 11> bulges;
  std::array<cVFXMeshRipple, 4> ripples;
  cRhombusLock lock;
  iGUIComponent* draggedLever = nullptr;
  bool leverHeld = false;
  bool lightningOn = false;
  cRemarkDesc remark;  // queued after the first radio line
};
