// Location 43 on the real GUI manager and the virtual clock: the dive on
// the first click of the way on (input, pointer and view given back at its
// end, and when the visit ends in it), the box's item, the lattice played
// with the pointer from its start to the solve, the skip, the reset and the
// hints.
#include "game/scenes/floor3_flooded/cScene43.h"

#include <gtest/gtest.h>

#include "engine/core/FrameworkEvents.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "game/scenes/floor3_flooded/Scene43Ids.h"
#include "game/scenes/floor3_flooded/Scene43Layout.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/game/scenes/floor3_flooded/LatticeSolver.h"

using namespace scene43;

namespace {

constexpr int kRoom = MENU_SCENE_43;
constexpr int kBox = MENU_SCENE_43_BOX_PUZZLE;
constexpr int kRedGrip = PieceId(kColouredStarts[0]);  // the red stick's grip

Vec2 Between(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

class Scene43Test : public SceneTest<cScene43> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene43/text.txt", L"help=turn the sticks\nhint0=four sockets\n");
    AnswerUsesOn(EV_USE_HELD_ITEM);
  }
  void DrawRange(int* lo, float* scale, Vec2* offset) {
    int hi = 0;
    gui->GetSpriteEngine()->GetDrawRange(lo, &hi, scale, offset);
  }
  bool InputOpen() {
    Rect4f r;
    gui->GetInputRect(&r);
    return r.left < r.right && r.top > r.bottom;
  }
  void OpenPuzzle() {
    ClickOn(kRoom, CMP_BOX_SPOT);
    Hold(ITEM_FOUR_ELEMENTS);
    ClickOn(kBox, CMP_SLOT);
    RunFor(1.6);  // the covers slide up
  }
  // One move as a player makes it: press the stick near the end away from
  // the pivot, move the pointer onto the target edge, let go.
  void Turn(const latticetest::cMove& m) {
    const cDynamiteLattice& lattice = scene.GetLattice();
    const cEdge& e = lattice.Edge(m.edge);
    const Vec2 far = lattice.Junction(e.a == m.pivot ? e.b : e.a).position;
    const Vec2 grip = PointAt(Between(e.centre, far, 0.5f));
    gui->OnLButtonDown(grip.x, grip.y);
    Step();
    PointAt(lattice.Edge(lattice.Junction(m.pivot).edges[size_t(m.direction)]).centre);
    Step();
    Post(EV_MOUSE_LEFT_UP);
    Step();
  }
};

// Each lamp's glow shows its own picture: 43 swings with the right lamp, 44
// with the left.
TEST_F(Scene43Test, EachLampGlowShowsItsOwnPicture) {
  WritePictures("data/scene43/", {"lampLight0.jpg", "lampLight1.jpg"});
  Enter();
  EXPECT_TRUE(ShowsPicture(kRoom, CMP_LAMP_GLOW_B, L"lampLight0.jpg"));
  EXPECT_TRUE(ShowsPicture(kRoom, CMP_LAMP_GLOW_A, L"lampLight1.jpg"));
}

// The first click dives: no input and a dim pointer for 18.7 s while the
// view goes down into the water, the radio line at 7 s; then everything is
// given back, and the next click leaves for location 44.
TEST_F(Scene43Test, TheFirstClickOnTheWayOnDivesAndTheSecondLeaves) {
  Enter();
  Posted().clear();
  ClickOn(kRoom, CMP_WAY_ON);
  EXPECT_TRUE(BitOf(43, BIT_DIVE_BEGUN));
  EXPECT_FALSE(WasPosted(EV_GOTO_SCENE_44));
  EXPECT_FALSE(InputOpen());
  RunFor(3.0);
  EXPECT_FALSE(ViewNeutral());
  RunFor(3.9);
  EXPECT_FALSE(BitOf(43, BIT_RADIO_PLAYED));
  RunFor(0.2);
  EXPECT_TRUE(BitOf(43, BIT_RADIO_PLAYED));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  EXPECT_TRUE(RunUntil(EV_SCENE_43_DIVE_END, 11.8));
  EXPECT_TRUE(InputOpen());
  EXPECT_TRUE(ViewNeutral());
  EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
  Posted().clear();
  ClickOn(kRoom, CMP_WAY_ON);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_44));
}

