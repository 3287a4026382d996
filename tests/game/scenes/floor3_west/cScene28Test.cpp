// Location 28 on the real GUI manager and the virtual clock: the radio
// lines and the door, the trunk with ball 7 and the luggage, the ball track
// played through the window to the knight (and skipped), and the hints.
#include "game/scenes/floor3_west/cScene28.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/FrameworkEvents.h"
#include "tests/game/scenes/floor3_west/BallTrackSolver.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene28;

namespace {

constexpr int kGarage = MENU_SCENE_28;
constexpr int kTrunk = MENU_SCENE_28_TRUNK_ZOOM;
constexpr int kPuzzle = MENU_SCENE_28_BALL_PUZZLE;

}  // namespace

class Scene28Test : public SceneTest<cScene28> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene28/text.txt", L"hint0=Locked\nhint1=Do not touch\nhelp=Bring the balls home\n");
    for (int j = 0; j < 7; ++j) Picture("ball" + std::to_string(j) + ".png", 32, 32);
    Picture("b7.png");
    Picture("luggage_anim.jpg", 1024, 512);
    Picture("reset_butt0.png", 64, 32);
  }
  // The victim view seen before: the radio lines do not wait for it.
  void EnterSeen() {
    SetBits({BIT_VICTIM_SEEN});
    Enter();
  }
  void Use(int item, int menu, int id) {
    Hold(item);
    ClickOn(menu, id);
    Drop();
  }
  // A frame with the left button held down, as the framework reports it.
  void HeldStep() {
    Post(EV_MOUSE_LEFT_DOWN);
    Step();
  }
  // A ball pressed on its stop and dragged along the track to `to`, the
  // pointer's way as a hand goes; released unless `keepPressed`.
  void Drag(int from, int to, bool keepPressed = false) {
    const Vec2 start = PointAt(cBallTrack::kStopAt[size_t(from)]);
    gui->OnLButtonDown(start.x, start.y);
    const float x1 = cBallTrack::kStopAt[size_t(to)].x;
    const float step = x1 > start.x ? 0.004f : -0.004f;
    for (float x = start.x; step > 0 ? x < x1 : x > x1; x += step) {
      PointAt({x, -0.024f});
      HeldStep();
    }
    PointAt(cBallTrack::kStopAt[size_t(to)]);
    HeldStep();
    if (keepPressed) return;
    Post(EV_MOUSE_LEFT_UP);
    Step();
  }
  void OpenTrack() {
    EnterSeen();
    ClickOn(kGarage, CMP_PUZZLE);
    ASSERT_EQ(scenetest::g_shownCloseUp, kPuzzle);
  }
};

TEST_F(Scene28Test, TheFirstLineWaitsForTheVictimViewAndTheTrunkLineForTheKey) {
  Enter();
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 4.9));
  ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.2));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE_FIRST);
  SetBits({BIT_VICTIM_SEEN, BIT_TRUNK_OPEN});
  ForgetRadioRequest();
  Posted().clear();
  Revisit();
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);  // the first line played before
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE_TRUNK);
  Revisit();
  RunFor(0.1);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 0);  // neither line again
}

// A visit that shows the victim view does not ask for the trunk's line,
// even with the trunk open: only the first line comes, 5 s in.
TEST_F(Scene28Test, AVisitShowingTheVictimViewLeavesTheTrunkLineOut) {
  SetBits({BIT_TRUNK_OPEN});
  Enter();
  EXPECT_FALSE(cEventManager::GetInstance().IsQueued(EV_SCENE_28_RADIO_TRUNK));
  RunFor(5.5);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE_FIRST);
}

TEST_F(Scene28Test, TheDoorShowsOpenOnlyWhileHoveredWithItsSoundOnce) {
  EnterSeen();
  Step();
  EXPECT_FALSE(Shown(kGarage, CMP_DOOR_OPEN));
  for (int i = 0; i < 3; ++i) {
    Hover(SpotOf(kGarage, CMP_DOOR));
    Step();
    EXPECT_TRUE(Shown(kGarage, CMP_DOOR_OPEN));
  }
  Step();
  EXPECT_FALSE(Shown(kGarage, CMP_DOOR_OPEN));
  Posted().clear();
  ClickOn(kGarage, CMP_DOOR);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_29));
}

