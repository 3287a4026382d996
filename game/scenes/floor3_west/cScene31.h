#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor3_west/Scene31Ids.h"
#include "game/scenes/floor3_west/cPictureGrid.h"

// Location 31, the projector room up the ladder, a dead end. A clockwork
// strikes a bell, a glass figure bubbles, a watch and a mechanism run. The
// screen's close-up takes the two slides; with both in, a grill opens over
// the picture grid (cScene31Grid.cpp, its rules in cPictureGrid), whose
// three stages open the case and give the horn. A victim view is shown
// once; two radio lines play once each.
class cScene31 : public cSceneCartridge {
 public:
  cScene31();

  static constexpr int CART_SCENE_31 = scene31::CART_SCENE_31;

  const cPictureGrid& GetGrid() const { return grid; }

 protected:
  void BuildMenus() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  int IntroTrack() const override;
  void SolvePuzzle() override;
  void RuleStep(int step) override;
  void OnPickedUp(const cPickupRow& pickup, iGUIComponent* item) override;

 private:
  using cHandler = void (cScene31::*)(void* extraData, int extraDesc);
  struct cHandlerRow {
    int event;
    cHandler handler;
  };
  static const cHandlerRow kHandlers[];

  // ---- the room and the screen (cScene31.cpp) ----
  void OpenScreen(void*, int);
  void SlideSlot(void*, int);
  void SlidePlaced(void*, int first);
  void GrillOpened(void*, int);
  void HammerLift(void*, int);
  void HammerStrike(void*, int);
  void BellOut(void*, int swings);
  void BellBack(void*, int swings);
  void DoorOpened(void*, int);
  void WeightUp(void*, int);
  void WeightDown(void*, int);
  void WatchLoop(void*, int);
  void MechanismLoop(void*, int);
  void RadarSpin(void*, int);
  void RadioFirst(void*, int);
  void RadioSolved(void*, int);
  void Rotate(int menu, int id, float by, float seconds);
  void MoveWeight(float by, int endEvent);
  void FirstSlideLook();
  void BothSlidesLook();

  // ---- the grid (cScene31Grid.cpp) ----
  void BuildGrid();
  void SetPuzzleEnabled(bool on);
  void CellClick(void*, int);
  void CellTurn(void*, int cell);
  void CheckGrid(void*, int);
  void NextStage(void*, int);
  void EnableGrid(void*, int);
  void Reset(void*, int);
  void Solved(void*, int);
  void StageReached(int stage);
  void TurnCell(int cell);
  int PictureOf(int cell) const { return grid.Cell(cell) + cell; }

  cPictureGrid grid;
};
