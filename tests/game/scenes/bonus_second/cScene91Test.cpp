// Location 91, the horror house: the opening once, the skull and its two
// items (one click over both takes only the shim), the board played to its
// target through its switches, the skip, a revisit of each state, the lamp
// and the second radio line, the fire layer's draw range given back, and
// the first chain's depth sway.
#include "game/scenes/bonus_second/cScene91.h"

#include <array>
#include <cmath>

#include "engine/gui/iGUIComponent.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene91;

namespace {

constexpr int kRoom = MENU_SCENE_91;
constexpr int kJaw = MENU_SCENE_91_JAW_ZOOM;
constexpr int kPuzzle = MENU_SCENE_91_PUZZLE;

class Scene91Test : public SceneTest<cScene91> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    settleOnEnter = 0.05;
    WriteText("data/ce/scene91/text.txt", L"hint0=jaw\nhelp=help\n");
    for (const char* name : {"mineAnim0", "mineAnim1", "fireAnim", "skullAnim", "gatesAnim"})
      WriteAtlas("ce/scene91", name, 8);
    WritePicture("data/ce/scene91/deactivator.png", 128, 128);
    WritePicture("data/ce/scene91/box_shim.png");
    WritePicture("data/ce/scene91/puzz_lightBulb.png");
  }
  // The target's bars, switched through their switches' hit spots.
  void PlayTarget() {
    // A row has one vertical bar fewer than it has columns, so the ids run in steps of 3: r = 2, c
    // = 1 is kFirstVertical + 7. The step is written as a number and must change together with
    // kColumns.
    for (int r = 0; r < cFaceBoard::kRows; ++r)
      for (int c = 0; c < cFaceBoard::kColumns - 1; ++c)
        if (cFaceBoard::kTargetVertical[size_t(r)][size_t(c)]) ClickOn(kPuzzle, cFaceBoard::kFirstVertical + 3 * r + c);
    // Horizontal bars lie between rows, so there is one row fewer, with a bar for each column, and
    // the ids run in steps of 4: r = 1, c = 2 is kFirstHorizontal + 6.
    for (int r = 0; r < cFaceBoard::kRows - 1; ++r)
      for (int c = 0; c < cFaceBoard::kColumns; ++c)
        if (cFaceBoard::kTargetHorizontal[size_t(r)][size_t(c)])
          ClickOn(kPuzzle, cFaceBoard::kFirstHorizontal + 4 * r + c);
  }
};

}  // namespace

TEST_F(Scene91Test, TheOpeningPlaysOnceAndTheFirstLineAfterTwoAndAHalfSeconds) {
  Enter();
  ASSERT_TRUE(RunUntil(EV_SCENE_91_MINE_STAGE_1, 0.2));
  // The bit is already set at the first stage, before the opening has run through, so a visit left
  // halfway does not depend on the last stage to be counted as played.
  EXPECT_TRUE(Bit(BIT_OPENING_PLAYED));
  ASSERT_TRUE(RunUntil(EV_SCENE_91_MINE_STAGE_2, 0.8));
  EXPECT_FALSE(Shown(kRoom, CMP_INSCRIPTION));
  EXPECT_TRUE(Shown(kRoom, CMP_MINE_2));
  ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 1.7));
  EXPECT_EQ(RadioRequest().lineId, RADIO_FIRST);
  Revisit();
  // The first visit needed at most 0.2 + 0.8 + 1.7 = 2.7 s to reach the radio line. Three seconds
  // covers that whole span, so the absence of both events shows that nothing was started again.
  RunFor(3.0);
  EXPECT_FALSE(WasPosted(EV_SCENE_91_MINE_STAGE_1));
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  EXPECT_TRUE(Shown(kRoom, CMP_MINE_2));
  EXPECT_FALSE(Shown(kRoom, CMP_MINE_1));
}

