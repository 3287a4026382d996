#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

// The picture grid behind the screen of location 31: 7 x 7 cells, each
// showing one of three pictures; a click turns a cell to the next picture
// of a fixed cycle. Three stages each ask for all 49 cells to show one
// picture, a different one per stage; each stage starts from a random
// layout that a reset restores. Only the stages reached are kept (the
// scene's bits): every visit draws a new layout.
//
// A kind is the base id of its picture windows (woron 30, knight 80, tree
// 130); cell k = 7 row + col shows kind K in window K + k. A plain model:
// the scene plays the turns' animations and asks the model what changes.
class cPictureGrid {
 public:
  static constexpr int kSide = 7;
  static constexpr int kCells = kSide * kSide;
  static constexpr int kStages = 3;
  enum : int { kWoron = 30, kKnight = 80, kTree = 130 };
  static constexpr std::array<int, 3> kKinds{kWoron, kKnight, kTree};
  // What each stage asks for: the picture on top of the projector's slides
  // first (the tree), then the knight, then the woron.
  static constexpr std::array<int, kStages> kTargets{kTree, kKnight, kWoron};

  // The random draws: a value of the game's generator, 0..32767.
  using cDraw = std::function<int()>;

  // The cycle 30, 80, 130, 30; a value outside it stays.
  static int Next(int kind);
  static int Previous(int kind);
  static int KindOf(int draw) { return kKinds[static_cast<size_t>(draw % 3)]; }

  // A fresh layout for the stage being played, kept as the reset target.
  void Layout(const cDraw& draw);
  // A new stage's layout: the reset target drawn anew, and every cell one
  // step before it, so that one turn of each cell shows the new layout.
  void NewLayout(const cDraw& draw);
  // The cells a reset turns, each set one step before its kind of the
  // layout; cells that already show it are left alone.
  std::vector<int> ResetCells();
  void Turn(int cell);

  enum class eCheck { Differs, StageDone, Solved };
  // All cells against the stage's target; a stage done moves the stage on.
  eCheck Check();
  void SetStage(int to) { stage = to < 0 ? 0 : (to >= kStages ? kStages - 1 : to); }

  int Stage() const { return stage; }
  int Target() const { return kTargets[static_cast<size_t>(stage)]; }
  int Cell(int cell) const { return cells[static_cast<size_t>(cell)]; }
  int Backup(int cell) const { return backup[static_cast<size_t>(cell)]; }
  void SetCell(int cell, int kind) { cells[static_cast<size_t>(cell)] = kind; }

 private:
  std::array<int, kCells> cells{};
  std::array<int, kCells> backup{};
  int stage = 0;
};
