// Location 21 on the real GUI manager and the virtual clock: the ring lock
// dragged open slot by slot, the doors it changes, the ball machine played
// shot by shot and skipped (also in the middle of a shot), a revisit and the
// hint table.
#include "game/scenes/floor2_west/cScene21.h"

#include <gtest/gtest.h>

#include "engine/core/FrameworkEvents.h"
#include "engine/gui/cGUITransform.h"
#include "game/scenes/floor2_west/Scene21Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene21;

namespace {

constexpr int kRoom = cScene21::MENU_SCENE_21;
constexpr int kLock = cScene21::MENU_SCENE_21_DOOR_LOCK;
constexpr int kMachine = cScene21::MENU_SCENE_21_LOCK_PUZZLE;

constexpr int EV_OPEN_DOOR_LOCK = EV_SCENE_21_OPEN_DOOR_LOCK;
constexpr int EV_LOCK_CLICKED = EV_SCENE_21_LOCK_CLICKED;
constexpr int EV_LOCK_RATTLE = EV_SCENE_21_LOCK_RATTLE;
constexpr int EV_CENTRE_DOOR_HOVER = EV_SCENE_21_CENTRE_DOOR_HOVER;
constexpr int EV_CENTRE_DOOR_CLICKED = EV_SCENE_21_CENTRE_DOOR_CLICKED;
constexpr int EV_OPEN_MACHINE = EV_SCENE_21_OPEN_MACHINE;
constexpr int EV_MACHINE_TARGET = EV_SCENE_21_MACHINE_TARGET_CLICKED;
constexpr int EV_HAMMER_PRESSED = EV_SCENE_21_HAMMER_PRESSED;
constexpr int EV_PORT_PRESSED = EV_SCENE_21_PORT_PRESSED;
constexpr int EV_LAUNCH_BALL = EV_SCENE_21_LAUNCH_BALL;
constexpr int EV_HOLE_REACHED = EV_SCENE_21_HOLE_REACHED;
constexpr int EV_BALL_DROPPED = EV_SCENE_21_BALL_DROPPED;
constexpr int EV_COLOUR_LOCK_OPENED = EV_SCENE_21_COLOUR_LOCK_OPENED;
constexpr int EV_MACHINE_SOLVED = EV_SCENE_21_MACHINE_SOLVED;
constexpr int EV_LIGHTER_READY = EV_SCENE_21_LIGHTER_READY;

constexpr float kSlot = kTwoPi / kSlotCount;

// The power that drops ball 25 + i into its own hole.
int PowerFor(int ball) {
  for (int p = 1; p <= 10; ++p) {
    const int record = RollShot(p, 1.0f / 60.0f);
    if (record >= 0 && kHoles[size_t(record)].component == ball + kOwnHoleOffset) return p;
  }
  return -1;
}

}  // namespace

