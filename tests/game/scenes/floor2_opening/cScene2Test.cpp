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

// Exercises the tuning object alone, without scene, GUI or clock. The start indices are checked
// only against the dial's range and the in-tune value, so they can be changed freely as long as
// every string starts off pitch.
TEST(cGuitarTuningTest, StartsOutOfTuneWithinTheDialAndTurnsOneStepAtATime) {
  cGuitarTuning tuning;
  for (int i : tuning.index) {
    EXPECT_NE(i, cGuitarTuning::kInTune);
    EXPECT_GE(i, cGuitarTuning::kLowest);
    EXPECT_LE(i, cGuitarTuning::kHighest);
  }
  EXPECT_FALSE(tuning.IsTuned());
  // Strings 2 to 5 already stand at 5, so only the first two, parked at the two ends of the dial,
  // decide whether the guitar is tuned.
  tuning.index = {0, 10, 5, 5, 5, 5};
  // The return value tells whether the string exists, not whether it moved: at the end of the dial
  // the call still returns true and the index stays put. Only string numbers outside 0 to 5, such
  // as 6 and -1 below, give false.
  EXPECT_TRUE(tuning.Turn(0, false));
  EXPECT_EQ(tuning.index[0], 0);  // never below the dial
  EXPECT_TRUE(tuning.Turn(1, true));
  EXPECT_EQ(tuning.index[1], 10);
  EXPECT_FALSE(tuning.Turn(6, true));
  EXPECT_FALSE(tuning.Turn(-1, true));
  // Five steps up take string 0 from 0 to 5, and five steps down take string 1 from 10 to 5. The
  // comma joins both calls into one loop body.
  for (int k = 0; k < 5; ++k) tuning.Turn(0, true), tuning.Turn(1, false);
  EXPECT_TRUE(tuning.IsTuned());
}

using namespace scene2;

