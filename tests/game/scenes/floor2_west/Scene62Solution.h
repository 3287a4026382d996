#pragma once

// The pipe-tile puzzle's known answer, shared by the model's tests and the
// scene's: thirteen moves that connect the four corners from the start
// layout, each the place selected and the arrow (true: the
// counter-clockwise one).
namespace scene62test {

struct cTurn {
  int row, column;
  bool ccw;
};

constexpr cTurn kSolution[] = {
    {2, 3, false}, {2, 2, true}, {4, 0, false}, {4, 1, false}, {3, 3, false}, {4, 3, true}, {2, 0, false},
    {2, 1, true},  {0, 1, true}, {0, 1, true},  {0, 2, false}, {0, 4, true},  {0, 3, true},
};

}  // namespace scene62test
