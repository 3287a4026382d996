/*
 * Grows a region from each face through unlit bars, compares the sizes and checks the bars against
 * a fixed pattern. Toggle changes a bar and nothing else, so Evaluate has to run before the moods,
 * the sizes or IsSolved reflect it. The cells array carries the regions between these steps, as
 * face numbers or as one of the two negative marks.
 */
#include "game/scenes/bonus_second/cFaceBoard.h"

#include "game/scenes/common/SceneKit.h"

namespace {

// The index is a direction shared with the switch in Open; both must keep the same order.
constexpr int kDirRow[4] = {0, -1, 0, 1};     // left, up, right, down
constexpr int kDirColumn[4] = {-1, 0, 1, 0};

}  // namespace

// Rows of the target: each vertical row lists its three bars, each
// horizontal row its four. Regions: row 0; the 2 x 2 blocks of rows 1-2 and
// 3-4; {(5,0),(5,1),(5,2),(6,2)}, {(5,3),(6,3),(7,3),(7,2)} and the 2 x 2
// block of rows 6-7, columns 0-1.
const cFaceBoard::Vertical cFaceBoard::kTargetVertical{{
    {false, false, false},
    {false, true, false},
    {false, true, false},
    {false, true, false},
    {false, true, false},
    {false, false, true},
    {false, true, true},
    {false, true, false},
}};
// Row r holds the bars between cell rows r and r + 1, so the four lit bars of row 0 cut the top
// row off.
const cFaceBoard::Horizontal cFaceBoard::kTargetHorizontal{{
    {true, true, true, true},
    {false, false, false, false},
    {true, true, true, true},
    {false, false, false, false},
    {true, true, true, true},
    {true, true, false, false},
    {false, false, true, false},
}};

void cFaceBoard::Reset() {
  for (auto& row : vertical) row.fill(false);
  for (auto& row : horizontal) row.fill(false);
  regionSize.fill(0);
  happy.fill(false);
  for (auto& row : cells) row.fill(kUnclaimed);
  for (int k = 0; k < kFaces; ++k) cells[size_t(kFaceCells[size_t(k)].row)][size_t(kFaceCells[size_t(k)].column)] = k;
}

bool cFaceBoard::Toggle(int id) {
  if (id >= kFirstHorizontal && id <= kLastSwitch) {
    // The id's offset splits into row and column: 1103 is offset 5, which is row 1, column 1.
    // Vertical bars divide by 3 instead, as they have three to a row.
    bool& bar = horizontal[size_t((id - kFirstHorizontal) / 4)][size_t((id - kFirstHorizontal) % 4)];
    return bar = !bar;
  }
  if (id >= kFirstVertical && id < kFirstHorizontal) {
    bool& bar = vertical[size_t((id - kFirstVertical) / 3)][size_t((id - kFirstVertical) % 3)];
    return bar = !bar;
  }
  return false;
}

bool cFaceBoard::IsLit(int id) const {
  if (id >= kFirstHorizontal && id <= kLastSwitch)
    return horizontal[size_t((id - kFirstHorizontal) / 4)][size_t((id - kFirstHorizontal) % 4)];
  if (id >= kFirstVertical && id < kFirstHorizontal)
    return vertical[size_t((id - kFirstVertical) / 3)][size_t((id - kFirstVertical) % 3)];
  return false;
}

// A bar is stored with the cell to its left or above it. The edge test comes first in each case,
// so c - 1 or r - 1 is never used as an index at the border.
bool cFaceBoard::Open(int r, int c, int d) const {
  switch (d) {
    case 0: return c > 0 && !vertical[size_t(r)][size_t(c - 1)];
    case 1: return r > 0 && !horizontal[size_t(r - 1)][size_t(c)];
    case 2: return c < kColumns - 1 && !vertical[size_t(r)][size_t(c)];
    default: return r < kRows - 1 && !horizontal[size_t(r)][size_t(c)];
  }
}

int cFaceBoard::Fill(int row, int column, int colour) {
  // An explicit stack: the board is small, but a fill never depends on the
  // call stack's depth.
  std::vector<cCell> stack{{row, column}}, reached{{row, column}};
  bool shared = false;
  while (!stack.empty()) {
    const cCell at = stack.back();
    stack.pop_back();
    for (int d = 0; d < 4; ++d) {
      if (!Open(at.row, at.column, d)) continue;
      const cCell next{at.row + kDirRow[d], at.column + kDirColumn[d]};
      int& cell = cells[size_t(next.row)][size_t(next.column)];
      if (cell == colour) continue;
      if (cell != kUnclaimed) {
        // The fill goes on after meeting another face, so that the whole joined area is collected
        // and can be marked below.
        shared = true;  // another face's cell or region
        continue;
      }
      cell = colour;
      stack.push_back(next);
      reached.push_back(next);
    }
  }
  if (!shared) return int(reached.size());
  // The other face's own cell is not in reached and keeps its number. When its turn comes, it
  // meets these kShared neighbours and ends with 0 as well.
  for (const cCell& c : reached) cells[size_t(c.row)][size_t(c.column)] = kShared;
  return 0;
}

void cFaceBoard::Evaluate() {
  for (auto& row : cells) row.fill(kUnclaimed);
  // All faces are placed before the first fill; otherwise an early region could run over the cell
  // of a later face unnoticed.
  for (int k = 0; k < kFaces; ++k) cells[size_t(kFaceCells[size_t(k)].row)][size_t(kFaceCells[size_t(k)].column)] = k;
  for (int k = 0; k < kFaces; ++k) {
    const cCell face = kFaceCells[size_t(k)];
    regionSize[size_t(k)] = Fill(face.row, face.column, k);
  }
  const int largest = *std::max_element(regionSize.begin(), regionSize.end());
  // The test for 0 matters when every region is shared: the largest size is then 0, and all faces
  // would count as happy. Faces that tie for the largest size are all happy.
  for (int k = 0; k < kFaces; ++k) happy[size_t(k)] = regionSize[size_t(k)] != 0 && regionSize[size_t(k)] >= largest;
}

// A kShared cell passes the first test, but its faces have size 0 and fail the second. With 32
// cells and eight equal regions, success means four cells each.
bool cFaceBoard::RegionsQualify() const {
  for (const auto& row : cells)
    for (int cell : row)
      if (cell == kUnclaimed) return false;
  return std::all_of(happy.begin(), happy.end(), [](bool h) { return h; });
}

// Other bar patterns can also give eight equal regions, so the exact comparison is still needed.
bool cFaceBoard::IsSolved() const {
  return RegionsQualify() && vertical == kTargetVertical && horizontal == kTargetHorizontal;
}