class Scene21Test : public SceneTest<cScene21> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    PlayCloseUps();
    MakeMapMarkers(4);
    WriteText("data/scene21/text.txt", L"hint0=Two halves\nhint1=Locked\nhelp=Shoot the balls\n");
    Record(21)->map_lock = {1};
    Record(21)->map_puzzle = {0};
  }
  float HoleRotation(int k) { return Component(kLock, CMP_HOLE_WINDOW_FIRST + k)->GetRotation(); }

  // ---- the ring lock ----
  void InsertPick() {
    Post(EV_OPEN_DOOR_LOCK, Component(kRoom, CMP_DOOR_LOCK), CHAN_HELD_ITEM);
    Hold(ITEM_PICKLOCK);
    Post(EV_LOCK_CLICKED, Component(kLock, CMP_LOCK_HOTSPOT), CHAN_HELD_ITEM);
    Drop();
    Step();
  }
  // The button pressed on slot `from`, then the pointer moved one slot a
  // frame by `slots` (positive: anticlockwise); returns where it ends.
  int Drag(int from, int slots, bool press = true) {
    PointAt(SlotPoint(from));
    if (press) Post(EV_MOUSE_LEFT_PRESSED);
    Step();
    int at = from;
    for (int i = 0; i < std::abs(slots); ++i) {
      at = (at + (slots < 0 ? -1 : 1) + kSlotCount) % kSlotCount;
      PointAt(SlotPoint(at));
      Step();
    }
    return at;
  }
  void Release() {
    Post(EV_MOUSE_LEFT_UP);
    Step();
  }

  // ---- the ball machine ----
  void OpenMachine() {
    Post(EV_OPEN_MACHINE, Component(kRoom, CMP_MACHINE), CHAN_HELD_ITEM);
    for (int item : {ITEM_BROOCH_RIGHT, ITEM_BROOCH_LEFT}) {
      Hold(item);
      Post(EV_MACHINE_TARGET, Component(kMachine, CMP_MACHINE_DOOR), CHAN_HELD_ITEM);
      Drop();
    }
    RunFor(1.1);
  }
  void TurnPortTo(int index) {
    const float q = Component(kMachine, CMP_PORT)->GetRotation();
    const float slope = (0.775f + 0.75f) / (0.3481f - 0.1827f);
    Vec2 p = PointAt(CentreOf(kMachine, CMP_PORT));
    Post(EV_PORT_PRESSED, Component(kMachine, CMP_PORT), -1);
    p.y += (kSnapAngles[size_t(index)] - q) / slope;
    PointAt(p);
    RunFor(0.1);
    Post(EV_MOUSE_LEFT_UP);
    RunFor(0.3);
  }
  void PullAndRelease(int power) {
    PointAt(CentreOf(kMachine, CMP_HAMMER));
    Post(EV_HAMMER_PRESSED, Component(kMachine, CMP_HAMMER), -1);
    PointAt(Vec2(ReleaseXFor(power), 0.2594f));
    RunFor(0.05);
    Post(EV_MOUSE_LEFT_UP);
  }
  // One shot of ball 25 + index with the power that drops it into its own hole.
  void ShootHome(int index) {
    TurnPortTo(index);
    PullAndRelease(PowerFor(CMP_FIRST_BALL + index));
    ASSERT_TRUE(RunUntil(EV_BALL_DROPPED, 45.0)) << "ball " << index;
    RunFor(0.3);
  }
  // What a solved machine looks like, whichever way it was solved.
  void ExpectSolvedMachine() {
    EXPECT_TRUE(Bit(21, cScene21::BIT_MACHINE_SOLVED));
    for (int r = 0; r < 10; ++r) EXPECT_TRUE(scene.IsLockHalfOpen(r)) << r;
    EXPECT_TRUE(Component(kMachine, CMP_BASE_OPEN_LAST)->IsVisible());
    EXPECT_FALSE(Component(kMachine, CMP_BASE)->IsVisible());
    EXPECT_FALSE(Component(kMachine, CMP_PORT)->IsEnabled());
    EXPECT_FALSE(Component(kMachine, CMP_HAMMER)->IsEnabled());
    EXPECT_TRUE(Component(kMachine, ITEM_LIGHTER)->IsEnabled());
    EXPECT_TRUE(Component(kRoom, CMP_MACHINE_SOLVED)->IsVisible());
    EXPECT_FALSE(scene.IsRolling());
  }
};

