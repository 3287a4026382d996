// Location 73 on the real GUI manager and the virtual clock: the needle put
// on the dial, the gates opened and the lever pulled up until the turning
// needle reaches the centre, the rewind and the cover, the libra and the way
// back; the skip; the lever's settling and its down position; what a later
// visit shows; and the hints.
#include "game/scenes/floor1_first/cScene73.h"

#include <gtest/gtest.h>

#include "engine/core/FrameworkEvents.h"
#include "game/scenes/floor1_first/Scene73Ids.h"
#include "game/scenes/floor1_first/cNeedleLever.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/game/scenes/floor1_first/Floor1Solutions.h"

using namespace scene73;

class Scene73Test : public SceneTest<cScene73> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene73/text.txt", L"hint0=A groove\nhint1=Fixed\nhelp=Help\n");
    WritePicture("data/scene73/zodiak.png", 256, 256);
    SetOwn(BIT_ENTRY_REMARK);
  }
  void PlaceNeedle() {
    Use(ITEM_NEEDLE, MENU_SCENE_73, CMP_SLOT);
    ASSERT_TRUE(Bit(BIT_NEEDLE_PLACED));
  }
  // The lever pressed and dragged so that the pointer's height is `y`; a
  // drag past a threshold ends itself.
  void DragLever(float y, int frames = 3) {
    const Vec2 grip = SpotOf(MENU_SCENE_73, CMP_LEVER);
    const Vec2 p = PointAt(grip);
    gui->OnLButtonDown(p.x, p.y);
    PointAt(Vec2(grip.x, y));
    for (int i = 0; i < frames; ++i) Step();
  }
  void LetGo() { Post(EV_MOUSE_LEFT_UP); }
  int OpenGates() {
    int open = 0;
    for (int i = 0; i < cNeedleLock::kGates; ++i) open += scene.GetLock().IsOpen(i);
    return open;
  }
};

TEST_F(Scene73Test, TheGatesAndTheLeverTakeTheNeedleToTheCentreAndTheLibra) {
  Enter();
  EXPECT_FALSE(Enabled(MENU_SCENE_73, CMP_FIRST_GATE_SPOT));
  Posted().clear();
  PlaceNeedle();
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_TRUE(Shown(MENU_SCENE_73, CMP_FIRST_SEGMENT));
  EXPECT_TRUE(Enabled(MENU_SCENE_73, CMP_LEVER));
  for (int gate : floor1test::kNeedleGates) ClickOn(MENU_SCENE_73, CMP_FIRST_GATE_SPOT + gate);
  EXPECT_EQ(OpenGates(), int(std::size(floor1test::kNeedleGates)));
  EXPECT_TRUE(Shown(MENU_SCENE_73, CMP_FIRST_OPEN_GATE));
  EXPECT_FALSE(Shown(MENU_SCENE_73, CMP_FIRST_CLOSED_GATE));
  DragLever(cNeedleLever::kTop + 0.1f);
  EXPECT_EQ(scene.GetLeverState(), cNeedleLever::kUp);
  EXPECT_FALSE(scene.IsLeverGrabbed());
  RunFor(0.5);
  EXPECT_TRUE(scene.IsTurning());
  EXPECT_FALSE(Enabled(MENU_SCENE_73, CMP_FIRST_GATE_SPOT)) << "no gate while the needle turns";
  EXPECT_TRUE(RunUntil(EV_PUZZLE_SOLVED, 20.0));
  EXPECT_TRUE(Bit(BIT_SOLVED));
  EXPECT_EQ(scene.GetLock().Level(), cNeedleLock::kGoal) << "solved at the centre";
  EXPECT_FALSE(Enabled(MENU_SCENE_73, CMP_LEVER));
  EXPECT_FALSE(Enabled(MENU_SCENE_73, CMP_FIRST_GATE_SPOT));
  EXPECT_TRUE(RunUntil(EV_SCENE_73_SOLVED, 3.7));
  EXPECT_EQ(scene.GetLock().Level(), 0) << "rewound";
  EXPECT_TRUE(RunUntil(EV_SCENE_73_OPEN_COVER, 1.5));
  EXPECT_FALSE(RunUntil(EV_SCENE_73_SHOW_LIBRA, 1.9));
  EXPECT_TRUE(RunUntil(EV_SCENE_73_SHOW_LIBRA, 0.2));
  EXPECT_TRUE(Enabled(MENU_SCENE_73, ITEM_LIBRA));
  Posted().clear();
  ClickOn(MENU_SCENE_73, ITEM_LIBRA);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Bit(BIT_LIBRA_TAKEN));
  Post(EV_REWARD_CLOSED);
  EXPECT_FALSE(RunUntil(EV_GOTO_SCENE_19, 0.4));
  EXPECT_TRUE(RunUntil(EV_GOTO_SCENE_19, 0.2));
}

// A skip solves at once, wherever the needle is; the needle's own arrival
// afterwards ends nothing twice.
TEST_F(Scene73Test, ASkipSolvesOnceAndTheRewindStillRuns) {
  Enter();
  PlaceNeedle();
  ClickOn(MENU_SCENE_73, CMP_FIRST_GATE_SPOT);
  DragLever(cNeedleLever::kTop + 0.1f);
  RunFor(3.0);
  ASSERT_TRUE(scene.IsTurning());
  Posted().clear();
  Post(EV_SKIP_PUZZLE);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_TRUE(Bit(BIT_SOLVED));
  EXPECT_FALSE(scene.IsTurning());
  Post(EV_SCENE_73_SOLVED);
  Post(EV_SKIP_PUZZLE);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_FALSE(RunUntil(EV_SCENE_73_TURN, 11.0)) << "the turn stopped";
  EXPECT_TRUE(Enabled(MENU_SCENE_73, ITEM_LIBRA));
}

