#include "game/scenes/floor3_fountain/Scene71Figures.h"

#include "game/scenes/common/SceneKit.h"

namespace scene71 {

cFigure Turned(cFigure figure) {
  figure.stop += figure.direction;
  if (figure.stop >= kStops) figure = {kStops - 2, -1};
  else if (figure.stop < 0) figure = {1, 1};
  return figure;
}

void cPoolFigures::Reset() {
  for (int k = 0; k < kFigures; ++k) figures[size_t(k)] = {kStartStops[size_t(k)], 1};
}

bool cPoolFigures::IsSolved() const {
  for (int k = 0; k < kFigures; ++k)
    if (figures[size_t(k)].stop != kTargetStops[size_t(k)]) return false;
  return true;
}

std::vector<int> Solve(const cPoolFigures& start) {
  // The figures turn independently: each takes the fewest clicks to its
  // target (at most two passes over its swing).
  std::vector<int> clicks;
  cPoolFigures pool = start;
  for (int k = 0; k < kFigures; ++k)
    for (int n = 0; n < 2 * kStops && pool.Stop(k) != kTargetStops[size_t(k)]; ++n) {
      pool.Turn(k);
      clicks.push_back(k);
    }
  return pool.IsSolved() ? clicks : std::vector<int>{};
}

}  // namespace scene71
