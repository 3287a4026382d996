// Location 83 on the real GUI manager and the virtual clock: the knife's
// chain down to the golf ball and the radio line, the pointer given back
// when a visit ends mid-cut, the circuit box under the interface's panel,
// the rope reel and the magnet, the swing's arithmetic and the hint order.
#include "game/scenes/bonus_first/cScene83.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/cWindow.h"
#include "game/scenes/bonus_first/Scene83Ids.h"
#include "game/state/CursorEvents.h"
#include "game/ui/UIPanelSlide.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene83;

class Scene83Test : public SceneTest<cScene83> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/ce/scene83/text.txt",
              L"need_knife=Needs a knife\nneed_pincers=Needs pincers\nneed_rope_reel=Needs a rope\n");
  }
  // The interface's panel, its centre at height y.
  void PlacePanel(float y) {
    if (!gui->GetMenu(MENU_UI_PANEL)) gui->CreateMenu(MENU_UI_PANEL);
    cWindow* panel = gui->AddWindow(MENU_UI_PANEL);
    panel->Create(0, 0, nullptr, {-0.5f, y + 0.05f}, {1.0f, 0.1f});
    panel->SetCenter({0.0f, y});
  }
  // A player takes longer than the visit's own radio check (half a second
  // in) to reach the rope.
  void CutRope() {
    RunFor(0.6);
    ClickOn(MENU_SCENE_83, CMP_LADDER);
    Use(ITEM_KNIFE, MENU_SCENE_83_LADDER_ZOOM, CMP_ROPE);
  }
};

TEST_F(Scene83Test, TheLadderExitLeadsOnFromTheFirstVisit) {
  Enter();
  ClickOn(MENU_SCENE_83, CMP_EXIT_87);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_87));
}

TEST_F(Scene83Test, TheKnifeDropsThePipeOnTheTubeAndTheBallRollsOut) {
  Enter();
  RunFor(0.6);
  ClickOn(MENU_SCENE_83, CMP_LADDER);
  EXPECT_EQ(OpenedCloseUp(), MENU_SCENE_83_LADDER_ZOOM);
  EXPECT_EQ(Record()->map_minigame[1], 1);
  ClickOn(MENU_SCENE_83_LADDER_ZOOM, CMP_ROPE);
  EXPECT_STREQ(Message(), L"Needs a knife");
  EXPECT_FALSE(Bit(BIT_ROPE_CUT));
  Use(ITEM_KNIFE, MENU_SCENE_83_LADDER_ZOOM, CMP_ROPE);
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_TRUE(Bit(BIT_ROPE_CUT));
  EXPECT_FALSE(Enabled(MENU_SCENE_83_LADDER_ZOOM, CMP_ROPE));
  EXPECT_FALSE(Enabled(MENU_SCENE_83, CMP_LADDER));
  // The pointer hides while the knife saws and comes back as the pipe falls.
  EXPECT_TRUE(RunUntil(EV_SET_CURSOR_OPACITY, 0.1));
  EXPECT_TRUE(RunUntil(EV_RESTORE_CURSOR_OPACITY, 1.4));
  EXPECT_TRUE(Shown(MENU_SCENE_83, CMP_PIPE));
  EXPECT_FALSE(Shown(MENU_SCENE_83, CMP_PIPE_MOORED));
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 4.5));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  EXPECT_TRUE(Shown(MENU_SCENE_83, CMP_CRACK_1));
  EXPECT_FALSE(Enabled(MENU_SCENE_83, ITEM_GOLF_BALL));
  RunFor(1.0);
  EXPECT_TRUE(Enabled(MENU_SCENE_83, ITEM_GOLF_BALL));
  EXPECT_TRUE(Enabled(MENU_SCENE_83_LADDER_ZOOM, CMP_FALLEN_PIPE));
  Posted().clear();
  ClickOn(MENU_SCENE_83, ITEM_GOLF_BALL);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Bit(BIT_BALL_TAKEN));
  Revisit();
  EXPECT_FALSE(Enabled(MENU_SCENE_83, ITEM_GOLF_BALL));
  EXPECT_TRUE(Enabled(MENU_SCENE_83, CMP_LADDER));
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
}

