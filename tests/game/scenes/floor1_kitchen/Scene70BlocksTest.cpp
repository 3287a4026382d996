// The colour-block board: the layouts and their solution, and the step
// rules (bounds, occupied cells, corners, the one-way flaps, the paint
// cells, the drag's preference) on small boards.
#include "game/scenes/floor1_kitchen/Scene70Blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "tests/game/scenes/floor1_kitchen/BlockSolver.h"

using namespace scene70;

namespace {

// Checks the board at two scales. The real start and target layouts are compared cell by cell and
// then solved with the solver's paths, while the single rules run on small boards that Layout and
// Board make from a few marks. Most rule tests are tables: each row builds a fresh board, makes
// one step with TryMove or DragStep, and checks both the returned move and the cells, since a step
// changes the board in place. Cells are given as row and column, counted from 0 at the top left.
struct cMark {
  int row, column;
  char c;
};

// An empty board with a few cells set.
std::string Layout(std::initializer_list<cMark> marks) {
  // Every cell starts empty, and each mark then overwrites one character. Index turns row and
  // column into the position in the string, so marks have to lie on the board.
  std::string layout(size_t(kCells), '.');
  for (const cMark& m : marks) layout[size_t(Index({m.row, m.column}))] = m.c;
  return layout;
}

// Blocks are numbered in reading order whatever the order of the marks, so a board with a single
// block always holds it as number 0. The check is an EXPECT because a fatal ASSERT cannot be used
// in a function that returns a value.
cBlockGrid Board(std::initializer_list<cMark> marks) {
  cBlockGrid grid;
  EXPECT_TRUE(grid.BuildGrid(Layout(marks)));
  return grid;
}

}  // namespace

TEST(Scene70Blocks, TheLayoutsShareTheirWallsAndHoldSixtySixBlocksEach) {
  // Both lengths are asserted first because the loop below indexes the two layouts with the same
  // counter.
  ASSERT_EQ(kStartLayout.size(), size_t(kCells));
  ASSERT_EQ(kTargetLayout.size(), size_t(kCells));
  int white = 0, painted = 0;
  for (int i = 0; i < kCells; ++i) {
    const int start = CellCodeFromChar(kStartLayout[size_t(i)]);
    const int target = CellCodeFromChar(kTargetLayout[size_t(i)]);
    ASSERT_TRUE(start == kEmpty || start == kWall || start == kWhite) << i;
    ASSERT_TRUE(target == kEmpty || target == kWall || (IsBlock(target) && target != kWhite)) << i;
    // Walls have to coincide: a step never moves a wall, so a wall present in only one layout
    // would make the target unreachable.
    EXPECT_EQ(start == kWall, target == kWall) << i;
    white += start == kWhite;
    painted += IsBlock(target);
  }
  // Equal counts mean that each white block has exactly one painted cell to fill, with none left
  // over.
  EXPECT_EQ(white, kBlocks);
  EXPECT_EQ(painted, kBlocks);
  // Every colour is asked for, so every channel is used.
  for (int code = kGreen; code <= kRed; ++code)
    EXPECT_NE(kTargetLayout.find(".xWGgbYBR"[code]), std::string_view::npos) << code;
}

TEST(Scene70Blocks, TheStartIsSolvedByDragsAlone) {
  const std::vector<scene70test::cPath> paths = scene70test::Solve(kStartLayout, kTargetLayout);
  // Solve returns an empty list when a target cell cannot be reached, so a failed search stops the
  // test here. Otherwise there is one path for each block.
  ASSERT_EQ(paths.size(), size_t(kBlocks));
  cBlockGrid grid;
  grid.BuildGrid(kStartLayout);
  EXPECT_FALSE(grid.Matches(kTargetLayout));
  // The paths are replayed on a fresh board in the order they were found, because each was
  // searched on the board its predecessors left: a cell that is free for one path may be filled by
  // the next.
  for (const auto& path : paths) ASSERT_TRUE(scene70test::PlayPath(grid, path));
  EXPECT_TRUE(grid.Matches(kTargetLayout));
  // Every block went down one channel and so was painted once.
  for (const auto& path : paths)
    EXPECT_EQ(std::count_if(path.begin(), path.end(), [](cCell c) { return PaintOf(c) != 0; }), 1);
}