TEST_F(Scene21Test, TheRingLockOpensAfterSixteenSlotsAStageAndOpensTheRightDoorForGood) {
  Enter();
  EXPECT_FALSE(Component(kRoom, CMP_RIGHT_DOOR)->IsEnabled());
  InsertPick();
  EXPECT_TRUE(Bit(21, cScene21::BIT_PICK_INSERTED));
  EXPECT_TRUE(Component(kLock, CMP_PICK)->IsVisible());
  EXPECT_FALSE(Component(kLock, CMP_LOCK_HOTSPOT)->IsEnabled());
  ASSERT_TRUE(gui->IsMenuShown(kLock));

  int at = Drag(0, 15);
  EXPECT_EQ(scene.GetLockStage(), 0);
  at = Drag(at, 1, false);
  EXPECT_EQ(scene.GetLockStage(), 1);
  EXPECT_NEAR(HoleRotation(0), HoleRotation(1), 0.03f);
  at = Drag(at, 16, false);
  EXPECT_EQ(scene.GetLockStage(), 2);
  Posted().clear();
  Drag(at, 16, false);
  EXPECT_EQ(scene.GetLockStage(), 3);
  EXPECT_TRUE(Bit(21, cScene21::BIT_LOCK_OPEN));
  EXPECT_EQ(Record(21)->map_lock[0], 0);
  EXPECT_TRUE(Component(kRoom, CMP_RIGHT_DOOR)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, CMP_DOOR_LOCK)->IsEnabled());
  EXPECT_TRUE(Component(kLock, CMP_PICK_GLOW)->IsVisible());

  RunFor(0.7);
  EXPECT_FALSE(gui->IsMenuShown(kLock));  // closed 0.25 s after the last stage
  // The right door swung open by itself and stays open without a hover.
  RunFor(0.5);
  EXPECT_TRUE(Component(kRoom, CMP_RIGHT_DOOR_OPEN)->IsVisible());

  // The centre door ignores its first two hovers from the hot spot.
  iGUIComponent* centre = Component(kRoom, CMP_CENTRE_DOOR);
  Posted().clear();
  Post(EV_CENTRE_DOOR_CLICKED, centre, -1);
  EXPECT_FALSE(WasPosted(EV_GOTO_SCENE_24));
  Step();
  Post(EV_CENTRE_DOOR_HOVER, centre, -1);
  EXPECT_FALSE(Component(kRoom, CMP_CENTRE_DOOR_OPEN)->IsVisible());
  Step();
  Post(EV_CENTRE_DOOR_HOVER, centre, -1);
  EXPECT_TRUE(Component(kRoom, CMP_CENTRE_DOOR_OPEN)->IsVisible());
  Post(EV_CENTRE_DOOR_CLICKED, centre, -1);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_24));

  // A new visit: the lock's hot spot is gone, the door leads on.
  Leave();
  Enter();
  EXPECT_TRUE(Component(kRoom, CMP_RIGHT_DOOR)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, CMP_DOOR_LOCK)->IsEnabled());
}

TEST_F(Scene21Test, OnlyAHeldButtonInsideTheLockTurnsTheRingsOneSlotAStepAcrossSlotZero) {
  SetSceneBit(21, cScene21::BIT_PICK_INSERTED);
  Enter();
  Post(EV_OPEN_DOOR_LOCK, Component(kRoom, CMP_DOOR_LOCK), -1);
  Step();
  const float start = HoleRotation(0);
  Drag(10, 3, false);  // no button
  EXPECT_FLOAT_EQ(HoleRotation(0), start);
  Drag(1, -3);  // 1 -> 0 -> 63 -> 62 with the button held
  EXPECT_NEAR(HoleRotation(0), start - 3 * kSlot, 1e-4f);
  // Out of the lock's rectangle the drag ends; back in, it does not resume.
  PointAt(Vec2(0.6f, -0.4f));
  Step();
  Drag(62, 2, false);
  EXPECT_NEAR(HoleRotation(0), start - 3 * kSlot, 1e-4f);
  // A new press starts from the slot under the pointer, without a jump.
  Drag(40, 1);
  EXPECT_NEAR(HoleRotation(0), start - 2 * kSlot, 1e-4f);
  EXPECT_FLOAT_EQ(HoleRotation(1), kHoleStart[1]);
  Release();
}

