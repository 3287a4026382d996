// The ball track's stops, bounds and junction, and the proof that the
// scene's targets can be reached by dragging balls as a player does.
#include "game/scenes/floor3_west/cBallTrack.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/scenes/floor3_west/Scene28Ids.h"
#include "tests/game/scenes/floor3_west/BallTrackSolver.h"

using balltracktest::PointerAt;

namespace {

// Picks up the ball on `from`, sweeps the pointer along the track to
// `to`'s x as a player's hand goes, ends on `to`'s own place and lets go:
// the stop the ball lands on (-1: nothing to pick up).
int Slide(cBallTrack& track, int from, int to) {
  if (!track.Press(from)) return -1;
  const float x0 = PointerAt(from).x, x1 = PointerAt(to).x;
  const float step = x1 > x0 ? 0.004f : -0.004f;
  for (float x = x0; (step > 0) ? x < x1 : x > x1; x += step) track.Drag({x, -0.024f});
  track.Drag(PointerAt(to));
  const int landed = track.Current();
  track.Press(from);
  return landed;
}

// A track with balls on the given stops (ball j on stops[j]), reached
// through the model itself: the ball going farthest right first.
cBallTrack TrackWith(std::initializer_list<int> stops) {
  cBallTrack track(scene28::kBallTargets);
  const std::vector<int> to(stops);
  std::vector<int> order(to.size());
  for (size_t j = 0; j < order.size(); ++j) order[j] = int(j);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return to[size_t(a)] > to[size_t(b)]; });
  for (int j : order) {
    if (to[size_t(j)] == j) continue;
    Slide(track, j, to[size_t(j)]);
    EXPECT_EQ(track.BallAt(to[size_t(j)]), j) << "ball " << j << " to " << to[size_t(j)];
  }
  return track;
}

TEST(BallTrack, StartsWithTheSevenBallsOnTheLeftAndPressingAnEmptyStopDoesNothing) {
  cBallTrack track(scene28::kBallTargets);
  for (int j = 0; j < cBallTrack::kBalls; ++j) EXPECT_EQ(track.BallAt(j), j);
  for (int s = 7; s < cBallTrack::kStops; ++s) EXPECT_EQ(track.BallAt(s), -1);
  EXPECT_FALSE(track.Press(10));
  EXPECT_EQ(track.Held(), -1);
  EXPECT_FALSE(track.Drag({0.2f, 0.0f}));  // no ball held: no move
}

TEST(BallTrack, APressAndReleaseWithoutReachingAFreeStopPutsTheBallBack) {
  cBallTrack track(scene28::kBallTargets);
  EXPECT_TRUE(track.Press(3));
  EXPECT_EQ(track.Held(), 3);
  EXPECT_FALSE(track.Drag(PointerAt(0)));  // blocked by ball 2: stays where it was
  EXPECT_FALSE(track.Drag({0.9f, 0.9f}));  // nowhere near a stop
  EXPECT_TRUE(track.Press(12));            // the release: whatever stop, the current one
  EXPECT_EQ(track.BallAt(3), 3);
  EXPECT_EQ(track.Held(), -1);
}

TEST(BallTrack, BoundsStopAtTheNextBallAndTheJunctionRules) {
  const struct {
    const char* what;
    std::initializer_list<int> balls;
    int from, to;
    int landed;
  } cases[] = {
      {"a ball passes no ball on the track", {0, 1, 2, 3, 4, 5, 12}, 5, 13, 11},
      {"the siding does not block the track", {0, 1, 2, 3, 4, 5, 8}, 5, 10, 10},
      {"from the left, up into the siding", {0, 1, 2, 3, 4, 5, 6}, 6, 8, 8},
      {"from the left, low at the junction: stop 7", {0, 1, 2, 3, 4, 5, 6}, 6, 7, 7},
      {"stop 7 taken: a ball on the left reaches neither it nor the siding", {0, 1, 2, 3, 4, 5, 7}, 5, 8, 6},
      {"stop 7 taken: a ball on the right cannot reach the siding", {0, 1, 2, 3, 4, 7, 10}, 10, 8, 9},
      {"in the siding behind a taken stop 7 a ball cannot move", {0, 1, 2, 3, 4, 7, 8}, 8, 3, 8},
      {"from the siding down to the right side", {0, 1, 2, 3, 4, 5, 8}, 8, 14, 14},
      {"from the siding down to stop 7", {0, 1, 2, 3, 4, 5, 8}, 8, 7, 7},
      {"from the right over the junction to the left", {0, 1, 2, 3, 4, 5, 11}, 11, 6, 6},
      {"stop 16 never takes a ball", {0, 1, 2, 3, 4, 5, 14}, 14, 16, 15},
  };
  for (const auto& c : cases) {
    cBallTrack track = TrackWith(c.balls);
    EXPECT_EQ(Slide(track, c.from, c.to), c.landed) << c.what;
    EXPECT_EQ(track.BallAt(16), -1) << c.what;
  }
}

TEST(BallTrack, TheMoveSoundOnlyForAMoveOfMoreThanAHundredth) {
  cBallTrack track(scene28::kBallTargets);
  track.Press(6);
  EXPECT_TRUE(track.Drag(PointerAt(7)));
  EXPECT_FALSE(track.Drag(PointerAt(7)));  // already there
  EXPECT_TRUE(track.Drag(PointerAt(8)));   // up into the siding: 0.039 away
  track.Press(6);
  EXPECT_EQ(track.BallAt(8), 6);
}

TEST(BallTrack, ABallIsInPlaceOnItsTargetOrHeldOverIt) {
  cBallTrack track(scene28::kBallTargets);
  const int target = track.Target(6);
  EXPECT_FALSE(track.InPlace(6));
  track.Press(6);
  track.Drag(PointerAt(target));
  EXPECT_TRUE(track.InPlace(6));
  track.Press(6);
  EXPECT_TRUE(track.InPlace(6));
  EXPECT_FALSE(track.AllInPlace());
  track.Reset();
  EXPECT_EQ(track.BallAt(6), 6);
  EXPECT_FALSE(track.InPlace(6));
}

// The scene's targets are seven distinct stops right of the junction, and
// the planner's road, replayed move by move on the model, reaches them.
TEST(BallTrack, TheScenesTargetsAreReachedByDraggingBalls) {
  std::array<int, cBallTrack::kBalls> sorted = scene28::kBallTargets;
  std::sort(sorted.begin(), sorted.end());
  for (int j = 0; j < cBallTrack::kBalls; ++j) EXPECT_EQ(sorted[size_t(j)], 9 + j);
  EXPECT_FALSE(std::is_sorted(scene28::kBallTargets.begin(), scene28::kBallTargets.end()))
      << "targets in start order would need no passing";

  cBallTrack track(scene28::kBallTargets);
  const std::vector<balltracktest::cMove> moves = balltracktest::cPlanner(scene28::kBallTargets).Plan();
  for (const balltracktest::cMove& move : moves) {
    const int ball = track.BallAt(move.from);
    ASSERT_GE(ball, 0) << move.from;
    ASSERT_EQ(Slide(track, move.from, move.to), move.to) << "ball " << ball << " from " << move.from;
  }
  EXPECT_TRUE(track.AllInPlace());
  EXPECT_GT(moves.size(), 7u);  // at least one ball waited in the siding
}

}  // namespace