TEST(Scene70Blocks, BuildingNumbersTheBlocksInReadingOrderAndRefusesAWrongLength) {
  cBlockGrid grid;
  ASSERT_TRUE(grid.BuildGrid(kStartLayout));
  EXPECT_EQ(grid.At({1, 3}).block, 0);
  // Row 1 is filled from column 3 to column 13, so its last block has number 13 - 3 = 10.
  EXPECT_EQ(grid.At({1, 13}).block, 10);
  EXPECT_EQ(grid.At({6, 13}).block, kBlocks - 1);
  EXPECT_EQ(grid.At({0, 0}).block, -1);  // a wall holds none
  // A drag, then a new build: the blocks are back where they started, in order.
  ASSERT_TRUE(grid.TryMove({1, 3}, 0, -1));
  grid.BuildGrid(kStartLayout);
  EXPECT_EQ(grid.At({1, 3}).block, 0);
  EXPECT_EQ(grid.At({1, 2}).code, kEmpty);

  // One character too few makes the build fail, and the board is then empty: the blocks of the
  // previous build are gone, not kept.
  EXPECT_FALSE(grid.BuildGrid(kStartLayout.substr(1)));
  EXPECT_EQ(grid.At({1, 3}).code, kEmpty);
  EXPECT_EQ(grid.At({1, 3}).block, -1);
}

// The board has rows 0 to 25 and columns 0 to 16, so row 26 and column 17 are the first positions
// outside it. Negative positions have to be refused too, since a pointer can leave the board on
// any side.
TEST(Scene70Blocks, OnlyABlockInsideTheBoardCanBePressed) {
  cBlockGrid grid;
  grid.BuildGrid(kStartLayout);
  const struct {
    cCell cell;
    bool pressable;
  } cases[] = {
      {{1, 3}, true},   {{6, 13}, true},  // blocks
      {{0, 0}, false},                    // a wall
      {{0, 1}, false},                    // an empty cell
      {{-1, 3}, false}, {{26, 3}, false}, {{3, -1}, false}, {{3, 17}, false},  // off the board
  };
  for (const auto& c : cases) EXPECT_EQ(grid.CanPress(c.cell), c.pressable) << c.cell.row << "," << c.cell.column;
  // Nor does a step start from anything but a block.
  EXPECT_FALSE(grid.TryMove({0, 1}, 0, 1));
  EXPECT_FALSE(grid.TryMove({0, 0}, 1, 1));
  // The target (0, 3) lies on the board, so this step can be refused only because its start does
  // not.
  EXPECT_FALSE(grid.TryMove({-1, 3}, 1, 0));
}

