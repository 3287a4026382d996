#pragma once

#include <array>
#include <cstddef>
#include <vector>

// The three fountain figures of scene 71 as plain state: each swings back
// and forth over seven stops, one stop a click; the pool is solved when all
// three stand on their targets.
namespace scene71 {

constexpr int kFigures = 3;  // 0 the fish, 1 the stone crab, 2 the sea horse
constexpr int kStops = 7;
constexpr std::array<int, kFigures> kStartStops = {5, 2, 6};
constexpr std::array<int, kFigures> kTargetStops = {3, 5, 2};

struct cFigure {
  int stop = 0;
  int direction = 1;
  bool operator==(const cFigure&) const = default;
};

// A figure one click on: the next stop in its direction, turning back at
// either end (6 goes on to 5, 0 to 1).
cFigure Turned(cFigure figure);

class cPoolFigures {
 public:
  cPoolFigures() { Reset(); }

  // Every figure on its start stop, going up.
  void Reset();
  void Turn(int figure) { figures[size_t(figure)] = Turned(figures[size_t(figure)]); }
  int Stop(int figure) const { return figures[size_t(figure)].stop; }
  bool IsSolved() const;

  bool operator==(const cPoolFigures&) const = default;

 private:
  std::array<cFigure, kFigures> figures{};
};

// The fewest clicks (figure indices, in order) that solve the pool from
// `start`; empty when it is solved already.
std::vector<int> Solve(const cPoolFigures& start);

}  // namespace scene71
