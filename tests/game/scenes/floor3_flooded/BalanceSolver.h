#pragma once

// A depth-first solver of the balance machine: for each balance in turn it
// chooses two sets of weights of half the target total each, at most seven
// a set, from what the stock still holds. Its answer is the weights' values
// pan by pan (balance 0 left, balance 0 right, balance 1 left, ...).
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "game/scenes/floor3_flooded/cBalanceMachine.h"

namespace balancetest {

using cCounts = std::array<int, scene66::kValues + 1>;  // copies left of each value 1..14
using cAnswer = std::vector<std::vector<int>>;           // 14 pans of values

namespace detail {

// Sets of values, largest first, that add up to `sum` with at most `slots` values.
inline bool Fill(int sum, int slots, int maxValue, cCounts& left, std::vector<int>& pan,
                 const std::function<bool()>& rest) {
  if (sum == 0) return rest();
  if (slots == 0) return false;
  for (int v = std::min(sum, maxValue); v >= 1; --v) {
    if (left[size_t(v)] == 0) continue;
    --left[size_t(v)];
    pan.push_back(v);
    if (Fill(sum - v, slots - 1, v, left, pan, rest)) return true;
    pan.pop_back();
    ++left[size_t(v)];
  }
  return false;
}

inline bool Solve(int pan, cCounts& left, cAnswer& answer) {
  if (pan == 2 * scene66::kBalances) return true;
  const int half = scene66::kTargetTotals[size_t(pan / 2)] / 2;
  return Fill(half, scene66::kPanLimit, scene66::kValues, left, answer[size_t(pan)],
              [&] { return Solve(pan + 1, left, answer); });
}

}  // namespace detail

inline std::optional<cAnswer> Solve() {
  cCounts left{};
  left.fill(scene66::kCopies);
  left[0] = 0;
  cAnswer answer(2 * scene66::kBalances);
  if (!detail::Solve(0, left, answer)) return std::nullopt;
  return answer;
}

}  // namespace balancetest
