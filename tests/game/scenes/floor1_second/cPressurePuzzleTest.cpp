// The steam-pressure machine as a plain model: the solver finds, for every
// column of the game's settings, a way to its target within the column's
// three rows, and playing those presses opens the machine; clamping, the
// one use of a row, failing and draining behave as the machine shows them.
#include "game/scenes/floor1_second/cPressurePuzzle.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using ePress = std::pair<int, int>;  // row, direction

// Depth-first over the column's free rows, judging after each press as the
// scene does; the shortest run of presses that makes the column correct.
std::optional<std::vector<ePress>> SolveColumn(const cPressurePuzzle& start, int column) {
  std::optional<std::vector<ePress>> best;
  std::vector<ePress> path;
  auto search = [&](auto& self, const cPressurePuzzle& at) -> void {
    for (int r = 0; r < cPressurePuzzle::kRows; ++r) {
      for (int dir : {1, -1}) {
        if (!at.CanPress(r, column)) continue;
        cPressurePuzzle next = at;
        next.Press(r, column, dir);
        path.push_back({r, dir});
        const auto judged = next.Judge(column);
        if (judged == cPressurePuzzle::eJudge::Correct) {
          if (!best || path.size() < best->size()) best = path;
        } else if (judged == cPressurePuzzle::eJudge::Open) {
          self(self, next);
        }
        path.pop_back();
      }
    }
  };
  search(search, start);
  return best;
}

TEST(PressurePuzzle, TheSolverOpensTheGameMachine) {
  cPressurePuzzle puzzle;
  std::vector<std::vector<ePress>> solutions;
  for (int c = 0; c < cPressurePuzzle::kColumns; ++c) {
    EXPECT_GT(puzzle.Target(c), 0) << "column " << c << " would be solved before it is touched";
    const auto solution = SolveColumn(puzzle, c);
    ASSERT_TRUE(solution) << "column " << c << " cannot reach its target";
    solutions.push_back(*solution);
  }
  for (int c = 0; c < cPressurePuzzle::kColumns; ++c) {
    for (auto [row, dir] : solutions[size_t(c)]) {
      EXPECT_FALSE(puzzle.IsSolved());
      puzzle.Press(row, c, dir);
      puzzle.Judge(c);
    }
    EXPECT_TRUE(puzzle.IsCorrect(c));
  }
  EXPECT_TRUE(puzzle.IsSolved());
  // The column that needs the top stop: no run without a clamped press.
  EXPECT_EQ(solutions[1].size(), 3u);
}

TEST(PressurePuzzle, PressesClampAndUseTheirRowOnce) {
  const cPressurePuzzle::cData data{.steps = {{{5, 1, 1, 1, 1}, {5, 1, 1, 1, 1}, {1, 1, 1, 1, 1}}},
                                    .targets = {7, 1, 1, 1, 1}};
  cPressurePuzzle puzzle(data);
  EXPECT_EQ(puzzle.Press(0, 0, -1), 0) << "held at 0";
  EXPECT_EQ(puzzle.Judge(0), cPressurePuzzle::eJudge::Open);
  EXPECT_FALSE(puzzle.CanPress(0, 0)) << "a press that changed nothing still used its row";
  EXPECT_EQ(puzzle.Press(1, 0, 1), 5);
  EXPECT_FALSE(puzzle.CanPress(2, 0)) << "no press while the bar moves";
  EXPECT_EQ(puzzle.Judge(0), cPressurePuzzle::eJudge::Open);
  EXPECT_EQ(puzzle.Press(2, 0, 1), 1);
  EXPECT_EQ(puzzle.Judge(0), cPressurePuzzle::eJudge::Failed);
  EXPECT_FALSE(puzzle.CanPress(0, 0));
  puzzle.Drain(0);
  EXPECT_EQ(puzzle.Pressure(0), 0);
  for (int r = 0; r < cPressurePuzzle::kRows; ++r) EXPECT_TRUE(puzzle.CanPress(r, 0));
  // Up 5 and up 5 stop at 8.
  puzzle.Press(0, 0, 1);
  puzzle.Judge(0);
  EXPECT_EQ(puzzle.Press(1, 0, 1), 3);
  EXPECT_EQ(puzzle.Pressure(0), cPressurePuzzle::kMaxPressure);
}

TEST(PressurePuzzle, ACorrectColumnTakesNoMorePressesAndBadInputChangesNothing) {
  cPressurePuzzle puzzle;
  puzzle.Press(2, 3, 1);  // 5
  puzzle.Judge(3);
  puzzle.Press(0, 3, 1);  // 11, held at 8
  EXPECT_EQ(puzzle.Judge(3), cPressurePuzzle::eJudge::Open);
  EXPECT_EQ(puzzle.Press(1, 3, 1), 0);  // still 8
  EXPECT_EQ(puzzle.Judge(3), cPressurePuzzle::eJudge::Failed);
  puzzle.Drain(3);
  puzzle.Press(0, 3, 1);  // 6
  puzzle.Judge(3);
  puzzle.Press(1, 3, 1);  // 7
  EXPECT_EQ(puzzle.Judge(3), cPressurePuzzle::eJudge::Correct);
  EXPECT_FALSE(puzzle.CanPress(2, 3)) << "the unused row stays shut";
  puzzle.Drain(3);
  EXPECT_EQ(puzzle.Pressure(3), 7) << "a correct column never drains";

  for (auto [row, column, dir] : {std::tuple{-1, 0, 1}, {3, 0, 1}, {0, 5, 1}, {0, -1, 1}, {0, 0, 2}, {0, 0, 0}})
    EXPECT_EQ(puzzle.Press(row, column, dir), 0) << row << "," << column << "," << dir;
  EXPECT_EQ(puzzle.Pressure(0), 0);
  EXPECT_TRUE(puzzle.CanPress(0, 0));
}

TEST(PressurePuzzle, TheSkipSetsEveryTargetAndTheFinalTestComparesPressuresOnly) {
  cPressurePuzzle puzzle;
  puzzle.Press(0, 0, 1);  // a column mid-move
  puzzle.Solve();
  EXPECT_TRUE(puzzle.IsSolved());
  for (int c = 0; c < cPressurePuzzle::kColumns; ++c) EXPECT_TRUE(puzzle.IsCorrect(c));

  cPressurePuzzle zeroTarget({.steps = {{{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}}}, .targets = {1, 0, 0, 0, 0}});
  zeroTarget.Press(0, 0, 1);
  zeroTarget.Judge(0);
  EXPECT_TRUE(zeroTarget.IsSolved()) << "untouched columns already at their target count";
}

}  // namespace
