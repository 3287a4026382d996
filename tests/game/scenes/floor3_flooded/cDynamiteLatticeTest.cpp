// The dynamite-box lattice as arithmetic: its geometry, where a grabbed
// piece turns, how far its neighbours let it swing, where it settles, and
// the start layout solved by a search over the moves a player can make.
#include "game/scenes/floor3_flooded/cDynamiteLattice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Ease.h"
#include "tests/game/scenes/floor3_flooded/LatticeSolver.h"

using namespace scene43;

namespace {


// A lattice with only the bars and the pieces named (edge, id).
cDynamiteLattice With(const std::vector<std::pair<int, int>>& pieces) {
  cDynamiteLattice lattice;
  cDynamiteLattice::cLayout layout{};
  layout.fill(kEmpty);
  for (int e : kBarEdges) layout[size_t(e)] = kBar;
  for (auto [edge, id] : pieces) layout[size_t(edge)] = id;
  lattice.Restore(layout);
  return lattice;
}

Vec2 Around(Vec2 centre, float angle, float radius = 0.1f) {
  return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

}  // namespace

TEST(DynamiteLattice, JunctionsKnowTheirEdgesAndTheStartLaysOutEveryPiece) {
  const cDynamiteLattice lattice;
  // Junction (2, 1): up 10 + 1, right 14 + 1, down 17 + 1, left 14.
  EXPECT_EQ(lattice.Junction(9).edges, (std::array<int, 4>{11, 15, 18, 14}));
  // The corners lack the sides that leave the lattice.
  EXPECT_EQ(lattice.Junction(0).edges, (std::array<int, 4>{-1, 0, 3, -1}));
  EXPECT_EQ(lattice.Junction(27).edges, (std::array<int, 4>{41, -1, -1, 44}));
  for (int e = 0; e < kEdges; ++e) {
    const cEdge& edge = lattice.Edge(e);
    EXPECT_EQ(lattice.DirectionAt(edge.a, e), edge.vertical ? kDown : kRight) << e;
    EXPECT_EQ(lattice.DirectionAt(edge.b, e), edge.vertical ? kUp : kLeft) << e;
  }
  int pieces = 0, bars = 0;
  for (int e = 0; e < kEdges; ++e) {
    const int id = lattice.Edge(e).id;
    if (id == kBar) ++bars;
    if (id != kBar && id != kEmpty) {
      ++pieces;
      EXPECT_EQ(id, PieceId(e));
    }
  }
  EXPECT_EQ(pieces, kPieceCount);
  EXPECT_EQ(bars, 6);
  EXPECT_EQ(lattice.FindPiece(478), 38);
  EXPECT_EQ(lattice.FindPiece(999), -1);
  EXPECT_FALSE(lattice.Solved());
}

TEST(DynamiteLattice, SignedAngleIsCounterClockwisePositiveAndWrapped) {
  EXPECT_NEAR(SignedAngle({0, 1}, {1, 0}), kPi / 2, 1e-5f);
  EXPECT_NEAR(SignedAngle({1, 0}, {0, 2}), -kPi / 2, 1e-5f);
  EXPECT_NEAR(SignedAngle({-1, -0.01f}, {-1, 0.01f}), 0.02f, 1e-3f);  // across the cut at pi
}

TEST(DynamiteLattice, AGrabbedPieceTurnsAboutTheEndAwayFromTheGrip) {
  const cDynamiteLattice lattice;
  const cEdge& v = lattice.Edge(38);  // vertical: a above b
  const Vec2 nearB{v.centre.x, v.centre.y - 0.03f};
  EXPECT_EQ(lattice.Grip(38, nearB).pivot, v.a);
  EXPECT_TRUE(lattice.Grip(38, nearB).halfTurn);
  EXPECT_EQ(lattice.Grip(38, {v.centre.x, v.centre.y + 0.03f}).pivot, v.b);
  // Exactly half-way the piece turns about b.
  const cEdge& h = lattice.Edge(8);
  const Vec2 a = lattice.Junction(h.a).position, b = lattice.Junction(h.b).position;
  const Vec2 half{(a.x + b.x) / 2, a.y + 0.02f};
  EXPECT_EQ(lattice.Grip(8, half).pivot, h.b);
  EXPECT_TRUE(lattice.Grip(8, half).halfTurn);
  // An edge outside the lattice gives no pivot.
  for (int edge : {-1, kEdges}) EXPECT_EQ(lattice.Grip(edge, half).pivot, -1) << edge;
}

TEST(DynamiteLattice, NeighboursLimitTheSwingAndTurningFarPastALimitDrops) {
  // Piece on vertical edge 18 turning about junction 9 (its top end): it
  // points down (k = 2); clockwise is left (14), counter-clockwise right (15),
  // opposite up (11).
  const int piece = PieceId(18), pivot = 9;
  const float down = -kPi / 2;
  const struct {
    std::vector<std::pair<int, int>> others;
    float turn;  // asked for, counter-clockwise from down
    bool drop;
    float drawnTurn;
  } cases[] = {
      {{}, 3.0f, false, 3.0f},                          // free all round
      {{{14, 445}}, 2.8f, false, 2.8f},                 // clockwise blocked: up to 5 pi/4
      {{{14, 445}}, -kPi / 4 - 0.2f, false, -kPi / 4},  // held at the limit
      {{{14, 445}}, -kPi / 4 - 0.5f, true, 0.0f},       // more than pi/8 past it
      {{{14, 445}, {15, 446}}, 0.9f, false, kPi / 4},   // both sides: +-pi/4
      {{{14, 445}, {15, 446}}, 1.3f, true, 0.0f},
      {{{11, 447}}, 2.5f, false, 3 * kPi / 4},          // opposite: +-3 pi/4
  };
  for (const auto& c : cases) {
    std::vector<std::pair<int, int>> pieces = c.others;
    pieces.emplace_back(18, piece);
    const cDynamiteLattice lattice = With(pieces);
    const Vec2 p = lattice.Junction(pivot).position;
    const cDragStep step = lattice.Drag(18, pivot, Around(p, down + c.turn, 0.05f), true);
    EXPECT_EQ(step.drop, c.drop) << c.turn;
    if (!c.drop) {
      EXPECT_NEAR(std::remainder(step.turn - c.drawnTurn, 2 * kPi), 0.0f, 0.02f) << c.turn;
    }
  }
  // The pointer leaving the drag area drops the piece.
  EXPECT_TRUE(cDynamiteLattice().Drag(38, 24, {0.3f, 0.0f}, false).drop);
}

TEST(DynamiteLattice, AReleasedPieceSettlesOnTheNearestFreeEdgeWithAPreferenceForStaying) {
  // Piece on vertical edge 18 about junction 9, everything round it free.
  cDynamiteLattice lattice = With({{18, PieceId(18)}});
  const struct {
    float d;  // minus the turn
    int edge;
  } cases[] = {
      {0.3f, 18},            // a small turn stays
      {-kPi / 2, 15},        // a quarter turn counter-clockwise: right
      {kPi / 2, 14},         // clockwise: left
      {kPi, 11},             // half a turn: up
      {-kPi / 4 - 0.04f, 18},  // nearer the turn, but not by 0.1: stays
      {-kPi / 4 - 0.1f, 15},   // by more than 0.1: turns
  };
  for (const auto& c : cases) EXPECT_EQ(lattice.Settle(18, 9, c.d), c.edge) << c.d;
  // A direction held by a piece or leaving the lattice never takes it.
  cDynamiteLattice full = With({{18, PieceId(18)}, {15, 446}});
  EXPECT_EQ(full.Settle(18, 9, -kPi / 2), 18);
  cDynamiteLattice corner = With({{3, PieceId(3)}});
  EXPECT_EQ(corner.Settle(3, 4, -kPi / 2), 3);  // junction (1, 0) has no left
}

TEST(DynamiteLattice, APieceNeverLandsOnABarOrAPieceAndCannotSwingThroughBothSides) {
  const cDynamiteLattice start;
  for (int e = 0; e < kEdges; ++e) {
    const int id = start.Edge(e).id;
    if (id == kEmpty || id == kBar) continue;
    for (int pivot : {start.Edge(e).a, start.Edge(e).b})
      for (int dir = 0; dir < 4; ++dir)
        if (auto to = start.Turn(e, pivot, dir)) {
          EXPECT_EQ(start.Edge(*to).id, kEmpty);
        }
  }
  // Vertical edge 18 about junction 9 with left and right held: up is free
  // but out of reach; with one side open it is reached.
  EXPECT_FALSE(With({{18, 458}, {14, 445}, {15, 446}}).Turn(18, 9, kUp));
  EXPECT_EQ(With({{18, 458}, {14, 445}}).Turn(18, 9, kUp), 11);
}

TEST(DynamiteLattice, TheStartLayoutIsSolvedByMovesAPlayerCanMake) {
  cDynamiteLattice lattice;
  const auto answer = latticetest::Solve(lattice.Layout());
  ASSERT_TRUE(answer.has_value());
  for (const latticetest::cMove& m : *answer) {
    ASSERT_FALSE(lattice.Solved());
    const std::optional<int> to = lattice.Turn(m.edge, m.pivot, m.direction);
    ASSERT_TRUE(to.has_value());
    lattice.Move(m.edge, *to);
  }
  EXPECT_TRUE(lattice.Solved());
  for (const cColouredPiece& p : kColoured) EXPECT_TRUE(lattice.OnTarget(p));
  // The pieces are the same pieces: only their edges changed.
  lattice.Reset();
  EXPECT_FALSE(lattice.Solved());
  EXPECT_EQ(lattice.FindPiece(481), 41);
}
