/*
 * Keeps the grid as one flat array in row order, so a cell is row * 6 + column, and stores a copy
 * of the last deal for the reset.
 */
#include "game/scenes/bonus_second/cColourGate.h"

#include "game/scenes/common/SceneKit.h"

cColourGate::cColourGate() {
  for (int i = 0; i < kCells; ++i) cells[size_t(i)] = kFirstElement + i;
  dealt = cells;
}

void cColourGate::DealOnce(const Pick& pick) {
  std::array<int, kCells> pool{};
  for (int i = 0; i < kCells; ++i) pool[size_t(i)] = kFirstElement + i;
  int live = kCells;
  // Removes an entry by moving the last live one into its place. Row 0 takes indexes 0, 6, 12 and
  // so on up to 30, and the moves come from 35 downwards, so they never disturb an index still to
  // be taken: the row gets 94, 100, 106, 112, 118 and 124.
  auto take = [&](int index) {
    const int element = pool[size_t(index)];
    pool[size_t(index)] = pool[size_t(live - 1)];
    --live;
    return element;
  };
  for (int c = 0; c < kSize; ++c) cells[size_t(c)] = take(kSize * c);
  for (int cell = kSize; cell < kCells; ++cell) {
    // An empty generator takes index 0 each time, which makes the deal repeatable.
    int index = pick ? pick(live) : 0;
    if (index < 0 || index >= live) index = 0;  // a generator out of range never reads past the pool
    cells[size_t(cell)] = take(index);
  }
  dealt = cells;
}

// The limit of 1000 keeps a generator that repeats a complete grid from looping forever.
int cColourGate::Deal(const Pick& pick) {
  constexpr int kMostDeals = 1000;
  int deals = 0;
  do {
    DealOnce(pick);
    ++deals;
  } while (IsSolved() && deals < kMostDeals);
  if (IsSolved()) {
    // A generator that keeps dealing complete grids: two cells of a row
    // swapped leave columns 0 and 1 each with a colour twice.
    Swap(kSize, kSize + 1);
    // The copy must be renewed after the swap, or ResetToDeal would bring back the complete grid.
    dealt = cells;
  }
  return deals;
}

void cColourGate::Swap(int a, int b) {
  if (a < 0 || b < 0 || a >= kCells || b >= kCells) return;
  std::swap(cells[size_t(a)], cells[size_t(b)]);
}

// Sets one bit for each colour met. Six different colours give 63; a repeated colour leaves
// another one's bit clear. Column 2 visits cells 2, 8, 14, 20, 26 and 32.
bool cColourGate::LineComplete(int first, int step) const {
  unsigned seen = 0;
  for (int i = 0; i < kSize; ++i) seen |= 1u << Colour(first + i * step);
  return seen == (1u << kSize) - 1;
}

bool cColourGate::RowComplete(int row) const { return LineComplete(row * kSize, 1); }
bool cColourGate::ColumnComplete(int column) const { return LineComplete(column, kSize); }

bool cColourGate::IsSolved() const {
  for (int i = 0; i < kSize; ++i)
    if (!RowComplete(i) || !ColumnComplete(i)) return false;
  return true;
}
