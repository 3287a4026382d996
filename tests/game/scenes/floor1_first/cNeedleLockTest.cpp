// The needle lock of location 73 as a plain model: its layout keeps to the
// dial's rules, the sweep rule takes one node a frame and never across the
// jump at pi, and the needle, turned frame by frame as the scene turns it,
// reaches the centre through the known gates.
#include "game/scenes/floor1_first/cNeedleLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Ease.h"
#include "game/scenes/floor1_first/cNeedleLever.h"
#include "tests/game/scenes/floor1_first/Floor1Solutions.h"

namespace {

constexpr float kTurnSeconds = 10.0f;

float Radians(float degrees) { return degrees * kPi / 180.0f; }

// The needle turned as the scene turns it: clockwise, one turn in 10 s,
// the tip moving in the needle's own frame toward each new level over that
// level's time; the model sees the tip's direction every frame. The seconds
// it took to reach the centre, or -1.
float Turn(const std::vector<int>& gates, float seconds, float fps = 60.0f) {
  cNeedleLock lock;
  for (int g : gates) lock.ToggleGate(g);
  Vec2 from = cNeedleLock::TipAt(0), to = from;
  float moveStart = 0.0f, moveTime = 0.0f;
  for (int frame = 1; frame / fps < seconds; ++frame) {
    const float t = float(frame) / fps;
    const float u = moveTime > 0.0f ? std::min(1.0f, (t - moveStart) / moveTime) : 1.0f;
    const Vec2 tip{from.x + (to.x - from.x) * u, from.y + (to.y - from.y) * u};
    const float turned = -2.0f * kPi * t / kTurnSeconds;
    const Vec2 r{tip.x - cNeedleLock::kPivot.x, tip.y - cNeedleLock::kPivot.y};
    const Vec2 rotated{r.x * std::cos(turned) - r.y * std::sin(turned), r.x * std::sin(turned) + r.y * std::cos(turned)};
    if (lock.Track(std::atan2(rotated.y, rotated.x)) < 0) continue;
    if (lock.IsSolved()) return t;
    from = tip;
    to = cNeedleLock::TipAt(float(lock.Level()));
    moveStart = t;
    moveTime = cNeedleLock::LevelTime(lock.Level());
  }
  return -1.0f;
}

// The solver: the tip runs from node to node (the next open node of its
// ring, clockwise); at a gate not decided yet it tries both. A state seen
// again with no new decision is a loop. Every set of gates that reaches the
// centre is collected.
struct cSolver {
  cNeedleLock lock;
  std::vector<std::vector<int>> found;

  void Run(int level, float angle, std::vector<int> decided, std::set<std::pair<int, int>> seen) {
    const cLockRing& ring = lock.Ring(level);
    std::vector<std::pair<float, int>> ahead;
    for (int k = 0; k < ring.count; ++k) {
      const int i = ring.nodes[size_t(k)];
      float d = std::fmod(angle - lock.Node(i).angle + 4.0f * kPi, 2.0f * kPi);
      if (d < 1e-6f) d = 2.0f * kPi;
      ahead.push_back({d, i});
    }
    std::sort(ahead.begin(), ahead.end());
    for (auto [distance, i] : ahead) {
      if (i < cNeedleLock::kGates && decided[size_t(i)] < 0) {
        std::vector<int> opened = decided;
        opened[size_t(i)] = 1;
        Pass(level, i, opened, {});
        decided[size_t(i)] = 0;
        seen.clear();
        continue;
      }
      if (i < cNeedleLock::kGates && decided[size_t(i)] == 0) continue;
      if (!seen.insert({level, i}).second) return;  // round and round
      Pass(level, i, decided, seen);
      return;
    }
  }
  void Pass(int level, int node, const std::vector<int>& decided, const std::set<std::pair<int, int>>& seen) {
    const int next = level + (lock.Node(node).inward ? 1 : -1);
    if (next == cNeedleLock::kGoal) {
      std::vector<int> gates;
      for (int g = 0; g < cNeedleLock::kGates; ++g)
        if (decided[size_t(g)] == 1) gates.push_back(g);
      found.push_back(gates);
      return;
    }
    Run(next, lock.Node(node).angle, decided, seen);
  }
};

}  // namespace

