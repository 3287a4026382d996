// Location 2 on the real GUI manager and the virtual clock: the guitar's
// tuning solved from its start indices and by the skip, the door and its
// flashlight, a revisit, the hints and the tutorial's first step here.
#include "game/scenes/floor2_opening/cScene2.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/gui/cAnimatedWindow.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/state/cIntPair.h"
#include "tests/game/scenes/SceneFixture.h"

TEST(cGuitarTuningTest, StartsOutOfTuneWithinTheDialAndTurnsOneStepAtATime) {
  cGuitarTuning tuning;
  for (int i : tuning.index) {
    EXPECT_NE(i, cGuitarTuning::kInTune);
    EXPECT_GE(i, cGuitarTuning::kLowest);
    EXPECT_LE(i, cGuitarTuning::kHighest);
  }
  EXPECT_FALSE(tuning.IsTuned());
  tuning.index = {0, 10, 5, 5, 5, 5};
  EXPECT_TRUE(tuning.Turn(0, false));
  EXPECT_EQ(tuning.index[0], 0);  // never below the dial
  EXPECT_TRUE(tuning.Turn(1, true));
  EXPECT_EQ(tuning.index[1], 10);
  EXPECT_FALSE(tuning.Turn(6, true));
  EXPECT_FALSE(tuning.Turn(-1, true));
  for (int k = 0; k < 5; ++k) tuning.Turn(0, true), tuning.Turn(1, false);
  EXPECT_TRUE(tuning.IsTuned());
}

namespace {

constexpr int kCart = cScene2::CART_SCENE_2;
constexpr int kRoom = cScene2::MENU_SCENE_2;
constexpr int kGuitar = cScene2::MENU_SCENE_2_GUITAR_ZOOM;
constexpr int kDoor = cScene2::MENU_SCENE_2_DOOR_ZOOM;
constexpr int kStep5 = 103211;

enum : int {
  EV_OPEN_GUITAR_ZOOM = 110283,
  EV_OPEN_GUITAR = 110285,
  EV_USE_TUNER = 110286,
  EV_USE_KEY = 110284,
  EV_TAKE_FLASHLIGHT = 110288,
  EV_PEG_CLICKED = 110293,
  EV_ARROW_CLICKED = 110295,
  EV_PLUCK = 110297,
  EV_GUITAR_TUNED = 110306,
  ARROW_DOWN = 92,
  ARROW_UP = 93,
  PLUCK = 94,
  KEY_COVER = 49,
};

class Scene2Test : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    for (int k = 0; k < 6; ++k)
      for (int f = 0; f < 8; ++f)
        WritePicture("data/scene2/zmG_turn" + std::to_string(k) + "F" + std::to_string(f) + ".png", 32, 32);
    for (const char* p : {"data/scene2/arrowUp.png", "data/scene2/arrowDown.png", "data/scene2/zmG_key.png",
                          "data/scene2/string0.png", "data/scene2/zmG_tunerNeedle.png"})
      WritePicture(p, 16, 16);
    WriteText("data/scene2/text.txt", L"help=Tune it\nhint0=Something sits here\nhint3=Out of tune\n");
  }
  void Enter() {
    SceneFixture::Enter(scene, kCart);
    RunFor(0.05);
  }
  bool Bit(int bit) { return TestBit(profile->GetSceneState(2)->bits, bit); }
  // The guitar opened and the tuner on it, as the player does.
  void PlaceTuner() {
    profile->foundInvObjects = {200};
    PostClick(EV_OPEN_GUITAR, kGuitar, 90);
    Hold(200);
    PostClick(EV_USE_TUNER, kGuitar, 91);
    Drop();
    profile->usedInvObjects = {200};
  }
  // Turns every string to the in-tune index with the arrows, then plucks.
  void TuneByHand() {
    for (int s = 0; s < cGuitarTuning::kStrings; ++s) {
      PostClick(EV_PEG_CLICKED, kGuitar, 50 + s);
      RunFor(0.05);
      while (scene.GetTuning().index[size_t(s)] != cGuitarTuning::kInTune) {
        const bool up = scene.GetTuning().index[size_t(s)] < cGuitarTuning::kInTune;
        iGUIComponent* arrow = Component(kGuitar, up ? ARROW_UP : ARROW_DOWN);
        ASSERT_TRUE(arrow->IsVisible() && arrow->IsEnabled()) << "string " << s;
        cEventManager::GetInstance().PostEvent(EV_ARROW_CLICKED, arrow, -1);
        RunFor(0.25);  // the peg turns, then the controls come back
      }
    }
  }
  // What the close-up and the room show once the guitar is tuned.
  std::map<std::string, bool> EndState() {
    std::map<std::string, bool> s;
    for (int bit : {3, 4, 9, 10}) s["bit" + std::to_string(bit)] = Bit(bit);
    s["key shown"] = Component(kGuitar, 282)->IsVisible();
    s["key enabled"] = Component(kGuitar, 282)->IsEnabled();
    s["pluck enabled"] = Component(kGuitar, PLUCK)->IsEnabled();
    s["arrows shown"] = Component(kGuitar, ARROW_UP)->IsVisible() || Component(kGuitar, ARROW_DOWN)->IsVisible();
    bool pegs = false;
    for (int p = 50; p <= 55; ++p) pegs = pegs || Component(kGuitar, p)->IsEnabled();
    s["pegs enabled"] = pegs;
    s["room key"] = Component(kRoom, 15)->IsVisible();
    s["room cover"] = Component(kRoom, 16)->IsVisible();
    return s;
  }

  cScene2 scene;
};