TEST_F(Scene21Test, TheLockRattlesWithoutThePickAndSaysWhatItNeeds) {
  Enter();
  Post(EV_OPEN_DOOR_LOCK, Component(kRoom, CMP_DOOR_LOCK), -1);
  Posted().clear();
  Post(EV_LOCK_CLICKED, Component(kLock, CMP_LOCK_HOTSPOT), CHAN_HELD_ITEM);
  EXPECT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  EXPECT_TRUE(WasPosted(EV_LOCK_RATTLE));
  EXPECT_TRUE(Component(kLock, CMP_RING1)->GetTransform()->IsBusy());
  Hold(999);  // another item: the interface refuses it
  Posted().clear();
  Post(EV_LOCK_CLICKED, Component(kLock, CMP_LOCK_HOTSPOT), CHAN_HELD_ITEM);
  EXPECT_FALSE(WasPosted(EV_SHOW_MESSAGE));
  EXPECT_FALSE(Bit(21, cScene21::BIT_PICK_INSERTED));
}

TEST_F(Scene21Test, TheBroochHalvesOpenTheMachineInEitherOrder) {
  Enter();
  Post(EV_OPEN_MACHINE, Component(kRoom, CMP_MACHINE), CHAN_HELD_ITEM);
  EXPECT_EQ(Record(21)->map_puzzle[0], 1);
  Hold(ITEM_BROOCH_LEFT);
  Post(EV_MACHINE_TARGET, Component(kMachine, CMP_MACHINE_DOOR), CHAN_HELD_ITEM);
  EXPECT_TRUE(Component(kMachine, CMP_BROOCH_LEFT)->IsVisible());
  EXPECT_FALSE(Component(kMachine, CMP_BROOCH_RIGHT)->IsVisible());
  Hold(ITEM_BROOCH_RIGHT);
  Post(EV_MACHINE_TARGET, Component(kMachine, CMP_MACHINE_DOOR), CHAN_HELD_ITEM);
  Drop();
  EXPECT_TRUE(Component(kMachine, CMP_BROOCH_RIGHT)->IsVisible());
  EXPECT_FALSE(Component(kMachine, CMP_MACHINE_DOOR)->IsEnabled());
  RunFor(0.9);
  EXPECT_FALSE(Component(kMachine, CMP_PORT)->IsEnabled());
  RunFor(0.2);
  EXPECT_TRUE(Component(kMachine, CMP_PORT)->IsEnabled());
  EXPECT_TRUE(Component(kMachine, CMP_MACHINE_DOOR_LEFT_WIDE)->IsVisible());
  // A new visit shows the machine open and ready.
  Leave();
  Enter();
  EXPECT_TRUE(Component(kMachine, CMP_HAMMER)->IsEnabled());
  EXPECT_FALSE(Component(kMachine, CMP_MACHINE_DOOR_CLOSED)->IsVisible());
}

// The first half in is the first bit's, whichever half it is: a profile
// saved with one half in accepts the other next.
TEST_F(Scene21Test, TheRightHalfFirstStandsAsTheFirstHalf) {
  Enter();
  Post(EV_OPEN_MACHINE, Component(kRoom, CMP_MACHINE), CHAN_HELD_ITEM);
  Hold(ITEM_BROOCH_RIGHT);
  Click(SpotOf(kMachine, CMP_MACHINE_DOOR));
  EXPECT_TRUE(Bit(21, cScene21::BIT_BROOCH_FIRST));
  EXPECT_FALSE(Bit(21, cScene21::BIT_BROOCH_SECOND));
  EXPECT_TRUE(Component(kMachine, CMP_BROOCH_LEFT)->IsVisible());
  EXPECT_TRUE(Component(kMachine, CMP_MACHINE_DOOR)->IsEnabled());
  Hold(ITEM_BROOCH_LEFT);
  Click(SpotOf(kMachine, CMP_MACHINE_DOOR));
  Drop();
  EXPECT_TRUE(Bit(21, cScene21::BIT_BROOCH_SECOND));
  EXPECT_FALSE(Component(kMachine, CMP_MACHINE_DOOR)->IsEnabled());
}

