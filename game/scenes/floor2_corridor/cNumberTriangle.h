#pragma once

#include <array>

// The number triangle of location 12 as a plain model: ten cells in rows of
// one to four (cell (row, column) with column <= row), cut into nine small
// triangles, six pointing up and three down. A small triangle is lit while
// the numbers on its three corners add up to its target; the board is
// solved when all nine are lit. Tiles move only by swapping two
// neighbouring cells.
//
// Cells are counted in reading order: (0,0), (1,0), (1,1), (2,0), ... (3,3).
class cNumberTriangle {
 public:
  static constexpr int kRows = 4;
  static constexpr int kCells = 10;
  static constexpr int kLights = 9;
  using cValues = std::array<int, kCells>;    // the number in each cell, reading order
  using cTargets = std::array<int, kLights>;  // the sum each small triangle wants

  static int Index(int row, int column);  // -1 outside the triangle
  static int RowOf(int index);
  static int ColumnOf(int index);
  // Adjacent in the triangle (the same both ways): (r, c) touches (r, c +- 1),
  // (r - 1, c - 1), (r - 1, c), (r + 1, c) and (r + 1, c + 1). A cell counts
  // as its own neighbour.
  static bool AreNeighbours(int a, int b);
  // The cells at the corners of small triangle `light`.
  static const std::array<int, 3>& CornersOf(int light);

  static int Sum(const cValues& values, int light);
  static bool IsLit(const cValues& values, const cTargets& targets, int light);
  static bool IsSolved(const cValues& values, const cTargets& targets);
};
