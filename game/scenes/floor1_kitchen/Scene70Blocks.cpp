/*
 * Turns layout strings into a grid of cell codes and moves one block by one cell at a time.
 * BuildGrid fills the cells, DragStep turns a pointer position into attempts at TryMove, and
 * Matches compares the result with a layout. TryMove makes all its checks before its first write,
 * so a refused step leaves the grid as it was.
 */
#include "game/scenes/floor1_kitchen/Scene70Blocks.h"

#include "game/scenes/common/SceneKit.h"

namespace scene70 {

namespace {

// The position in this table is the cell code, so the order must follow eCode: 'W' stands at index
// 2, which is kWhite.
constexpr char kCodeChars[] = {'.', 'x', 'W', 'G', 'g', 'b', 'Y', 'B', 'R'};

constexpr int Sign(int v) { return (v > 0) - (v < 0); }

// The start: 66 white blocks in the hopper. The target: the same blocks
// painted, in six bands across the bottom chamber, each colour below the
// channel that paints it.
constexpr char kStart[] =
    "x...............x"   // 0
    "x..WWWWWWWWWWW..x"   // 1
    "x..WWWWWWWWWWW..x"   // 2
    "x..WWWWWWWWWWW..x"   // 3
    "x..WWWWWWWWWWW..x"   // 4
    "x..WWWWWWWWWWW..x"   // 5
    "x..WWWWWWWWWWW..x"   // 6
    "x...............x"   // 7
    "xxx.x.x.x.x.x.xxx"   // 8  the upper flaps lie below this row
    "xxx.x.x.x.x.x.xxx"   // 9
    "xxx.x.x.x.x.x.xxx"   // 10
    "xxx.x.x.x.x.x.xxx"   // 11 the paint cells
    "xxx.x.x.x.x.x.xxx"   // 12 the lower flaps lie below this row
    "x...............x"   // 13
    "x...............x"   // 14
    "x...............x"   // 15
    "x...............x"   // 16
    "x...............x"   // 17
    "x...............x"   // 18
    "x...............x"   // 19
    "x...............x"   // 20
    "x...............x"   // 21
    "x...............x"   // 22
    "x...............x"   // 23
    "x...............x"   // 24
    "xxxxxxxxxxxxxxxxx";  // 25

constexpr char kTarget[] =
    "x...............x"   // 0
    "x...............x"   // 1
    "x...............x"   // 2
    "x...............x"   // 3
    "x...............x"   // 4
    "x...............x"   // 5
    "x...............x"   // 6
    "x...............x"   // 7
    "xxx.x.x.x.x.x.xxx"   // 8
    "xxx.x.x.x.x.x.xxx"   // 9
    "xxx.x.x.x.x.x.xxx"   // 10
    "xxx.x.x.x.x.x.xxx"   // 11
    "xxx.x.x.x.x.x.xxx"   // 12
    "x...............x"   // 13
    "x...............x"   // 14
    "x...............x"   // 15
    "x...............x"   // 16
    "x...............x"   // 17
    "x...............x"   // 18
    "x..GGggbbYYBBR..x"   // 19
    "x..GGggbbYYBBR..x"   // 20
    "x..GGggbbYYBBR..x"   // 21
    "x..GGggbbYYBBR..x"   // 22
    "x..GGggbbYYBBR..x"   // 23
    "x..GGggbbYYBBR..x"   // 24
    "xxxxxxxxxxxxxxxxx";  // 25

// The closing zero of each literal is not counted: 26 rows of 17 make 442 characters. A row that
// loses a character stops the build here.
static_assert(sizeof(kStart) - 1 == kCells && sizeof(kTarget) - 1 == kCells);

}  // namespace

const std::string_view kStartLayout{kStart, kCells};
const std::string_view kTargetLayout{kTarget, kCells};

int CellCodeFromChar(char c) {
  for (int code = 0; code < int(sizeof(kCodeChars)); ++code)
    if (kCodeChars[code] == c) return code;
  // An unknown character blocks movement like a wall, as it is neither kEmpty nor a block.
  return kOccupied;
}

bool cBlockGrid::BuildGrid(std::string_view layout) {
  // Clearing comes before the length check, so a refused layout leaves no old blocks behind.
  for (cBlockCell& cell : cells) cell.Clear();
  if (layout.size() != size_t(kCells)) return false;
  int next = 0;
  for (int i = 0; i < kCells; ++i) {
    cBlockCell& cell = cells[size_t(i)];
    cell.code = CellCodeFromChar(layout[size_t(i)]);
    if (IsBlock(cell.code)) cell.block = next++;
  }
  return true;
}

std::optional<cMove> cBlockGrid::TryMove(cCell from, int rowStep, int columnStep) {
  const cCell to{from.row + rowStep, from.column + columnStep};
  // This has to come before the reads below, because At() does not check its index.
  if (!CanPress(from) || !InGrid(to) || to == from) return std::nullopt;
  if (At(to).code != kEmpty) return std::nullopt;
  // A diagonal step passes one occupied corner, never two.
  if (std::abs(rowStep * columnStep) == 1 && At({from.row, to.column}).code != kEmpty &&
      At({to.row, from.column}).code != kEmpty)
    return std::nullopt;
  // The flaps open downwards only.
  if (rowStep == -1 && (to.row == 8 || to.row == 12) && ChannelOf(to.column) >= 0) return std::nullopt;

  cMove move{.from = from, .to = to, .block = At(from).block, .oldCode = At(from).code};
  // Entering row 11 in column 5 means channel 1, so the code becomes kGreen + 1, which is kGrey.
  // Coming up from row 12 paints too.
  move.newCode = PaintOf(to) ? PaintOf(to) : move.oldCode;
  Cell(to) = {move.newCode, move.block};
  Cell(from).Clear();
  if (rowStep == 1 && (to.row == 9 || to.row == 13) && ChannelOf(to.column) >= 0) {
    move.flapRow = to.row;
    move.flap = ChannelOf(to.column);
  }
  return move;
}

std::optional<cMove> cBlockGrid::DragStep(cCell selected, cCell pointer) {
  if (pointer == selected) return std::nullopt;
  // Only the direction counts: a pointer three rows down and five columns left gives the step (1,
  // -1).
  const int rowStep = Sign(pointer.row - selected.row);
  const int columnStep = Sign(pointer.column - selected.column);
  if (auto move = TryMove(selected, rowStep, columnStep)) return move;
  // A refused diagonal slides along the obstacle instead; a refused straight step has no
  // substitute.
  if (rowStep != 0 && columnStep != 0) {
    if (auto move = TryMove(selected, rowStep, 0)) return move;
    return TryMove(selected, 0, columnStep);
  }
  return std::nullopt;
}

bool cBlockGrid::Matches(std::string_view layout) const {
  if (layout.size() != size_t(kCells)) return false;
  // Block numbers are not compared, so blocks of one colour are interchangeable.
  for (int i = 0; i < kCells; ++i)
    if (cells[size_t(i)].code != CellCodeFromChar(layout[size_t(i)])) return false;
  return true;
}

}  // namespace scene70
