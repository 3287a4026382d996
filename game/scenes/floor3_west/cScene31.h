#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cVictimView.h"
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
  int IntroTrack() const override;
  void SolvePuzzle() override;

 private:
  static const cHandlerRow kHandlers[];

  // ---- the room and the screen (cScene31.cpp) ----
  void OpenScreen();
  void SlideIn(const cEvent& e);
  void SlidePlaced(const cEvent& e);
  void GrillOpened();
  void HammerLift();
  void HammerStrike();
  void BellOut(const cEvent& e);
  void BellBack(const cEvent& e);
  void HornTaken();
  void WeightUp();
  void WeightDown();
  void WatchLoop();
  void MechanismLoop();
  void RadarSpin();
  void Rotate(int menu, int id, float by, float seconds);
  void MoveWeight(float by, int endEvent);
  void FirstSlideLook();
  void BothSlidesLook();
  void Stage1Look() { StageReached(1); }
  void Stage2Look() { StageReached(2); }
  void SolvedLook();

  // ---- the grid (cScene31Grid.cpp) ----
  void BuildGrid();
  void SetPuzzleEnabled(bool on);
  void CellClick(const cEvent& e);
  void CellTurn(const cEvent& e);
  void CheckGrid();
  void NextStage();
  void EnableGrid();
  void Reset();
  void Solved();
  void StageReached(int stage);
  void TurnCell(int cell);
  int PictureOf(int cell) const { return grid.Cell(cell) + cell; }

  cPictureGrid grid;
  bool popupDue = false;  // this visit shows the victim view (its bit was clear)
  cVictimView victim;
};