TEST(Scene70Blocks, StepsAreRefusedOffTheBoardOntoOccupiedCellsBetweenTwoCornersAndUpThroughAFlap) {
  const struct {
    const char* what;
    std::initializer_list<cMark> marks;
    cCell from;
    // The cell a step lands on decides whether a flap blocks it. From (9, 4), a step of (-1, 1)
    // lands on (8, 5), in a channel, and is refused, while (-1, 0) lands on (8, 4), between
    // channels, and is accepted. Channels are the odd columns 3 to 13, and only upward steps into
    // their rows 8 and 12 are blocked.
    int rowStep, columnStep;
    bool accepted;
  } cases[] = {
      {"off the top", {{0, 5, 'W'}}, {0, 5}, -1, 0, false},
      {"off the right", {{4, 16, 'W'}}, {4, 16}, 0, 1, false},
      {"off the bottom", {{25, 5, 'W'}}, {25, 5}, 1, 0, false},
      {"onto a block", {{4, 5, 'W'}, {5, 5, 'G'}}, {4, 5}, 1, 0, false},
      {"onto a wall", {{4, 5, 'W'}, {4, 6, 'x'}}, {4, 5}, 0, 1, false},
      {"onto an unknown kind", {{4, 5, 'W'}, {4, 6, '?'}}, {4, 5}, 0, 1, false},
      {"between two corners", {{4, 5, 'W'}, {4, 6, 'x'}, {5, 5, 'x'}}, {4, 5}, 1, 1, false},
      {"past one corner", {{4, 5, 'W'}, {4, 6, 'x'}}, {4, 5}, 1, 1, true},
      {"past the other corner", {{4, 5, 'W'}, {5, 5, 'x'}}, {4, 5}, 1, 1, true},
      {"up into row 8 of a channel", {{9, 3, 'W'}}, {9, 3}, -1, 0, false},
      {"up into row 12 of a channel", {{13, 13, 'W'}}, {13, 13}, -1, 0, false},
      {"diagonally up into row 8 of a channel", {{9, 4, 'W'}}, {9, 4}, -1, 1, false},
      {"up into row 8 beside the channels", {{9, 4, 'W'}}, {9, 4}, -1, 0, true},
      {"up into row 12 outside the channels", {{13, 15, 'W'}}, {13, 15}, -1, 0, true},
      {"up between the flaps", {{11, 3, 'W'}}, {11, 3}, -1, 0, true},
      {"up into row 9", {{10, 3, 'W'}}, {10, 3}, -1, 0, true},
      {"down through a flap", {{8, 3, 'W'}}, {8, 3}, 1, 0, true},
  };
  for (const auto& c : cases) {
    // Building checks the length but not the characters, so the board with the unknown '?' is
    // built and it is the step that has to refuse that cell.
    cBlockGrid grid = Board(c.marks);
    const auto move = grid.TryMove(c.from, c.rowStep, c.columnStep);
    EXPECT_EQ(move.has_value(), c.accepted) << c.what;
    const cCell to{c.from.row + c.rowStep, c.from.column + c.columnStep};
    if (move) {
      EXPECT_EQ(move->to, to) << c.what;
      EXPECT_EQ(grid.At(c.from).code, kEmpty) << c.what;
      // The block keeps its number when it moves. It is 0 here because each accepted case has just
      // one block.
      EXPECT_EQ(grid.At(to).block, 0) << c.what;
    } else {
      // A refused step must leave the block where it was.
      EXPECT_TRUE(IsBlock(grid.At(c.from).code)) << c.what;
    }
  }
}

TEST(Scene70Blocks, PaintCellsRecolourEveryBlockButOneOfTheirOwnColour) {
  const struct {
    char block;
    // The channel's column fixes the colour: column = 3 + 2 * (code - kGreen). Yellow comes three
    // codes after green, so its channel is 3 + 2 * 3 = 9.
    int column;
    int code;
  } cases[] = {
      {'W', 3, kGreen}, {'W', 5, kGrey}, {'W', 7, kBrown}, {'W', 9, kYellow}, {'W', 11, kBlue}, {'W', 13, kRed},
      {'R', 3, kGreen},  // any colour is painted over
      {'B', 11, kBlue},  // its own colour: kept
  };
  for (const auto& c : cases) {
    cBlockGrid grid = Board({{10, c.column, c.block}});
    // The step from row 10 to row 11 lands on the paint cell. The move reports the colours before
    // and after, and the board must already hold the new one.
    const auto move = grid.TryMove({10, c.column}, 1, 0);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->oldCode, CellCodeFromChar(c.block));
    EXPECT_EQ(move->newCode, c.code) << c.column;
    EXPECT_EQ(grid.At({11, c.column}).code, c.code);
  }
  // Outside row 11, or between the channels, nothing is painted.
  cBlockGrid grid = Board({{10, 4, 'W'}, {12, 3, 'W'}});
  // (11, 4) is in the paint row but between two channels, so the block stays white. The second
  // block goes from row 12 to 13 inside a channel, past the paint row, and stays white as well.
  EXPECT_EQ(grid.TryMove({10, 4}, 1, 0)->newCode, kWhite);
  EXPECT_EQ(grid.TryMove({12, 3}, 1, 0)->newCode, kWhite);
}

