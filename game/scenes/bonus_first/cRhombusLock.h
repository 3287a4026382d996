#pragma once

#include <array>
#include <cstddef>

// The rhombus-light lock of the fairground's gate as a plain model: three
// rounds of three steps. Each round shows four clue symbols; in each step the
// player picks one of seventeen rhombi on the board, and the step is right
// when the rhombus carries the symbol the step expects. A wrong rhombus
// cannot be tried again until another one has been tried; wrong tries never
// reset the step or the round. The lock is solved once, by the last right
// step or by a skip, whichever comes first.
//
// Symbols are frames of the board's symbol strip; frame 0 is the blank face.
struct cRhombusRound {
  std::array<int, 4> shown{};
  std::array<int, 3> expected{};
};

class cRhombusLock {
 public:
  static constexpr int kRounds = 3;
  static constexpr int kSteps = 3;
  static constexpr int kRhombi = 17;
  static constexpr int kBlank = 0;

  // The game's data: each round's clues and answers, and the symbol of
  // each rhombus of the board (rhombus k is hot spot 130 + k).
  static const std::array<cRhombusRound, kRounds> kRoundData;
  static const std::array<int, kRhombi> kRhombusSymbol;

  // What a try did.
  enum class eTry {
    Ignored,  // no round under way, solved, or the rhombus is the one just tried in vain
    Wrong,    // the step stays; this rhombus is barred until another is tried
    Right,    // the step is answered; the next step of the round begins
    RoundWon, // the third right step of a round other than the last
    Solved,   // the third right step of the last round
  };

  // Round 0, step 0, nothing barred, the opening of every step pending.
  void Restart();
  // Round r begins at step 0 (r in 0..2; others are ignored).
  void StartRound(int r);
  eTry Try(int rhombus);
  // True the first time the step's rhombus is tried: its hidden shutter opens then.
  bool FirstTryOfStep();
  // The lock is solved now (a skip, or the last right step); true only the
  // first time, so the end runs once.
  bool MarkSolved();

  int Round() const { return round; }
  int Step() const { return step; }
  int Barred() const { return barred; }
  bool IsSolved() const { return solved; }
  const cRhombusRound& Current() const { return kRoundData[size_t(round < kRounds ? round : kRounds - 1)]; }
  static int SymbolOf(int rhombus);

 private:
  int round = 0;
  int step = 0;
  int barred = -1;
  std::array<bool, kSteps> opened{};
  bool solved = false;
};