TEST(NeedleLock, TheLayoutKeepsTheTipOnTheDial) {
  cNeedleLock lock;
  std::set<int> listed;
  for (int k = 0; k < cNeedleLock::kRings; ++k) {
    const cLockRing& ring = lock.Ring(k);
    EXPECT_LE(ring.count, cLockRing::kCapacity);
    for (int n = 0; n < ring.count; ++n) {
      const int i = ring.nodes[size_t(n)];
      EXPECT_TRUE(listed.insert(i).second) << "node " << i << " on two rings";
      if (k == 0) {
        EXPECT_TRUE(lock.Node(i).inward) << "ring 0 leads only inward";
      }
    }
  }
  EXPECT_EQ(lock.Ring(cNeedleLock::kGoal).count, 0);
  EXPECT_EQ(int(listed.size()), cNeedleLock::kNodes);
  for (int i = 0; i < cNeedleLock::kNodes; ++i) {
    EXPECT_EQ(lock.IsOpen(i), i >= cNeedleLock::kGates) << "gates start closed, fixed nodes open";
    // No node sits where one frame's sweep can jump over it at pi.
    EXPECT_LT(std::fabs(lock.Node(i).angle), kPi - 0.05f) << i;
    // No hot spot (0.065 wide) covers another one's centre.
    for (int j = i + 1; j < cNeedleLock::kNodes; ++j) {
      const Vec2 a = lock.Node(i).spot, b = lock.Node(j).spot;
      EXPECT_GT(std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y)), 0.0325f) << i << " and " << j;
    }
  }
}

TEST(NeedleLock, TheSolverFindsTheWayInAndTheTurningNeedleTakesIt) {
  cSolver solver;
  std::vector<int> decided(cNeedleLock::kGates, -1);
  solver.Run(0, cNeedleLock::RestAngle(), decided, {});
  ASSERT_FALSE(solver.found.empty());
  // Each way the solver found works on the turning needle.
  for (const std::vector<int>& gates : solver.found) EXPECT_GT(Turn(gates, 60.0f), 0.0f);
  const std::vector<int> known(std::begin(floor1test::kNeedleGates), std::end(floor1test::kNeedleGates));
  EXPECT_NE(std::find(solver.found.begin(), solver.found.end(), known), solver.found.end());
  // The known way takes a little more than one turn, at any frame rate.
  for (float fps : {30.0f, 60.0f, 144.0f}) {
    const float seconds = Turn(known, 60.0f, fps);
    EXPECT_GT(seconds, 9.0f) << fps;
    EXPECT_LT(seconds, 13.0f) << fps;
  }
  // Opening everything is no way in, nor is keeping everything shut.
  std::vector<int> all(cNeedleLock::kGates);
  for (int g = 0; g < cNeedleLock::kGates; ++g) all[size_t(g)] = g;
  EXPECT_LT(Turn(all, 120.0f), 0.0f);
  EXPECT_LT(Turn({}, 120.0f), 0.0f);
}

TEST(NeedleLock, ASweepTakesTheFirstOpenNodeOfItsRingOnly) {
  cNeedleLock lock;
  const cLockNode& in = lock.Node(0);  // ring 0, inward, at 150 degrees
  // Closed: swept without effect.
  lock.Track(in.angle + 0.01f);
  EXPECT_EQ(lock.Track(in.angle - 0.01f), -1);
  EXPECT_EQ(lock.Level(), 0);
  lock.ToggleGate(0);
  lock.Track(in.angle + 0.01f);
  EXPECT_EQ(lock.Track(in.angle - 0.01f), 0);
  EXPECT_EQ(lock.Level(), 1);
  // Ring 1 lists gate 1 (in, 115 degrees) before gate 12 (out, 132): one
  // sweep over both takes only the first in ring order.
  lock.ToggleGate(1);
  lock.ToggleGate(12);
  lock.Track(Radians(140));
  EXPECT_EQ(lock.Track(Radians(110)), 1);
  EXPECT_EQ(lock.Level(), 2);
  // A node of another ring is never taken, even when swept.
  lock.ToggleGate(0);
  lock.ToggleGate(0);
  lock.Track(in.angle + 0.01f);
  EXPECT_EQ(lock.Track(in.angle - 0.01f), -1);
  EXPECT_EQ(lock.Level(), 2);
  lock.Rewind();
  EXPECT_EQ(lock.Level(), 0);
  EXPECT_TRUE(lock.IsOpen(12)) << "a rewind keeps the gates";
  lock.Reset();
  EXPECT_FALSE(lock.IsOpen(12));
}

