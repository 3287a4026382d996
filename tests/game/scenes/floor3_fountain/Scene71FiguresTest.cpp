// The pool figures of scene 71: the swing over seven stops and the start
// solved in the fewest clicks.
#include "game/scenes/floor3_fountain/Scene71Figures.h"

#include <gtest/gtest.h>

using namespace scene71;

TEST(Scene71Figures, AFigureSwingsBackAndForthOverItsSevenStops) {
  cFigure figure{5, 1};
  std::vector<int> stops;
  for (int i = 0; i < 14; ++i) {
    figure = Turned(figure);
    stops.push_back(figure.stop);
  }
  EXPECT_EQ(stops, (std::vector<int>{6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 5}));
}

TEST(Scene71Figures, TheStartIsSolvedByElevenClicks) {
  const std::vector<int> clicks = Solve(cPoolFigures{});
  // The fish 5 > 6 > 5 > 4 > 3, the crab 2 > 3 > 4 > 5, the sea horse 6 > 5 > 4 > 3 > 2.
  EXPECT_EQ(clicks, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}));
  cPoolFigures pool;
  for (size_t i = 0; i < clicks.size(); ++i) {
    EXPECT_FALSE(pool.IsSolved()) << i;
    pool.Turn(clicks[i]);
  }
  EXPECT_TRUE(pool.IsSolved());
  // Once solved, nothing is left to click; a fresh visit starts over.
  EXPECT_TRUE(Solve(pool).empty());
  pool.Reset();
  EXPECT_EQ(pool, cPoolFigures{});
}
