// The number triangle as a plain model, with the game's data: the board
// whose tile k lies on cell k is solved, the start is not, and a solver
// finds a way from the start to a solved board.
#include "game/scenes/floor2_corridor/cNumberTriangle.h"

#include <gtest/gtest.h>

#include "game/scenes/floor2_corridor/cScene12.h"
#include "tests/game/scenes/floor2_corridor/TriangleSolver.h"

namespace {

cNumberTriangle::cValues StartValues() {
  cNumberTriangle::cValues values{};
  for (int k = 0; k < cNumberTriangle::kCells; ++k)
    values[size_t(k)] = cScene12::kTileValues[size_t(cScene12::kStartTiles[size_t(k)] - 100)];
  return values;
}

TEST(NumberTriangle, NeighboursAreTheAdjacentCellsBothWaysAndACellItself) {
  // The adjacency of the triangle, cell by cell in reading order.
  const std::vector<std::vector<int>> table = {
      {1, 2}, {0, 2, 3, 4}, {0, 1, 4, 5}, {1, 4, 6, 7}, {1, 2, 3, 5, 7, 8},
      {2, 4, 8, 9}, {3, 7}, {3, 4, 6, 8}, {4, 5, 7, 9}, {5, 8},
  };
  for (int a = 0; a < cNumberTriangle::kCells; ++a) {
    EXPECT_TRUE(cNumberTriangle::AreNeighbours(a, a));
    for (int b = 0; b < cNumberTriangle::kCells; ++b) {
      if (a == b) continue;
      const bool listed = std::find(table[size_t(a)].begin(), table[size_t(a)].end(), b) != table[size_t(a)].end();
      EXPECT_EQ(cNumberTriangle::AreNeighbours(a, b), listed) << a << "-" << b;
      EXPECT_EQ(cNumberTriangle::AreNeighbours(a, b), cNumberTriangle::AreNeighbours(b, a));
    }
  }
  EXPECT_FALSE(cNumberTriangle::AreNeighbours(0, -1));
  EXPECT_FALSE(cNumberTriangle::AreNeighbours(10, 9));
  EXPECT_EQ(cNumberTriangle::Index(2, 1), 4);
  EXPECT_EQ(cNumberTriangle::Index(1, 2), -1);
  EXPECT_EQ(cNumberTriangle::RowOf(9), 3);
  EXPECT_EQ(cNumberTriangle::ColumnOf(9), 3);
}

TEST(NumberTriangle, EveryTileOnItsOwnCellIsSolvedAndTheStartIsNot) {
  cNumberTriangle::cValues home{};
  for (int k = 0; k < cNumberTriangle::kCells; ++k) home[size_t(k)] = cScene12::kTileValues[size_t(k)];
  EXPECT_TRUE(cNumberTriangle::IsSolved(home, cScene12::kTargets));
  for (int value : cScene12::kTileValues) {
    EXPECT_GE(value, 1);
    EXPECT_LE(value, 5);
  }
  const cNumberTriangle::cValues start = StartValues();
  EXPECT_FALSE(cNumberTriangle::IsSolved(start, cScene12::kTargets));
  // The missing tile starts in the middle cell; every tile lies somewhere once.
  EXPECT_EQ(cScene12::kStartTiles[4], 107);
  std::vector<int> tiles(cScene12::kStartTiles.begin(), cScene12::kStartTiles.end());
  std::sort(tiles.begin(), tiles.end());
  for (int k = 0; k < cNumberTriangle::kCells; ++k) EXPECT_EQ(tiles[size_t(k)], 100 + k);
}

TEST(NumberTriangle, TheStartIsSolvedBySwappingNeighbours) {
  const auto path = triangle::Solve(StartValues(), cScene12::kTargets);
  ASSERT_TRUE(path.has_value());
  EXPECT_FALSE(path->empty());
  cNumberTriangle::cValues board = StartValues();
  for (const triangle::cSwap& s : *path) {
    ASSERT_TRUE(cNumberTriangle::AreNeighbours(s.first, s.second));
    std::swap(board[size_t(s.first)], board[size_t(s.second)]);
  }
  EXPECT_TRUE(cNumberTriangle::IsSolved(board, cScene12::kTargets));
}

}  // namespace
