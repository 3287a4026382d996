// The puzzles of the park as plain models, each played to its end by a
// solver from its start data: the high striker's gauge and strikes, the
// cinema's wheel lock, the face-and-lights board and the colour gate.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/scenes/bonus_second/cColourGate.h"
#include "game/scenes/bonus_second/cFaceBoard.h"
#include "game/scenes/bonus_second/cHighStriker.h"
#include "game/scenes/bonus_second/cWheelLock.h"

namespace {

// --- High striker -------------------------------------------------------------

TEST(HighStrikerModel, SolverFindsABellReleaseOnTheGauge) {
  // Aim in the zone frame by frame at 60 fps and release at the first frame
  // whose power rings the bell: the game is won within one gauge cycle.
  cHighStriker striker;
  striker.TakeHammer();
  const Vec2 inZone{300.0f, 300.0f};
  float t = 0.0f;
  for (; t < 1.0f; t += 1.0f / 60.0f) {
    striker.Aim(inZone, t);
    if (cHighStriker::RingsBell(striker.Power())) break;
  }
  ASSERT_LT(t, 1.0f);
  ASSERT_TRUE(striker.Release(inZone));
  EXPECT_TRUE(striker.Strike());
  EXPECT_TRUE(striker.Won());
  EXPECT_EQ(striker.State(), cHighStriker::eState::Idle);
}

TEST(HighStrikerModel, StrikeOutcomesByPower) {
  struct cCase {
    float power;
    bool bell;
    size_t frames;
    float seconds;
  };
  const cCase cases[] = {
      {0.0f, false, 11, 0.9f},   {0.2499f, false, 11, 0.9f}, {0.25f, false, 13, 13 * 0.9f / 11},
      {0.9f, false, 13, 13 * 0.9f / 11},  // exactly 0.9 is a miss
      {0.9001f, true, 20, 1.5f}, {1.0f, true, 20, 1.5f},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.power);
    EXPECT_EQ(cHighStriker::RingsBell(c.power), c.bell);
    const std::vector<int> frames = cHighStriker::CoinFrames(c.power);
    EXPECT_EQ(frames.size(), c.frames);
    EXPECT_NEAR(cHighStriker::CoinSeconds(c.power), c.seconds, 1e-4f);
    EXPECT_EQ(frames.back(), c.bell ? cHighStriker::kBellFrame : 0);
  }
  EXPECT_EQ(cHighStriker::CoinFrames(0.1f), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 6, 5, 4, 0}));
  EXPECT_NEAR(cHighStriker::StrikeSeconds(0.0f), 0.4375f, 1e-5f);
  EXPECT_NEAR(cHighStriker::StrikeSeconds(1.0f), 0.2625f, 1e-5f);
}

TEST(HighStrikerModel, ZoneIsJudgedInDesignPixelsAndAMissAimsAgain) {
  // The zone's corner is the design pixel (600, 600) whatever the window:
  // the world point of a design pixel maps back to that pixel.
  const Vec2 inside = cHighStriker::DesignPixelOf({(2 * 599.0f - 1025) / 1330.2f, (769 - 2 * 599.0f) / 1330.2f});
  EXPECT_NEAR(inside.x, 599.0f, 1e-3f);
  EXPECT_NEAR(inside.y, 599.0f, 1e-3f);
  EXPECT_TRUE(cHighStriker::InZone(inside));
  EXPECT_FALSE(cHighStriker::InZone({600.0f, 10.0f}));
  EXPECT_FALSE(cHighStriker::InZone({10.0f, 600.0f}));

  cHighStriker striker;
  EXPECT_FALSE(striker.Release({100, 100})) << "no hammer in hand";
  striker.TakeHammer();
  EXPECT_FALSE(striker.Release({700, 100})) << "a release outside the zone does nothing";
  striker.Aim({100, 100}, 0.0f);  // power 0.5
  ASSERT_TRUE(striker.Release({100, 100}));
  EXPECT_FALSE(striker.Release({100, 100})) << "a release during the swing does nothing";
  EXPECT_FALSE(striker.Strike());
  striker.SwingOver();
  EXPECT_EQ(striker.State(), cHighStriker::eState::Aiming);
  striker.Aim({700, 100}, 0.25f);
  EXPECT_EQ(striker.State(), cHighStriker::eState::Resting);
  EXPECT_EQ(striker.Power(), 0.0f);
}