// The solve is kept the moment the needle reaches the centre: a visit left
// before the rewind and the cover have played finds the dial open.
TEST_F(Scene73Test, AVisitLeftAsTheNeedleReachesTheCentreKeepsTheSolve) {
  Enter();
  PlaceNeedle();
  for (int gate : floor1test::kNeedleGates) ClickOn(MENU_SCENE_73, CMP_FIRST_GATE_SPOT + gate);
  DragLever(cNeedleLever::kTop + 0.1f);
  for (int frame = 0; frame < 60 * 20 && scene.GetLock().Level() < cNeedleLock::kGoal; ++frame) Step();
  ASSERT_EQ(scene.GetLock().Level(), cNeedleLock::kGoal);
  RunFor(0.5);
  Revisit();
  EXPECT_TRUE(Bit(BIT_SOLVED));
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE)) << "the puzzle is not offered again";
  EXPECT_TRUE(Enabled(MENU_SCENE_73, ITEM_LIBRA));
  EXPECT_FALSE(Shown(MENU_SCENE_73, CMP_PLATE_0));
}

TEST_F(Scene73Test, TheLeverSettlesWhenLetGoAndClosesEveryGateDown) {
  Enter();
  PlaceNeedle();
  ClickOn(MENU_SCENE_73, CMP_FIRST_GATE_SPOT + 3);
  // A slight pull: nothing starts, the lever settles back.
  const float middle = cNeedleLever::kBottom + cNeedleLever::kRange / 2.0f;
  DragLever(middle + 0.03f);
  EXPECT_TRUE(scene.IsLeverGrabbed());
  EXPECT_GT(Component(MENU_SCENE_73, CMP_LEVER)->GetRotation(), 0.0f);
  LetGo();
  EXPECT_FALSE(Enabled(MENU_SCENE_73, CMP_LEVER)) << "not while it settles";
  RunFor(0.3);
  EXPECT_TRUE(Enabled(MENU_SCENE_73, CMP_LEVER));
  EXPECT_FLOAT_EQ(Component(MENU_SCENE_73, CMP_LEVER)->GetRotation(), 0.0f);
  EXPECT_FALSE(scene.IsTurning());
  EXPECT_EQ(OpenGates(), 1);
  // Down: every gate closes and the lever comes back to the middle.
  Posted().clear();
  DragLever(cNeedleLever::kBottom - 0.5f);
  RunFor(0.6);
  EXPECT_TRUE(WasPosted(EV_SCENE_73_RESET_LOCK));
  EXPECT_TRUE(WasPosted(EV_SCENE_73_LEVER_CENTRE));
  EXPECT_EQ(OpenGates(), 0);
  EXPECT_EQ(scene.GetLeverState(), cNeedleLever::kMiddle);
  EXPECT_TRUE(Enabled(MENU_SCENE_73, CMP_LEVER));
  // A fixed node only says so.
  Posted().clear();
  ClickOn(MENU_SCENE_73, CMP_FIRST_FIXED_SPOT);
  EXPECT_STREQ(Message(), L"Fixed");
}

TEST_F(Scene73Test, ALaterVisitStartsClosedOrShowsTheOpenDial) {
  Enter();
  PlaceNeedle();
  ClickOn(MENU_SCENE_73, CMP_FIRST_GATE_SPOT + 5);
  Revisit();
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_EQ(OpenGates(), 0) << "the gates are not kept";
  EXPECT_TRUE(Enabled(MENU_SCENE_73, CMP_LEVER));
  EXPECT_FALSE(Enabled(MENU_SCENE_73, CMP_SLOT));
  SetOwn(BIT_SOLVED);
  Revisit();
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_FALSE(Shown(MENU_SCENE_73, CMP_FIRST_CLOSED_GATE));
  EXPECT_FALSE(Shown(MENU_SCENE_73, CMP_PLATE_0));
  EXPECT_TRUE(Enabled(MENU_SCENE_73, ITEM_LIBRA));
  EXPECT_FALSE(Enabled(MENU_SCENE_73, CMP_LEVER));
}

TEST_F(Scene73Test, TheSlotTheHintsAndTheParentsMapPlace) {
  Enter();
  ASSERT_NE(Last(EV_SCENE_VISITED), nullptr);
  EXPECT_EQ(Last(EV_SCENE_VISITED)->desc, 73);
  int place[2] = {-1, -1};
  Post(EV_QUERY_MAP_LOCATION, place);
  EXPECT_EQ(place[0], 19);
  EXPECT_EQ(place[1], 1);
  Posted().clear();
  ClickOn(MENU_SCENE_73, CMP_SLOT);
  EXPECT_STREQ(Message(), L"A groove");
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "no needle");
  Found({ITEM_NEEDLE});
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(-0.6067f, -0.0023f), "the slot");
  Used({ITEM_NEEDLE});
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "in the puzzle");
  SetOwn(BIT_SOLVED);
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(-0.0624f, -0.0233f), "the libra");
  SetOwn(BIT_LIBRA_TAKEN);
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "all done");
}