// Cut before its radio line (at 4 s of 7), the dive is not run again, but
// its line and journal entry come on the next visit, once.
TEST_F(Scene43Test, ADiveCutShortGivesTheViewAndTheInputBackAndIsNotResumed) {
  Enter();
  ClickOn(kRoom, CMP_WAY_ON);
  RunFor(4.0);
  ASSERT_FALSE(ViewNeutral());
  ASSERT_FALSE(BitOf(43, BIT_RADIO_PLAYED));
  Leave();
  EXPECT_TRUE(ViewNeutral());
  EXPECT_TRUE(InputOpen());
  EXPECT_FALSE(FiresWithin(EV_SCENE_43_DIVE_END, 16.0));
  ForgetRadioRequest();
  Enter();
  Step();
  EXPECT_TRUE(BitOf(43, BIT_RADIO_PLAYED));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  EXPECT_EQ(RadioRequest().journalEntry, JOURNAL_ENTRY);
  Posted().clear();
  ClickOn(kRoom, CMP_WAY_ON);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_44));
  Leave();
  ForgetRadioRequest();
  Enter();
  Step();
  EXPECT_NE(RadioRequest().lineId, RADIO_LINE);
}

// The box takes only its item; the item lifts the covers and the sticks
// take the pointer 1.5 s later. From the start layout the solver's moves,
// made with the pointer, light the four LEDs and solve the box once; the
// dynamite follows 1.5 s later.
TEST_F(Scene43Test, TheLatticeIsSolvedWithThePointerFromItsStart) {
  WritePicture("data/scene43/p_dynamite.png");
  Enter();
  ClickOn(kRoom, CMP_BOX_SPOT);
  Posted().clear();
  ClickOn(kBox, CMP_SLOT);
  EXPECT_STREQ(MessageText(), L"four sockets");
  Hold(9999);
  ClickOn(kBox, CMP_SLOT);
  EXPECT_FALSE(BitOf(43, BIT_ITEM_PLACED));
  Hold(ITEM_FOUR_ELEMENTS);
  Posted().clear();
  ClickOn(kBox, CMP_SLOT);
  EXPECT_TRUE(BitOf(43, BIT_ITEM_PLACED));
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_FALSE(Enabled(kBox, kRedGrip));
  RunFor(1.6);
  EXPECT_TRUE(Enabled(kBox, kRedGrip));

  const auto answer = latticetest::Solve(cDynamiteLattice().Layout());
  ASSERT_TRUE(answer.has_value());
  Posted().clear();
  for (const latticetest::cMove& m : *answer) {
    ASSERT_FALSE(BitOf(43, BIT_SOLVED));
    const int id = scene.GetLattice().Edge(m.edge).id;
    Turn(m);
    ASSERT_EQ(scene.GetLattice().FindPiece(id), scene.GetLattice().Junction(m.pivot).edges[size_t(m.direction)]);
  }
  EXPECT_TRUE(BitOf(43, BIT_SOLVED));
  EXPECT_EQ(Count(EV_SCENE_43_SOLVED), 1);
  for (const cColouredPiece& p : kColoured) EXPECT_TRUE(Shown(kBox, p.topLed));
  EXPECT_FALSE(Enabled(kBox, ITEM_DYNAMITE));
  RunFor(1.6);
  Posted().clear();
  ClickOn(kBox, ITEM_DYNAMITE);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(BitOf(43, BIT_DYNAMITE_TAKEN));
  EXPECT_FALSE(Enabled(kRoom, CMP_BOX_SPOT));
}