// --- Wheel lock -----------------------------------------------------------------

TEST(WheelLockModel, SolverOpensTheLockOnTheLastRightWheel) {
  const std::wstring solution = L"47285";
  ASSERT_TRUE(cWheelLock::IsValidCode(solution));
  cWheelLock lock(solution);
  int clicks = 0;
  // The solver clicks each wheel (digit - 1) times, last wheel first; only
  // the very last click opens the lock.
  for (int wheel = cWheelLock::kWheels - 1; wheel >= 0; --wheel)
    for (int n = 1; n < solution[size_t(wheel)] - L'0'; ++n) {
      ++clicks;
      const bool open = lock.Roll(wheel);
      EXPECT_EQ(open, lock.Code() == solution);
    }
  EXPECT_TRUE(lock.IsOpen());
  EXPECT_EQ(clicks, 3 + 6 + 1 + 7 + 4);
  lock.Reset();
  EXPECT_EQ(lock.Code(), L"11111");
}

TEST(WheelLockModel, NineClicksTurnAWheelRoundAndTheStripRowsHold) {
  cWheelLock lock(L"99999");
  for (int n = 0; n < 8; ++n) lock.Roll(2);
  EXPECT_EQ(lock.Digit(2), 9);
  lock.Roll(2);
  EXPECT_EQ(lock.Digit(2), 1) << "9 turns over to 1";
  EXPECT_EQ(lock.Roll(7), false) << "no such wheel";

  const int centres[] = {475, 427, 377, 328, 280, 231, 182, 133, 84, 36};
  const int rolls[] = {48, 50, 49, 48, 49, 49, 49, 49, 48};
  for (int d = 1; d <= 10; ++d) EXPECT_EQ(cWheelLock::CentreRow(d), centres[d - 1]) << d;
  for (int d = 1; d <= 9; ++d) EXPECT_EQ(cWheelLock::RollDistance(d), rolls[d - 1]) << d;
  const cWheelLock::cSlice slice = cWheelLock::DigitRect(1);
  EXPECT_EQ(slice.top, 400);
  EXPECT_EQ(slice.bottom, 510);
  for (const wchar_t* bad : {L"1111", L"111111", L"11011", L"1a111"}) EXPECT_FALSE(cWheelLock::IsValidCode(bad));
}

// --- Face-and-lights board --------------------------------------------------------

// The switches the target lights, found from the target tables.
std::vector<int> TargetSwitches() {
  std::vector<int> ids;
  for (int r = 0; r < cFaceBoard::kRows; ++r)
    for (int c = 0; c < cFaceBoard::kColumns - 1; ++c)
      if (cFaceBoard::kTargetVertical[size_t(r)][size_t(c)]) ids.push_back(cFaceBoard::kFirstVertical + 3 * r + c);
  for (int r = 0; r < cFaceBoard::kRows - 1; ++r)
    for (int c = 0; c < cFaceBoard::kColumns; ++c)
      if (cFaceBoard::kTargetHorizontal[size_t(r)][size_t(c)]) ids.push_back(cFaceBoard::kFirstHorizontal + 4 * r + c);
  return ids;
}

TEST(FaceBoardModel, TheTargetSolvesTheBoardWithEightRegionsOfFour) {
  cFaceBoard board;
  board.Reset();
  const std::vector<int> ids = TargetSwitches();
  for (size_t i = 0; i < ids.size(); ++i) {
    board.Toggle(ids[i]);
    board.Evaluate();
    EXPECT_EQ(board.IsSolved(), i + 1 == ids.size()) << "only the last target bar solves";
  }
  for (int k = 0; k < cFaceBoard::kFaces; ++k) {
    EXPECT_EQ(board.RegionSize(k), 4) << k;
    EXPECT_TRUE(board.IsHappy(k)) << k;
  }
}