namespace {

constexpr int kCart = cScene2::CART_SCENE_2;
constexpr int kRoom = cScene2::MENU_SCENE_2;
constexpr int kGuitar = cScene2::MENU_SCENE_2_GUITAR_ZOOM;
constexpr int kDoor = cScene2::MENU_SCENE_2_DOOR_ZOOM;
constexpr int kStep5 = 103211;

constexpr int EV_OPEN_GUITAR_ZOOM = EV_SCENE_2_OPEN_GUITAR_ZOOM;
constexpr int EV_OPEN_GUITAR = EV_SCENE_2_OPEN_GUITAR;
constexpr int EV_USE_TUNER = EV_SCENE_2_USE_TUNER;
constexpr int EV_USE_KEY = EV_SCENE_2_USE_KEY;
constexpr int EV_TAKE_FLASHLIGHT = EV_SCENE_2_TAKE_FLASHLIGHT;
constexpr int EV_PEG_CLICKED = EV_SCENE_2_PEG_CLICKED;
constexpr int EV_ARROW_CLICKED = EV_SCENE_2_ARROW_CLICKED;
constexpr int EV_PLUCK = EV_SCENE_2_PLUCK;
constexpr int EV_GUITAR_TUNED = EV_SCENE_2_GUITAR_TUNED;
constexpr int ARROW_DOWN = CMP_SCENE_2_ARROW_DOWN;
constexpr int ARROW_UP = CMP_SCENE_2_ARROW_UP;
constexpr int PLUCK = CMP_SCENE_2_PLUCK;
constexpr int KEY_COVER = CMP_SCENE_2_KEY_COVER;

// The scene object and the profile both outlive a visit, so a revisit is played as Leave() and
// then Enter() on the same scene, with progress carried over in the profile's bits.
class Scene2Test : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Writes 48 pictures, from zmG_turn0F0 to zmG_turn5F7.
    for (int k = 0; k < 6; ++k)
      for (int f = 0; f < 8; ++f)
        WritePicture("data/scene2/zmG_turn" + std::to_string(k) + "F" + std::to_string(f) + ".png", 32, 32);
    for (const char* p : {"data/scene2/arrowUp.png", "data/scene2/arrowDown.png", "data/scene2/zmG_key.png",
                          "data/scene2/string0.png", "data/scene2/zmG_tunerNeedle.png"})
      WritePicture(p, 16, 16);
    WriteText("data/scene2/text.txt", L"help=Tune it\nhint0=Something sits here\nhint3=Out of tune\n");
  }
  void Enter() {
    // The qualifier is needed: this Enter() hides the base's overload, so an unqualified call with
    // two arguments would not compile.
    SceneFixture::Enter(scene, kCart);
    RunFor(0.05);
  }
  // Reads the profile rather than the scene, so a test sees the progress that a later visit starts
  // from.
  bool Bit(int bit) { return TestBit(profile->GetSceneState(2)->bits, bit); }
  // The guitar opened and the tuner on it, as the player does.
  void PlaceTuner() {
    // Both lists are replaced, not extended, so whatever a test stored there before is lost. Id
    // 200 is entered as used by hand once the tuner has been placed.
    profile->foundInvObjects = {200};
    PostClick(EV_OPEN_GUITAR, kGuitar, CMP_SCENE_2_OPEN_GUITAR);
    Hold(ITEM_TUNER);
    PostClick(EV_USE_TUNER, kGuitar, CMP_SCENE_2_TUNER_SLOT);
    Drop();
    profile->usedInvObjects = {200};
  }
  // Turns every string to the in-tune index with the arrows, then plucks.
  void TuneByHand() {
    // Works from any start indices, since the current index is read again before each arrow click.
    // A string at 8, for example, takes three clicks down to reach 5.
    for (int s = 0; s < cGuitarTuning::kStrings; ++s) {
      PostClick(EV_PEG_CLICKED, kGuitar, CMP_PEG_FIRST + s);
      RunFor(0.05);
      while (scene.GetTuning().index[size_t(s)] != cGuitarTuning::kInTune) {
        const bool up = scene.GetTuning().index[size_t(s)] < cGuitarTuning::kInTune;
        iGUIComponent* arrow = Component(kGuitar, up ? ARROW_UP : ARROW_DOWN);
        // The arrow's event is posted directly, so this check is what proves a player could have
        // reached the arrow. A failure leaves only this helper; the calling test runs on.
        ASSERT_TRUE(arrow->IsVisible() && arrow->IsEnabled()) << "string " << s;
        cEventManager::GetInstance().PostEvent(EV_ARROW_CLICKED, arrow, -1);
        RunFor(0.25);  // the peg turns, then the controls come back
      }
    }
  }
  // What the close-up and the room show once the guitar is tuned.
  std::map<std::string, bool> EndState() {
    // Named entries let two end states be compared in one assertion, with the differing key
    // visible in the failure output. Visibility and enabling change while animations play, so take
    // the snapshot only after they have finished.
    std::map<std::string, bool> s;
    for (int bit : {BIT_GUITAR_OPEN, BIT_TUNER_PLACED, BIT_TUNED, BIT_KEY_TAKEN}) s["bit" + std::to_string(bit)] = Bit(bit);
    s["key shown"] = Component(kGuitar, ITEM_KEY)->IsVisible();
    s["key enabled"] = Component(kGuitar, ITEM_KEY)->IsEnabled();
    s["pluck enabled"] = Component(kGuitar, PLUCK)->IsEnabled();
    s["arrows shown"] = Component(kGuitar, ARROW_UP)->IsVisible() || Component(kGuitar, ARROW_DOWN)->IsVisible();
    bool pegs = false;
    for (int p = CMP_PEG_FIRST; p <= CMP_PEG_LAST; ++p) pegs = pegs || Component(kGuitar, p)->IsEnabled();
    s["pegs enabled"] = pegs;
    s["room key"] = Component(kRoom, CMP_KEY_SMALL)->IsVisible();
    s["room cover"] = Component(kRoom, CMP_KEY_COVER_SMALL)->IsVisible();
    return s;
  }

  cScene2 scene;
};

