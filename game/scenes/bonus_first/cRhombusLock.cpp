#include "game/scenes/bonus_first/cRhombusLock.h"

#include "game/scenes/common/SceneKit.h"

// The shutters show a step's two clues before its answer is asked for: the
// clues and the answers make one row, clue, answer, clue, answer, clue,
// answer, clue, that steps evenly, so each answer is the number halfway
// between the two clues beside its place. Round 0 counts up by two, round
// 1 down by two, round 2 up by three, past 17 starting again at 1. The
// board holds every symbol 1 to 17 once, scattered.
const std::array<cRhombusRound, cRhombusLock::kRounds> cRhombusLock::kRoundData{{
    {{3, 7, 11, 15}, {5, 9, 13}},
    {{16, 12, 8, 4}, {14, 10, 6}},
    {{10, 16, 5, 11}, {13, 2, 8}},
}};

const std::array<int, cRhombusLock::kRhombi> cRhombusLock::kRhombusSymbol{
    9, 4, 15, 1, 12, 7, 17, 3, 10, 6, 13, 2, 16, 8, 11, 5, 14,
};

void cRhombusLock::Restart() {
  solved = false;
  StartRound(0);
}

void cRhombusLock::StartRound(int r) {
  if (r < 0 || r >= kRounds) return;
  round = r;
  step = 0;
  barred = -1;
  opened = {};
}

int cRhombusLock::SymbolOf(int rhombus) {
  return rhombus >= 0 && rhombus < kRhombi ? kRhombusSymbol[size_t(rhombus)] : kBlank;
}

bool cRhombusLock::FirstTryOfStep() {
  if (step >= kSteps || opened[size_t(step)]) return false;
  opened[size_t(step)] = true;
  return true;
}

cRhombusLock::eTry cRhombusLock::Try(int rhombus) {
  if (solved || round >= kRounds || step >= kSteps || rhombus < 0 || rhombus >= kRhombi || rhombus == barred) {
    return eTry::Ignored;
  }
  if (SymbolOf(rhombus) != kRoundData[size_t(round)].expected[size_t(step)]) {
    barred = rhombus;
    return eTry::Wrong;
  }
  barred = -1;
  if (++step < kSteps) return eTry::Right;
  ++round;
  return round < kRounds ? eTry::RoundWon : eTry::Solved;
}

bool cRhombusLock::MarkSolved() {
  if (solved) return false;
  solved = true;
  return true;
}