// The skip solves an open box with the sticks as they lie, once; the box
// reopens solved, its top LEDs dark and its reset off.
TEST_F(Scene43Test, TheSkipReachesTheSameEndAndABoxSolvedStaysOpen) {
  Enter();
  Post(EV_SKIP_PUZZLE);
  EXPECT_FALSE(BitOf(43, BIT_SOLVED));  // nothing to solve before the item
  OpenPuzzle();
  Posted().clear();
  Post(EV_SKIP_PUZZLE);
  Post(EV_SKIP_PUZZLE);
  EXPECT_TRUE(BitOf(43, BIT_SOLVED));
  EXPECT_EQ(Count(EV_SCENE_43_SOLVED), 1);
  EXPECT_TRUE(FiresWithin(EV_SCENE_43_DYNAMITE_READY, 1.6));
  Revisit();
  EXPECT_TRUE(Enabled(kBox, ITEM_DYNAMITE));
  EXPECT_FALSE(Enabled(kBox, CMP_RESET));
  EXPECT_FALSE(Enabled(kBox, kRedGrip));
  for (const cColouredPiece& p : kColoured) EXPECT_FALSE(Shown(kBox, p.topLed));
  EXPECT_TRUE(Shown(kRoom, CMP_BOX_OPEN));
}

// A click on a stick without moving plays both sounds and leaves it; the
// reset is ignored in the middle of a drag and lays the sticks out after.
TEST_F(Scene43Test, TheResetWaitsForTheDragAndLaysTheSticksOut) {
  Enter();
  OpenPuzzle();
  // The first black stick that can turn in the start layout, turned.
  const cDynamiteLattice& lattice = scene.GetLattice();
  latticetest::cMove first{-1, -1, -1};
  for (int e : kBlackStarts)
    for (int pivot : {lattice.Edge(e).a, lattice.Edge(e).b})
      for (int dir = 0; dir < 4 && first.edge < 0; ++dir)
        if (lattice.Turn(e, pivot, dir)) first = {e, pivot, dir};
  ASSERT_GE(first.edge, 0);
  const int moved = lattice.Junction(first.pivot).edges[size_t(first.direction)];
  Turn(first);
  ASSERT_EQ(lattice.FindPiece(PieceId(first.edge)), moved);
  const Vec2 grip = PointAt(Between(lattice.Edge(38).centre, lattice.Junction(24).position, 0.5f));
  gui->OnLButtonDown(grip.x, grip.y);
  Step();
  EXPECT_TRUE(scene.IsDragging());
  Post(EV_SCENE_43_RESET);
  EXPECT_EQ(lattice.FindPiece(PieceId(first.edge)), moved);
  Post(EV_MOUSE_LEFT_UP);
  EXPECT_EQ(scene.GetLattice().FindPiece(478), 38);
  RunFor(0.3);
  Post(EV_SCENE_43_RESET);
  EXPECT_EQ(lattice.FindPiece(PieceId(first.edge)), first.edge);
}

TEST_F(Scene43Test, HintsFollowTheItemTheBoxAndTheDynamite) {
  Enter();
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, std::nullopt, "nothing yet");
  profile->foundInvObjects = {ITEM_FOUR_ELEMENTS};
  ExpectHintAt(AskHint(&scene), EV_FREE_HINT_ANSWER, kBoxSpot, "the box");
  gui->ShowMenu(kBox);
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kSlotSpot, "the slot");
  profile->usedInvObjects = {ITEM_FOUR_ELEMENTS};
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, std::nullopt, "the lattice is never hinted");
  gui->HideMenu(kBox);
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kBoxSpot, "back to the box");
  SetBits(43, {BIT_SOLVED});
  ExpectHintAt(AskHint(&scene), EV_FREE_HINT_ANSWER, kBoxSpot, "the dynamite behind the box");
  gui->ShowMenu(kBox);
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, kDynamiteSpot, "the dynamite");
  profile->foundInvObjects.push_back(ITEM_DYNAMITE);
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, std::nullopt, "taken");
}
