// Location 85 on the real GUI manager and the virtual clock: the magnet
// placed and dragged to pull out the deactivator part and the snowflake
// (the delivery's lock, a drag let go early or strayed, a visit cut short),
// the five buttons, the cover, the board solved by drags or by the skip
// (once), the key and its radio line, the arcs, and the hints.
#include "game/scenes/bonus_first/cScene85.h"

#include <gtest/gtest.h>

#include "engine/core/FrameworkEvents.h"
#include "game/scenes/bonus_first/Scene85Ids.h"
#include "game/state/CursorEvents.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene85;

namespace {

constexpr int kHall = MENU_SCENE_85;
constexpr int kZoom = MENU_SCENE_85_MAGNET_ZOOM;
constexpr int kBoard = MENU_SCENE_85_BOARD_PUZZLE;
constexpr Vec2 kCatch{-0.26f, 0.0f};
constexpr Vec2 kDrop{0.25f, 0.2f};
constexpr Vec2 kRest{0.33f, 0.2278f};
// One pair a row, no piece twice: the play board's solver test proves
// that the rows' pairings allow such a choice.
constexpr int kSolution[5][2] = {{70, 75}, {63, 71}, {65, 72}, {69, 74}, {73, 79}};
constexpr int kButtonItems[] = {ITEM_BUTTON_PIECE, ITEM_BUTTON_CAR, ITEM_BUTTON_LADDER, ITEM_BUTTON_TUMBLER,
                                ITEM_BUTTON_OTHER};

}  // namespace

class Scene85Test : public SceneTest<cScene85> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/ce/scene85/text.txt", L"hint0=Out of reach\nhint1=Five holes\nhint2=Use the magnet\nhelp=Pair\n");
    WritePicture("data/ce/scene85/snowflake.png");
    WritePicture("data/ce/scene85/deactivator.png");
  }

  // The pointer pressed at `at`, then moved through `path`, a frame each.
  void PressAt(Vec2 at) {
    const Vec2 p = PointAt(at);
    gui->OnLButtonDown(p.x, p.y);
    Step();
  }
  void MoveTo(Vec2 at) {
    PointAt(at);
    Step();
  }
  void Release() {
    Post(EV_MOUSE_LEFT_UP);
    Step();
  }
  void PlaceMagnet() {
    ClickOn(kHall, CMP_MAGNET_ZOOM);
    Use(ITEM_MAGNET, kZoom, CMP_MAGNET_SPOT);
  }
  // The magnet pressed, dragged through the catch zone to the drop zone,
  // the button released, the flight waited for.
  void PullOut() {
    PressAt(SpotOf(kZoom, CMP_MAGNET));
    ASSERT_TRUE(scene.IsMagnetHeld());
    MoveTo(kCatch);
    ASSERT_TRUE(scene.IsCarrying());
    MoveTo(kDrop);
    Release();
    RunFor(1.0);
  }
  void OpenBoardWithCover() {
    ClickOn(kHall, CMP_BOARD_ZOOM);
    for (int item : kButtonItems) Use(item, kBoard, CMP_BUTTON_SPOT);
    RunFor(1.1);
  }
  // A piece dragged from where it lies to `to` and let go there.
  void DragPiece(int piece, Vec2 to) {
    PressAt(CentreOf(kBoard, piece));
    ASSERT_TRUE(scene.IsDragging());
    MoveTo(to);
    Release();
    RunFor(0.6);
  }
};

