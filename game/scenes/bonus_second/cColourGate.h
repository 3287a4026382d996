#pragma once

#include <array>
#include <cstddef>
#include <functional>

// The power station's colour gate as a plain model: a 6 x 6 grid of 36
// elements, six of each of six colours, dealt at random; the player swaps
// any two cells until every row and every column holds each colour once.
// Element e (94 to 129) has the colour (e - 94) / 6.
class cColourGate {
 public:
  static constexpr int kSize = 6;
  static constexpr int kCells = kSize * kSize;
  static constexpr int kFirstElement = 94;
  // Picks an index from 0 to n - 1 (the scene's random generator).
  using Pick = std::function<int(int n)>;

  static int ColourOf(int element) { return (element - kFirstElement) / kSize; }

  // Every element in the cell of its own number: element 94 + 6k + s in
  // cell (k, s), as the panel is built.
  cColourGate();

  // Deals a new grid: row 0 takes one element of each colour, red to cyan,
  // the other rows draw from the rest. A deal that would already be
  // complete is dealt again, in this loop, until it is not; the number of
  // deals it took.
  int Deal(const Pick& pick);
  // Back to the last deal.
  void ResetToDeal() { cells = dealt; }
  void Swap(int cellA, int cellB);
  // A row or column holding each colour once.
  bool RowComplete(int row) const;
  bool ColumnComplete(int column) const;
  bool IsSolved() const;
  int Element(int cell) const { return cells[size_t(cell)]; }
  int Colour(int cell) const { return ColourOf(cells[size_t(cell)]); }
  const std::array<int, kCells>& Dealt() const { return dealt; }

 private:
  void DealOnce(const Pick& pick);
  bool LineComplete(int first, int step) const;

  std::array<int, kCells> cells{};
  std::array<int, kCells> dealt{};
};
