/*
 * Keeps the pieces in two arrays, tray and board, with -1 for an empty slot, and one lit flag for
 * each row. A move goes through Pick, DropTarget, Place and CheckRow; Place leaves the lights
 * alone, so they are right only if Pick comes before it and CheckRow after. Reset has to run
 * first, because the arrays start out as zeros, which do not count as empty.
 */
#include "game/scenes/bonus_first/cPlayBoard.h"

#include "game/scenes/common/SceneKit.h"

// The pairs each row accepts: 2, 3, 1, 2 and 3 pairs. Row 2 has one
// answer, which settles the rest: 62 can serve row 0 or row 3, but only one.
const cPlayBoard::cPairings cPlayBoard::kPairings{{
    {{{62, 67}, {70, 75}, {0, 0}}},
    {{{63, 71}, {64, 68}, {66, 77}}},
    {{{65, 72}, {0, 0}, {0, 0}}},
    {{{69, 74}, {62, 78}, {0, 0}}},
    {{{73, 79}, {67, 76}, {70, 71}}},
}};

const std::array<Vec2, cPlayBoard::kPieces> cPlayBoard::kTrayCentres{{
    {0.1586f, 0.2864f}, {0.2323f, 0.2879f},  {0.3045f, 0.2864f},  {0.1586f, 0.2203f},  {0.2308f, 0.2188f},
    {0.303f, 0.2188f},  {0.1586f, 0.1526f},  {0.2308f, 0.1526f},  {0.3015f, 0.1526f},  {0.1571f, 0.0849f},
    {0.2278f, 0.0849f}, {0.2984f, 0.0849f},  {0.1541f, 0.0188f},  {0.2248f, 0.0173f},  {0.2954f, 0.0188f},
    {0.1526f, -0.0474f}, {0.2233f, -0.0474f}, {0.2939f, -0.0474f},
}};

const std::array<Vec2, cPlayBoard::kBoardSlots> cPlayBoard::kBoardCentres{{
    {-0.0338f, 0.2804f}, {0.0413f, 0.2804f},  {-0.0474f, 0.2052f}, {0.0293f, 0.2052f},  {-0.0534f, 0.118f},
    {0.0218f, 0.118f},   {-0.0504f, 0.0293f}, {0.0263f, 0.0308f},  {-0.0368f, -0.0429f}, {0.0383f, -0.0429f},
}};

void cPlayBoard::Reset() {
  for (int k = 0; k < kPieces; ++k) tray[size_t(k)] = kFirstPiece + k;
  board.fill(-1);
  lit = {};
}

cPlayBoard::cSpot cPlayBoard::SlotOf(int piece) const {
  for (int m = 0; m < kBoardSlots; ++m) {
    if (board[size_t(m)] == piece) return {true, m};
  }
  for (int k = 0; k < kPieces; ++k) {
    if (tray[size_t(k)] == piece) return {false, k};
  }
  return {};
}

int cPlayBoard::PieceAt(cSpot at) const {
  if (at.board) return at.slot >= 0 && at.slot < kBoardSlots ? board[size_t(at.slot)] : -1;
  return at.slot >= 0 && at.slot < kPieces ? tray[size_t(at.slot)] : -1;
}

int cPlayBoard::Pick(int piece) {
  const cSpot at = SlotOf(piece);
  if (!at.board || at.slot < 0) return -1;
  const int row = at.slot / 2;
  if (!lit[size_t(row)]) return -1;
  // Only the light changes. The piece stays in its slot until Place moves it, so after a drop
  // without a target the row needs CheckRow to light again.
  lit[size_t(row)] = false;
  return row;
}

cPlayBoard::cSpot cPlayBoard::DropTarget(Vec2 at) const {
  float best = 2.0f;
  cSpot target;
  auto consider = [&](bool onBoard, int slot, Vec2 centre) {
    // A picked piece still fills its old slot, so that slot is never offered as a target.
    if (PieceAt({onBoard, slot}) != -1) return;
    const float d = std::hypot(at.x - centre.x, at.y - centre.y);
    if (d < best) best = d, target = {onBoard, slot};
  };
  for (int m = 0; m < kBoardSlots; ++m) consider(true, m, kBoardCentres[size_t(m)]);
  for (int k = 0; k < kPieces; ++k) consider(false, k, kTrayCentres[size_t(k)]);
  return best < kReach ? target : cSpot{};
}

bool cPlayBoard::Place(int piece, cSpot to) {
  if (piece < kFirstPiece || piece >= kFirstPiece + kPieces || to.slot < 0) return false;
  // The range is tested first because PieceAt also gives -1 for a slot that does not exist, which
  // would pass for empty.
  if (to.slot >= (to.board ? kBoardSlots : kPieces) || PieceAt(to) != -1) return false;
  for (int& p : board) p = p == piece ? -1 : p;
  for (int& p : tray) p = p == piece ? -1 : p;
  (to.board ? board[size_t(to.slot)] : tray[size_t(to.slot)]) = piece;
  return true;
}

bool cPlayBoard::RowMatches(int row) const {
  if (row < 0 || row >= kRows) return false;
  const int a = board[size_t(2 * row)], b = board[size_t(2 * row + 1)];
  for (const cPair& pair : kPairings[size_t(row)]) {
    // Without this skip, a board still holding zeros would match the filler pairs.
    if (pair[0] == 0) continue;
    if ((a == pair[0] && b == pair[1]) || (a == pair[1] && b == pair[0])) return true;
  }
  return false;
}

bool cPlayBoard::CheckRow(int boardSlot) {
  const int row = boardSlot / 2;
  // The sign needs its own test: -1 / 2 is 0 in C++, so slot -1 would pass for row 0. Slot 10
  // gives row 5, which RowMatches turns down.
  if (boardSlot < 0 || !RowMatches(row)) return false;
  lit[size_t(row)] = true;
  return true;
}

bool cPlayBoard::IsSolved() const {
  for (bool on : lit) {
    if (!on) return false;
  }
  return true;
}
