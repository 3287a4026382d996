#pragma once

// A best-first solver of the dynamite-box lattice: from a layout it turns
// pieces the way a player can (cDynamiteLattice::Turn: drag onto a free
// edge of the pivot, release) until the four coloured pieces lie on their
// targets. Black pieces are not told apart. Weighted towards the coloured
// pieces' distance to their targets, it finds an answer in a few thousand
// expansions; the answer is not the shortest.
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/scenes/floor3_flooded/cDynamiteLattice.h"

namespace latticetest {

using scene43::cDynamiteLattice;
using cLayout = cDynamiteLattice::cLayout;

struct cMove {
  int edge;       // where the piece lies
  int pivot;      // the junction it turns about
  int direction;  // where it goes from the pivot (scene43::eDirection)
};

namespace detail {

// Black pieces by place, coloured pieces by place and colour.
struct cKey {
  uint64_t black = 0;
  uint32_t coloured = 0;
  bool operator==(const cKey&) const = default;
};
struct cKeyHash {
  size_t operator()(const cKey& k) const { return size_t(k.black * 0x9E3779B97F4A7C15ull ^ k.coloured); }
};

inline cKey KeyOf(const cLayout& layout) {
  cKey key;
  for (int e = 0; e < scene43::kEdges; ++e) {
    const int id = layout[size_t(e)];
    if (id == scene43::kEmpty || id == scene43::kBar) continue;
    if (scene43::IsColoured(id))
      key.coloured |= uint32_t(e) << (6 * (id - 478));
    else
      key.black |= 1ull << e;
  }
  return key;
}

// Turns needed between two edges if nothing stood in the way.
inline std::vector<std::vector<int>> EdgeDistances(const cDynamiteLattice& lattice) {
  std::vector<std::vector<int>> d(scene43::kEdges, std::vector<int>(scene43::kEdges, 99));
  for (int from = 0; from < scene43::kEdges; ++from) {
    std::queue<int> open;
    d[size_t(from)][size_t(from)] = 0;
    open.push(from);
    while (!open.empty()) {
      const int e = open.front();
      open.pop();
      for (int j : {lattice.Edge(e).a, lattice.Edge(e).b})
        for (int n : lattice.Junction(j).edges)
          if (n >= 0 && d[size_t(from)][size_t(n)] == 99) {
            d[size_t(from)][size_t(n)] = d[size_t(from)][size_t(e)] + 1;
            open.push(n);
          }
    }
  }
  return d;
}

}  // namespace detail

inline std::optional<std::vector<cMove>> Solve(const cLayout& start) {
  cDynamiteLattice lattice;
  const auto distance = detail::EdgeDistances(lattice);
  const auto estimate = [&](const cLayout& layout) {
    int sum = 0;
    for (const scene43::cColouredPiece& piece : scene43::kColoured) {
      for (int e = 0; e < scene43::kEdges; ++e)
        if (layout[size_t(e)] == piece.id) sum += distance[size_t(e)][size_t(piece.target)];
      if (layout[size_t(piece.target)] != scene43::kEmpty && layout[size_t(piece.target)] != piece.id) ++sum;
    }
    return 5 * sum;
  };
  struct cNode {
    cLayout layout;
    int cost;
    int parent;
    cMove move;
  };
  std::vector<cNode> nodes{{start, 0, -1, {}}};
  std::unordered_map<detail::cKey, int, detail::cKeyHash> seen{{detail::KeyOf(start), 0}};
  using cEntry = std::pair<int, int>;  // priority, node
  std::priority_queue<cEntry, std::vector<cEntry>, std::greater<>> open;
  open.push({estimate(start), 0});
  while (!open.empty()) {
    const int at = open.top().second;
    open.pop();
    lattice.Restore(nodes[size_t(at)].layout);
    if (lattice.Solved()) {
      std::vector<cMove> path;
      for (int n = at; nodes[size_t(n)].parent >= 0; n = nodes[size_t(n)].parent)
        path.insert(path.begin(), nodes[size_t(n)].move);
      return path;
    }
    for (int e = 0; e < scene43::kEdges; ++e) {
      const int id = nodes[size_t(at)].layout[size_t(e)];
      if (id == scene43::kEmpty || id == scene43::kBar) continue;
      for (int pivot : {lattice.Edge(e).a, lattice.Edge(e).b})
        for (int direction = 0; direction < 4; ++direction) {
          const std::optional<int> to = lattice.Turn(e, pivot, direction);
          if (!to) continue;
          cLayout next = nodes[size_t(at)].layout;
          next[size_t(*to)] = id;
          next[size_t(e)] = scene43::kEmpty;
          if (!seen.emplace(detail::KeyOf(next), int(nodes.size())).second) continue;
          const int cost = nodes[size_t(at)].cost + 1;
          nodes.push_back({next, cost, at, {e, pivot, direction}});
          open.push({cost + estimate(next), int(nodes.size()) - 1});
        }
    }
  }
  return std::nullopt;
}

}  // namespace latticetest
