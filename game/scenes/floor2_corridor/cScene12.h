#pragma once

#include <array>

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXSwing.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_corridor/Scene12Ids.h"
#include "game/scenes/floor2_corridor/cNumberTriangle.h"
#include "game/state/cRemarkDesc.h"

class cCheckbox;

// One cell of the number triangle: where it is, and the tile that lies in
// it with that tile's number.
struct cScene12Cell {
  cScene12Cell() = default;
  ~cScene12Cell();
  void Set(float x, float y, int row, int column);
  void SetValueAndTile(int value, cCheckbox* tile);
  // Adjacent in the triangle, or the same cell. A missing cell is logged
  // and is no neighbour.
  bool IsNeighbour(const cScene12Cell* other) const;

  int value = -1;
  Vec2 centre{};
  cCheckbox* tile = nullptr;
  int row = -1;
  int column = -1;
};

// Location 12, a dead end reached over the stairs of location 11: a picture
// frame that falls when the pointer touches it, a swinging lamp, two objects
// to take, and the number triangle on the wall. The triangle's missing tile
// comes from elsewhere; then neighbouring tiles are swapped until every
// small triangle lights, and a compartment opens with a wardrobe ticket.
class cScene12 : public cSceneCartridge {
 public:
  cScene12();

  static constexpr int CART_SCENE_12 = scene12::CART_SCENE_12;
  using enum scene12::eBit;
  using enum scene12::eMenu;

  // The game data of the triangle: the number on each tile 100 to 109 and
  // the sum each small triangle (lights 200 to 208) wants. Tile 100 + k on
  // cell k (reading order) is a solved board; the tiles start elsewhere.
  static const std::array<int, cNumberTriangle::kCells> kTileValues;
  static const cNumberTriangle::cTargets kTargets;
  // The tiles in the cells, in reading order, as every visit lays them out.
  static const std::array<int, cNumberTriangle::kCells> kStartTiles;

  // The numbers in the cells now, in reading order.
  cNumberTriangle::cValues GetValues() const;
  const cScene12Cell* GetFirstSelected() const { return firstSelected; }

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void SolvePuzzle() override;
  bool HoldsCondition(int id) override;

 private:
  void BuildTiles();
  void ArrangeTiles();
  cScene12Cell* FindCell(const iGUIComponent* tile);
  void SwapTiles();
  void RefreshSumIndicators(bool hideAll);
  void CheckSolved();
  static const cHandlerRow kHandlers[];
  void BoardShowsNumbers();
  void SetTilesEnabled(bool on);
  void TilesLive();
  void TilesStill();
  void CompartmentOpen();
  void FrameTouched();
  void FrameSwung();
  void FrameMove(const cEvent& e);
  void TilesReady();
  void LightsOut();
  void OpenCompartment();
  void TicketTaken();
  void OpenPuzzleCloseUp();
  void BoardClicked(const cEvent& e);
  void TileClicked(const cEvent& e);
  void SwapDone();
  void Solved();
  cScene12Cell* Cell(int index);

  // Kept as a member: it is posted with a delay.
  cRemarkDesc remark;
  cVFXSwing lampSwing;
  std::array<std::array<cScene12Cell, cNumberTriangle::kRows>, cNumberTriangle::kRows> cells{};
  cScene12Cell* firstSelected = nullptr;
  cScene12Cell* secondSelected = nullptr;
  // The lamp's flicker runs on from visit to visit.
  cTimer flickerClock;
};
