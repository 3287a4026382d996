#pragma once

// A road through the ball track for any targets: the balls go over to the
// right of the junction one by one, the one whose target lies farthest
// right first. A ball that others stand in front of waits in the siding
// while they step over to the right and back. Each move is one drag from a
// ball's stop to a free stop its way reaches; the model replays them and is
// the judge of whether each move is allowed.
#include <algorithm>
#include <vector>

#include "game/scenes/floor3_west/cBallTrack.h"

namespace balltracktest {

struct cMove {
  int from = -1;  // the stop pressed
  int to = -1;    // the stop the pointer is taken to
};

class cPlanner {
 public:
  explicit cPlanner(const cBallTrack::cTargets& targets) : targets(targets) {
    for (int j = 0; j < cBallTrack::kBalls; ++j) at[j] = j;
  }

  std::vector<cMove> Plan() {
    // The order the balls take on 9..15, left to right.
    std::vector<int> order(cBallTrack::kBalls);
    for (int j = 0; j < cBallTrack::kBalls; ++j) order[size_t(targets[size_t(j)] - 9)] = j;
    for (int i = cBallTrack::kBalls - 1; i >= 0; --i) Bring(order[size_t(i)], 9 + i);
    return moves;
  }

 private:
  // The balls left of the junction, left to right.
  std::vector<int> LeftSide() const {
    std::vector<int> balls;
    for (int j = 0; j < cBallTrack::kBalls; ++j)
      if (at[j] < cBallTrack::kJunction) balls.push_back(j);
    std::sort(balls.begin(), balls.end(), [this](int a, int b) { return at[a] < at[b]; });
    return balls;
  }
  void Move(int ball, int to) {
    moves.push_back({at[ball], to});
    at[ball] = to;
  }
  // The left side packed against the left end, keeping its order.
  void Pack() {
    int next = 0;
    for (int ball : LeftSide()) {
      if (at[ball] != next) Move(ball, next);
      ++next;
    }
  }
  void Bring(int ball, int target) {
    Pack();
    const std::vector<int> left = LeftSide();
    const int index = int(std::find(left.begin(), left.end(), ball) - left.begin());
    const std::vector<int> front(left.begin() + index + 1, left.end());
    if (front.empty()) {
      Move(ball, target);
      return;
    }
    // The balls in front step over to the right, the ball waits in the
    // siding, they come back, and the ball goes on to its target.
    const int count = int(front.size());
    for (int i = count - 1; i >= 0; --i) Move(front[size_t(i)], target - (count - 1 - i));
    Move(ball, cBallTrack::kSiding);
    for (int i = 0; i < count; ++i) Move(front[size_t(i)], index + i);
    Move(ball, target);
  }

  cBallTrack::cTargets targets;
  int at[cBallTrack::kBalls] = {};
  std::vector<cMove> moves;
};

// The pointer that takes a held ball to `stop`: the stop's own place.
inline Vec2 PointerAt(int stop) { return cBallTrack::kStopAt[size_t(stop)]; }

}  // namespace balltracktest
