#pragma once

// A solver of the colour-block board that plays only by the board's own
// drag steps: for each target cell, bottom row first, a white block of the
// hopper (the nearest to the top of the colour's channel that can get
// there) is led there by a shortest path of straight steps through the free
// cells and through the paint cell of its colour, found with the board's own
// TryMove. Each path is a list of cells; dragging the block
// from cell to cell plays it.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <vector>

#include "game/scenes/floor1_kitchen/Scene70Blocks.h"

namespace scene70test {

using scene70::cBlockGrid;
using scene70::cCell;

// A path of one block: its start and every cell it steps to.
using cPath = std::vector<cCell>;

// The shortest path of straight steps that brings the block in `from` to
// `to` with the colour `code`, or nothing. Each state keeps the board as it
// stands with the block there, so that every step is judged by TryMove.
inline std::optional<cPath> FindPath(const cBlockGrid& grid, cCell from, cCell to, int code) {
  using namespace scene70;
  constexpr int kCodes = kRed + 1;
  struct cState {
    cBlockGrid board;
    cCell cell;
    int code;
    int key;
  };
  auto key = [](cCell c, int k) { return Index(c) * kCodes + k; };
  std::vector<int> previous(size_t(kCells * kCodes), -1);  // the state stepped from; -2 the start
  std::deque<cState> open;
  open.push_back({grid, from, grid.At(from).code, key(from, grid.At(from).code)});
  previous[size_t(open.front().key)] = -2;
  constexpr int kSteps[4][2] = {{1, 0}, {0, -1}, {0, 1}, {-1, 0}};
  while (!open.empty()) {
    const cState s = std::move(open.front());
    open.pop_front();
    if (s.cell == to && s.code == code) {
      cPath path;
      for (int k = s.key; k != -2; k = previous[size_t(k)])
        path.insert(path.begin(), cCell{k / kCodes / kColumns, k / kCodes % kColumns});
      return path;
    }
    for (const auto& step : kSteps) {
      cBlockGrid next = s.board;
      const std::optional<cMove> move = next.TryMove(s.cell, step[0], step[1]);
      if (!move) continue;
      const int k = key(move->to, move->newCode);
      if (previous[size_t(k)] != -1) continue;
      previous[size_t(k)] = s.key;
      open.push_back({std::move(next), move->to, move->newCode, k});
    }
  }
  return std::nullopt;
}

// Plays a path by drag steps with the pointer on the next cell; false when
// a step lands anywhere else.
inline bool PlayPath(cBlockGrid& grid, const cPath& path) {
  for (size_t i = 1; i < path.size(); ++i) {
    const auto move = grid.DragStep(path[i - 1], path[i]);
    if (!move || move->to != path[i]) return false;
  }
  return true;
}

// The paths that bring the start layout to the target, in playing order;
// empty when some target cell cannot be reached.
inline std::vector<cPath> Solve(std::string_view start, std::string_view target) {
  using namespace scene70;
  cBlockGrid grid;
  grid.BuildGrid(start);
  std::vector<cPath> paths;
  for (int row = kRows - 1; row >= 0; --row) {
    for (int column = 0; column < kColumns; ++column) {
      const cCell to{row, column};
      const int code = CellCodeFromChar(target[size_t(Index(to))]);
      if (!IsBlock(code) || grid.At(to).code == code) continue;
      // The white blocks nearest the top of the colour's channel first.
      const int channel = 3 + 2 * (code - kGreen);
      std::vector<cCell> whites;
      for (int i = 0; i < kCells; ++i)
        if (grid.At({i / kColumns, i % kColumns}).code == kWhite) whites.push_back({i / kColumns, i % kColumns});
      std::stable_sort(whites.begin(), whites.end(), [channel](cCell a, cCell b) {
        return std::abs(a.column - channel) - a.row < std::abs(b.column - channel) - b.row;
      });
      std::optional<cPath> found;
      for (size_t i = 0; i < whites.size() && !found; ++i) found = FindPath(grid, whites[i], to, code);
      if (!found || !PlayPath(grid, *found)) return {};
      paths.push_back(*found);
    }
  }
  return paths;
}

}  // namespace scene70test
