#pragma once

#include <array>
#include <vector>

// The arithmetic of the panel's pipe tiles in scene 62, kept free of menus
// and clocks so that the start layout can be proved solvable.
//
// The panel is a 5 x 5 grid of places, row 0 on top, column 0 on the left;
// place (i, j) has the index 5i + j. Each tile is one of seven kinds, which
// fixes the sides it opens on. Tiles are never turned: a move shifts the up
// to eight tiles around a place by one place round the ring they form.
namespace scene62 {

constexpr int kSize = 5;
constexpr int kPlaces = kSize * kSize;

enum eSide : int { kLeft, kRight, kUp, kDown };

using cLayout = std::array<int, kPlaces>;  // the kind on each place

// Kinds by row, top row first (the cross, kind 0, in the middle).
constexpr cLayout kStartLayout = {
    1, 5, 2, 2, 4,  //
    4, 2, 1, 5, 2,  //
    2, 5, 0, 1, 6,  //
    3, 1, 3, 1, 4,  //
    6, 2, 1, 3, 6,  //
};

constexpr int Place(int row, int column) { return row * kSize + column; }

// Whether a tile of `kind` has an opening on `side` (0 cross, 1 horizontal,
// 2 vertical, 3 left-down, 4 right-down, 5 left-up, 6 right-up).
bool KindOpens(int kind, eSide side);

// The place next to `place` on `side`, -1 past the grid's edge.
int Neighbour(int place, eSide side);

// The eight places round `centre` in ring order, starting with the left
// one; -1 where the ring leaves the grid. Counter-clockwise: left,
// down-left, down, down-right, right, up-right, up, up-left; clockwise:
// left, up-left, up, up-right, right, down-right, down, down-left.
std::array<int, 8> Ring(int centre, bool counterClockwise);
// The row and column steps from the centre to each ring position.
struct cRingStep {
  int row;
  int column;
};
std::array<cRingStep, 8> RingSteps(bool counterClockwise);

// One tile's way in a ring move: from one ring place to the next existing
// one; not adjacent when it jumps over places missing at the edge.
struct cMove {
  int from = -1;
  int to = -1;
  bool adjacent = true;
};
std::vector<cMove> RingMoves(const std::array<int, 8>& ring);

// The layout after one ring move round `centre`.
void Rotate(cLayout& layout, int centre, bool counterClockwise);

// The places the flow reaches from the first cross (row by row), through
// every pair of neighbours whose facing sides both open. All dark when no
// place holds a cross.
std::array<bool, kPlaces> Flow(const cLayout& layout);

// The four corners in the order the outlets are checked: (4, 0), (0, 4),
// (0, 0), (4, 4), each with its two outer sides.
struct cCorner {
  int place;
  eSide outlets[2];
};
extern const std::array<cCorner, 4> kCorners;

// Which of the eight outlets show (corner by corner, in the order above)
// and whether every corner is connected: lit and open towards at least one
// of its outlets.
struct cOutlets {
  std::array<bool, 8> shown{};
  std::array<bool, 4> connected{};
  bool solved = false;
};
cOutlets Outlets(const cLayout& layout, const std::array<bool, kPlaces>& lit);

inline bool IsSolved(const cLayout& layout) { return Outlets(layout, Flow(layout)).solved; }

}  // namespace scene62