TEST_F(Scene91Test, TheJawboneOpensTheSkullAndOneClickOverBothItemsTakesOnlyTheShim) {
  // With the opening marked as played, its mine stages and its radio line stay out of the events
  // this test looks at. The tests below begin the same way for the same reason.
  SetBits({BIT_OPENING_PLAYED});
  Enter();
  ClickOn(kRoom, CMP_SKULL_SPOT);
  ASSERT_EQ(OpenedCloseUp(), kJaw);
  ClickOn(kJaw, CMP_JAW_SOCKET);
  EXPECT_TRUE(MessageIs(L"jaw"));
  EXPECT_FALSE(Enabled(kJaw, CMP_PART));
  profile->AddFoundInvObject(ITEM_JAWBONE);
  ClickOn(kJaw, CMP_JAW_SOCKET, ITEM_JAWBONE);
  EXPECT_TRUE(Bit(BIT_SKULL_OPEN));
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  // Using the jawbone sets the bit at once, but the items inside take clicks after the skull's
  // animation has ended, which is what this event reports.
  ASSERT_TRUE(RunUntil(EV_SCENE_91_ITEMS_READY, 1.1));
  EXPECT_TRUE(Enabled(kJaw, CMP_PART));
  EXPECT_TRUE(Shown(kRoom, CMP_SKULL_OPEN));
  // The two pictures overlap: one click there takes the shim alone.
  const Vec2 overlap{0.02f, 0.21f};
  // The point is first shown to lie on both pictures. Without this, a moved picture would let the
  // click hit the shim alone and the test would pass without testing the overlap.
  ASSERT_TRUE(IsOn(overlap, kJaw, CMP_PART) && IsOn(overlap, kJaw, CMP_SHIM));
  Click(overlap);
  EXPECT_TRUE(Bit(BIT_SHIM_TAKEN));
  EXPECT_FALSE(Bit(BIT_PART_TAKEN));
  EXPECT_FALSE(WasPosted(EV_CLOSE_CLOSEUP));
  RunFor(0.1);  // the next click comes frames later
  // Cleared so that the close event found below can come only from the second item. The first one
  // left the close-up open, because something was still inside.
  Posted().clear();
  ClickOn(kJaw, CMP_PART);
  EXPECT_TRUE(Bit(BIT_PART_TAKEN));
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  Revisit();
  EXPECT_FALSE(Enabled(kRoom, CMP_SKULL_SPOT));
  EXPECT_TRUE(Shown(kRoom, CMP_ROOM_JAW));
}

TEST_F(Scene91Test, TheTargetSolvesTheBoardAndTheLampIsTakenBehindTheGates) {
  SetBits({BIT_OPENING_PLAYED});
  Enter();
  ClickOn(kRoom, CMP_PUZZLE_SPOT);
  ASSERT_EQ(OpenedCloseUp(), kPuzzle);
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  // Emptied before the board is played, so the EV_HINT_MODE seen afterwards belongs to the solving
  // and not to the opening of the close-up.
  Posted().clear();
  PlayTarget();
  EXPECT_TRUE(Bit(BIT_SOLVED));
  EXPECT_TRUE(WasPosted(EV_HINT_MODE)) << "the hint button comes back while the gates open";
  EXPECT_TRUE(scene.Board().IsSolved());
  // The switches are shut as soon as the board is solved, while the gates are still moving, so no
  // further click can change a solved board. The lamp has to wait for EV_SCENE_91_LAMP_READY.
  EXPECT_FALSE(Enabled(kPuzzle, CMP_FIRST_SWITCH));
  ASSERT_TRUE(RunUntil(EV_SCENE_91_LAMP_READY, 1.6));
  EXPECT_TRUE(Enabled(kPuzzle, CMP_LAMP));
  EXPECT_TRUE(Shown(kRoom, CMP_DOOR_OPEN));
  Posted().clear();
  Click(SpotOf(kPuzzle, CMP_LAMP));
  EXPECT_TRUE(Bit(BIT_LAMP_TAKEN));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_FALSE(Enabled(kRoom, CMP_PUZZLE_SPOT));
  Post(EV_REWARD_CLOSED);
  ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LAMP);
}

TEST_F(Scene91Test, AnExtraBarKeepsTheFacesSadAndAVisitStartsTheBoardAfresh) {
  SetBits({BIT_OPENING_PLAYED});
  Enter();
  ClickOn(kRoom, CMP_PUZZLE_SPOT);
  // Offset 3 is the bar at r = 1, c = 0. It is lit before the target is played on top of it, so
  // the board ends with the target's bars plus one.
  ClickOn(kPuzzle, cFaceBoard::kFirstVertical + 3);  // inside face 2's block
  PlayTarget();
  EXPECT_FALSE(Bit(BIT_SOLVED));
  // The faces' components come in pairs, and the second of a pair is the sad one: face 0 uses
  // CMP_FIRST_FACE + 1, face 1 uses CMP_FIRST_FACE + 3. One wrong bar leaves all the faces sad,
  // not just the one it touches.
  for (int k = 0; k < cFaceBoard::kFaces; ++k) EXPECT_TRUE(Shown(kPuzzle, CMP_FIRST_FACE + 2 * k + 1)) << k;
  Revisit();
  EXPECT_FALSE(scene.Board().IsLit(cFaceBoard::kFirstVertical + 3));
  EXPECT_FALSE(Shown(kPuzzle, CMP_FIRST_BAR + 3));
}

