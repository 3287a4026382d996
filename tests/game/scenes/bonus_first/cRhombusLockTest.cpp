// The rhombus-light lock as a plain model: its data is solvable (every
// answer is on the board), a solver that reads only the board and the
// expected symbols opens it, wrong tries bar one rhombus at a time without
// resetting anything, and the lock is solved only once.
#include "game/scenes/bonus_first/cRhombusLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using eTry = cRhombusLock::eTry;

int RhombusWith(int symbol) {
  const auto& board = cRhombusLock::kRhombusSymbol;
  const auto it = std::find(board.begin(), board.end(), symbol);
  return it == board.end() ? -1 : int(it - board.begin());
}

TEST(RhombusLock, BoardHoldsEverySymbolOnceAndEveryAnswer) {
  const auto& board = cRhombusLock::kRhombusSymbol;
  EXPECT_EQ(std::set<int>(board.begin(), board.end()).size(), board.size());
  EXPECT_EQ(RhombusWith(cRhombusLock::kBlank), -1);
  for (const cRhombusRound& round : cRhombusLock::kRoundData) {
    for (int symbol : round.expected) {
      EXPECT_GE(RhombusWith(symbol), 0) << symbol;
    }
  }
}

// What a player sees at a step is its two clues (and the answers before
// it): the answer must follow from them alone. Each round's row, clue,
// answer, clue, answer, clue, answer, clue, steps evenly round the count
// 1 to 17, so an answer is the number halfway between its two clues.
TEST(RhombusLock, EachAnswerIsHalfwayBetweenTheTwoCluesBesideIt) {
  constexpr int kCount = 17;
  const auto wrap = [](int n) { return ((n - 1) % kCount + kCount) % kCount + 1; };
  for (const cRhombusRound& round : cRhombusLock::kRoundData) {
    const int row[7] = {round.shown[0], round.expected[0], round.shown[1], round.expected[1],
                        round.shown[2], round.expected[2], round.shown[3]};
    const int step = ((row[1] - row[0]) % kCount + kCount) % kCount;
    EXPECT_NE(step, 0);
    for (int i = 1; i < 7; ++i) EXPECT_EQ(row[i], wrap(row[i - 1] + step)) << "place " << i;
    for (int s = 0; s < cRhombusLock::kSteps; ++s) {
      // Halfway round the count: the step between the clues, halved mod 17 (9 is half of 1).
      const int between = (round.shown[size_t(s) + 1] - round.shown[size_t(s)] + kCount) % kCount;
      EXPECT_EQ(round.expected[size_t(s)], wrap(round.shown[size_t(s)] + between * 9 % kCount)) << "step " << s;
    }
  }
}

TEST(RhombusLock, SolverOpensItInNineRightTries) {
  cRhombusLock lock;
  lock.Restart();
  std::vector<eTry> results;
  while (!lock.IsSolved() && results.size() < 20) {
    const eTry result = lock.Try(RhombusWith(lock.Current().expected[size_t(lock.Step())]));
    results.push_back(result);
    if (result == eTry::RoundWon) lock.StartRound(lock.Round());
    if (result == eTry::Solved) {
      EXPECT_TRUE(lock.MarkSolved());
    }
  }
  const std::vector<eTry> expected{eTry::Right, eTry::Right, eTry::RoundWon, eTry::Right, eTry::Right,
                                   eTry::RoundWon, eTry::Right, eTry::Right, eTry::Solved};
  EXPECT_EQ(results, expected);
}

TEST(RhombusLock, WrongTriesBarOneRhombusAndKeepTheStep) {
  cRhombusLock lock;
  lock.Restart();
  ASSERT_EQ(lock.Try(RhombusWith(5)), eTry::Right);  // round 0, step 0
  const int wrongA = RhombusWith(1), wrongB = RhombusWith(2);
  EXPECT_EQ(lock.Try(wrongA), eTry::Wrong);
  EXPECT_EQ(lock.Try(wrongA), eTry::Ignored);  // barred until another is tried
  EXPECT_EQ(lock.Try(wrongB), eTry::Wrong);
  EXPECT_EQ(lock.Try(wrongA), eTry::Wrong);    // free again
  EXPECT_EQ(lock.Step(), 1);
  EXPECT_EQ(lock.Try(RhombusWith(9)), eTry::Right);
  EXPECT_EQ(lock.Barred(), -1);
  for (int bad : {-1, cRhombusLock::kRhombi}) EXPECT_EQ(lock.Try(bad), eTry::Ignored);
}

TEST(RhombusLock, EachStepsShutterOpensOnItsFirstTryOnly) {
  cRhombusLock lock;
  lock.Restart();
  EXPECT_TRUE(lock.FirstTryOfStep());
  EXPECT_FALSE(lock.FirstTryOfStep());
  lock.Try(RhombusWith(5));
  EXPECT_TRUE(lock.FirstTryOfStep());
  lock.StartRound(0);  // a new visit starts over
  EXPECT_TRUE(lock.FirstTryOfStep());
}

// A skip while a round is under way solves it; the last step's late
// answer or a second skip must not solve it again.
TEST(RhombusLock, SolvesOnlyOnce) {
  cRhombusLock lock;
  lock.Restart();
  EXPECT_TRUE(lock.MarkSolved());
  EXPECT_FALSE(lock.MarkSolved());
  EXPECT_EQ(lock.Try(RhombusWith(5)), eTry::Ignored);
  lock.Restart();
  EXPECT_FALSE(lock.IsSolved());
}

}  // namespace
