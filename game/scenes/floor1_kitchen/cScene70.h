#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_kitchen/Scene70Blocks.h"
#include "game/scenes/floor1_kitchen/Scene70Ids.h"

class cButton;

// Location 70, the colour-block puzzle behind the kitchen fridge's panel.
// The player drags 66 white blocks from the hopper down the six channels,
// whose paint cells colour them, into the picture of the target layout; a
// reset button builds the start again. Solving (or skipping) marks the
// puzzle solved, turns the kitchen's map mark from the puzzle to its
// hidden-object scene, applies the profile script and goes back to the
// kitchen. The board's rules are the pure model of Scene70Blocks.h; the
// scene shows its moves.
class cScene70 : public cSceneCartridge {
 public:
  cScene70();

  static constexpr int CART_SCENE_70 = scene70::CART_SCENE_70;

  const scene70::cBlockGrid& GetGrid() const { return grid; }
  bool IsDragging() const { return dragging; }
  bool AreGearsRunning() const { return gearsRunning; }
  // The world centre of a cell, where a pointer presses its block.
  Vec2 CellCentre(scene70::cCell cell) const;

 protected:
  void AfterBuild() override;
  void ActivateMode() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  // The grid's top-left corner and one cell's size, world units; asked
  // every time, so that a change of display mode moves the board along.
  Vec2 Origin() const;
  Vec2 Pitch() const;
  Vec2 CellPosition(scene70::cCell cell) const;
  scene70::cCell PointToCell(Vec2 p) const;
  scene70::cCell CellUnderPointer() const;

  void BuildGrid();
  void PressBlock();
  void ReleaseButton();
  void DragStep();
  void ShowMove(const scene70::cMove& move);
  void LeaveTrail(const scene70::cMove& move);
  void OpenFlap(const scene70::cMove& move);
  void StartGears();
  void SpinGears();
  void Skip();
  void Solved(const cEvent& e);
  void ShowDone();
  void Reset();
  void SlowGears() { gearAcceleration = -gearAcceleration; }
  void MakeTrails();
  cButton* Block(int block);
  void SetBlockTextures(iGUIComponent* button, int code);

  scene70::cBlockGrid grid;
  cTimer gearClock;
  cTimer dragClock;  // paces the drag: one step at most every 0.01 s
  bool dragging = false;
  scene70::cCell selected;
  int trailIndex = 0;
  bool gearsRunning = false;
  float gearAcceleration = 0.0f;
  float gearSpeed = 0.0f;
};
