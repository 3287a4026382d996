/*
 * Computes the pipe-tile puzzle with plain functions on a 5 x 5 layout of kinds; nothing is
 * remembered between calls. A move runs from RingSteps through Ring and RingMoves to Rotate, which
 * applies the pairs of places. A layout is judged by Flow, which spreads from the first cross, and
 * then by Outlets, which needs the lit places of that same layout.
 */
#include "game/scenes/floor2_west/Scene62Puzzle.h"

#include "game/scenes/common/SceneKit.h"

namespace scene62 {

namespace {

// Openings by kind: left, right, up, down.
constexpr bool kOpenings[7][4] = {
    {true, true, true, true},     // cross
    {true, true, false, false},   // horizontal
    {false, false, true, true},   // vertical
    {true, false, false, true},   // left-down
    {false, true, false, true},   // right-down
    {true, false, true, false},   // left-up
    {false, true, true, false},   // right-up
};

constexpr eSide Opposite(eSide side) {
  switch (side) {
    case kLeft:
      return kRight;
    case kRight:
      return kLeft;
    case kUp:
      return kDown;
    case kDown:
      return kUp;
  }
  return kLeft;
}

}  // namespace

const std::array<cCorner, 4> kCorners = {{
    {Place(4, 0), {kLeft, kDown}},
    {Place(0, 4), {kUp, kRight}},
    {Place(0, 0), {kLeft, kUp}},
    {Place(4, 4), {kDown, kRight}},
}};

// The columns of kOpenings follow the order of eSide, so the two can change only together. A kind
// outside 0 to 6 counts as closed; the side is not checked.
bool KindOpens(int kind, eSide side) { return kind >= 0 && kind < 7 && kOpenings[kind][side]; }

// Left and right test the column because the index alone would wrap: place 9 is row 1, column 4,
// so its right side gives -1, not 10.
int Neighbour(int place, eSide side) {
  if (place < 0 || place >= kPlaces) return -1;
  const int row = place / kSize, column = place % kSize;
  switch (side) {
    case kLeft:
      return column > 0 ? place - 1 : -1;
    case kRight:
      return column < kSize - 1 ? place + 1 : -1;
    case kUp:
      return row > 0 ? place - kSize : -1;
    case kDown:
      return row < kSize - 1 ? place + kSize : -1;
  }
  return -1;
}

std::array<cRingStep, 8> RingSteps(bool counterClockwise) {
  // Rows grow downwards.
  if (counterClockwise) return {{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};
  return {{{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}}};
}

std::array<int, 8> Ring(int centre, bool counterClockwise) {
  std::array<int, 8> ring;
  ring.fill(-1);
  if (centre < 0 || centre >= kPlaces) return ring;
  const int row = centre / kSize, column = centre % kSize;
  const std::array<cRingStep, 8> steps = RingSteps(counterClockwise);
  for (size_t k = 0; k < 8; ++k) {
    const int r = row + steps[k].row, c = column + steps[k].column;
    if (r >= 0 && r < kSize && c >= 0 && c < kSize) ring[k] = Place(r, c);
  }
  return ring;
}

std::vector<cMove> RingMoves(const std::array<int, 8>& ring) {
  std::vector<cMove> moves;
  for (size_t k = 0; k < 8; ++k) {
    if (ring[k] < 0) continue;
    // Searching up to 8 steps closes the ring across missing places. Counter-clockwise round place
    // 0 only 5, 6 and 1 exist: 5 goes to 6, 6 to 1, and 1 back to 5 after six steps, so not
    // adjacent.
    for (size_t step = 1; step <= 8; ++step) {
      const size_t next = (k + step) % 8;
      if (ring[next] < 0) continue;
      moves.push_back({ring[k], ring[next], step == 1});
      break;
    }
  }
  return moves;
}

void Rotate(cLayout& layout, int centre, bool counterClockwise) {
  // The moves form a cycle, so they read from a copy; in place, a tile would be overwritten before
  // it was moved on.
  const cLayout before = layout;
  for (const cMove& move : RingMoves(Ring(centre, counterClockwise))) layout[size_t(move.to)] = before[size_t(move.from)];
}

std::array<bool, kPlaces> Flow(const cLayout& layout) {
  std::array<bool, kPlaces> lit{};
  int source = -1;
  for (int p = 0; p < kPlaces && source < 0; ++p)
    if (layout[size_t(p)] == 0) source = p;
  if (source < 0) return lit;
  std::vector<int> stack{source};
  lit[size_t(source)] = true;
  while (!stack.empty()) {
    const int place = stack.back();
    stack.pop_back();
    for (eSide side : {kLeft, kRight, kUp, kDown}) {
      const int next = Neighbour(place, side);
      if (next < 0 || lit[size_t(next)]) continue;
      if (!KindOpens(layout[size_t(place)], side) || !KindOpens(layout[size_t(next)], Opposite(side))) continue;
      // Marked before it is pushed, so no place is stacked twice and closed loops of pipe come to
      // an end.
      lit[size_t(next)] = true;
      stack.push_back(next);
    }
  }
  return lit;
}

cOutlets Outlets(const cLayout& layout, const std::array<bool, kPlaces>& lit) {
  cOutlets out;
  bool all = true;
  for (size_t c = 0; c < kCorners.size(); ++c) {
    const cCorner& corner = kCorners[c];
    for (size_t o = 0; o < 2; ++o) {
      if (lit[size_t(corner.place)] && KindOpens(layout[size_t(corner.place)], corner.outlets[o])) {
        // Two slots per corner: corner 2 is (0, 0), and its second outlet, up, sets shown[5].
        out.shown[c * 2 + o] = true;
        out.connected[c] = true;
      }
    }
    all = all && out.connected[c];
  }
  out.solved = all;
  return out;
}

}  // namespace scene62
