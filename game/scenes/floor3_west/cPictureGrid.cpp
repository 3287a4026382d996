/*
 * Moves the cells of the grid round the three kinds and compares them with the stage's target. The
 * wanted layout stays in backup, which ResetCells reads, so one must be drawn before a reset.
 */
#include "game/scenes/floor3_west/cPictureGrid.h"

#include "game/scenes/common/SceneKit.h"

int cPictureGrid::Next(int kind) {
  switch (kind) {
    case kWoron:
      return kKnight;
    case kKnight:
      return kTree;
    case kTree:
      return kWoron;
    default:
      return kind;
  }
}

// With three kinds, two steps forward equal one back: 80 goes to 130, then 30.
int cPictureGrid::Previous(int kind) { return Next(Next(kind)); }

void cPictureGrid::Layout(const cDraw& draw) {
  for (int& kind : cells) kind = KindOf(draw());
  backup = cells;
}

void cPictureGrid::NewLayout(const cDraw& draw) {
  for (int k = 0; k < kCells; ++k) {
    backup[static_cast<size_t>(k)] = KindOf(draw());
    cells[static_cast<size_t>(k)] = Previous(backup[static_cast<size_t>(k)]);
  }
}

std::vector<int> cPictureGrid::ResetCells() {
  std::vector<int> turned;
  for (int k = 0; k < kCells; ++k) {
    const int kind = backup[static_cast<size_t>(k)];
    // Skips kinds outside the cycle and cells already right; 80 wanted and 130 shown gives 30.
    if (Next(kind) == kind || cells[static_cast<size_t>(k)] == kind) continue;
    cells[static_cast<size_t>(k)] = Previous(kind);
    turned.push_back(k);
  }
  return turned;
}

void cPictureGrid::Turn(int cell) {
  if (cell < 0 || cell >= kCells) return;
  cells[static_cast<size_t>(cell)] = Next(cells[static_cast<size_t>(cell)]);
}

cPictureGrid::eCheck cPictureGrid::Check() {
  for (int kind : cells)
    if (kind != Target()) return eCheck::Differs;
  if (stage >= kStages - 1) return eCheck::Solved;
  ++stage;
  return eCheck::StageDone;
}
