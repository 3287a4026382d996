#pragma once

// The answers to the first floor's puzzles, shared by the models' tests and
// the scenes' (the playthrough scripts spell the same steps).
namespace floor1test {

// The figure table of location 47: each figure item dropped on its slot, in turn.
struct cFigureDrop {
  int slot;
  int item;
};
constexpr cFigureDrop kFigureDrops[] = {{0, 458}, {1, 456}, {2, 450}, {4, 912}};

// The needle lock of location 73: the gates to open before the lever goes up.
constexpr int kNeedleGates[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

}  // namespace floor1test