// Left while the knife saws: the pointer is given back, and the next visit
// shows the pipe down with the ball ready and plays the radio line.
TEST_F(Scene83Test, AVisitEndedMidCutGivesThePointerBackAndKeepsTheRadioLine) {
  Enter();
  CutRope();
  RunFor(0.5);
  Posted().clear();
  Leave();
  EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
  EXPECT_FALSE(FiresWithin(EV_SET_CURSOR_OPACITY, 2.0));
  RunFor(0.5);
  Posted().clear();
  Enter();
  EXPECT_TRUE(Shown(MENU_SCENE_83, CMP_PIPE));
  EXPECT_FALSE(Shown(MENU_SCENE_83_LADDER_ZOOM, CMP_PIPE_INITIAL));
  EXPECT_TRUE(Enabled(MENU_SCENE_83, ITEM_GOLF_BALL));
  EXPECT_TRUE(Enabled(MENU_SCENE_83_LADDER_ZOOM, CMP_FALLEN_PIPE));
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
}

TEST_F(Scene83Test, TheBoxAnswersOnlyBelowThePanelAndOpensOnTheHandle) {
  PlacePanel(uislide::kRestCenter.y);  // the panel at rest, up over the box
  Enter();
  EXPECT_TRUE(WasPosted(EV_BLOCK_BACK_ZONE));
  Posted().clear();
  ClickOn(MENU_SCENE_83, CMP_CIRCUIT_BOX);
  EXPECT_NE(OpenedCloseUp(), MENU_SCENE_83_CIRCUIT_BOX_ZOOM);
  Post(EV_SCENE_83_CIRCUIT_BOX_HOVER);
  EXPECT_FALSE(WasPosted(EV_CURSOR_ZOOM));
  // Slid down out of the box's way.
  gui->GetMenu(MENU_UI_PANEL)->GetComponent(0)->SetCenter({0.0f, uislide::kRestCenter.y + uislide::kDownOffset});
  ClickOn(MENU_SCENE_83, CMP_CIRCUIT_BOX);
  EXPECT_EQ(OpenedCloseUp(), MENU_SCENE_83_CIRCUIT_BOX_ZOOM);
  EXPECT_EQ(Record()->map_minigame[0], 1);
  Use(ITEM_PINCERS, MENU_SCENE_83_CIRCUIT_BOX_ZOOM, CMP_SCREWS);
  EXPECT_TRUE(Bit(BIT_SCREWS_OUT));
  EXPECT_TRUE(Shown(MENU_SCENE_83, CMP_BOX_OPEN));
  EXPECT_FALSE(Enabled(MENU_SCENE_83_CIRCUIT_BOX_ZOOM, ITEM_LATCH_HANDLE));
  RunFor(2.9);
  EXPECT_TRUE(Shown(MENU_SCENE_83_CIRCUIT_BOX_ZOOM, CMP_LID_OPEN));
  Posted().clear();
  ClickOn(MENU_SCENE_83_CIRCUIT_BOX_ZOOM, ITEM_LATCH_HANDLE);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(WasPosted(EV_CLEAR_BACK_ZONE_BLOCKS));
  EXPECT_EQ(Record()->map_minigame[0], 0);
  Revisit();
  EXPECT_FALSE(WasPosted(EV_BLOCK_BACK_ZONE));
  EXPECT_FALSE(Enabled(MENU_SCENE_83, CMP_CIRCUIT_BOX));
  EXPECT_FALSE(Shown(MENU_SCENE_83_CIRCUIT_BOX_ZOOM, CMP_HANDLE_PICTURE));
}

// The ladder stays open until both the piece is taken and the pipe hoisted;
// the hoist breaks the tube on the magnet.
TEST_F(Scene83Test, TheRopeReelBreaksTheTubeAndTheLadderClosesWhenBothAreDone) {
  SetOwn(BIT_ROPE_CUT);
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  ClickOn(MENU_SCENE_83, CMP_LADDER);
  Use(ITEM_ROPE_REEL, MENU_SCENE_83_LADDER_ZOOM, CMP_FALLEN_PIPE);
  EXPECT_TRUE(Bit(BIT_PIPE_HOISTED));
  EXPECT_EQ(Record()->map_minigame[1], 0);
  EXPECT_TRUE(Enabled(MENU_SCENE_83, CMP_LADDER));
  EXPECT_FALSE(Enabled(MENU_SCENE_83, CMP_GLASS_TUBE));
  RunFor(1.9);
  EXPECT_TRUE(Shown(MENU_SCENE_83, CMP_CRACK_2));
  EXPECT_TRUE(Enabled(MENU_SCENE_83, CMP_GLASS_TUBE));
  ClickOn(MENU_SCENE_83, CMP_LADDER);
  ClickOn(MENU_SCENE_83_LADDER_ZOOM, ITEM_PUZZLE_PIECE);
  EXPECT_TRUE(Bit(BIT_PIECE_TAKEN));
  EXPECT_FALSE(Enabled(MENU_SCENE_83, CMP_LADDER));
  Post(EV_CLOSE_CLOSEUP);  // the piece leaves the close-up open
  ClickOn(MENU_SCENE_83, CMP_GLASS_TUBE);
  EXPECT_EQ(OpenedCloseUp(), MENU_SCENE_83_GLASS_ZOOM);
  ClickOn(MENU_SCENE_83_GLASS_ZOOM, ITEM_MAGNET);
  EXPECT_TRUE(Bit(BIT_MAGNET_TAKEN));
  Revisit();
  EXPECT_FALSE(Enabled(MENU_SCENE_83, CMP_LADDER));
  EXPECT_FALSE(Enabled(MENU_SCENE_83, CMP_GLASS_TUBE));
  EXPECT_FALSE(Shown(MENU_SCENE_83, CMP_MAGNET_SCENE));
  EXPECT_FLOAT_EQ(Component(MENU_SCENE_83_LADDER_ZOOM, CMP_PIPE_LIFTED)->GetState().alpha, 1.0f);
}