TEST_F(Scene91Test, TheSkipOpensTheGatesWithTheBoardAsItWasAndAVisitShowsThemOpen) {
  SetBits({BIT_OPENING_PLAYED});
  Enter();
  ClickOn(kRoom, CMP_PUZZLE_SPOT);
  ClickOn(kPuzzle, cFaceBoard::kFirstHorizontal);
  Post(EV_SKIP_PUZZLE);
  EXPECT_TRUE(Bit(BIT_SOLVED));
  // The skip sets the solved bit without touching the bars, so the single bar lit above is still
  // lit. The bit, not the board, decides that the next visit finds the gates open and the lamp
  // ready without waiting.
  EXPECT_TRUE(scene.Board().IsLit(cFaceBoard::kFirstHorizontal));
  ASSERT_TRUE(RunUntil(EV_SCENE_91_LAMP_READY, 1.6));
  Revisit();
  EXPECT_TRUE(Enabled(kPuzzle, CMP_LAMP));
  EXPECT_TRUE(Shown(kPuzzle, CMP_PLATE_BACK));
  EXPECT_FALSE(Shown(kPuzzle, CMP_PLATE));
  EXPECT_FALSE(Enabled(kPuzzle, CMP_FIRST_SWITCH));
  ClickOn(kRoom, CMP_PUZZLE_SPOT);
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE)) << "a solved board is opened in hint mode";
}

TEST_F(Scene91Test, TheSecondFireIsDrawnLargerUntilTheVisitEnds) {
  SetBits({BIT_OPENING_PLAYED});
  Enter();
  RunFor(0.1);
  EXPECT_TRUE(scene.GetScreen().IsDrawRangeChanged());
  // The draw range belongs to the screen's state and not to the fire's component, so leaving has
  // to undo it, or what is drawn after this visit would keep the changed range.
  Leave();
  EXPECT_FALSE(scene.GetScreen().IsDrawRangeChanged());
}

TEST_F(Scene91Test, HintsFollowTheTable) {
  SetBits({BIT_OPENING_PLAYED});
  Enter();
  // The first three rows follow the jawbone: to the skull from the room, to the socket inside,
  // and, once it is used, on to the skull's contents. The board's position of 0.33 stays the same
  // when it is solved; what changes is that the answer becomes a free one.
  ExpectHints({{{ITEM_JAWBONE}, {}, {}, -1, EV_FREE_HINT_ANSWER, -0.1872f},
               {{ITEM_JAWBONE}, {}, {}, kJaw, EV_HINT_ANSWER, 0.0083f},
               {{ITEM_JAWBONE}, {ITEM_JAWBONE}, {}, kJaw, EV_HINT_ANSWER, -0.0128f},
               {{}, {}, {}, -1, EV_HINT_ANSWER, 0.33f},
               {{}, {}, {BIT_SOLVED}, -1, EV_FREE_HINT_ANSWER, 0.33f},
               {{}, {}, {}, kPuzzle, EV_HINT_ANSWER, 0.0023f},
               {{}, {}, {BIT_LAMP_TAKEN}, -1, EV_HINT_ANSWER, std::nullopt}},
              {kJaw, kPuzzle});
}

TEST_F(Scene91Test, TheFirstChainsTopSwaysInDepthForTheWholeVisitOnly) {
  SetBits({BIT_OPENING_PLAYED});
  Enter();
  // Corners 0 and 2 are the chain's top and 1 and 3 its lower end. Only the top may leave z = 0,
  // by at most 0.01, so the chain leans from a fixed lower edge.
  auto corners = [this] {
    std::array<D3DXVECTOR3, 4> c;
    Component(kRoom, CMP_SWAYING_CHAIN)->GetCorners(&c[0], &c[1], &c[2], &c[3]);
    return c;
  };
  RunFor(0.5);
  const auto before = corners();
  // The two samples lie one second apart and are expected to differ. If the sway's timing is
  // changed so that the chain is back at the same depth after exactly that second, the comparison
  // fails although the chain moves.
  RunFor(1.0);
  const auto after = corners();
  for (const auto& c : {before, after}) {
    EXPECT_FLOAT_EQ(c[0].z, c[2].z) << "both top corners lean together";
    EXPECT_LE(std::abs(c[0].z), 0.01f);
    EXPECT_FLOAT_EQ(c[1].z, 0.0f);
    EXPECT_FLOAT_EQ(c[3].z, 0.0f);
  }
  EXPECT_NE(before[0].z, after[0].z);
  Leave();
  // The sway tick runs during the visit, so its earlier events are dropped first. What the next
  // 0.1 s posts then shows whether the tick has stopped.
  Posted().clear();
  RunFor(0.1);
  EXPECT_FALSE(WasPosted(EV_SCENE_91_CHAIN_SWAY_TICK));
}
