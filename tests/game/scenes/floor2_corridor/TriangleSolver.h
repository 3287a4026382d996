#pragma once

// A breadth-first solver of the number triangle: the fewest swaps of
// neighbouring cells that take the board from `start` to a board on which
// every small triangle lights. Boards are compared by their numbers, so
// equal tiles are not told apart.
#include <map>
#include <optional>
#include <queue>
#include <utility>
#include <vector>

#include "game/scenes/floor2_corridor/cNumberTriangle.h"

namespace triangle {

using cSwap = std::pair<int, int>;  // two cells, reading order

inline std::vector<cSwap> NeighbourPairs() {
  std::vector<cSwap> pairs;
  for (int a = 0; a < cNumberTriangle::kCells; ++a)
    for (int b = a + 1; b < cNumberTriangle::kCells; ++b)
      if (cNumberTriangle::AreNeighbours(a, b)) pairs.emplace_back(a, b);
  return pairs;
}

inline std::optional<std::vector<cSwap>> Solve(const cNumberTriangle::cValues& start,
                                               const cNumberTriangle::cTargets& targets) {
  using cValues = cNumberTriangle::cValues;
  const std::vector<cSwap> pairs = NeighbourPairs();
  std::map<cValues, std::pair<cValues, cSwap>> cameFrom;
  std::queue<cValues> open;
  cameFrom.emplace(start, std::pair(start, cSwap{-1, -1}));
  open.push(start);
  while (!open.empty()) {
    const cValues board = open.front();
    open.pop();
    if (cNumberTriangle::IsSolved(board, targets)) {
      std::vector<cSwap> path;
      for (cValues at = board; at != start; at = cameFrom.at(at).first) path.insert(path.begin(), cameFrom.at(at).second);
      return path;
    }
    for (const cSwap& s : pairs) {
      cValues next = board;
      std::swap(next[size_t(s.first)], next[size_t(s.second)]);
      if (cameFrom.emplace(next, std::pair(board, s)).second) open.push(next);
    }
  }
  return std::nullopt;
}

}  // namespace triangle
