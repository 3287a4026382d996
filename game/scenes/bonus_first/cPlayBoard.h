#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Vec2.h"

// The bumper-car hall's play board as a plain model: eighteen pieces (ids
// 62 to 79) lie in a tray of eighteen slots; the board has five rows of two
// slots, and a row lights when its two slots hold, in either order, one of
// the pairs the row accepts. All five rows lit solve the board. Pieces move
// from any slot to any empty slot; a drop far from every empty slot sends a
// piece back where it came from.
class cPlayBoard {
 public:
  static constexpr int kPieces = 18;
  static constexpr int kFirstPiece = 62;
  static constexpr int kRows = 5;
  static constexpr int kBoardSlots = 2 * kRows;
  static constexpr int kPairsPerRow = 3;
  static constexpr float kReach = 0.03f;  // a drop lands only this close to an empty slot

  using cPair = std::array<int, 2>;  // (0, 0): no pair
  using cPairings = std::array<std::array<cPair, kPairsPerRow>, kRows>;
  static const cPairings kPairings;
  static const std::array<Vec2, kPieces> kTrayCentres;
  static const std::array<Vec2, kBoardSlots> kBoardCentres;

  // Where a piece lies or goes: a board slot or a tray slot; slot -1 nowhere.
  struct cSpot {
    bool board = false;
    int slot = -1;
  };

  // Every piece in its own tray slot (piece 62 + k in slot k), the board
  // empty, no row lit.
  void Reset();
  // The slot holding `piece`; slot -1 when none does (or it is no piece).
  cSpot SlotOf(int piece) const;
  // The piece is picked up: its board row, if it lay on a lit one, goes
  // dark; the row, or -1.
  int Pick(int piece);
  // The nearest empty slot to `at` within reach: board slots before tray
  // slots, the lower index first on a tie; slot -1 when none is in reach.
  cSpot DropTarget(Vec2 at) const;
  // The piece leaves every slot and lies in `to` (which must be empty);
  // false, with nothing changed, when it cannot.
  bool Place(int piece, cSpot to);
  // Tests the row of board slot `slot`: lights it when it matches; true then.
  bool CheckRow(int boardSlot);
  bool IsLit(int row) const { return row >= 0 && row < kRows && lit[size_t(row)]; }
  bool IsSolved() const;
  int PieceAt(cSpot at) const;
  // Whether the row's two slots hold one of its pairs.
  bool RowMatches(int row) const;

 private:
  std::array<int, kPieces> tray{};
  std::array<int, kBoardSlots> board{};
  std::array<bool, kRows> lit{};
};
