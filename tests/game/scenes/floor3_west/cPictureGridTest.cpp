// The picture grid's cycle, layouts, reset and stages, and the proof that
// every stage of a drawn layout is solved by clicking cells.
#include "game/scenes/floor3_west/cPictureGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/system/Random.h"

namespace {

int Draw() { return plat::Rand(); }

TEST(PictureGrid, ThreeTurnsBringACellBackAndOtherValuesStay) {
  for (int kind : cPictureGrid::kKinds) {
    EXPECT_NE(cPictureGrid::Next(kind), kind);
    EXPECT_EQ(cPictureGrid::Next(cPictureGrid::Next(cPictureGrid::Next(kind))), kind);
    EXPECT_EQ(cPictureGrid::Previous(cPictureGrid::Next(kind)), kind);
  }
  EXPECT_EQ(cPictureGrid::Next(cPictureGrid::kWoron), cPictureGrid::kKnight);
  EXPECT_EQ(cPictureGrid::Next(cPictureGrid::kTree), cPictureGrid::kWoron);
  EXPECT_EQ(cPictureGrid::Next(55), 55);
  EXPECT_EQ(cPictureGrid::KindOf(32767), cPictureGrid::kKnight);  // the draw modulo 3: 1
}

TEST(PictureGrid, TheStageTargetsAreThreeDifferentKinds) {
  const std::set<int> kinds(cPictureGrid::kTargets.begin(), cPictureGrid::kTargets.end());
  EXPECT_EQ(kinds.size(), 3u);
  for (int kind : kinds) EXPECT_NE(std::find(cPictureGrid::kKinds.begin(), cPictureGrid::kKinds.end(), kind),
                                   cPictureGrid::kKinds.end());
}

TEST(PictureGrid, ResetTurnsOnlyTheChangedCellsBackToTheLayout) {
  plat::SeedRand(7);
  cPictureGrid grid;
  grid.Layout(&Draw);
  EXPECT_TRUE(grid.ResetCells().empty());  // nothing changed: nothing turns
  grid.Turn(0);
  grid.Turn(10);
  grid.Turn(10);
  grid.Turn(20);
  grid.Turn(20);
  grid.Turn(20);  // three turns: back where it was
  const std::vector<int> turned = grid.ResetCells();
  EXPECT_EQ(turned, (std::vector<int>{0, 10}));
  for (int k : turned) grid.Turn(k);  // the turn animations end
  for (int k = 0; k < cPictureGrid::kCells; ++k) EXPECT_EQ(grid.Cell(k), grid.Backup(k)) << k;
}

TEST(PictureGrid, ANewLayoutShowsAfterOneTurnOfEveryCell) {
  plat::SeedRand(11);
  cPictureGrid grid;
  grid.Layout(&Draw);
  grid.NewLayout(&Draw);
  for (int k = 0; k < cPictureGrid::kCells; ++k) {
    EXPECT_EQ(cPictureGrid::Next(grid.Cell(k)), grid.Backup(k));
    grid.Turn(k);
  }
  EXPECT_EQ(grid.Cell(48), grid.Backup(48));
}

TEST(PictureGrid, ACheckFailsOnOneCellAndMovesTheStageOnlyWhenAllMatch) {
  cPictureGrid grid;
  for (int k = 0; k < cPictureGrid::kCells; ++k) grid.SetCell(k, grid.Target());
  grid.Turn(48);
  EXPECT_EQ(grid.Check(), cPictureGrid::eCheck::Differs);
  EXPECT_EQ(grid.Stage(), 0);
  grid.Turn(48);
  grid.Turn(48);
  EXPECT_EQ(grid.Check(), cPictureGrid::eCheck::StageDone);
  EXPECT_EQ(grid.Stage(), 1);
  grid.SetStage(2);
  for (int k = 0; k < cPictureGrid::kCells; ++k) grid.SetCell(k, grid.Target());
  EXPECT_EQ(grid.Check(), cPictureGrid::eCheck::Solved);
  EXPECT_EQ(grid.Stage(), 2);
  grid.SetStage(9);  // held in range
  EXPECT_EQ(grid.Stage(), 2);
}

// Each cell needs at most two clicks: from any drawn layout, every stage
// is solved by clicking each cell until it shows the stage's picture.
TEST(PictureGrid, EveryStageOfADrawnLayoutIsSolvedByClicks) {
  for (uint32_t seed : {1u, 2u, 12345u}) {
    plat::SeedRand(seed);
    cPictureGrid grid;
    grid.Layout(&Draw);
    int clicks = 0;
    cPictureGrid::eCheck result = cPictureGrid::eCheck::Differs;
    for (int stage = 0; stage < cPictureGrid::kStages; ++stage) {
      for (int k = 0; k < cPictureGrid::kCells; ++k)
        for (int n = 0; grid.Cell(k) != grid.Target(); ++n) {
          ASSERT_LT(n, 3);
          grid.Turn(k);
          ++clicks;
        }
      result = grid.Check();
      if (result == cPictureGrid::eCheck::StageDone) {
        grid.NewLayout(&Draw);
        for (int k = 0; k < cPictureGrid::kCells; ++k) grid.Turn(k);
      }
    }
    EXPECT_EQ(result, cPictureGrid::eCheck::Solved) << seed;
    EXPECT_LE(clicks, 3 * 2 * cPictureGrid::kCells);
  }
}

}  // namespace
