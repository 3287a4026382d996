// Location 70, the colour-block puzzle: blocks dragged through the hit test
// and the pointer solve it once; a skip reaches the same end; presses that
// hold no block take nothing; the flaps, the paint, the reset and a revisit.
#include "game/scenes/floor1_kitchen/cScene70.h"

#include <string>

#include "engine/core/FrameworkEvents.h"
#include "engine/gui/cButton.h"
#include "engine/render/cTexture.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/game/scenes/floor1_kitchen/BlockSolver.h"

using namespace scene70;

namespace {

constexpr int kRecord67 = 67;

class Scene70Test : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    for (const char* name : {"white", "whiter", "green", "greener", "grey", "greyer", "brown", "browner", "yellow",
                             "yellower", "blue", "bluer", "red", "reder"})
      WritePicture(std::string("data/scene70/") + name + ".png", 16, 16);
    WritePicture("data/scene70/reset0.png");
    WriteData("data/scripts/70.xml",
              "<profilestate><record><index>67</index><rewardid>450</rewardid></record></profilestate>");
    MakeMapMarkers(1);
  }

  // A press on the block in `cell`, through its button's hit test.
  void Press(cCell cell) {
    const Vec2 p = PointAt(scene.CellCentre(cell));
    gui->OnLButtonDown(p.x, p.y);
  }
  // The pointer on each cell of the path in turn, one frame each.
  void DragAlong(const scene70test::cPath& path) {
    Press(path.front());
    for (size_t i = 1; i < path.size(); ++i) {
      PointAt(scene.CellCentre(path[i]));
      Step();
    }
    Post(EV_MOUSE_LEFT_UP);
  }
  const wchar_t* LookOf(int block) {
    cButton* b = Component(MENU_SCENE_70, CMP_FIRST_BLOCK + block)->AsButton();
    const wchar_t* name = b && b->GetNormalTexture() ? b->GetNormalTexture()->GetFileName() : nullptr;
    return name ? name : L"";
  }
  void ExpectSolvedEnd() {
    EXPECT_TRUE(BitOf(70, BIT_SOLVED));
    EXPECT_EQ(profile->GetSceneState(LOCATION)->map_puzzle[0], 0);
    EXPECT_EQ(profile->GetSceneState(LOCATION)->map_ho[0], 1);
    EXPECT_EQ(profile->GetSceneState(kRecord67)->rewardid, 450);  // the script was applied
    EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
    EXPECT_TRUE(RunUntil(EV_GOTO_SCENE_51, 2.0));
  }

  cScene70 scene;
};

}  // namespace

TEST_F(Scene70Test, DraggingEveryBlockIntoThePictureSolvesItOnce) {
  EnterSettled(scene);
  EXPECT_EQ(profile->GetSceneState(LOCATION)->map_puzzle[0], 1);
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_FALSE(WasPosted(EV_HINT_MODE));
  const auto paths = scene70test::Solve(kStartLayout, kTargetLayout);
  ASSERT_EQ(paths.size(), size_t(kBlocks));
  Posted().clear();
  for (const auto& path : paths) {
    DragAlong(path);
    ASSERT_EQ(scene.GetGrid().At(path.back()).code, CellCodeFromChar(kTargetLayout[size_t(Index(path.back()))]))
        << path.back().row << "," << path.back().column;
  }
  EXPECT_TRUE(scene.GetGrid().Matches(kTargetLayout));
  EXPECT_EQ(Count(EV_SCENE_70_SOLVED), 1);
  EXPECT_EQ(Last(EV_SCENE_70_SOLVED)->desc, -1);
  // Solved: a press takes nothing and no second solution test runs.
  Press(paths.back().back());
  EXPECT_FALSE(scene.IsDragging());
  Post(EV_MOUSE_LEFT_UP);
  EXPECT_EQ(Count(EV_SCENE_70_SOLVED), 1);
  RunFor(1.0);
  EXPECT_GT(Alpha(MENU_SCENE_70, CMP_WIN), 0.3f);
  ExpectSolvedEnd();
}

TEST_F(Scene70Test, ASkipReachesTheSameEndWithoutTheWinPictureOrMovingABlock) {
  EnterSettled(scene);
  Posted().clear();
  Post(EV_SKIP_PUZZLE);
  ASSERT_EQ(Count(EV_SCENE_70_SOLVED), 1);
  EXPECT_EQ(Last(EV_SCENE_70_SOLVED)->desc, SKIP_DESC);
  Post(EV_SKIP_PUZZLE);  // a second skip changes nothing
  EXPECT_EQ(Count(EV_SCENE_70_SOLVED), 1);
  RunFor(1.0);
  EXPECT_FLOAT_EQ(Alpha(MENU_SCENE_70, CMP_WIN), 0.0f);
  EXPECT_TRUE(scene.GetGrid().Matches(kStartLayout));
  ExpectSolvedEnd();
}

