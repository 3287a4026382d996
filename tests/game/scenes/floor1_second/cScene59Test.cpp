// Location 59 on the real GUI manager and the virtual clock: the pressure
// machine played through its buttons (the solver's presses open it), a
// failed column draining back, the skip reaching the same open machine,
// the can and the hose, and the radio line once.
#include "game/scenes/floor1_second/cScene59.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/gui/cMesh.h"
#include "engine/gui/iParticleEmitter.h"
#include "game/scenes/floor1_second/Scene59Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene59;

namespace {

// The solver's presses for the game's settings, as (row, direction) per
// column; its test proves they reach every target.
constexpr std::pair<int, int> kSolution[][3] = {
    {{0, 1}, {1, 1}, {-1, 0}},   // 3 + 2 = 5
    {{0, 1}, {1, 1}, {2, -1}},   // 5, 8 (held), 2
    {{1, 1}, {2, -1}, {0, 1}},   // 7, 4, 6
    {{0, 1}, {1, 1}, {-1, 0}},   // 6 + 1 = 7
    {{2, 1}, {0, -1}, {-1, 0}},  // 6 - 4 = 2
};

}  // namespace

class Scene59Test : public SceneTest<cScene59> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene59/text.txt", L"help=Set the gauges\n");
    WritePicture("data/scene59/buttonUp.png", 64, 32);
    WritePicture("data/scene59/buttonDown.png", 64, 32);
  }
  void OpenMachine() {
    ClickOn(MENU_SCENE_59, CMP_ZOOM_SPOT);
    ASSERT_EQ(scenetest::g_shownCloseUp, MENU_SCENE_59_PRESSURE_ZOOM);
  }
  // A press through the button's hit test, and the bar's travel.
  void Press(int row, int column, int direction) {
    ClickOn(MENU_SCENE_59_PRESSURE_ZOOM, direction > 0 ? UpButton(row, column) : DownButton(row, column));
    RunFor(0.9);
  }
};

TEST_F(Scene59Test, TheSolversPressesOpenTheMachineOnce) {
  Enter();
  OpenMachine();
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_EQ(Record(59)->map_puzzle[0], 1);
  Posted().clear();
  for (int c = 0; c < cPressurePuzzle::kColumns; ++c)
    for (auto [row, dir] : kSolution[c])
      if (row >= 0) Press(row, c, dir);
  EXPECT_TRUE(scene.GetPuzzle().IsSolved());
  RunFor(0.5);
  EXPECT_TRUE(Bit(BIT_SOLVED));
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_EQ(Record(59)->map_puzzle[0], 0);
  RunFor(1.5);
  EXPECT_TRUE(Shown(MENU_SCENE_59_PRESSURE_ZOOM, CMP_COMPARTMENT));
  EXPECT_TRUE(Enabled(MENU_SCENE_59_PRESSURE_ZOOM, ITEM_CAN));
  EXPECT_TRUE(Shown(MENU_SCENE_59, CMP_MACHINE_OPEN));
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1) << "solved once";
  RunFor(0.5);
  EXPECT_TRUE(WasPosted(EV_PLAY_RADIO_LINE)) << "two seconds after the solve";
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
}

// A button takes a click only in the middle of its picture (its box scaled
// by 0.7 across and 0.54 up and down), not at its edge.
TEST_F(Scene59Test, AButtonTakesClicksInTheMiddleOfItsPictureOnly) {
  Enter();
  OpenMachine();
  const int up = UpButton(0, 0);
  const Vec2 corner = *Component(MENU_SCENE_59_PRESSURE_ZOOM, up)->GetPosition();
  const Vec2 size = *Component(MENU_SCENE_59_PRESSURE_ZOOM, up)->GetSize();
  Click(Vec2(corner.x + size.x * 0.1f, corner.y - size.y * 0.5f));  // its left edge, level with its middle
  RunFor(0.9);
  EXPECT_EQ(scene.GetPuzzle().Pressure(0), 0);
  Click(Vec2(corner.x + size.x * 0.5f, corner.y - size.y * 0.1f));  // its top edge, above its middle
  RunFor(0.9);
  EXPECT_EQ(scene.GetPuzzle().Pressure(0), 0);
  Press(0, 0, +1);
  EXPECT_GT(scene.GetPuzzle().Pressure(0), 0);
}

// The gauges read: their dark window and its shade are the background the
// scales, the target arrows and the bars are drawn over, not a lid on them.
TEST_F(Scene59Test, TheGaugesScalesArrowsAndBarsAreDrawnOverTheirWindow) {
  Enter();
  cGUIMenu* zoom = gui->GetMenu(MENU_SCENE_59_PRESSURE_ZOOM);
  ASSERT_NE(zoom, nullptr);
  std::map<int, int> drawn;  // id -> place in the drawing order (first of the id)
  for (int i = 0; i < zoom->GetComponentCount(); ++i) drawn.emplace(zoom->GetComponentAt(i)->GetId(), i);
  for (int window : {CMP_OVER_BARS, CMP_OVER_BARS_SHADE})
    for (int gauge = CMP_RULER_0; gauge < CMP_BAR_0 + 5; ++gauge) {
      ASSERT_TRUE(drawn.count(window) && drawn.count(gauge)) << window << " " << gauge;
      EXPECT_LT(drawn[window], drawn[gauge]) << window << " under " << gauge;
    }
}

