// The pipe tiles of scene 62 as plain arithmetic: rings at the middle, the
// edges and the corners, moves that undo each other, the flow and the
// outlets, and the start layout solved by a known sequence of moves.
#include "game/scenes/floor2_west/Scene62Puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/scenes/floor2_west/Scene62Solution.h"

using namespace scene62;
using scene62test::cTurn;
using scene62test::kSolution;

namespace {

int Existing(const std::array<int, 8>& ring) { return int(std::count_if(ring.begin(), ring.end(), [](int p) { return p >= 0; })); }

}  // namespace

TEST(Scene62Puzzle, RingsHaveEightFiveOrThreePlacesAndJumpOnlyAtTheEdge) {
  const struct {
    int centre;
    int places;
    int jumps;
  } cases[] = {
      {Place(2, 2), 8, 0},  // the middle
      {Place(0, 2), 5, 1},  // an edge: the tile beside the gap jumps it
      {Place(2, 4), 5, 1},
      {Place(0, 0), 3, 1},  // a corner: one tile jumps both missing sides
      {Place(4, 4), 3, 1},
  };
  for (const auto& c : cases) {
    for (bool ccw : {true, false}) {
      const std::array<int, 8> ring = Ring(c.centre, ccw);
      EXPECT_EQ(Existing(ring), c.places) << c.centre;
      const std::vector<cMove> moves = RingMoves(ring);
      ASSERT_EQ(int(moves.size()), c.places);
      EXPECT_EQ(int(std::count_if(moves.begin(), moves.end(), [](const cMove& m) { return !m.adjacent; })), c.jumps)
          << c.centre;
      // Every ring place gives one tile and takes one.
      std::vector<int> from, to;
      for (const cMove& m : moves) from.push_back(m.from), to.push_back(m.to);
      std::sort(from.begin(), from.end());
      std::sort(to.begin(), to.end());
      EXPECT_EQ(from, to);
    }
  }
  // Counter-clockwise, the left tile goes down: to the place below it.
  EXPECT_EQ(RingMoves(Ring(Place(2, 2), true)).front().to, Place(3, 1));
  EXPECT_EQ(RingMoves(Ring(Place(2, 2), false)).front().to, Place(1, 1));
}

TEST(Scene62Puzzle, ARingComesBackAfterAFullTurnAndAMoveIsUndoneByTheOtherArrow) {
  for (int centre = 0; centre < kPlaces; ++centre) {
    for (bool ccw : {true, false}) {
      cLayout layout = kStartLayout;
      const int n = Existing(Ring(centre, ccw));
      for (int i = 0; i < n; ++i) {
        Rotate(layout, centre, ccw);
        if (i + 1 < n) {
          EXPECT_NE(layout, kStartLayout) << centre << " after " << i + 1;
        }
      }
      EXPECT_EQ(layout, kStartLayout) << centre;
      Rotate(layout, centre, ccw);
      Rotate(layout, centre, !ccw);
      EXPECT_EQ(layout, kStartLayout) << centre;
    }
  }
}

TEST(Scene62Puzzle, TheFlowStartsAtTheCrossWhereverItStands) {
  // At the start the cross lights itself and the horizontal tile to its
  // right, and no corner.
  const std::array<bool, kPlaces> lit = Flow(kStartLayout);
  EXPECT_TRUE(lit[Place(2, 2)]);
  EXPECT_TRUE(lit[Place(2, 3)]);
  EXPECT_EQ(std::count(lit.begin(), lit.end(), true), 2);
  EXPECT_FALSE(Outlets(kStartLayout, lit).solved);
  for (bool shown : Outlets(kStartLayout, lit).shown) EXPECT_FALSE(shown);

  // Moved round (2, 1), the cross leaves the middle and the flow follows it.
  cLayout moved = kStartLayout;
  Rotate(moved, Place(2, 1), false);
  const auto source = std::find(moved.begin(), moved.end(), 0) - moved.begin();
  EXPECT_NE(source, Place(2, 2));
  EXPECT_TRUE(Flow(moved)[size_t(source)]);

  // Without a cross nothing is lit.
  cLayout none = kStartLayout;
  none[Place(2, 2)] = 1;
  const std::array<bool, kPlaces> dark = Flow(none);
  EXPECT_EQ(std::count(dark.begin(), dark.end(), true), 0);
}

TEST(Scene62Puzzle, ACornerShowsOnlyTheOutletsItOpensTowardsAndOnlyWhenLit) {
  cLayout layout{};
  layout.fill(1);
  std::array<bool, kPlaces> lit{};
  // (0, 0) a cross: both outlets; (4, 0) a horizontal tile: the left one.
  layout[Place(0, 0)] = 0;
  layout[Place(4, 0)] = 1;
  layout[Place(0, 4)] = 2;  // vertical at (0, 4): its upper outlet
  layout[Place(4, 4)] = 6;  // right-up at (4, 4): its right outlet
  cOutlets dark = Outlets(layout, lit);
  EXPECT_FALSE(dark.connected[0] || dark.connected[1] || dark.connected[2] || dark.connected[3]);
  lit.fill(true);
  const cOutlets out = Outlets(layout, lit);
  EXPECT_EQ(out.shown, (std::array<bool, 8>{true, false, true, false, true, true, false, true}));
  EXPECT_TRUE(out.solved);
}

TEST(Scene62Puzzle, TheStartLayoutIsSolvedByThirteenMovesAndNotBefore) {
  cLayout layout = kStartLayout;
  int steps = 0;
  for (const cTurn& t : kSolution) {
    EXPECT_FALSE(IsSolved(layout)) << "solved after " << steps << " moves";
    Rotate(layout, Place(t.row, t.column), t.ccw);
    ++steps;
  }
  EXPECT_TRUE(IsSolved(layout));
  // The tiles are the same tiles: only their places changed.
  cLayout a = layout, b = kStartLayout;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
}