TEST_F(Scene2Test, TheStartIndicesAreSolvedByHandAndTheSolvedEventComesOnce) {
  Enter();
  PlaceTuner();
  EXPECT_TRUE(Bit(cScene2::BIT_TUNER_PLACED));
  ASSERT_TRUE(WasPosted(EV_PUZZLE_MODE));
  Posted().clear();
  TuneByHand();
  EXPECT_FALSE(WasPosted(EV_PUZZLE_SOLVED));  // turning alone does not solve
  EXPECT_FALSE(Bit(cScene2::BIT_TUNED));

  PostClick(EV_PLUCK, kGuitar, PLUCK);
  RunFor(1.4);  // one measure lasts 1.3 s
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_EQ(Count(EV_GUITAR_TUNED), 1);
  EXPECT_TRUE(Bit(cScene2::BIT_TUNED));

  // The strum, then the cover shakes off and the key comes free.
  RunFor(3.2);
  EXPECT_TRUE(Component(kGuitar, 282)->IsVisible());
  EXPECT_TRUE(Component(kGuitar, 282)->IsEnabled());
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);  // line 10006
  // Nothing measured later solves it again.
  PostClick(EV_PLUCK, kGuitar, PLUCK);
  RunFor(1.5);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_EQ(Count(EV_GUITAR_TUNED), 1);
}

TEST_F(Scene2Test, ASkipGivesTheEndStateOfSolvingAndCountsOnlyWhileThePuzzleIsUp) {
  Enter();
  PlaceTuner();
  TuneByHand();
  PostClick(EV_PLUCK, kGuitar, PLUCK);
  RunFor(5.0);
  const std::map<std::string, bool> solved = EndState();
  Leave();
  profile->GetSceneState(2)->bits = 0;
  profile->usedInvObjects.clear();

  Enter();
  // No skip before the tuner sits on the guitar, nor with the close-up away.
  gui->ShowMenu(kGuitar);
  cEventManager::GetInstance().PostEvent(EV_SKIP_PUZZLE);
  EXPECT_FALSE(Bit(cScene2::BIT_TUNED));
  PlaceTuner();
  gui->HideMenu(kGuitar);
  cEventManager::GetInstance().PostEvent(EV_SKIP_PUZZLE);
  EXPECT_FALSE(Bit(cScene2::BIT_TUNED));

  gui->ShowMenu(kGuitar);
  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_SKIP_PUZZLE);
  cEventManager::GetInstance().PostEvent(EV_SKIP_PUZZLE);  // a second skip changes nothing
  EXPECT_EQ(Count(EV_GUITAR_TUNED), 1);
  EXPECT_TRUE(WasPosted(EV_HINT_MODE));
  RunFor(5.0);
  EXPECT_EQ(EndState(), solved);
}