TEST_F(Scene21Test, AWrongHoleBringsTheBallBackAndItsOwnHoleOpensItsLock) {
  Enter();
  OpenMachine();
  // The blue ball stands in front of the launcher from the start.
  ASSERT_EQ(scene.GetSelectedBall(), CMP_FIRST_BALL + 2);
  PullAndRelease(3);  // into hole record 2, which is nobody's
  ASSERT_TRUE(RunUntil(EV_BALL_DROPPED, 30.0));
  EXPECT_NE(Last(EV_BALL_DROPPED)->desc, CMP_FIRST_BALL + 2 + kOwnHoleOffset);
  RunFor(0.3);
  EXPECT_EQ(scene.GetSelectedBall(), CMP_FIRST_BALL + 2);
  EXPECT_TRUE(Component(kMachine, CMP_HAMMER)->IsEnabled());
  for (int r = 0; r < kHoleCount; ++r) EXPECT_TRUE(scene.IsHoleEnabled(r));
  EXPECT_FALSE(scene.IsLockHalfOpen(4));

  ShootHome(2);
  EXPECT_TRUE(scene.IsLockHalfOpen(4));
  EXPECT_TRUE(scene.IsLockHalfOpen(5));
  EXPECT_EQ(scene.GetSelectedBall(), -1);
  EXPECT_TRUE(Component(kMachine, CMP_HAMMER)->IsEnabled());
  EXPECT_FALSE(Bit(21, cScene21::BIT_MACHINE_SOLVED));
}

TEST_F(Scene21Test, PlayingEveryBallHomeSolvesTheMachineOnceAndASkipReachesTheSameEnd) {
  Enter();
  OpenMachine();
  int solved = 0;
  for (int i = 0; i < 5; ++i) {
    ShootHome(i);
    solved += Count(EV_PUZZLE_SOLVED);
  }
  Posted().clear();
  RunFor(1.5);
  solved += Count(EV_PUZZLE_SOLVED);
  EXPECT_EQ(solved, 1);
  ExpectSolvedMachine();
  // A skip of the solved machine changes nothing.
  Posted().clear();
  Post(EV_SKIP_PUZZLE);
  RunFor(1.5);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 0);

  // The same end by the skip, on a new player.
  Leave();
  cPlayerProfileDB::GetInstance().CreateProfile(L"Skip");
  profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  Record(21)->map_puzzle = {0};
  Enter();
  OpenMachine();
  Posted().clear();
  Post(EV_SKIP_PUZZLE);
  RunFor(1.5);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  ExpectSolvedMachine();
}

TEST_F(Scene21Test, ASkipDuringAShotLeavesTheMachineSolvedOnceWithNothingFiringAfter) {
  struct Case {
    const wchar_t* player;
    int waitFor;  // the shot event after which the skip comes
  };
  // While the ball drops into its own hole, and while the hammer returns.
  const Case cases[] = {{L"Drop", EV_HOLE_REACHED}, {L"Hammer", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waitFor);
    Enter();
    OpenMachine();
    PullAndRelease(PowerFor(27));
    if (c.waitFor >= 0) {
      // Wait for the drop itself: the hole reached while slowing.
      for (int n = 0; n < 4000 && !scene.IsRolling(); ++n) Step();
      while (scene.IsRolling()) Step();
    } else {
      Step();
    }
    Posted().clear();
    ASSERT_TRUE(gui->IsMenuShown(kMachine));
    ASSERT_FALSE(Bit(21, cScene21::BIT_MACHINE_SOLVED));
    Post(EV_SKIP_PUZZLE);
    RunFor(3.0);
    EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
    EXPECT_EQ(Count(EV_MACHINE_SOLVED), 1);
    EXPECT_EQ(Count(EV_LAUNCH_BALL), 0);
    EXPECT_EQ(Count(EV_BALL_DROPPED), 0);
    EXPECT_EQ(Count(EV_COLOUR_LOCK_OPENED), 0);
    EXPECT_EQ(Count(EV_LIGHTER_READY), 1);
    ExpectSolvedMachine();
    // Both halves of the blue lock turned once, to their open angle.
    EXPECT_NEAR(Component(kMachine, CMP_FIRST_LOCK_HALF + 4)->GetRotation(), 1.6f, 1e-3f);
    Leave();
    ASSERT_TRUE(cPlayerProfileDB::GetInstance().CreateProfile(c.player));
    profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
    Record(21)->map_puzzle = {0};
  }
}

