/*
 * Holds the labyrinth's layout as text and the rules for lighting it cell by cell. StartLayout
 * turns the text into passages, Reset starts from that, and Move checks a step with CanMove before
 * Enter lights the cell and counts the lamp. ShortestWay searches a layout on its own, ignoring
 * lit cells and the lamp budget.
 */
#include "game/scenes/floor3_fountain/Scene64Labyrinth.h"

#include "game/scenes/common/SceneKit.h"

namespace scene64 {

// clang-format off
const std::array<std::string_view, kCells> kLayoutText = {
    "R",  "RDL",  "RL", "RL",   "RDL", "DL",  "RD",   "RL",  "RDL", "RL", "DL",
    "RD", "URDL", "DL", "RD",   "UDL", "UD",  "U",    "RD",  "UL",  "D",  "UD",
    "UD", "UD",   "UR", "UL",   "UD",  "UD",  "D",    "UD",  "R",   "URL", "UDL",
    "UD", "U",    "D",  "D",    "UD",  "U",   "UD",   "UR",  "DL",  "D",  "UD",
    "URD", "RL",  "UDL", "UD",  "URD", "RL",  "URDL", "RL",  "URL", "UL", "UD",
    "UR", "DL",   "UR", "URDL", "UDL", "D",   "URD",  "RL",  "DL",  "RD", "UDL",
    "RD", "UDL",  "RD", "UDL",  "UR",  "URL", "URL",  "RDL", "UL",  "UD", "U",
    "UR", "UL",   "UR", "URL",  "RL",  "RL",  "RL",   "URL", "L",   "UR", "L",
};
// clang-format on

cLayout StartLayout() {
  constexpr std::string_view kLetters = "URDL";  // in direction-code order
  cLayout layout{};
  for (int k = 0; k < kCells; ++k)
    for (char c : kLayoutText[size_t(k)]) layout[size_t(k)].passage[kLetters.find(c)] = true;
  return layout;
}

int Neighbour(int cell, int direction) {
  const int row = RowOf(cell), column = ColumnOf(cell);
  switch (direction) {
    case kUp: return row > 0 ? cell - kColumns : -1;
    // Without the column test, cell 10 at the end of row 0 would lead to cell 11 in row 1.
    case kRight: return column < kColumns - 1 ? cell + 1 : -1;
    case kDown: return row < kRows - 1 ? cell + kColumns : -1;
    case kLeft: return column > 0 ? cell - 1 : -1;
    default: return -1;
  }
}

void cLabyrinth::Reset() {
  cells = StartLayout();
  // The start is lit without counting a step, so all 34 lamps remain; CanMove refuses dark cells.
  cells[kStart].visited = true;
  steps = 0;
  solved = false;
}

bool cLabyrinth::CanMove(int cell, int direction) const {
  if (cell < 0 || cell >= kCells || direction < 0 || direction > 3) return false;
  if (solved || IsSpent() || !cells[size_t(cell)].visited) return false;
  return cells[size_t(cell)].passage[size_t(direction)] && Neighbour(cell, direction) >= 0;
}

eEnter cLabyrinth::Move(int cell, int direction) {
  return CanMove(cell, direction) ? Enter(Neighbour(cell, direction)) : eEnter::Ignored;
}

eEnter cLabyrinth::Enter(int cell) {
  // Adjacency and passages are not tested here, only in CanMove.
  if (cell < 0 || cell >= kCells || solved || IsSpent() || cells[size_t(cell)].visited) return eEnter::Ignored;
  cells[size_t(cell)].visited = true;
  ++steps;
  if (cell == kExit) {
    solved = true;
    return eEnter::Solved;
  }
  return steps >= kLampBudget ? eEnter::Spent : eEnter::Stepped;
}

std::vector<eDirection> ShortestWay(const cLayout& layout) {
  std::array<int, kCells> from{};
  std::array<eDirection, kCells> how{};
  // `from` also marks reached cells: -1 is unreached, and the start is its own parent.
  from.fill(-1);
  from[kStart] = kStart;
  std::deque<int> open{kStart};
  while (!open.empty()) {
    const int cell = open.front();
    open.pop_front();
    for (eDirection d : kDirections) {
      const int next = Neighbour(cell, d);
      if (next < 0 || !layout[size_t(cell)].passage[d] || from[size_t(next)] >= 0) continue;
      from[size_t(next)] = cell;
      how[size_t(next)] = d;
      open.push_back(next);
    }
  }
  std::vector<eDirection> way;
  if (from[kExit] < 0) return way;
  // Parents lead backwards from the exit, hence the reverse below.
  for (int cell = kExit; cell != kStart; cell = from[size_t(cell)]) way.push_back(how[size_t(cell)]);
  std::reverse(way.begin(), way.end());
  return way;
}

}  // namespace scene64