TEST_F(Scene2Test, TheKeyOpensTheDoorAndTheFlashlightStaysTakenOnTheNextVisit) {
  Enter();
  Hold(282);
  PostClick(EV_USE_KEY, kDoor, 28);
  Drop();
  EXPECT_TRUE(Bit(cScene2::BIT_DOOR_UNLOCKED));
  EXPECT_TRUE(Component(kDoor, 26)->IsVisible());  // the key in the lock
  RunFor(0.6);
  EXPECT_TRUE(Component(kDoor, 25)->IsVisible());  // the door swings
  EXPECT_FALSE(Component(kDoor, 272)->IsEnabled());
  RunFor(0.9);
  EXPECT_TRUE(Component(kDoor, 272)->IsEnabled());
  EXPECT_TRUE(Component(kRoom, 19)->IsVisible());

  Posted().clear();
  PostClick(EV_TAKE_FLASHLIGHT, kDoor, 272);
  ASSERT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_EQ(Last(EV_TAKE_ITEM)->data, Component(kDoor, 272));
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_TRUE(Bit(cScene2::BIT_FLASHLIGHT_TAKEN));
  EXPECT_FALSE(Component(kRoom, 23)->IsEnabled());
  Leave();

  Enter();
  EXPECT_FALSE(Component(kRoom, 23)->IsEnabled());
  EXPECT_TRUE(Component(kDoor, 27)->IsVisible());
  EXPECT_FALSE(Component(kDoor, 24)->IsVisible());
  EXPECT_FALSE(Component(kDoor, 272)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, 19)->IsVisible());
}

TEST_F(Scene2Test, TheTunersPlaceGlintsAndTakesTheTunerOnlyUntilItIsThere) {
  Enter();
  PlaceTuner();
  EXPECT_FALSE(Component(kGuitar, 91)->IsEnabled());
  Leave();

  scenetest::g_sparkleScale.clear();
  Enter();
  EXPECT_FALSE(Component(kGuitar, 91)->IsEnabled());
  EXPECT_EQ(scenetest::g_sparkleScale.count(1091), 0u) << "the tuner's place glints";
  EXPECT_EQ(scenetest::g_sparkleScale.count(1094), 1u) << "the strings glint";
  EXPECT_TRUE(Component(kGuitar, PLUCK)->IsEnabled());  // the rest of the open guitar stands
}

TEST_F(Scene2Test, HintsFollowTheRoomsChainAndTheCloseUpOnTop) {
  Enter();
  struct Case {
    std::vector<int> found, used;
    int bits;
    bool guitarOpen;
    int answer;
    float x;  // 0: null data
  };
  const Case cases[] = {
      {{200}, {}, 0, false, EV_FREE_HINT_ANSWER, -0.333f},          // the way to the guitar
      {{200}, {}, 0, true, EV_HINT_ANSWER, 0.1541f},                // the tuner slot itself
      {{200}, {200}, 1 << 4, true, EV_HINT_ANSWER, 0.0f},           // tuning: nothing to hint
      {{200}, {200}, 1 << 9, true, EV_HINT_ANSWER, -0.0398f},       // the key once tuned
      {{200, 282}, {200}, 1 << 9, false, EV_FREE_HINT_ANSWER, -0.6503f},  // the door with the key
      {{200, 282, 272}, {200, 282}, 1 << 9, false, EV_HINT_ANSWER, 0.0f},
  };
  for (const Case& c : cases) {
    profile->foundInvObjects = c.found;
    profile->usedInvObjects = c.used;
    profile->GetSceneState(2)->bits = c.bits;
    if (c.guitarOpen)
      gui->ShowMenu(kGuitar);
    else
      gui->HideMenu(kGuitar);
    ExpectHint(AskHint(&scene), c.answer, c.x == 0.0f ? std::nullopt : std::optional(c.x),
               "case " + std::to_string(&c - cases));
  }
}

TEST_F(Scene2Test, TheGuitarStepOpensWithTheTunerInHandAndClosesSilentlyWithTheCloseUp) {
  // Entering before the question was answered settles it without a tutorial.
  Enter();
  EXPECT_EQ(profile->tutbits, (1 << 0) | (1 << 31));
  Leave();

  profile->tutbits = (1 << 0) | (1 << 1) | (1 << 10) | (1 << 31);
  profile->foundInvObjects = {200};
  Enter();
  RunFor(1.1);
  ASSERT_TRUE(gui->IsMenuShown(kStep5));
  Posted().clear();
  PostClick(EV_OPEN_GUITAR_ZOOM, kRoom, 25);
  EXPECT_FALSE(gui->IsMenuShown(kStep5));
  EXPECT_FALSE(WasPosted(EV_PLAY_CLOSE_SOUND));
  EXPECT_TRUE(TestBit(profile->tutbits, 11));
  EXPECT_TRUE(TestBit(profile->tutbits, 12));
}

}  // namespace
