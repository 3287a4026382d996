#pragma once

#include "engine/core/cEventTimer.h"
#include "game/scenes/bonus_second/Scene91Ids.h"
#include "game/scenes/bonus_second/cFaceBoard.h"
#include "game/scenes/common/cSceneCartridge.h"

// Location 91, the horror house: a short opening on the first visit (two
// mine animations, smoke, a chain set swinging), a room that never stops
// moving (a drop and its ripples on a waving pool, chains, fires, flickering
// lamps), the skull whose jaw takes the jawbone and frees a deactivator part
// and the box shim, and the face-and-lights board behind a door, whose gates
// hide the projector lamp.
class cScene91 : public cSceneCartridge {
 public:
  cScene91();

  static constexpr int CART_SCENE_91 = scene91::CART_SCENE_91;

  const cFaceBoard& Board() const { return board; }

 protected:
  void BuildMenus() override;
  void ActivateScene() override;
  void UnloadScene() override;
  void SolvePuzzle() override;

 private:
  static const cHandlerRow kHandlers[];

  void AddHints();
  // The room (cScene91.cpp).
  void Opening();
  void OpeningPlayed();
  void MineStage1();
  void MineStage2();
  void MineSmoke();
  void SwingChain();
  void StartChainSway(const cEvent& e);
  void ChainSwayTick();
  void DropFall();
  void DropSplash();
  void Ripple(const cEvent& e);
  void ScaleFireLayer();
  void JawboneIn();
  void CloseJaw();
  void SkullStandsOpen();
  void ItemsReady();
  void TakePart(const cEvent& e);
  void TakeShim(const cEvent& e);
  void SkullItemTaken(const cEvent& e);
  // The puzzle (cScene91Puzzle.cpp).
  void OpenBoard();
  void Toggle(const cEvent& e);
  void ShowFaces();
  void ResetBoard();
  void ResetQuietly();
  void Solved();
  void OpenGates();
  void GatesStandOpen();
  void LampReady();
  void TakeLamp(const cEvent& e);
  void SetSwitchesEnabled(bool on);

  cFaceBoard board;
  cEventTimer swayTimer;  // the chain's depth sway, over the whole visit
};
