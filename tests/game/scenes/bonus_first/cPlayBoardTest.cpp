// The play board as a plain model: a solver that knows only the pairings
// finds ten distinct pieces that light all five rows at once, and moving
// them there through the model's own moves solves the board; the drop
// search keeps its reach and tie order; picking a piece off a lit row
// darkens it.
#include "game/scenes/bonus_first/cPlayBoard.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using cSpot = cPlayBoard::cSpot;

// Backtracking over the rows: one pair per row, no piece twice.
bool Solve(int row, std::set<int>& used, std::vector<cPlayBoard::cPair>& chosen) {
  if (row == cPlayBoard::kRows) return true;
  for (const cPlayBoard::cPair& pair : cPlayBoard::kPairings[size_t(row)]) {
    if (pair[0] == 0 || used.count(pair[0]) || used.count(pair[1])) continue;
    used.insert(pair[0]);
    used.insert(pair[1]);
    chosen.push_back(pair);
    if (Solve(row + 1, used, chosen)) return true;
    chosen.pop_back();
    used.erase(pair[0]);
    used.erase(pair[1]);
  }
  return false;
}

TEST(PlayBoard, PairingsHaveTheRowsCountsAndValidPieces) {
  const int counts[] = {2, 3, 1, 2, 3};
  for (int r = 0; r < cPlayBoard::kRows; ++r) {
    int n = 0;
    for (const auto& pair : cPlayBoard::kPairings[size_t(r)]) {
      if (pair[0] == 0 && pair[1] == 0) continue;
      ++n;
      for (int piece : pair) {
        EXPECT_GE(piece, cPlayBoard::kFirstPiece);
        EXPECT_LT(piece, cPlayBoard::kFirstPiece + cPlayBoard::kPieces);
      }
    }
    EXPECT_EQ(n, counts[r]) << r;
  }
}

TEST(PlayBoard, SolverLightsEveryRowThroughDrops) {
  std::set<int> used;
  std::vector<cPlayBoard::cPair> chosen;
  ASSERT_TRUE(Solve(0, used, chosen));
  cPlayBoard board;
  board.Reset();
  for (int r = 0; r < cPlayBoard::kRows; ++r) {
    for (int side = 0; side < 2; ++side) {
      const int slot = 2 * r + side;
      const cSpot to = board.DropTarget(cPlayBoard::kBoardCentres[size_t(slot)]);
      ASSERT_TRUE(to.board);
      ASSERT_EQ(to.slot, slot);
      ASSERT_TRUE(board.Place(chosen[size_t(r)][size_t(1 - side)], to));  // either order matches
      EXPECT_EQ(board.CheckRow(slot), side == 1);
    }
  }
  EXPECT_TRUE(board.IsSolved());
}

TEST(PlayBoard, DropSearchKeepsReachAndOrder) {
  cPlayBoard board;
  board.Reset();
  const Vec2 slot0 = cPlayBoard::kBoardCentres[0];
  EXPECT_EQ(board.DropTarget({slot0.x + 0.029f, slot0.y}).slot, 0);
  EXPECT_EQ(board.DropTarget({slot0.x + 0.031f, slot0.y}).slot, -1);
  // Every tray slot is full: a drop on one goes nowhere.
  EXPECT_EQ(board.DropTarget(cPlayBoard::kTrayCentres[0]).slot, -1);
  // Emptied, it takes the drop.
  ASSERT_TRUE(board.Place(62, {true, 5}));
  const cSpot back = board.DropTarget(cPlayBoard::kTrayCentres[0]);
  EXPECT_FALSE(back.board);
  EXPECT_EQ(back.slot, 0);
  // A full slot is no target and Place refuses it.
  EXPECT_FALSE(board.Place(63, {true, 5}));
  EXPECT_FALSE(board.Place(61, {true, 6}));
  EXPECT_FALSE(board.Place(63, {true, cPlayBoard::kBoardSlots}));
}

TEST(PlayBoard, PickingFromALitRowDarkensIt) {
  cPlayBoard board;
  board.Reset();
  ASSERT_TRUE(board.Place(65, {true, 4}));
  ASSERT_TRUE(board.Place(72, {true, 5}));
  ASSERT_TRUE(board.CheckRow(5));
  EXPECT_EQ(board.Pick(79), -1);  // from the tray: nothing
  EXPECT_EQ(board.Pick(72), 2);
  EXPECT_FALSE(board.IsLit(2));
  // Put back on the same slot, the row lights again.
  EXPECT_TRUE(board.CheckRow(5));
  EXPECT_EQ(board.SlotOf(72).slot, 5);
  EXPECT_EQ(board.SlotOf(99).slot, -1);
}

}  // namespace