TEST(NeedleLock, TheSweepRuleTurnsClockwiseAndNeverAcrossPi) {
  const struct {
    float previous, current, node;
    bool crosses;
  } cases[] = {
      {0.2f, 0.1f, 0.15f, true},
      {0.1f, 0.2f, 0.15f, false},           // anticlockwise
      {0.2f, 0.15f, 0.15f, false},          // landing on the node is not past it
      {-3.13f, 3.13f, 3.135f, false},       // the jump from -pi to pi
      {-3.13f, 3.13f, -3.135f, false},
      {3.14f, 3.12f, 3.13f, true},          // just short of pi
      {2.0f, -2.0f, 0.0f, false},           // more than a quarter turn away
  };
  for (const auto& c : cases)
    EXPECT_EQ(cNeedleLock::Crosses(c.previous, c.current, c.node), c.crosses) << c.previous << " " << c.current;
  EXPECT_FLOAT_EQ(cNeedleLock::LevelTime(0), 1.205f);
  EXPECT_FLOAT_EQ(cNeedleLock::LevelTime(11), 1.555f);
}

TEST(NeedleLever, TheDragFollowsThePointerAndSnapsPastEachThreshold) {
  using L = cNeedleLever;
  const float middle = L::kBottom + L::kRange / 2.0f;
  EXPECT_FLOAT_EQ(L::AngleAt(L::kMiddle, middle), 0.0f);
  EXPECT_FLOAT_EQ(L::AngleAt(L::kMiddle, L::kTop), 0.15f * 0.65f);
  EXPECT_FLOAT_EQ(L::AngleAt(L::kMiddle, L::kBottom), -0.15f * 0.5f);
  EXPECT_FLOAT_EQ(L::AngleAt(L::kUp, L::kTop), 0.15f);
  EXPECT_FLOAT_EQ(L::AngleAt(L::kDown, L::kBottom), -0.15f);
  const struct {
    int state;
    float angle;
    int after;
  } snaps[] = {
      {L::kMiddle, 0.07f, L::kMiddle}, {L::kMiddle, 0.08f, L::kUp},     {L::kMiddle, -0.11f, L::kMiddle},
      {L::kMiddle, -0.12f, L::kDown},  {L::kUp, 0.08f, L::kUp},         {L::kUp, 0.07f, L::kMiddle},
      {L::kDown, -0.08f, L::kDown},    {L::kDown, -0.07f, L::kMiddle},
  };
  for (const auto& s : snaps) EXPECT_EQ(L::StateAfter(s.state, s.angle), s.after) << s.state << " " << s.angle;
  EXPECT_FLOAT_EQ(L::Shown(0.4f), 0.15f);
  EXPECT_FLOAT_EQ(L::Shown(-0.4f), -0.15f);
  EXPECT_FLOAT_EQ(L::TurnTime(0.15f, 0.0f), 0.25f);
  // From the middle a pull up far enough reaches the up state, and a pull
  // down far enough the down state; a slight pull does neither.
  EXPECT_EQ(L::StateAfter(L::kMiddle, L::AngleAt(L::kMiddle, L::kTop + 0.1f)), L::kUp);
  EXPECT_EQ(L::StateAfter(L::kMiddle, L::AngleAt(L::kMiddle, L::kBottom - 0.4f)), L::kDown);
  EXPECT_EQ(L::StateAfter(L::kMiddle, L::AngleAt(L::kMiddle, middle + 0.05f)), L::kMiddle);
}

TEST(NeedleLever, ALetGoOnlySettlesAndADragSnapsIntoItsState) {
  using L = cNeedleLever;
  const struct {
    int state, desc;
    int to;
    bool settleOnly;
  } cases[] = {
      {L::kMiddle, -1, L::kMiddle, true}, {L::kUp, -1, L::kUp, true},       {L::kMiddle, L::kUp, L::kUp, false},
      {L::kUp, L::kMiddle, L::kMiddle, false}, {L::kMiddle, L::kDown, L::kDown, false},
      {L::kDown, L::kMiddle, L::kMiddle, true},
  };
  for (const auto& c : cases) {
    const L::cRelease r = L::Release(c.state, c.desc);
    EXPECT_EQ(r.state, c.to) << c.state << " " << c.desc;
    EXPECT_EQ(r.settleOnly, c.settleOnly) << c.state << " " << c.desc;
  }
}