TEST_F(Scene85Test, TheMagnetPullsOutThePartThenTheSnowflake) {
  Enter();
  ClickOn(kHall, CMP_MAGNET_ZOOM);
  EXPECT_EQ(OpenedCloseUp(), kZoom);
  EXPECT_EQ(Record()->map_minigame[0], 1);
  ClickOn(kZoom, CMP_MAGNET_SPOT);
  EXPECT_STREQ(Message(), L"Out of reach");
  Use(ITEM_MAGNET, kZoom, CMP_MAGNET_SPOT);
  EXPECT_TRUE(Bit(BIT_MAGNET_PLACED));
  EXPECT_TRUE(Shown(kHall, CMP_MAGNET_IN_HALL));
  EXPECT_TRUE(Enabled(kZoom, CMP_MAGNET));
  EXPECT_FALSE(Enabled(kZoom, CMP_MAGNET_SPOT));

  PressAt(SpotOf(kZoom, CMP_MAGNET));
  MoveTo(kCatch);
  ASSERT_TRUE(scene.IsCarrying());
  MoveTo(kDrop);
  EXPECT_TRUE(Bit(BIT_DEACTIVATOR_OUT));
  EXPECT_FALSE(scene.IsMagnetHeld());
  EXPECT_FALSE(Enabled(kZoom, CMP_MAGNET));
  // Still the same press: the part cannot be taken until the player's own release.
  RunFor(1.0);
  EXPECT_TRUE(Enabled(kZoom, ITEM_DEACTIVATOR));
  EXPECT_NEAR(CentreOf(kZoom, ITEM_DEACTIVATOR).x, kRest.x, 0.01f);
  ClickOn(kZoom, ITEM_DEACTIVATOR);
  EXPECT_FALSE(Bit(BIT_DEACTIVATOR_TAKEN));
  Release();
  Step();
  ClickOn(kZoom, ITEM_DEACTIVATOR);
  EXPECT_TRUE(Bit(BIT_DEACTIVATOR_TAKEN));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Enabled(kZoom, CMP_MAGNET));

  PullOut();
  EXPECT_TRUE(Bit(BIT_SNOWFLAKE_OUT));
  Step();
  Posted().clear();
  ClickOn(kZoom, ITEM_SNOWFLAKE);
  EXPECT_TRUE(Bit(BIT_SNOWFLAKE_TAKEN));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_FALSE(Enabled(kHall, CMP_MAGNET_ZOOM));
  EXPECT_EQ(Record()->map_minigame[0], 0);
  Revisit();
  EXPECT_FALSE(Enabled(kHall, CMP_MAGNET_ZOOM));
  EXPECT_FALSE(Shown(kZoom, ITEM_SNOWFLAKE));
}

// Let go before the drop zone, the part stays where it was dragged and the
// next pass through the catch zone takes it again; outside its area the
// magnet waits, still held, and follows again without a new press.
TEST_F(Scene85Test, ADragLetGoEarlyOrStrayedKeepsThePartAndTheMagnet) {
  Enter();
  PlaceMagnet();
  PressAt(SpotOf(kZoom, CMP_MAGNET));
  MoveTo(kCatch);
  MoveTo({0.0f, 0.1f});
  Release();
  EXPECT_FALSE(scene.IsCarrying());
  EXPECT_TRUE(Enabled(kZoom, CMP_MAGNET));
  EXPECT_FALSE(Enabled(kZoom, ITEM_DEACTIVATOR));
  EXPECT_NEAR(CentreOf(kZoom, ITEM_DEACTIVATOR).x, 0.0f, 0.01f);
  EXPECT_FALSE(Bit(BIT_DEACTIVATOR_OUT));

  PressAt(SpotOf(kZoom, CMP_MAGNET));
  MoveTo({0.6f, 0.1f});  // out of the magnet's area
  EXPECT_TRUE(scene.IsMagnetHeld());
  EXPECT_NEAR(CentreOf(kZoom, CMP_MAGNET).x, 0.0f, 0.01f);
  MoveTo(kCatch);
  EXPECT_NEAR(CentreOf(kZoom, CMP_MAGNET).x, kCatch.x, 0.01f);
  MoveTo(kDrop);
  EXPECT_TRUE(Bit(BIT_DEACTIVATOR_OUT));
  EXPECT_FALSE(Bit(BIT_SNOWFLAKE_OUT));
}

// Pulled out but not taken: the next visit finds the part at rest, and the
// opened close-up shows the magnet back in its place, disabled, so that it
// cannot pull the snowflake first (not even the hidden hanging one).
TEST_F(Scene85Test, AVisitCutShortFindsThePartAtRestAndTheMagnetInItsPlace) {
  Enter();
  PlaceMagnet();
  PressAt(SpotOf(kZoom, CMP_MAGNET));
  MoveTo(kCatch);
  MoveTo({0.26f, 0.2f});
  ASSERT_TRUE(Bit(BIT_DEACTIVATOR_OUT));
  Revisit();
  EXPECT_TRUE(Shown(kHall, CMP_MAGNET_IN_HALL));
  EXPECT_TRUE(Enabled(kZoom, ITEM_DEACTIVATOR));
  EXPECT_NEAR(CentreOf(kZoom, ITEM_DEACTIVATOR).y, kRest.y, 0.01f);
  EXPECT_NE(CaughtSparkle(SPARKLE_DEACTIVATOR, ITEM_DEACTIVATOR), nullptr);
  ClickOn(kHall, CMP_MAGNET_ZOOM);
  EXPECT_TRUE(Shown(kZoom, CMP_MAGNET_IN_PLACE));
  EXPECT_FALSE(Enabled(kZoom, CMP_MAGNET_IN_PLACE));
  EXPECT_FALSE(Shown(kZoom, CMP_MAGNET));
  EXPECT_FALSE(Enabled(kZoom, CMP_MAGNET));
  EXPECT_FALSE(Enabled(kZoom, CMP_MAGNET_SPOT));
  // Taken, the magnet can be taken out of its place again.
  ClickOn(kZoom, ITEM_DEACTIVATOR);
  EXPECT_TRUE(Enabled(kZoom, CMP_MAGNET_IN_PLACE));
  ClickOn(kZoom, CMP_MAGNET_SPOT);
  EXPECT_STREQ(Message(), L"Use the magnet");
  PressAt(SpotOf(kZoom, CMP_MAGNET_IN_PLACE));
  EXPECT_TRUE(Shown(kZoom, CMP_MAGNET));
  EXPECT_TRUE(Enabled(kZoom, CMP_MAGNET));
  EXPECT_FALSE(Shown(kZoom, CMP_MAGNET_IN_PLACE));
}