TEST_F(Scene2Test, TheStartIndicesAreSolvedByHandAndTheSolvedEventComesOnce) {
  Enter();
  PlaceTuner();
  EXPECT_TRUE(Bit(cScene2::BIT_TUNER_PLACED));
  ASSERT_TRUE(WasPosted(EV_PUZZLE_MODE));
  // Drops the events of placing the tuner, so the counts below cover only the tuning and what
  // follows it.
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
  EXPECT_TRUE(Component(kGuitar, ITEM_KEY)->IsVisible());
  EXPECT_TRUE(Component(kGuitar, ITEM_KEY)->IsEnabled());
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);  // line 10006
  // Nothing measured later solves it again.
  PostClick(EV_PLUCK, kGuitar, PLUCK);
  // Longer than the 1.3 s measure, so a second solving would have shown up by now.
  RunFor(1.5);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_EQ(Count(EV_GUITAR_TUNED), 1);
}

TEST_F(Scene2Test, ASkipGivesTheEndStateOfSolvingAndCountsOnlyWhileThePuzzleIsUp) {
  Enter();
  PlaceTuner();
  TuneByHand();
  PostClick(EV_PLUCK, kGuitar, PLUCK);
  // Covers the 1.3 s measure as well as the strum and the falling cover, which the previous test
  // gives 4.6 s in all.
  RunFor(5.0);
  const std::map<std::string, bool> solved = EndState();
  Leave();
  // Reset between the visits, so that the next Enter() starts from an unsolved guitar.
  profile->GetSceneState(2)->bits = 0;
  profile->usedInvObjects.clear();

  Enter();
  // No skip before the tuner sits on the guitar, nor with the close-up away.
  gui->ShowMenu(kGuitar);
  // The two refused skips each lack one condition: here the close-up is up without the tuner,
  // below the tuner is placed but the close-up is hidden.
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
  // The key is put straight into the hand, so the door is tested without solving the guitar first.
  Hold(ITEM_KEY);
  PostClick(EV_USE_KEY, kDoor, CMP_KEY_SLOT);
  Drop();
  EXPECT_TRUE(Bit(cScene2::BIT_DOOR_UNLOCKED));
  EXPECT_TRUE(Component(kDoor, CMP_DOOR_KEY)->IsVisible());  // the key in the lock
  RunFor(0.6);
  EXPECT_TRUE(Component(kDoor, CMP_DOOR_OPENING)->IsVisible());  // the door swings
  // The flashlight stays out of reach during the swing, and is enabled by 1.5 s after the key was
  // used.
  EXPECT_FALSE(Component(kDoor, ITEM_FLASHLIGHT)->IsEnabled());
  RunFor(0.9);
  EXPECT_TRUE(Component(kDoor, ITEM_FLASHLIGHT)->IsEnabled());
  EXPECT_TRUE(Component(kRoom, CMP_FLASHLIGHT_SMALL)->IsVisible());

  Posted().clear();
  PostClick(EV_TAKE_FLASHLIGHT, kDoor, ITEM_FLASHLIGHT);
  ASSERT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_EQ(Last(EV_TAKE_ITEM)->data, Component(kDoor, ITEM_FLASHLIGHT));
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_TRUE(Bit(cScene2::BIT_FLASHLIGHT_TAKEN));
  EXPECT_FALSE(Component(kRoom, CMP_SCENE_2_DOOR_HOTSPOT)->IsEnabled());
  Leave();

  Enter();
  // From here on the state has to come from the saved bits, since the door animation does not run
  // on this visit.
  EXPECT_FALSE(Component(kRoom, CMP_SCENE_2_DOOR_HOTSPOT)->IsEnabled());
  EXPECT_TRUE(Component(kDoor, CMP_NO_FLASHLIGHT)->IsVisible());
  EXPECT_FALSE(Component(kDoor, CMP_DOOR_SHUT)->IsVisible());
  EXPECT_FALSE(Component(kDoor, ITEM_FLASHLIGHT)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, CMP_FLASHLIGHT_SMALL)->IsVisible());
}

