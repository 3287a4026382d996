#pragma once

#include <array>
#include <optional>
#include <string_view>

// The rules of the colour-block board of location 70, free of menus and
// clocks, so that the layouts can be proved solvable.
//
// The board is 26 rows by 17 columns, row 0 on top; cell (row, column) has
// the index row * 17 + column. Blocks are dragged one cell at a time. Six
// channels lead down from the hopper: each has a one-way flap between rows
// 8 and 9 and another between rows 12 and 13, and a paint cell in row 11
// that gives every block entering it the channel's colour.
namespace scene70 {

constexpr int kRows = 26;
constexpr int kColumns = 17;
constexpr int kCells = kRows * kColumns;
constexpr int kBlocks = 66;
constexpr int kChannels = 6;

// Cell codes, as the layouts write them.
enum eCode : int {
  kOccupied = -1,  // a layout character of no known kind: neither free nor a block
  kEmpty = 0,      // '.'
  kWall = 1,       // 'x'
  kWhite = 2,      // 'W'
  kGreen = 3,      // 'G'
  kGrey = 4,       // 'g'
  kBrown = 5,      // 'b'
  kYellow = 6,     // 'Y'
  kBlue = 7,       // 'B'
  kRed = 8,        // 'R'
};
constexpr bool IsBlock(int code) { return code >= kWhite && code <= kRed; }
int CellCodeFromChar(char c);

struct cCell {
  int row = -1;
  int column = -1;
  bool operator==(const cCell&) const = default;
};
constexpr bool InGrid(cCell c) { return c.row >= 0 && c.row < kRows && c.column >= 0 && c.column < kColumns; }
constexpr int Index(cCell c) { return c.row * kColumns + c.column; }

// Channel k (0 to 5) runs down column 3 + 2k; -1 for any other column.
constexpr int ChannelOf(int column) {
  return column >= 3 && column <= 13 && column % 2 == 1 ? (column - 3) / 2 : -1;
}
// The colour a cell paints a block entering it (green, grey, brown, yellow,
// blue, red from left to right); 0 for a cell that paints nothing.
constexpr int PaintOf(cCell c) { return c.row == 11 && ChannelOf(c.column) >= 0 ? kGreen + ChannelOf(c.column) : 0; }

// One grid cell: its code and the block lying in it (0 to 65, numbered in
// reading order of the layout the grid was built from; -1 none).
struct cBlockCell {
  int code = kEmpty;
  int block = -1;
  void Clear() { *this = {}; }
};

// What one accepted step did, for the scene to show.
struct cMove {
  cCell from;
  cCell to;
  int block = -1;
  int oldCode = kEmpty;
  int newCode = kEmpty;     // differs from oldCode when the block was repainted
  int flapRow = -1;         // 9 or 13 when the block passed a flap downwards
  int flap = -1;            // and its channel
};

class cBlockGrid {
 public:
  // The board of a layout of kCells characters; the blocks take their
  // numbers in reading order. A layout of another length leaves the board
  // empty and returns false.
  bool BuildGrid(std::string_view layout);

  const cBlockCell& At(cCell c) const { return cells[size_t(Index(c))]; }
  // Whether a press on this cell takes hold of a block: only a block inside
  // the board can be dragged, never a wall, an empty cell or a point off
  // the board.
  bool CanPress(cCell c) const { return InGrid(c) && IsBlock(At(c).code); }

  // One step of the block in `from` by (rowStep, columnStep), each -1, 0 or
  // 1. Refused (nothing returned) when the target lies off the board or is
  // not empty, when a diagonal step would pass between two occupied cells,
  // or when it goes up through a flap (into row 8 or 12 of a channel); also
  // when `from` holds no block.
  std::optional<cMove> TryMove(cCell from, int rowStep, int columnStep);
  // One step of a drag: the block in `selected` moves one cell towards
  // `pointer`, trying the diagonal step first, then the vertical, then the
  // horizontal one.
  std::optional<cMove> DragStep(cCell selected, cCell pointer);

  // Whether every cell's code equals the layout's.
  bool Matches(std::string_view layout) const;

 private:
  std::array<cBlockCell, kCells> cells{};
  cBlockCell& Cell(cCell c) { return cells[size_t(Index(c))]; }
};

// The layouts: one character a cell, row 0 first. The start has 66 white
// blocks in the hopper; the target the same walls and 66 painted blocks.
extern const std::string_view kStartLayout;
extern const std::string_view kTargetLayout;

}  // namespace scene70
