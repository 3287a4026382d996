/*
 * Holds no board of its own: callers pass in the numbers and targets. Index, RowOf and ColumnOf
 * convert between cell numbers and places, which AreNeighbours builds on; CornersOf feeds Sum,
 * which decides IsLit and so IsSolved.
 */
#include "game/scenes/floor2_corridor/cNumberTriangle.h"

#include "game/scenes/common/SceneKit.h"

namespace {

// Corners of the nine small triangles, in the order of their lights: the
// top one, then the three of the second band, then the five of the third.
constexpr std::array<std::array<int, 3>, cNumberTriangle::kLights> kCorners = {{
    {0, 1, 2},  // (0,0) (1,0) (1,1)
    {1, 3, 4},  // (1,0) (2,0) (2,1)
    {1, 2, 4},  // (1,0) (1,1) (2,1), pointing down
    {2, 4, 5},  // (1,1) (2,1) (2,2)
    {3, 6, 7},  // (2,0) (3,0) (3,1)
    {3, 4, 7},  // (2,0) (2,1) (3,1), pointing down
    {4, 7, 8},  // (2,1) (3,1) (3,2)
    {4, 5, 8},  // (2,1) (2,2) (3,2), pointing down
    {5, 8, 9},  // (2,2) (3,2) (3,3)
}};

}  // namespace

int cNumberTriangle::Index(int row, int column) {
  if (row < 0 || row >= kRows || column < 0 || column > row) return -1;
  // Rows above row r hold r(r + 1) / 2 cells: (2, 1) is 3 + 1 = 4.
  return row * (row + 1) / 2 + column;
}

int cNumberTriangle::RowOf(int index) {
  int row = 0;
  while (row + 1 < kRows && Index(row + 1, 0) <= index) ++row;
  return row;
}

int cNumberTriangle::ColumnOf(int index) { return index - Index(RowOf(index), 0); }

bool cNumberTriangle::AreNeighbours(int a, int b) {
  // RowOf gives row 0 for a negative index and row 3 for one past the end, so bad indices must
  // stop here.
  if (a < 0 || a >= kCells || b < 0 || b >= kCells) return false;
  const int dr = RowOf(b) - RowOf(a), dc = ColumnOf(b) - ColumnOf(a);
  if (dr == 0) return std::abs(dc) <= 1;
  // Going up, the column stays or drops by one: cell 4 at (2, 1) touches 1 at (1, 0) and 2 at (1,
  // 1).
  if (dr == -1) return dc == -1 || dc == 0;
  if (dr == 1) return dc == 0 || dc == 1;
  return false;
}

// The light must be 0 to 8; it indexes the table directly.
const std::array<int, 3>& cNumberTriangle::CornersOf(int light) { return kCorners[size_t(light)]; }

int cNumberTriangle::Sum(const cValues& values, int light) {
  int sum = 0;
  for (int cell : CornersOf(light)) sum += values[size_t(cell)];
  return sum;
}

bool cNumberTriangle::IsLit(const cValues& values, const cTargets& targets, int light) {
  return Sum(values, light) == targets[size_t(light)];
}

bool cNumberTriangle::IsSolved(const cValues& values, const cTargets& targets) {
  for (int light = 0; light < kLights; ++light)
    if (!IsLit(values, targets, light)) return false;
  return true;
}