TEST(Scene70Blocks, AStepDownThroughAFlapNamesIt) {
  const struct {
    cCell from;
    int rowStep, columnStep;
    // The flap is named by the row below it, 9 or 13, and by the channel entered, counted from 0:
    // (column - 3) / 2. From (8, 6) the diagonal step lands on (9, 7), which gives (7 - 3) / 2 =
    // 2. Both values are -1 when no flap is passed.
    int flapRow, flap;
  } cases[] = {
      {{8, 3}, 1, 0, 9, 0},    {{12, 13}, 1, 0, 13, 5},  // straight down
      {{8, 6}, 1, 1, 9, 2},    {{12, 10}, 1, 1, 13, 4},  // diagonally down
      {{9, 3}, 1, 0, -1, -1},  {{8, 4}, 1, 0, -1, -1},   // below a flap, or beside the channels
  };
  for (const auto& c : cases) {
    cBlockGrid grid = Board({{c.from.row, c.from.column, 'W'}});
    const auto move = grid.TryMove(c.from, c.rowStep, c.columnStep);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->flapRow, c.flapRow) << c.from.row << "," << c.from.column;
    EXPECT_EQ(move->flap, c.flap) << c.from.row << "," << c.from.column;
  }
}

TEST(Scene70Blocks, ADragStepPrefersTheDiagonalThenTheVerticalThenTheHorizontal) {
  const struct {
    const char* what;
    std::initializer_list<cMark> marks;
    cCell pointer;
    cCell expected;  // {-1, -1}: stays
  } cases[] = {
      {"diagonal", {{4, 5, 'W'}}, {9, 9}, {5, 6}},
      {"vertical when the diagonal is taken", {{4, 5, 'W'}, {5, 6, 'x'}}, {9, 9}, {5, 5}},
      {"horizontal when both are taken", {{4, 5, 'W'}, {5, 6, 'x'}, {5, 5, 'x'}}, {9, 9}, {4, 6}},
      {"stays when all three are taken", {{4, 5, 'W'}, {5, 6, 'x'}, {5, 5, 'x'}, {4, 6, 'x'}}, {9, 9}, {-1, -1}},
      {"straight down", {{4, 5, 'W'}}, {20, 5}, {5, 5}},
      {"straight left", {{4, 5, 'W'}}, {4, 0}, {4, 4}},
      {"towards a pointer far off the board", {{4, 16, 'W'}}, {-40, 60}, {3, 16}},
      {"stays on its own cell", {{4, 5, 'W'}}, {4, 5}, {-1, -1}},
  };
  for (const auto& c : cases) {
    cBlockGrid grid = Board(c.marks);
    // The block being dragged is read from the first mark, so it has to stand first in each row of
    // the table, before the walls.
    const cCell from{c.marks.begin()->row, c.marks.begin()->column};
    // Only the direction of the pointer counts, and the block moves by one cell at most. From (4,
    // 16) the pointer at (-40, 60) asks for up and right; (3, 17) is off the board, so the
    // vertical step to (3, 16) is taken.
    const auto move = grid.DragStep(from, c.pointer);
    // A negative row in the table marks a case where no step may be made, either because all three
    // candidates are taken or because the pointer is on the block's own cell.
    if (c.expected.row < 0) {
      EXPECT_FALSE(move) << c.what;
    } else {
      ASSERT_TRUE(move) << c.what;
      EXPECT_EQ(move->to, c.expected) << c.what;
    }
  }
}
