// The labyrinth of scene 64 as plain data: a sound layout, the lamp budget,
// and the start solved within it by the shortest way.
#include "game/scenes/floor3_fountain/Scene64Labyrinth.h"

#include <gtest/gtest.h>

#include <string>

using namespace scene64;

namespace {

int OppositeOf(int d) { return (d + 2) % 4; }

std::string Letters(const std::vector<eDirection>& way) {
  std::string s;
  for (eDirection d : way) s += "URDL"[d];
  return s;
}

}  // namespace

TEST(Scene64Labyrinth, TheLayoutIsConsistentClosedAtTheBorderAndConnected) {
  const cLayout layout = StartLayout();
  int passages = 0, deadEnds = 0;
  for (int k = 0; k < kCells; ++k) {
    const cLabyrinthCell& cell = layout[size_t(k)];
    deadEnds += cell.OpenPassages() == 1;
    for (eDirection d : kDirections) {
      if (!cell.passage[d]) continue;
      const int next = Neighbour(k, d);
      ASSERT_GE(next, 0) << "cell " << k << " opens out of the grid";
      EXPECT_TRUE(layout[size_t(next)].passage[size_t(OppositeOf(d))]) << k << " -> " << next;
      ++passages;
    }
  }
  EXPECT_EQ(passages / 2, 94);
  EXPECT_EQ(deadEnds, 14);
  // Every cell is reachable: light the whole board by flooding from the start.
  std::vector<int> open{kStart};
  std::array<bool, kCells> seen{};
  seen[kStart] = true;
  while (!open.empty()) {
    const int k = open.back();
    open.pop_back();
    for (eDirection d : kDirections)
      if (layout[size_t(k)].passage[d] && !seen[size_t(Neighbour(k, d))]) {
        seen[size_t(Neighbour(k, d))] = true;
        open.push_back(Neighbour(k, d));
      }
  }
  for (int k = 0; k < kCells; ++k) EXPECT_TRUE(seen[size_t(k)]) << k;
}

TEST(Scene64Labyrinth, TheShortestWayTakesTwentyNineMovesAndSolvesWithinTheBudget) {
  const std::vector<eDirection> way = ShortestWay(StartLayout());
  EXPECT_EQ(Letters(way), "RRRRDDDDRRRRULUURURRDDDDDLDDR");
  ASSERT_LE(int(way.size()), kLampBudget);

  cLabyrinth labyrinth;
  int cell = kStart;
  for (size_t i = 0; i < way.size(); ++i) {
    const eEnter result = labyrinth.Move(cell, way[i]);
    cell = Neighbour(cell, way[i]);
    EXPECT_EQ(result, i + 1 == way.size() ? eEnter::Solved : eEnter::Stepped) << i;
  }
  EXPECT_TRUE(labyrinth.IsSolved());
  EXPECT_EQ(labyrinth.Steps(), 29);
  EXPECT_FALSE(labyrinth.CanMove(kStart, kRight));  // nothing moves on a solved board
}

TEST(Scene64Labyrinth, MovesOnlyThroughOpenPassagesOfLitCellsAndNeverIntoALitCell) {
  cLabyrinth labyrinth;
  EXPECT_FALSE(labyrinth.CanMove(kStart, kDown));  // closed passage
  EXPECT_FALSE(labyrinth.CanMove(1, kRight));      // open, but cell 1 is dark
  EXPECT_EQ(labyrinth.Move(kStart, kRight), eEnter::Stepped);
  // Back into the start: the arrow is offered, but nothing happens.
  EXPECT_TRUE(labyrinth.CanMove(1, kLeft));
  EXPECT_EQ(labyrinth.Move(1, kLeft), eEnter::Ignored);
  EXPECT_EQ(labyrinth.Steps(), 1);
  // The path branches from any lit cell: down from cell 1, then right from 1.
  EXPECT_EQ(labyrinth.Move(1, kDown), eEnter::Stepped);
  EXPECT_EQ(labyrinth.Move(1, kRight), eEnter::Stepped);
  EXPECT_EQ(labyrinth.Steps(), 3);
  labyrinth.Reset();
  EXPECT_EQ(labyrinth.Steps(), 0);
  EXPECT_FALSE(labyrinth.Cell(1).visited);
  EXPECT_TRUE(labyrinth.Cell(kStart).visited);
}

TEST(Scene64Labyrinth, TheThirtyFourthLampAwayFromTheExitSpendsTheBoardAndOnTheExitSolvesIt) {
  // Wander the top rows and the left side first: 34 cells that miss the exit.
  cLabyrinth labyrinth;
  eEnter last = eEnter::Ignored;
  for (int k = 1; k < kCells && labyrinth.Steps() < kLampBudget; ++k)
    if (k != kExit) last = labyrinth.Enter(k);
  EXPECT_EQ(last, eEnter::Spent);
  EXPECT_TRUE(labyrinth.IsSpent());
  EXPECT_EQ(labyrinth.Enter(kExit), eEnter::Ignored);

  // 33 cells, then the exit as the 34th: the exit test comes first.
  labyrinth.Reset();
  for (int k = 1; labyrinth.Steps() < kLampBudget - 1; ++k) labyrinth.Enter(k);
  EXPECT_EQ(labyrinth.Enter(kExit), eEnter::Solved);
  EXPECT_FALSE(labyrinth.IsSpent());
}