// The room's haze: the heat wavers on its mesh and all seven steam and dust
// emitters run; the close-up's backdrop is four quarters of four pictures.
TEST_F(Scene59Test, TheHeatWaversTheSteamRunsAndTheBackdropIsFourQuarters) {
  Enter();
  cMesh* heat = Component(MENU_SCENE_59, CMP_HEAT)->AsMesh();
  ASSERT_NE(heat, nullptr);
  const int middle = heat->GetGridSize() / 2;
  const float before = heat->GetVertex(middle, middle).z;
  RunFor(0.3);
  EXPECT_NE(heat->GetVertex(middle, middle).z, before);
  for (int id = CMP_ROOM_STEAM_0; id <= CMP_ROOM_STEAM_0 + 6; ++id) {
    iParticleEmitter* steam = Component(MENU_SCENE_59, id) ? Component(MENU_SCENE_59, id)->AsParticleEmitter() : nullptr;
    ASSERT_NE(steam, nullptr) << id;
    EXPECT_TRUE(steam->IsRunning()) << id;
  }
  for (int k = 0; k < 4; ++k) {
    iGUIComponent* quarter = Component(MENU_SCENE_59_PRESSURE_ZOOM, CMP_Z_BACK + k);
    ASSERT_NE(quarter, nullptr) << k;
    Vec2 expected;
    PixelsToWorldSize(&expected, 390, k < 2 ? 296 : 294);
    EXPECT_NEAR(quarter->GetSize()->x, expected.x, 1e-4f) << k;
    EXPECT_NEAR(quarter->GetSize()->y, expected.y, 1e-4f) << k;
  }
}

TEST_F(Scene59Test, AColumnThatMissesWithItsThreeRowsDrainsAndStartsAgain) {
  Enter();
  OpenMachine();
  Press(0, 0, 1);  // 3
  EXPECT_FALSE(Enabled(MENU_SCENE_59_PRESSURE_ZOOM, UpButton(0, 0))) << "a row once per try";
  EXPECT_FALSE(Enabled(MENU_SCENE_59_PRESSURE_ZOOM, DownButton(0, 0)));
  EXPECT_TRUE(Enabled(MENU_SCENE_59_PRESSURE_ZOOM, UpButton(1, 0)));
  Press(1, 0, -1);  // 1
  Press(2, 0, 1);   // 5, its target
  EXPECT_TRUE(scene.GetPuzzle().IsCorrect(0));

  Press(0, 1, -1);  // held at 0: no time, judged at once
  Press(1, 1, 1);   // 5
  Press(2, 1, 1);   // 8 (held)
  EXPECT_TRUE(scene.GetPuzzle().IsFailed(1));
  EXPECT_TRUE(Shown(MENU_SCENE_59_PRESSURE_ZOOM, CMP_RED_0 + 1));
  RunFor(1.0);
  EXPECT_EQ(scene.GetPuzzle().Pressure(1), 0);
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(Enabled(MENU_SCENE_59_PRESSURE_ZOOM, UpButton(r, 1))) << r;
  EXPECT_FALSE(Enabled(MENU_SCENE_59_PRESSURE_ZOOM, UpButton(0, 0))) << "a correct column stays shut";
}

TEST_F(Scene59Test, TheSkipOpensTheSameMachineAndTheItemsCloseTheCloseUp) {
  Enter();
  OpenMachine();
  Press(0, 2, 1);
  Post(EV_SKIP_PUZZLE);
  RunFor(2.0);
  EXPECT_TRUE(Bit(BIT_SOLVED));
  EXPECT_TRUE(Shown(MENU_SCENE_59_PRESSURE_ZOOM, CMP_COMPARTMENT));
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(0.1481f, 0.0489f), "the can");
  Posted().clear();
  ClickOn(MENU_SCENE_59_PRESSURE_ZOOM, ITEM_CAN);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_EQ(scenetest::g_shownCloseUp, MENU_SCENE_59_PRESSURE_ZOOM);
  Found({ITEM_CAN});
  ClickOn(MENU_SCENE_59_PRESSURE_ZOOM, ITEM_HOSE);
  RunFor(0.1);
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_FALSE(Enabled(MENU_SCENE_59, CMP_ZOOM_SPOT));
  Found({ITEM_CAN, ITEM_HOSE});
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt);

  Revisit();
  EXPECT_FALSE(Enabled(MENU_SCENE_59, CMP_ZOOM_SPOT));
  EXPECT_TRUE(Shown(MENU_SCENE_59, CMP_MACHINE_OPEN));
  EXPECT_FALSE(Shown(MENU_SCENE_59_PRESSURE_ZOOM, ITEM_CAN));
}

// Solved and left before the line: it plays a second into the next visit.
TEST_F(Scene59Test, ASolvedMachineComesBackOpenWithItsItems) {
  SetOwn(BIT_SOLVED);
  Enter();
  EXPECT_TRUE(Shown(MENU_SCENE_59_PRESSURE_ZOOM, CMP_COMPARTMENT));
  EXPECT_TRUE(Enabled(MENU_SCENE_59_PRESSURE_ZOOM, ITEM_HOSE));
  EXPECT_FALSE(Shown(MENU_SCENE_59_PRESSURE_ZOOM, UpButton(0, 0)));
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 1.1));
  OpenMachine();
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));
}