TEST_F(Scene85Test, TheButtonsOpenTheCoverAndDragsSolveTheBoard) {
  Enter();
  ClickOn(kHall, CMP_BOARD_ZOOM);
  EXPECT_EQ(OpenedCloseUp(), kBoard);
  EXPECT_EQ(Record()->map_puzzle[0], 1);
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));
  ClickOn(kBoard, CMP_BUTTON_SPOT);
  EXPECT_STREQ(Message(), L"Five holes");
  // Any order; the buttons appear from the top row down.
  for (int i = 0; i < 5; ++i) {
    Use(kButtonItems[i], kBoard, CMP_BUTTON_SPOT);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(Shown(kBoard, CMP_UNLIT_BUTTON_0 + 2 * r), r <= i) << i << " " << r;
  }
  EXPECT_FALSE(Enabled(kBoard, CMP_BUTTON_SPOT));
  EXPECT_TRUE(Bit(BIT_COVER_OPEN));
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_FALSE(Enabled(kBoard, CMP_PIECE_0));
  RunFor(1.1);
  EXPECT_TRUE(Enabled(kBoard, CMP_PIECE_0));
  EXPECT_TRUE(Enabled(kBoard, CMP_RESET));

  for (int r = 0; r < 5; ++r) {
    DragPiece(kSolution[r][0], cPlayBoard::kBoardCentres[size_t(2 * r + 1)]);
    DragPiece(kSolution[r][1], cPlayBoard::kBoardCentres[size_t(2 * r)]);
    EXPECT_TRUE(Shown(kBoard, CMP_LIT_BUTTON_0 + 2 * r)) << r;
  }
  EXPECT_TRUE(Bit(BIT_BOARD_SOLVED));
  EXPECT_TRUE(Shown(kBoard, CMP_OPENING));
  EXPECT_FALSE(Shown(kBoard, CMP_BOARD));
  EXPECT_FALSE(Enabled(kBoard, CMP_PIECE_0));
  ASSERT_TRUE(Enabled(kBoard, ITEM_KEY));
  Posted().clear();
  ClickOn(kBoard, ITEM_KEY);
  EXPECT_TRUE(Bit(BIT_KEY_TAKEN));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_EQ(Record()->map_puzzle[0], 0);
  EXPECT_FALSE(Enabled(kHall, CMP_BOARD_ZOOM));
  Post(EV_REWARD_CLOSED);
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  Revisit();
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
  EXPECT_FALSE(Enabled(kHall, CMP_BOARD_ZOOM));
}

// A drop far from every empty slot flies back; picking a piece off a lit
// row darkens it and the row lights again when the piece comes back;
// leaving the board's area drops the piece at once.
TEST_F(Scene85Test, PiecesFlyBackAndRowsDarkenWhenTheirPieceIsPicked) {
  Enter();
  OpenBoardWithCover();
  const int a = kSolution[2][0], b = kSolution[2][1];
  DragPiece(a, cPlayBoard::kBoardCentres[4]);
  DragPiece(b, cPlayBoard::kBoardCentres[5]);
  ASSERT_TRUE(Shown(kBoard, CMP_LIT_BUTTON_0 + 4));
  PressAt(cPlayBoard::kBoardCentres[5]);
  EXPECT_FALSE(Shown(kBoard, CMP_LIT_BUTTON_0 + 4));
  EXPECT_TRUE(Shown(kBoard, CMP_UNLIT_BUTTON_0 + 4));
  EXPECT_FALSE(Enabled(kBoard, CMP_RESET));
  MoveTo({-0.2f, -0.1f});  // far from every empty slot
  Release();
  RunFor(0.8);
  EXPECT_EQ(scene.Board().SlotOf(b).slot, 5);
  EXPECT_TRUE(Shown(kBoard, CMP_LIT_BUTTON_0 + 4));
  EXPECT_TRUE(Enabled(kBoard, CMP_RESET));

  const Vec2 tray = cPlayBoard::kTrayCentres[0];
  PressAt(tray);
  MoveTo({0.6f, 0.0f});  // out of the board's area
  EXPECT_FALSE(scene.IsDragging());
  RunFor(1.0);
  EXPECT_TRUE(Shown(kBoard, CMP_PIECE_0));
  EXPECT_NEAR(CentreOf(kBoard, CMP_PIECE_0).x, tray.x, 0.01f);

  PostClick(EV_SCENE_85_RESET_BOARD, kBoard, CMP_RESET);
  EXPECT_EQ(scene.Board().SlotOf(a).board, false);
  EXPECT_FALSE(Shown(kBoard, CMP_LIT_BUTTON_0 + 4));
  EXPECT_TRUE(Shown(kBoard, a));
}