TEST_F(Scene2Test, TheTunersPlaceGlintsAndTakesTheTunerOnlyUntilItIsThere) {
  Enter();
  PlaceTuner();
  EXPECT_FALSE(Component(kGuitar, CMP_SCENE_2_TUNER_SLOT)->IsEnabled());
  Leave();

  // Cleared between the visits, so only sparkles registered by the second Enter() are counted.
  scenetest::g_sparkleScale.clear();
  Enter();
  EXPECT_FALSE(Component(kGuitar, CMP_SCENE_2_TUNER_SLOT)->IsEnabled());
  EXPECT_EQ(scenetest::g_sparkleScale.count(SPARKLE_TUNER_SLOT), 0u) << "the tuner's place glints";
  EXPECT_EQ(scenetest::g_sparkleScale.count(SPARKLE_PLUCK), 1u) << "the strings glint";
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
  // The first two rows share one profile and differ only in the close-up: hidden, the answer is a
  // free hint at the way there; shown, it is a hint at the slot itself.
  const Case cases[] = {
      {{200}, {}, 0, false, EV_FREE_HINT_ANSWER, -0.333f},          // the way to the guitar
      {{200}, {}, 0, true, EV_HINT_ANSWER, 0.1541f},                // the tuner slot itself
      {{200}, {200}, 1 << 4, true, EV_HINT_ANSWER, 0.0f},           // tuning: nothing to hint
      {{200}, {200}, 1 << 9, true, EV_HINT_ANSWER, -0.0398f},       // the key once tuned
      {{200, 282}, {200}, 1 << 9, false, EV_FREE_HINT_ANSWER, -0.6503f},  // the door with the key
      {{200, 282, 272}, {200, 282}, 1 << 9, false, EV_HINT_ANSWER, 0.0f},
  };
  // Each row overwrites all the state it depends on but does not enter the scene again, so the
  // hints have to follow the profile as it stands when asked.
  for (const Case& c : cases) {
    profile->foundInvObjects = c.found;
    profile->usedInvObjects = c.used;
    profile->GetSceneState(2)->bits = c.bits;
    if (c.guitarOpen)
      gui->ShowMenu(kGuitar);
    else
      gui->HideMenu(kGuitar);
    // The row number comes from pointer subtraction, which works only because c is a reference
    // into the array. An x of 0 is turned into an empty optional, so no real position may use 0.
    ExpectHint(AskHint(&scene), c.answer, c.x == 0.0f ? std::nullopt : std::optional(c.x),
               "case " + std::to_string(&c - cases));
  }
}

TEST_F(Scene2Test, TheGuitarStepOpensWithTheTunerInHandAndClosesSilentlyWithTheCloseUp) {
  // Entering before the question was answered settles it without a tutorial.
  Enter();
  EXPECT_EQ(profile->tutbits, (1 << 0) | (1 << 31));
  Leave();

  // Bits 11 and 12 are left clear here, so finding them set at the end shows that this step set
  // them.
  profile->tutbits = (1 << 0) | (1 << 1) | (1 << 10) | (1 << 31);
  profile->foundInvObjects = {200};
  Enter();
  RunFor(1.1);
  ASSERT_TRUE(gui->IsMenuShown(kStep5));
  // Cleared so the close-sound check covers only the click that opens the close-up.
  Posted().clear();
  PostClick(EV_OPEN_GUITAR_ZOOM, kRoom, CMP_SCENE_2_GUITAR_HOTSPOT);
  EXPECT_FALSE(gui->IsMenuShown(kStep5));
  EXPECT_FALSE(WasPosted(EV_PLAY_CLOSE_SOUND));
  EXPECT_TRUE(TestBit(profile->tutbits, 11));
  EXPECT_TRUE(TestBit(profile->tutbits, 12));
}

}  // namespace