TEST(FaceBoardModel, RegionsAndMoods) {
  cFaceBoard board;
  board.Reset();
  board.Toggle(cFaceBoard::kFirstVertical);  // a bar that separates nothing
  board.Evaluate();
  for (int k = 0; k < cFaceBoard::kFaces; ++k) {
    EXPECT_EQ(board.RegionSize(k), 0) << "one region holds every face";
    EXPECT_FALSE(board.IsHappy(k));
  }
  EXPECT_FALSE(board.IsSolved());

  // Row 0 walled off: face 0 alone in four cells is happy, the rest share.
  board.Reset();
  for (int c = 0; c < 4; ++c) board.Toggle(cFaceBoard::kFirstHorizontal + c);
  board.Evaluate();
  EXPECT_EQ(board.RegionSize(0), 4);
  EXPECT_TRUE(board.IsHappy(0));
  EXPECT_FALSE(board.IsHappy(1));

  // The target plus an extra bar inside a region: every face is happy and
  // every cell claimed, but the bars are not the target.
  board.Reset();
  for (int id : TargetSwitches()) board.Toggle(id);
  board.Toggle(cFaceBoard::kFirstVertical + 3);  // inside face 2's block, which stays joined below it
  board.Evaluate();
  EXPECT_TRUE(board.RegionsQualify());
  EXPECT_FALSE(board.IsSolved());
  EXPECT_FALSE(board.Toggle(999)) << "no such switch";
}

TEST(FaceBoardModel, CellsCutOffFromEveryFaceStayUnclaimed) {
  cFaceBoard board;
  board.Reset();
  for (int id : TargetSwitches()) board.Toggle(id);
  // Wall cell (0,3) off from row 0's region: it belongs to no face.
  board.Toggle(cFaceBoard::kFirstVertical + 2);
  board.Evaluate();
  EXPECT_EQ(board.Cell(0, 3), cFaceBoard::kUnclaimed);
  EXPECT_FALSE(board.RegionsQualify());
}

// --- Colour gate --------------------------------------------------------------------

// The solver: for every cell in order, swap in an element of the colour
// (r + c) mod 6 from a later cell. A grid of six of each colour always
// gets there, in at most 35 swaps.
int SolveGate(cColourGate& gate) {
  int swaps = 0;
  for (int cell = 0; cell < cColourGate::kCells; ++cell) {
    const int want = (cell / 6 + cell % 6) % 6;
    if (gate.Colour(cell) == want) continue;
    for (int other = cell + 1; other < cColourGate::kCells; ++other)
      if (gate.Colour(other) == want) {
        gate.Swap(cell, other);
        ++swaps;
        break;
      }
  }
  return swaps;
}

TEST(ColourGateModel, EveryDealIsIncompleteAndSolvable) {
  std::mt19937 random(41);
  cColourGate gate;
  for (int round = 0; round < 200; ++round) {
    gate.Deal([&](int n) { return int(random() % unsigned(n)); });
    ASSERT_FALSE(gate.IsSolved());
    for (int c = 0; c < 6; ++c) EXPECT_EQ(gate.Colour(c), c) << "row 0 reads red to cyan";
    EXPECT_TRUE(gate.RowComplete(0));
    EXPECT_LE(SolveGate(gate), 35);
    ASSERT_TRUE(gate.IsSolved());
    gate.ResetToDeal();
    EXPECT_EQ(gate.Element(7), gate.Dealt()[7]);
  }
}

TEST(ColourGateModel, ACompleteDealIsDealtAgainInALoop) {
  // A generator that deals the Latin square (r + c) mod 6 first, then
  // draws at random: the complete deal is replaced by a second one.
  cColourGate solved;
  SolveGate(solved);
  ASSERT_TRUE(solved.IsSolved());
  std::vector<int> script;  // the picks that reproduce the solved grid
  {
    std::vector<int> pool;
    for (int i = 0; i < 36; ++i) pool.push_back(94 + i);
    int live = 36;
    auto take = [&](int index) {
      pool[size_t(index)] = pool[size_t(live - 1)];
      --live;
    };
    for (int c = 0; c < 6; ++c) take(6 * c);
    for (int cell = 6; cell < 36; ++cell) {
      int index = 0;
      while (cColourGate::ColourOf(pool[size_t(index)]) != solved.Colour(cell)) ++index;
      script.push_back(index);
      take(index);
    }
  }
  std::mt19937 random(7);
  size_t next = 0;
  cColourGate gate;
  const int deals = gate.Deal([&](int n) { return next < script.size() ? script[next++] : int(random() % unsigned(n)); });
  EXPECT_EQ(deals, 2);
  EXPECT_FALSE(gate.IsSolved());

  // A generator stuck on complete deals still ends with an open grid.
  size_t again = 0;
  const int stuck = gate.Deal([&](int) { return script[again++ % script.size()]; });
  EXPECT_GT(stuck, 1);
  EXPECT_FALSE(gate.IsSolved());
}

}  // namespace