TEST_F(Scene28Test, TheKeyOpensTheTrunkAndItsSecondItemClosesItForGood) {
  EnterSeen();
  ClickOn(kGarage, CMP_TRUNK);
  ASSERT_EQ(scenetest::g_shownCloseUp, kTrunk);
  EXPECT_EQ(profile->GetSceneState(28)->map_minigame[0], 1);
  ClickOn(kTrunk, CMP_LOCK);
  EXPECT_STREQ(MessageText(), L"Locked");
  ForgetRadioRequest();
  Posted().clear();
  Use(ITEM_KEY, kTrunk, CMP_LOCK);
  EXPECT_TRUE(Bit(BIT_TRUNK_OPEN));
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  RunFor(0.3);
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE_TRUNK);
  RunFor(3.0);  // the lid and the inside: the ball and the luggage are ready
  EXPECT_TRUE(Enabled(kTrunk, ITEM_BALL_7));
  EXPECT_TRUE(Shown(kTrunk, CMP_LUGGAGE) && Enabled(kTrunk, CMP_LUGGAGE));
  EXPECT_TRUE(Shown(kGarage, CMP_TRUNK_IN_ROOM));

  ClickOn(kTrunk, ITEM_BALL_7);
  EXPECT_TRUE(Bit(BIT_BALL7_TAKEN));
  EXPECT_EQ(scenetest::g_shownCloseUp, kTrunk);  // the house base is still inside
  EXPECT_TRUE(Enabled(kGarage, CMP_TRUNK));
  EXPECT_FALSE(Shown(kGarage, CMP_BALL7_IN_ROOM));
  ClickOn(kTrunk, CMP_LUGGAGE);
  EXPECT_TRUE(Bit(BIT_LUGGAGE_OPEN));
  EXPECT_FALSE(Enabled(kTrunk, CMP_LUGGAGE));
  RunFor(0.7);
  EXPECT_TRUE(Enabled(kTrunk, ITEM_HOUSE_BASE));
  ClickOn(kTrunk, ITEM_HOUSE_BASE);
  EXPECT_TRUE(Bit(BIT_HOUSE_BASE_TAKEN));
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_FALSE(Enabled(kGarage, CMP_TRUNK));
  EXPECT_EQ(profile->GetSceneState(28)->map_minigame[0], 0);
}

TEST_F(Scene28Test, BallsCannotPassAndTheResetWaitsForTheButton) {
  OpenTrack();
  Drag(3, 0);  // blocked by the balls on 0 to 2
  EXPECT_EQ(scene.GetTrack().BallAt(3), 3);
  Drag(6, 12, true);
  EXPECT_EQ(scene.GetTrack().Held(), 6);
  EXPECT_FALSE(Enabled(kPuzzle, CMP_RESET));  // not while a ball is held
  Post(EV_MOUSE_LEFT_UP);
  Step();
  EXPECT_EQ(scene.GetTrack().BallAt(12), 6);
  EXPECT_TRUE(Enabled(kPuzzle, CMP_RESET));
  Post(EV_SCENE_28_BALL_PRESS);
  Post(EV_SCENE_28_RESET);  // the ball-press flag is set
  EXPECT_EQ(scene.GetTrack().BallAt(12), 6);
  Post(EV_MOUSE_LEFT_UP);
  ClickOn(kPuzzle, CMP_RESET);
  EXPECT_EQ(scene.GetTrack().BallAt(6), 6);
  EXPECT_NEAR(CentreOf(kPuzzle, CMP_BALL_FIRST + 6).x, cBallTrack::kStopAt[6].x, 1e-4f);
}

