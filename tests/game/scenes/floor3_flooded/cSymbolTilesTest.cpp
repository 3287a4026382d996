// The symbol tiles: the arrows wrap round the row and round the faces, and
// a breadth-first search over the four arrows proves the target faces
// reachable from the start of every visit.
#include "game/scenes/floor3_flooded/cSymbolTiles.h"

#include <gtest/gtest.h>

#include <queue>
#include <vector>

using namespace scene69;

TEST(SymbolTiles, ArrowsWrapRoundTheRowAndTheFaces) {
  cSymbolTiles tiles;
  tiles.Reset();
  EXPECT_EQ(tiles.SelectPrevious(), 6);
  EXPECT_EQ(tiles.SelectNext(), 0);
  EXPECT_EQ(tiles.TurnDown(), 3);
  for (int i = 0; i < 4; ++i) tiles.TurnUp();
  EXPECT_EQ(tiles.Face(0), 3);  // four turns up: back where it was
  EXPECT_EQ(tiles.Face(1), 0);  // only the chosen tile turns
  tiles.Reset();
  EXPECT_EQ(tiles.Faces(), cFaces{});
  EXPECT_EQ(tiles.Selected(), 0);
}

TEST(SymbolTiles, TheTargetFacesAreReachedFromTheStartByTheArrows) {
  // Breadth first over boards, each reached by pressing an arrow on a copy.
  const auto key = [](const cSymbolTiles& t) {
    int k = t.Selected();
    for (int face : t.Faces()) k = k * kFaces + face;
    return size_t(k);
  };
  cSymbolTiles start;
  start.Reset();
  std::vector<int> moves(size_t(kTiles) << (2 * kTiles), -1);
  moves[key(start)] = 0;
  std::queue<cSymbolTiles> open;
  open.push(start);
  int best = -1;
  while (!open.empty() && best < 0) {
    const cSymbolTiles at = open.front();
    open.pop();
    const int depth = moves[key(at)];
    for (int arrow = 0; arrow < 4; ++arrow) {
      cSymbolTiles next = at;
      if (arrow == 0) next.SelectPrevious();
      if (arrow == 1) next.SelectNext();
      if (arrow == 2) next.TurnUp();
      if (arrow == 3) next.TurnDown();
      if (moves[key(next)] >= 0) continue;
      moves[key(next)] = depth + 1;
      if (next.Solved()) best = depth + 1;
      open.push(next);
    }
  }
  // Eight turns, and six steps left round the row (tile 3 stays at 0).
  EXPECT_EQ(best, 14);
  EXPECT_FALSE(start.Solved());
}
