#pragma once

#include <array>
#include <cstddef>

// The steam-pressure machine of location 59 as a plain model: five columns,
// each with a pressure of 0 to 8 and three rows of up/down buttons. A row
// moves its column by the row's step (clamped to 0..8) and can be used once
// per attempt: after each press the column is judged. It is correct when
// its pressure meets its target (then it takes no more presses); it fails
// when all three rows are used and it missed, and drains back to 0 with
// every row free again. The machine opens when every pressure meets its
// target.
class cPressurePuzzle {
 public:
  static constexpr int kColumns = 5;
  static constexpr int kRows = 3;
  static constexpr int kMaxPressure = 8;

  struct cData {
    std::array<std::array<int, kColumns>, kRows> steps;  // step of row r in column c, positive
    std::array<int, kColumns> targets;                   // 0..8
  };
  // The machine's settings in the game. Each column needs two or three
  // rows, and the second only reaches its target through the top stop:
  // up 5, up 5 (held at 8), down 6.
  static constexpr cData kGame{
      .steps = {{{3, 5, 2, 6, 4}, {2, 5, 7, 1, 3}, {4, 6, 3, 5, 6}}},
      .targets = {5, 2, 6, 7, 2},
  };

  enum class eJudge { Open, Correct, Failed };

  explicit cPressurePuzzle(const cData& data = kGame);

  // Every pressure 0, every row free, no column judged.
  void Reset();
  // Whether row r of column c can be pressed: the row is free, the column
  // neither correct, failed nor moving.
  bool CanPress(int row, int column) const;
  // Presses row r of column c up (+1) or down (-1); the change of pressure
  // (0 when clamped away). A press that cannot be made changes nothing and
  // returns 0 with the column left as it was: check CanPress first.
  int Press(int row, int column, int direction);
  // The column's bar has arrived: correct, open for another row, or failed.
  eJudge Judge(int column);
  // A failed column has drained: pressure 0, every row free.
  void Drain(int column);
  // Every column set to its target (a skip).
  void Solve();

  bool IsSolved() const;
  int Pressure(int column) const { return pressure[idx(column)]; }
  int Target(int column) const { return data.targets[idx(column)]; }
  int Step(int row, int column) const { return data.steps[idx(row)][idx(column)]; }
  bool IsCorrect(int column) const { return state[idx(column)] == eState::Correct; }
  bool IsFailed(int column) const { return state[idx(column)] == eState::Failed; }

  static bool InRange(int row, int column) { return row >= 0 && row < kRows && column >= 0 && column < kColumns; }

 private:
  enum class eState : char { Idle, Moving, Correct, Failed };
  static std::size_t idx(int i) { return std::size_t(i); }

  cData data;
  std::array<int, kColumns> pressure{};
  std::array<std::array<bool, kColumns>, kRows> used{};
  std::array<eState, kColumns> state{};
};
