/*
 * Keeps a pressure, the used rows and a state for each column. A press changes the pressure at
 * once and sets the column to Moving, which bars further presses, so the caller has to follow with
 * Judge, and with Drain once a column has failed.
 */
#include "game/scenes/floor1_second/cPressurePuzzle.h"

#include "game/scenes/common/SceneKit.h"

cPressurePuzzle::cPressurePuzzle(const cData& data) : data(data) { Reset(); }

void cPressurePuzzle::Reset() {
  pressure.fill(0);
  for (auto& row : used) row.fill(false);
  state.fill(eState::Idle);
}

bool cPressurePuzzle::CanPress(int row, int column) const {
  return InRange(row, column) && state[idx(column)] == eState::Idle && !used[idx(row)][idx(column)];
}

int cPressurePuzzle::Press(int row, int column, int direction) {
  if (!CanPress(row, column) || (direction != 1 && direction != -1)) return 0;
  used[idx(row)][idx(column)] = true;
  state[idx(column)] = eState::Moving;
  int& p = pressure[idx(column)];
  // In the game's column 1 the second up 5 goes from 5 to 8 and returns 3, not 5; down 6 then
  // lands on the target 2.
  const int next = std::clamp(p + direction * Step(row, column), 0, kMaxPressure);
  const int delta = next - p;
  p = next;
  return delta;
}

cPressurePuzzle::eJudge cPressurePuzzle::Judge(int column) {
  if (!InRange(0, column)) return eJudge::Open;
  eState& s = state[idx(column)];
  if (s == eState::Correct || pressure[idx(column)] == Target(column)) {
    s = eState::Correct;
    return eJudge::Correct;
  }
  if (s == eState::Failed) return eJudge::Failed;
  for (int r = 0; r < kRows; ++r) {
    if (!used[idx(r)][idx(column)]) {
      s = eState::Idle;
      return eJudge::Open;
    }
  }
  s = eState::Failed;
  return eJudge::Failed;
}

void cPressurePuzzle::Drain(int column) {
  // A correct column keeps its pressure, so a late drain cannot undo it.
  if (!InRange(0, column) || state[idx(column)] == eState::Correct) return;
  pressure[idx(column)] = 0;
  for (auto& row : used) row[idx(column)] = false;
  state[idx(column)] = eState::Idle;
}

void cPressurePuzzle::Solve() {
  for (int c = 0; c < kColumns; ++c) {
    pressure[idx(c)] = Target(c);
    state[idx(c)] = eState::Correct;
  }
}

// Reads the pressures, not the states, so it is already true when the last press lands, before
// Judge.
bool cPressurePuzzle::IsSolved() const {
  for (int c = 0; c < kColumns; ++c)
    if (pressure[idx(c)] != Target(c)) return false;
  return true;
}