// The skip solves the board once, also when a last pair meets it; a later
// visit shows it open with the key waiting, the pieces still.
TEST_F(Scene85Test, TheSkipSolvesOnceAndAVisitFindsTheBoardOpen) {
  Enter();
  OpenBoardWithCover();
  Revisit();
  EXPECT_TRUE(Enabled(kBoard, CMP_PIECE_0));
  EXPECT_FALSE(Shown(kBoard, CMP_COVER));
  ClickOn(kHall, CMP_BOARD_ZOOM);
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  Posted().clear();
  Post(EV_SKIP_PUZZLE);
  Post(EV_SCENE_85_BOARD_SOLVED);
  Step();
  EXPECT_TRUE(Bit(BIT_BOARD_SOLVED));
  EXPECT_EQ(Count(EV_SCENE_85_SHOW_KEY), 1);
  EXPECT_EQ(Count(EV_ADD_SPARKLE), 1);
  EXPECT_TRUE(Enabled(kBoard, ITEM_KEY));
  Revisit();
  EXPECT_FALSE(Shown(kBoard, CMP_BOARD));
  EXPECT_TRUE(Shown(kBoard, CMP_OPENING));
  EXPECT_TRUE(Enabled(kBoard, ITEM_KEY));
  EXPECT_FALSE(Enabled(kBoard, CMP_PIECE_0));
  EXPECT_TRUE(Shown(kBoard, CMP_PIECE_0));
  EXPECT_NE(CaughtSparkle(SPARKLE_KEY, ITEM_KEY), nullptr);
  ClickOn(kHall, CMP_BOARD_ZOOM);
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));
}

// An arc group's flash lasts half a second to a second from its first tick,
// with its glow; then every arc of it is dark.
TEST_F(Scene85Test, AnArcFlashLastsHalfASecondToASecond) {
  Enter();
  ASSERT_TRUE(RunUntil(EV_SCENE_85_LIGHTNING_0_FLASH, 4.1));
  EXPECT_TRUE(scene.IsArcOn(0));
  Step();
  EXPECT_GT(Alpha(kHall, CMP_GLOW_0), 0.0f);
  RunFor(0.45);
  EXPECT_TRUE(scene.IsArcOn(0));
  RunFor(0.6);
  EXPECT_FALSE(scene.IsArcOn(0));
  Step();
  EXPECT_EQ(Alpha(kHall, CMP_GLOW_0), 0.0f);
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(Shown(kHall, CMP_ARCS_0 + i)) << i;
}

TEST_F(Scene85Test, HintsFollowTheButtonsTheKeyAndTheMagnet) {
  Enter();
  const std::initializer_list<int> closeUps = {kZoom, kBoard};
  ExpectHints(
      {
          {{ITEM_BUTTON_CAR, ITEM_MAGNET}, {}, {}, -1, EV_HINT_ANSWER, 0.1691f},
          {{ITEM_BUTTON_CAR}, {}, {}, kBoard, EV_HINT_ANSWER, -0.321f},
          {{ITEM_BUTTON_CAR, ITEM_MAGNET}, {}, {}, kZoom, EV_HINT_ANSWER, -0.0609f},
          {{}, {}, {BIT_COVER_OPEN}, -1, EV_HINT_ANSWER, 0.1691f},
          {{}, {}, {BIT_COVER_OPEN}, kBoard, EV_HINT_ANSWER, -0.0714f},
          {{ITEM_KEY, ITEM_MAGNET}, {}, {BIT_COVER_OPEN}, -1, EV_FREE_HINT_ANSWER, -0.3345f},
          {{ITEM_MAGNET}, {}, {BIT_MAGNET_PLACED, BIT_DEACTIVATOR_OUT}, kZoom, EV_HINT_ANSWER, 0.33f},
          {{ITEM_MAGNET}, {}, {BIT_MAGNET_PLACED, BIT_DEACTIVATOR_OUT, BIT_DEACTIVATOR_TAKEN, BIT_SNOWFLAKE_OUT},
           kZoom, EV_HINT_ANSWER, 0.33f},
          {{ITEM_MAGNET}, {}, {BIT_SNOWFLAKE_TAKEN}, -1, EV_HINT_ANSWER, std::nullopt},
      },
      closeUps);
}
