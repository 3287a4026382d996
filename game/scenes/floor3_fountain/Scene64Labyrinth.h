#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

// The labyrinth panel of scene 64 as plain data and moves, free of menus
// and clocks: a lit path grows from the start cell through open passages,
// one lamp per cell entered, until it reaches the exit or the lamps run out.
namespace scene64 {

constexpr int kRows = 8;
constexpr int kColumns = 11;
constexpr int kCells = kRows * kColumns;
constexpr int kStart = 0;
constexpr int kExit = kCells - 1;
constexpr int kLampBudget = 34;  // cells that may be entered before the lamps are spent

enum eDirection : int { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };
constexpr eDirection kDirections[] = {kUp, kRight, kDown, kLeft};

// One cell: lit, and its passages by direction code.
struct cLabyrinthCell {
  bool visited = false;
  std::array<bool, 4> passage{};
  int OpenPassages() const { return passage[0] + passage[1] + passage[2] + passage[3]; }
};
using cLayout = std::array<cLabyrinthCell, kCells>;

// The panel's layout, row by row: the open passages of each cell (U, R, D, L).
extern const std::array<std::string_view, kCells> kLayoutText;
cLayout StartLayout();

// The cell one step from `cell` in `direction`; -1 outside the grid.
int Neighbour(int cell, int direction);
constexpr int RowOf(int cell) { return cell / kColumns; }
constexpr int ColumnOf(int cell) { return cell % kColumns; }

// What entering a cell did.
enum class eEnter : char {
  Ignored,  // lit already, or not reachable now: nothing changes
  Stepped,  // lit; the path may grow again
  Solved,   // the exit was reached (the exit test comes before the budget)
  Spent,    // the last lamp went elsewhere: only a reset helps
};

class cLabyrinth {
 public:
  cLabyrinth() { Reset(); }

  // The layout written anew, every cell dark but the start, no lamp spent.
  void Reset();
  // Whether the arrow of lit `cell` towards `direction` may be used now.
  bool CanMove(int cell, int direction) const;
  // The move behind that arrow; Ignored when it may not be used.
  eEnter Move(int cell, int direction);
  // Entering a cell as the scene does for a move's target.
  eEnter Enter(int cell);

  const cLabyrinthCell& Cell(int k) const { return cells[size_t(k)]; }
  int Steps() const { return steps; }
  bool IsSolved() const { return solved; }
  bool IsSpent() const { return !solved && steps >= kLampBudget; }

 private:
  cLayout cells{};
  int steps = 0;
  bool solved = false;
};

// The directions of a shortest way from the start to the exit through open
// passages (breadth first, directions tried up, right, down, left); empty
// when there is none.
std::vector<eDirection> ShortestWay(const cLayout& layout);

}  // namespace scene64