// The planner's road played through the window: the track solves in the
// first frame after the last release, once, and gives the knight.
TEST_F(Scene28Test, DraggedHomeTheBallsSolveTheTrackAfterTheReleaseAndTheKnightIsTaken) {
  OpenTrack();
  const std::vector<balltracktest::cMove> moves = balltracktest::cPlanner(kBallTargets).Plan();
  for (size_t i = 0; i + 1 < moves.size(); ++i) Drag(moves[i].from, moves[i].to);
  EXPECT_FALSE(Bit(BIT_SOLVED));
  Posted().clear();
  Drag(moves.back().from, moves.back().to, true);
  HeldStep();  // all seven in place, the button still down
  EXPECT_FALSE(Bit(BIT_SOLVED));
  Post(EV_MOUSE_LEFT_UP);
  Step();
  Step();
  EXPECT_TRUE(Bit(BIT_SOLVED));
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_FALSE(Enabled(kPuzzle, CMP_BALL_FIRST));
  EXPECT_FALSE(Enabled(kPuzzle, CMP_STOP_FIRST));
  EXPECT_FALSE(Enabled(kPuzzle, CMP_RESET));
  EXPECT_TRUE(Shown(kGarage, CMP_SOLVED_BOARD));
  RunFor(0.6);
  EXPECT_TRUE(Enabled(kPuzzle, ITEM_KNIGHT));
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);

  ClickOn(kPuzzle, ITEM_KNIGHT);
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_FALSE(Enabled(kGarage, CMP_PUZZLE));
  EXPECT_FALSE(Shown(kGarage, CMP_SOLVED_BOARD));
  EXPECT_EQ(profile->GetSceneState(28)->map_puzzle[0], 0);
}

TEST_F(Scene28Test, ASkipSolvesWithTheBallsWhereTheyStandAndTheTrackIsNoPuzzleAgain) {
  OpenTrack();
  Drag(6, 9);
  Posted().clear();
  Post(EV_SKIP_PUZZLE);
  EXPECT_TRUE(Bit(BIT_SOLVED));
  EXPECT_EQ(scene.GetTrack().BallAt(9), 6);
  EXPECT_FALSE(Enabled(kPuzzle, CMP_BALL_FIRST + 6));
  RunFor(0.6);
  EXPECT_TRUE(Enabled(kPuzzle, ITEM_KNIGHT));
  Post(EV_CLOSE_CLOSEUP);
  Posted().clear();
  ClickOn(kGarage, CMP_PUZZLE);
  EXPECT_EQ(scenetest::g_shownCloseUp, kPuzzle);
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));
  Post(EV_SKIP_PUZZLE);
  EXPECT_FALSE(WasPosted(EV_SCENE_28_KNIGHT_SLIDE));
}

TEST_F(Scene28Test, HintsNameTheOilerTheTrackTheTrunkAndItsItemsAndNothingInOtherCloseUps) {
  EnterSeen();
  const struct {
    const char* state;
    std::function<void()> set;
    int menu;
    int event;
    std::optional<Vec2> spot;
  } cases[] = {
      {"oiler", [] {}, kGarage, EV_HINT_ANSWER, Vec2(-0.3165f, -0.309f)},
      {"track", [&] { Own({ITEM_OILER}); }, kGarage, EV_HINT_ANSWER, Vec2(-0.2714f, 0.0263f)},
      {"inside the track", [] {}, kPuzzle, EV_HINT_ANSWER, std::nullopt},
      {"the key: the trunk", [&] { Own({ITEM_KNIGHT, ITEM_KEY}); }, kGarage, EV_FREE_HINT_ANSWER,
       Vec2(0.4353f, -0.2263f)},
      {"the key: the lock", [] {}, kTrunk, EV_HINT_ANSWER, Vec2(0.1075f, -0.1782f)},
      {"ball 7", [&] { OwnUsed({ITEM_KEY}); }, kTrunk, EV_HINT_ANSWER, Vec2(0.103f, -0.2022f)},
      {"the luggage", [&] { Own({ITEM_BALL_7}); }, kTrunk, EV_HINT_ANSWER, Vec2(-0.1616f, -0.1225f)},
      {"victim close-up", [] {}, MENU_SCENE_28_VICTIM_CLOSEUP, EV_HINT_ANSWER, std::nullopt},
      {"nothing left", [&] { Own({ITEM_HOUSE_BASE}); }, kGarage, EV_HINT_ANSWER, std::nullopt},
  };
  for (const auto& c : cases) {
    c.set();
    if (c.menu != kGarage) gui->ShowMenu(c.menu);
    ExpectHintAt(AskHint(&scene), c.event, c.spot, c.state);
    if (c.menu != kGarage) gui->HideMenu(c.menu);
  }
}