TEST_F(Scene70Test, APressThatHoldsNoBlockTakesNothing) {
  EnterSettled(scene);
  const struct {
    const char* what;
    Vec2 at;
  } cases[] = {
      {"a wall", scene.CellCentre({0, 0})},
      {"an empty cell", scene.CellCentre({0, 5})},
      {"below the board", scene.CellCentre({30, 5})},
      {"right of the board", scene.CellCentre({3, 20})},
  };
  for (const auto& c : cases) {
    PointAt(c.at);
    Post(EV_SCENE_70_BLOCK_PRESSED, Component(MENU_SCENE_70, CMP_FIRST_BLOCK));
    EXPECT_FALSE(scene.IsDragging()) << c.what;
    EXPECT_TRUE(Enabled(MENU_SCENE_70, CMP_RESET)) << c.what;
    PointAt(scene.CellCentre({7, 8}));
    RunFor(0.2);
    EXPECT_TRUE(scene.GetGrid().Matches(kStartLayout)) << c.what;
    Post(EV_MOUSE_LEFT_UP);
  }
}

TEST_F(Scene70Test, ABlockPassesAFlapAndIsPaintedOnItsWayDown) {
  EnterSettled(scene);
  // Block 0 from the hopper's corner down the first channel.
  const scene70test::cPath path = {{1, 3}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {7, 3}, {8, 3}};
  DragAlong(path);
  Step();
  EXPECT_EQ(LookOf(0), std::wstring(L"data/scene70/white.png"));
  Press({8, 3});
  PointAt(scene.CellCentre({9, 3}));
  Step();
  EXPECT_FALSE(Shown(MENU_SCENE_70, CMP_UPPER_FLAP_CLOSED));
  EXPECT_TRUE(Shown(MENU_SCENE_70, CMP_UPPER_FLAP_OPEN));
  EXPECT_FALSE(Enabled(MENU_SCENE_70, CMP_RESET));  // no reset during a drag
  RunFor(0.15);
  EXPECT_TRUE(Shown(MENU_SCENE_70, CMP_UPPER_FLAP_CLOSED));
  EXPECT_FALSE(Shown(MENU_SCENE_70, CMP_UPPER_FLAP_OPEN));
  // The pointer far below: the block runs to the paint cell and on to the
  // second flap, and is green from row 11.
  PointAt(scene.CellCentre({12, 3}));
  RunFor(0.2);
  EXPECT_EQ(scene.GetGrid().At({12, 3}).block, 0);
  EXPECT_EQ(LookOf(0), std::wstring(L"data/scene70/green.png"));
  EXPECT_TRUE(scene.AreGearsRunning());
  // Up through the first flap again is refused: the block stops at row 9.
  PointAt(scene.CellCentre({2, 3}));
  RunFor(0.2);
  EXPECT_EQ(scene.GetGrid().At({9, 3}).block, 0);
  Post(EV_MOUSE_LEFT_UP);
  EXPECT_EQ(Count(EV_SCENE_70_SOLVED), 0);
  // The gears slow down a second after the last step and stop.
  RunFor(3.0);
  EXPECT_FALSE(scene.AreGearsRunning());
}

TEST_F(Scene70Test, ADragLetGoOverTheResetLeavesTheBoardAndTheResetBuildsTheStartAgain) {
  EnterSettled(scene);
  Press({6, 13});
  PointAt(scene.CellCentre({7, 14}));
  RunFor(0.1);
  ASSERT_EQ(scene.GetGrid().At({7, 14}).block, kBlocks - 1);
  // Released over the reset button: the window reports the release first,
  // then the menus route it; the button is still disabled.
  const Vec2 reset = CentreOf(MENU_SCENE_70, CMP_RESET);
  PointAt(reset);
  Post(EV_MOUSE_LEFT_UP);
  Click(reset);
  EXPECT_FALSE(scene.GetGrid().Matches(kStartLayout));
  Step();
  ASSERT_TRUE(Enabled(MENU_SCENE_70, CMP_RESET));
  Click(reset);
  EXPECT_TRUE(scene.GetGrid().Matches(kStartLayout));
  EXPECT_EQ(scene.GetGrid().At({6, 13}).block, kBlocks - 1);
  // The button of the block is back on its cell.
  Vec2 corner = *Component(MENU_SCENE_70, CMP_FIRST_BLOCK + kBlocks - 1)->GetPosition();
  const Vec2 cellCentre = scene.CellCentre({6, 13});
  EXPECT_LT(corner.x, cellCentre.x);
  EXPECT_GT(corner.y, cellCentre.y);
}

TEST_F(Scene70Test, ARevisitStartsFromTheStartAndTheEntryRemarkIsDecidedOnce) {
  EnterSettled(scene);
  EXPECT_TRUE(BitOf(70, BIT_ENTRY_REMARK));
  DragAlong({{6, 13}, {7, 13}});
  RunFor(1.5);  // a remark of the first entry has come by now
  Leave();
  Posted().clear();
  EnterSettled(scene);
  EXPECT_TRUE(scene.GetGrid().Matches(kStartLayout));
  EXPECT_FALSE(scene.IsDragging());
  RunFor(1.5);
  EXPECT_FALSE(WasPosted(EV_PLAY_REMARK));
  int answer[2] = {-1, -1};
  Post(EV_QUERY_MAP_LOCATION, answer);
  EXPECT_EQ(answer[0], LOCATION);
  EXPECT_EQ(answer[1], 1);
}