TEST_F(Scene21Test, ASolvedMachineComesBackSolvedAndItsLighterOnlyUntilTaken) {
  for (int bit : {cScene21::BIT_BROOCH_FIRST, cScene21::BIT_BROOCH_SECOND, cScene21::BIT_MACHINE_SOLVED})
    SetSceneBit(21, bit);
  Enter();
  ExpectSolvedMachine();
  Posted().clear();
  Post(110500, Component(kMachine, ITEM_LIGHTER), -1);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Bit(21, cScene21::BIT_LIGHTER_TAKEN));
  EXPECT_FALSE(Component(kRoom, CMP_MACHINE)->IsEnabled());
  // The radio line comes once the lighter is taken, and only once.
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.5));
  Leave();
  Enter();
  EXPECT_FALSE(Component(kMachine, ITEM_LIGHTER)->IsVisible());
  EXPECT_FALSE(Component(kRoom, CMP_MACHINE)->IsEnabled());
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 0.5));
}

// The door lock's two sparkles have their own alpha and scale; the
// machine's keeps the room's look.
TEST_F(Scene21Test, SparklesWithALookOfTheirOwnKeepIt) {
  const struct {
    int window, target;
    float alpha, scale;
  } sparkles[] = {{99999, CMP_DOOR_LOCK, 1.0f, 0.95f}, {15, CMP_LOCK_HOTSPOT, 1.0f, 1.0f},
                  {1040, CMP_MACHINE, 0.95f, 0.875f}};
  Enter();
  Step();
  for (const auto& s : sparkles) {
    const scenetest::cCaughtSparkle* posted = CaughtSparkle(s.window, s.target);
    ASSERT_NE(posted, nullptr) << s.window;
    EXPECT_FLOAT_EQ(posted->alpha, s.alpha) << s.window;
    EXPECT_FLOAT_EQ(posted->scale, s.scale) << s.window;
  }
}

TEST_F(Scene21Test, HintsPointAtTheLockAndTheMachine) {
  Enter();
  struct Case {
    std::vector<int> found, used;
    int closeUp;
    int answer;
    float x;
  };
  const Case cases[] = {
      {{515}, {}, -1, EV_FREE_HINT_ANSWER, 0.5766f},
      {{515}, {}, kLock, EV_HINT_ANSWER, 0.0368f},
      {{515, 223}, {515}, -1, EV_FREE_HINT_ANSWER, 0.1616f},
      {{515, 223}, {515}, kMachine, EV_HINT_ANSWER, -0.0053f},
      {{515, 223, 273}, {515, 223, 273}, -1, EV_HINT_ANSWER, 0.1616f},
      {{}, {}, -1, 0, 0.0f},
  };
  for (const Case& c : cases) {
    profile->foundInvObjects = c.found;
    profile->usedInvObjects = c.used;
    if (c.closeUp >= 0) gui->ShowMenu(c.closeUp);
    EXPECT_EQ(Hint(), c.answer) << c.x;
    if (c.answer > 0) {
      EXPECT_NEAR(HintSpot().x, c.x, 1e-4f);
    }
    if (c.closeUp >= 0) gui->HideMenu(c.closeUp);
  }
}
