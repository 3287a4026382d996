#pragma once

#include <array>
#include <cstddef>

// The horror house's face-and-lights board as a plain model: 8 rows by 4
// columns of cells, eight faces in fixed cells, light bars between
// neighbouring cells that the player switches. A lit bar is a wall; each
// switch regrows the regions from the faces. A face smiles when its region
// holds no other face and is at least as large as every other face's. The
// board is solved when every cell is claimed, every face smiles and the lit
// bars are exactly the target.
class cFaceBoard {
 public:
  static constexpr int kRows = 8;
  static constexpr int kColumns = 4;
  static constexpr int kFaces = 8;
  static constexpr int kUnclaimed = -1;
  static constexpr int kShared = -2;  // claimed by a region of several faces
  // Switch ids: vertical bar (r, c) is kFirstVertical + 3r + c, horizontal
  // bar (r, c) kFirstHorizontal + 4r + c.
  static constexpr int kFirstVertical = 1074;
  static constexpr int kFirstHorizontal = 1098;
  static constexpr int kLastSwitch = 1125;

  struct cCell {
    int row, column;
  };
  static constexpr std::array<cCell, kFaces> kFaceCells{
      {{0, 0}, {1, 2}, {1, 0}, {3, 2}, {3, 1}, {5, 2}, {7, 2}, {7, 0}}};

  using Vertical = std::array<std::array<bool, kColumns - 1>, kRows>;
  using Horizontal = std::array<std::array<bool, kColumns>, kRows - 1>;

  // The target of the scene: eight regions of four cells, one face each.
  static const Vertical kTargetVertical;
  static const Horizontal kTargetHorizontal;

  // No bar lit, every face sad, the cells holding only the faces.
  void Reset();
  // Switches one bar by its switch id; the bar's new state. An id that is
  // no switch changes nothing and answers false.
  bool Toggle(int switchId);
  bool IsLit(int switchId) const;
  // Regrows the regions and decides each face's mood.
  void Evaluate();
  // Every cell claimed and every face happy (after Evaluate).
  bool RegionsQualify() const;
  // The solved test: the regions qualify and the bars are the target.
  bool IsSolved() const;
  bool IsHappy(int face) const { return happy[size_t(face)]; }
  int RegionSize(int face) const { return regionSize[size_t(face)]; }
  int Cell(int row, int column) const { return cells[size_t(row)][size_t(column)]; }
  // Makes every face sad again (regions that qualify with other bars).
  void SaddenAll() { happy.fill(false); }

 private:
  // The cells joined to (row, column) through unlit bars, marked with the
  // colour; their number, or 0 when another face's cell is among them.
  int Fill(int row, int column, int colour);
  bool Open(int row, int column, int direction) const;

  std::array<std::array<int, kColumns>, kRows> cells{};
  Vertical vertical{};
  Horizontal horizontal{};
  std::array<int, kFaces> regionSize{};
  std::array<bool, kFaces> happy{};
};
