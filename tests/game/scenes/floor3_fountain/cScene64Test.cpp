// Scene 64 on the real GUI manager and the virtual clock: moves through the
// arrows, the lamp budget and the reset, the shortest way to the exit and
// the panel sliding away, the mirror part taken and a revisit, a skip while
// a move runs, and the hints.
#include "game/scenes/floor3_fountain/cScene64.h"

#include <gtest/gtest.h>

#include "tests/game/scenes/SceneFixture.h"

using namespace scene64;

namespace {

constexpr int kRoom = MENU_SCENE_64;
constexpr int kArrowBase[4] = {CMP_ARROW_UP, CMP_ARROW_RIGHT, CMP_ARROW_DOWN, CMP_ARROW_LEFT};

}  // namespace

class Scene64Test : public SceneTest<cScene64> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene64/text.txt", L"help=Light a path\nhint0=The lamps are spent\n");
    WriteAtlas("data/scene64/cap", 6);
  }
  // The arrow of `cell` towards `direction` clicked, and the move's cap let open.
  void Move(int cell, int direction) {
    PostClick(EV_SCENE_64_ARROW_UP + direction, kRoom, kArrowBase[direction] + cell);
    RunFor(0.55);
  }
  bool ArrowEnabled(int cell, int direction) { return Enabled(kRoom, kArrowBase[direction] + cell); }
  int LampsLit() {
    int n = 0;
    for (int i = 0; i <= kLampBudget; ++i) n += Shown(kRoom, CMP_FIRST_LAMP + i);
    return n;
  }
};

TEST_F(Scene64Test, ArrowsOfLitCellsGrowThePathAndAnArrowIntoALitCellDoesNothing) {
  Enter();
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_EQ(Record(36)->map_puzzle[0], 1);
  EXPECT_EQ(LampsLit(), 1);
  EXPECT_TRUE(ArrowEnabled(kStart, kRight));  // the start opens only to the right
  EXPECT_FALSE(ArrowEnabled(1, kDown));

  PostClick(EV_SCENE_64_ARROW_RIGHT, kRoom, CMP_ARROW_RIGHT + kStart);
  EXPECT_FALSE(Enabled(kRoom, CMP_RESET));  // nothing is usable while the cap opens
  EXPECT_FALSE(ArrowEnabled(kStart, kRight));
  RunFor(0.55);
  EXPECT_TRUE(Enabled(kRoom, CMP_RESET));
  EXPECT_EQ(LampsLit(), 2);
  for (int d : {kRight, kDown, kLeft}) EXPECT_TRUE(ArrowEnabled(1, d)) << d;
  EXPECT_FALSE(Shown(kRoom, CMP_ARROW_UP + 1));  // a closed passage has no arrow

  Posted().clear();
  Move(1, kLeft);  // back into the start: offered, but nothing happens
  EXPECT_EQ(scene.GetLabyrinth().Steps(), 1);
  EXPECT_FALSE(WasPosted(EV_SCENE_64_CAP_OPENED));
  EXPECT_EQ(LampsLit(), 2);
}

TEST_F(Scene64Test, TheShortestWaySolvesOnceSlidesThePanelAndTheMirrorPartLeadsBackForGood) {
  Enter();
  int cell = kStart;
  for (eDirection d : ShortestWay(StartLayout())) {
    ASSERT_TRUE(ArrowEnabled(cell, d)) << cell;
    Move(cell, d);
    cell = Neighbour(cell, d);
  }
  EXPECT_TRUE(Bit(64, BIT_SOLVED));
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_EQ(Record(36)->map_puzzle[0], 0);
  EXPECT_FALSE(Enabled(kRoom, CMP_RESET));
  EXPECT_FALSE(Enabled(kRoom, CMP_MIRROR));
  Post(EV_SKIP_PUZZLE);  // too late: nothing is solved twice
  RunFor(3.1);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_TRUE(Enabled(kRoom, CMP_MIRROR));
  EXPECT_LT(CentreOf(kRoom, CMP_PANEL_UPPER).y, -0.5f);

  PostClick(EV_SCENE_64_MIRROR_CLICKED, kRoom, CMP_MIRROR);
  EXPECT_TRUE(Bit(64, BIT_MIRROR_CLICKED));
  EXPECT_TRUE(Bit(64, BIT_MIRROR_TAKEN));
  EXPECT_TRUE(RunUntil(EV_GOTO_SCENE_36, 0.1));

  Leave();
  Record(36)->map_puzzle[0] = 0;
  Posted().clear();
  Enter();
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_EQ(Record(36)->map_puzzle[0], 0);
  EXPECT_FALSE(Shown(kRoom, CMP_PANEL_UPPER));
  EXPECT_FALSE(Shown(kRoom, CMP_MIRROR));
  EXPECT_FALSE(ArrowEnabled(kStart, kRight));
}

TEST_F(Scene64Test, TheLastLampAwayFromTheExitLeavesOnlyTheResetWhichStartsOver) {
  Enter();
  // Wander away from the exit until the lamps are spent.
  while (scene.GetLabyrinth().Steps() < kLampBudget) {
    bool moved = false;
    for (int cell = 0; cell < kCells && !moved; ++cell)
      for (eDirection d : kDirections) {
        const int next = Neighbour(cell, d);
        if (!scene.GetLabyrinth().CanMove(cell, d) || next == kExit || scene.GetLabyrinth().Cell(next).visited)
          continue;
        Move(cell, d);
        moved = true;
        break;
      }
    ASSERT_TRUE(moved);
  }
  EXPECT_TRUE(Shown(kRoom, CMP_FIRST_RED_LAMP));
  EXPECT_TRUE(Enabled(kRoom, CMP_RESET));
  EXPECT_TRUE(Enabled(kRoom, CMP_BOARD));
  EXPECT_FALSE(ArrowEnabled(kStart, kRight));
  PostClick(EV_SCENE_64_BOARD_CLICKED, kRoom, CMP_BOARD);
  EXPECT_TRUE(WasPosted(EV_SHOW_MESSAGE));

  PostClick(EV_SCENE_64_RESET_CLICKED, kRoom, CMP_RESET);
  EXPECT_FALSE(Shown(kRoom, CMP_FIRST_RED_LAMP));
  EXPECT_FALSE(Enabled(kRoom, CMP_BOARD));
  EXPECT_EQ(LampsLit(), 1);
  EXPECT_EQ(scene.GetLabyrinth().Steps(), 0);
  EXPECT_FALSE(scene.GetLabyrinth().Cell(1).visited);
  EXPECT_TRUE(ArrowEnabled(kStart, kRight));
  EXPECT_FALSE(ArrowEnabled(1, kDown));
}

TEST_F(Scene64Test, ASkipWhileAMoveRunsSolvesOnceAndTheMoveOffersNothingAfterwards) {
  Enter();
  PostClick(EV_SCENE_64_ARROW_RIGHT, kRoom, CMP_ARROW_RIGHT + kStart);
  Post(EV_SKIP_PUZZLE);
  EXPECT_TRUE(Bit(64, BIT_SOLVED));
  RunFor(1.0);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_FALSE(Enabled(kRoom, CMP_RESET));
  for (int d : {kRight, kDown, kLeft}) EXPECT_FALSE(ArrowEnabled(1, d)) << d;
  EXPECT_FALSE(ArrowEnabled(kStart, kRight));
}

TEST_F(Scene64Test, TheHintPointsAtTheBoardUntilTheMirrorPartIsFound) {
  Enter();
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, -0.0234f);
  profile->foundInvObjects = {ITEM_MIRROR_PART};
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, std::nullopt);
}