TEST_F(Scene83Test, TheSwingStaysFiniteAndDiesDown) {
  for (float t = 0.0f; t < 400.0f; t += 0.37f) {
    const cScene83::cSwing s = cScene83::PipeSwing(t);
    ASSERT_TRUE(std::isfinite(s.front) && std::isfinite(s.rear) && std::isfinite(s.pipe)) << t;
    ASSERT_TRUE(std::isfinite(s.pipeCentre.x) && std::isfinite(s.pipeCentre.y)) << t;
  }
  EXPECT_GT(std::fabs(cScene83::PipeSwing(0.9f).front), 0.4f);
  EXPECT_LT(std::fabs(cScene83::PipeSwing(250.0f).front), 0.02f);
  EXPECT_EQ(cScene83::PipeSwing(300.0f).front, 0.0f);
  // At rest the pipe hangs under the rest point.
  EXPECT_NEAR(cScene83::PipeSwing(300.0f).pipeCentre.x, 0.0429f + 0.005f, 1e-4f);
  for (float t = 0.0f; t < 20.0f; t += 0.01f) {
    const float v = cScene83::LampFlicker(t);
    ASSERT_GE(v, 0.6f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST_F(Scene83Test, HintsFollowTheRoomsOrder) {
  Enter();
  const std::initializer_list<int> closeUps = {MENU_SCENE_83_LADDER_ZOOM, MENU_SCENE_83_CIRCUIT_BOX_ZOOM,
                                               MENU_SCENE_83_GLASS_ZOOM};
  ExpectHints(
      {
          {{ITEM_PINCERS}, {}, {}, -1, EV_FREE_HINT_ANSWER, -0.2924f},
          {{}, {}, {BIT_PIPE_HOISTED, BIT_ROPE_CUT}, -1, EV_HINT_ANSWER, -0.3451f},
          {{}, {}, {BIT_ROPE_CUT}, -1, EV_HINT_ANSWER, 0.0173f},
          {{}, {}, {}, -1, EV_FREE_HINT_ANSWER, 0.2819f},
          {{ITEM_KNIFE}, {}, {BIT_PIECE_TAKEN}, -1, EV_FREE_HINT_ANSWER, 0.2819f},
          {{ITEM_KNIFE}, {ITEM_KNIFE}, {BIT_PIECE_TAKEN}, -1, EV_HINT_ANSWER, std::nullopt},
          {{}, {}, {}, MENU_SCENE_83_LADDER_ZOOM, EV_HINT_ANSWER, 0.1045f},
          {{ITEM_KNIFE}, {}, {BIT_PIECE_TAKEN}, MENU_SCENE_83_LADDER_ZOOM, EV_HINT_ANSWER, 0.0579f},
          {{ITEM_ROPE_REEL}, {}, {BIT_PIECE_TAKEN, BIT_ROPE_CUT}, MENU_SCENE_83_LADDER_ZOOM, EV_HINT_ANSWER, -0.2594f},
          {{ITEM_PINCERS}, {}, {}, MENU_SCENE_83_CIRCUIT_BOX_ZOOM, EV_HINT_ANSWER, 0.0353f},
          {{}, {}, {}, MENU_SCENE_83_GLASS_ZOOM, EV_HINT_ANSWER, 0.1376f},
          {{}, {}, {BIT_PIECE_TAKEN, BIT_HANDLE_TAKEN}, -1, EV_HINT_ANSWER, std::nullopt},
      },
      closeUps);
}
