// Location 27 on the real GUI manager and the virtual clock: the first
// visit's clip and plank under a locked mouse (and without a clip), the
// coin box solved by dragging its pins through the window's pixels or by a
// skip, the machine cleaned, belted and run, the revisits and the hints.
#include "game/scenes/floor3_west/cScene27.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/FrameworkEvents.h"
#include "engine/gui/cGUIMenu.h"
#include "tests/game/scenes/floor3_west/CoinPuzzleSolver.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/support/MediaTools.h"

using namespace scene27;

namespace {

constexpr int kSite = MENU_SCENE_27;
constexpr int kWheel = MENU_SCENE_27_WHEEL_ZOOM;
constexpr int kCoin = MENU_SCENE_27_COIN_PUZZLE;

Vec2 WindowToWorld(int x, int y) {
  const Vec2 pixel{float(x), float(y)};
  Vec2 world;
  WindowPixelToWorld(&pixel, &world);
  return world;
}

}  // namespace

class Scene27Test : public SceneTest<cScene27> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene27/text.txt",
              L"hint0=Needs a belt\nhint1=Not while it runs\nhint2=A pin is missing\nhint3=The door is shut\n"
              L"hint4=The plank fell\nhint5=Rusted\nhelp=Make a triangle\n");
    for (const char* name : {"p_moned.png", "radio_knob.png", "mosaicpart.png", "z_button.png"}) Picture(name);
    Picture("p_button.png", 32, 32);
  }
  // Every later visit: the clip seen.
  void EnterAfterClip() {
    SetBits({BIT_CUTSCENE_DONE});
    Enter();
  }
  void Use(int item, int menu, int id) {
    Hold(item);
    ClickOn(menu, id);
    Drop();
  }
  // The pins' puzzle in front of the player: the pin inserted, the box open.
  void OpenTheBox() {
    SetBits({BIT_PIN_IN});
    EnterAfterClip();
    ClickOn(kSite, CMP_BOX);
    ASSERT_EQ(scenetest::g_shownCloseUp, kCoin);
  }
  // A pin pressed at its centre and dragged pixel by pixel along its axis to
  // `to`, as the player's hand goes; released at the end. True when the box
  // opened on the way.
  bool DragPin(int pin, int to) {
    const Vec2 centre = scene.GetCoinPuzzle().Pin(pin);
    Vec2 start;
    WorldToWindowPixel(&centre, &start);
    const Vec2 p = PointAtPixel(int(start.x), int(start.y));
    gui->OnLButtonDown(p.x, p.y);
    const bool alongX = cCoinPuzzle::FollowsX(pin);
    int at = alongX ? int(start.x) : int(start.y);
    while (!Bit(BIT_SOLVED)) {
      PointAtPixel(alongX ? at : int(start.x), alongX ? int(start.y) : at);
      Step();
      if (at == to) break;
      at += to > at ? 1 : -1;
    }
    Post(EV_MOUSE_LEFT_UP);
    return Bit(BIT_SOLVED);
  }
  // Whether a shown piece of the coin box lies under p, as the interface
  // asks before it takes a click for one beside the close-up: a piece
  // without a hit rectangle counts where its picture is not clear.
  bool BoxLiesUnder(Vec2 p) {
    cGUIMenu* menu = gui->GetMenu(kCoin);
    for (int i = 0; menu && i < menu->GetComponentCount(); ++i) {
      iGUIComponent* c = menu->GetComponentAt(i);
      if (!c->IsVisible() || c->GetEffectiveAlpha() <= 0.0f) continue;
      const bool pixelTest = c->IsPixelHitTest();
      const float threshold = c->GetState().alphaThreshold;
      if (!c->IsClipOn() && !c->HasHitPolygon()) c->SetPixelHitTest(true, 0.0f);
      const bool hit = c->HitTest(p.x, p.y);
      c->SetPixelHitTest(pixelTest, threshold);
      if (hit) return true;
    }
    return false;
  }
};

TEST_F(Scene27Test, WithoutAClipThePlankFallsAtOnceAndTheMouseStaysFree) {
  Enter();
  EXPECT_TRUE(Bit(BIT_CUTSCENE_DONE));
  EXPECT_FALSE(InputLocked());
  EXPECT_FALSE(Shown(kSite, CMP_VIDEO) && Alpha(kSite, CMP_VIDEO) > 0.0f);
  Posted().clear();
  Post(EV_IDLE_TICK);
  ASSERT_NE(Last(EV_PLAY_REMARK), nullptr);
  EXPECT_EQ(Last(EV_PLAY_REMARK)->desc, 61);
  EXPECT_FALSE(Enabled(kSite, CMP_PLANK_SPOT));
  RunFor(2.0);  // tilt and fall
  EXPECT_TRUE(Enabled(kSite, CMP_PLANK_SPOT));
  ClickOn(kSite, CMP_PLANK_SPOT);
  EXPECT_STREQ(MessageText(), L"The plank fell");
}

TEST_F(Scene27Test, TheClipLocksTheMouseUntilThePlankIsDownAndPlaysOnlyOnce) {
  REQUIRE_TOOL("ffmpeg");
  ASSERT_FALSE(testsupport::MakeClip(folder.File("data/scene27"), "anim.ogg", 256, 256, 10, 2.0, false).empty());
  Enter();
  EXPECT_TRUE(InputLocked());
  EXPECT_FLOAT_EQ(Alpha(kSite, CMP_VIDEO), 1.0f);
  Posted().clear();
  Post(EV_IDLE_TICK);
  EXPECT_FALSE(WasPosted(EV_PLAY_REMARK));  // silent during the clip
  ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 3.6));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE_CUTSCENE);
  EXPECT_EQ(RadioRequest().journalEntry, 27);
  Post(EV_RADIO_LINE_ENDED, nullptr, RADIO_LINE_CUTSCENE);
  ASSERT_TRUE(RunUntil(EV_PLAY_REMARK, 1.6));
  EXPECT_EQ(Last(EV_PLAY_REMARK)->desc, REMARK_AFTER_LINE);
  RunFor(12.3);  // 15.7 s: the clip's time is over, the plank tilts and falls
  EXPECT_TRUE(Bit(BIT_CUTSCENE_DONE));
  EXPECT_TRUE(InputLocked());
  EXPECT_FALSE(Shown(kSite, CMP_VIDEO));  // the two-second clip ended long before
  ASSERT_TRUE(RunUntil(EV_SCENE_27_PLANK_DOWN, 2.0));
  EXPECT_FALSE(InputLocked());
  Revisit();
  EXPECT_FALSE(InputLocked());
  EXPECT_FALSE(Shown(kSite, CMP_VIDEO));
  EXPECT_TRUE(Enabled(kSite, CMP_PLANK_SPOT));
  EXPECT_NEAR(Component(kSite, CMP_PLANK)->GetRotation(), -1.75f, 1e-5f);
}

TEST_F(Scene27Test, ThePinGoesInThenThePinsDraggedThroughTheWindowOpenTheBoxOnce) {
  EnterAfterClip();
  ClickOn(kSite, CMP_BOX);
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));  // no pins to drag yet
  EXPECT_EQ(profile->GetSceneState(27)->map_puzzle[0], 1);
  ClickOn(kCoin, CMP_PIN_SLOT);
  EXPECT_STREQ(MessageText(), L"A pin is missing");
  Posted().clear();
  Use(ITEM_PIN, kCoin, CMP_PIN_SLOT);
  EXPECT_TRUE(Bit(BIT_PIN_IN));
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_TRUE(Shown(kSite, CMP_PIN_IN_BOX));
  EXPECT_TRUE(Shown(kCoin, CMP_PIN_FIRST) && Enabled(kCoin, CMP_PIN_FIRST));

  const coinpuzzletest::cCoinLayout layout = coinpuzzletest::FindLayout(&WindowToWorld, 1024, 768);
  Posted().clear();
  bool solved = false;
  for (int pin = 0; pin < cCoinPuzzle::kPins && !solved; ++pin) solved = DragPin(pin, layout.pixel[size_t(pin)]);
  ASSERT_TRUE(solved);
  EXPECT_EQ(Count(EV_SCENE_27_PUZZLE_SOLVED), 1);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_FALSE(Enabled(kCoin, CMP_PIN_FIRST + 1));
  EXPECT_TRUE(Shown(kCoin, CMP_CENTRE_LIGHT));
  EXPECT_TRUE(Shown(kSite, CMP_BOX_WITH_COIN));
  EXPECT_FALSE(Enabled(kCoin, ITEM_COIN));
  RunFor(1.6);  // the lid slides open, the coin is ready
  EXPECT_TRUE(Enabled(kCoin, ITEM_COIN));
  EXPECT_EQ(Count(EV_SCENE_27_PUZZLE_SOLVED), 1);

  ClickOn(kCoin, ITEM_COIN);
  EXPECT_TRUE(Bit(BIT_COIN_TAKEN));
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_EQ(profile->GetSceneState(27)->map_puzzle[0], 0);
  EXPECT_FALSE(Enabled(kSite, CMP_BOX));
  EXPECT_FALSE(Shown(kSite, CMP_BOX_WITH_COIN));
  EXPECT_TRUE(Shown(kSite, CMP_BOX_OPEN));
}

// The knob taken, its place still belongs to the box: the box's edge lies
// under it, so a click there is no click beside the close-up.
TEST_F(Scene27Test, TheKnobsPlaceStaysPartOfTheBoxOnceItIsTaken) {
  Picture("p_back0.png", 512, 256);
  Picture("p_back1.jpg", 512, 128);
  EnterAfterClip();
  ClickOn(kSite, CMP_BOX);
  ASSERT_EQ(scenetest::g_shownCloseUp, kCoin);
  const Vec2 knob = SpotOf(kCoin, ITEM_RADIO_KNOB);
  Posted().clear();
  ClickOn(kCoin, ITEM_RADIO_KNOB);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  Component(kCoin, ITEM_RADIO_KNOB)->SetVisible(false)->SetEnabled(false);  // the interface takes it
  EXPECT_TRUE(BoxLiesUnder(knob));
  EXPECT_EQ(scenetest::g_shownCloseUp, kCoin);
}

TEST_F(Scene27Test, ASkipSolvesTheBoxAsPlayDoesAndASolvedBoxIsNoPuzzleAgain) {
  OpenTheBox();
  ASSERT_TRUE(WasPosted(EV_PUZZLE_MODE));
  Posted().clear();
  Post(EV_SKIP_PUZZLE);
  EXPECT_TRUE(Bit(BIT_SOLVED));
  EXPECT_EQ(Count(EV_SCENE_27_PUZZLE_SOLVED), 1);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_TRUE(Shown(kCoin, CMP_PIN_FIRST + PIN_LIGHT_OFFSET));
  RunFor(1.6);
  EXPECT_TRUE(Enabled(kCoin, ITEM_COIN));
  Post(EV_SKIP_PUZZLE);  // a late skip solves nothing again
  EXPECT_EQ(Count(EV_SCENE_27_PUZZLE_SOLVED), 1);

  Post(EV_CLOSE_CLOSEUP);
  Revisit();
  EXPECT_TRUE(Shown(kCoin, CMP_CENTRE_LIGHT));
  EXPECT_TRUE(Enabled(kCoin, ITEM_COIN));
  EXPECT_FALSE(Enabled(kCoin, CMP_PIN_FIRST));
  Posted().clear();
  ClickOn(kSite, CMP_BOX);
  EXPECT_EQ(scenetest::g_shownCloseUp, kCoin);
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));
}

TEST_F(Scene27Test, TheMachineIsCleanedBeltedAndRunAndOpensTheWayToTheGarage) {
  EnterAfterClip();
  ClickOn(kSite, CMP_EXIT);
  EXPECT_STREQ(MessageText(), L"The door is shut");
  ClickOn(kSite, CMP_MACHINE);
  EXPECT_EQ(scenetest::g_shownCloseUp, kWheel);
  EXPECT_EQ(profile->GetSceneState(27)->map_lock[0], 1);
  ClickOn(kWheel, CMP_WHEEL_SLOT);
  EXPECT_STREQ(MessageText(), L"Rusted");

  Posted().clear();
  Use(ITEM_RUST_REMOVER, kWheel, CMP_WHEEL_SLOT);
  EXPECT_TRUE(Bit(BIT_RUST_REMOVED));
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  ClickOn(kWheel, CMP_WHEEL_SLOT);  // while the spray works an empty hand does nothing
  EXPECT_FALSE(Bit(BIT_BELT_STEP));
  RunFor(4.85);  // the spray, the frames, the fade
  EXPECT_TRUE(Shown(kWheel, CMP_CLEAN_SLOT));
  EXPECT_TRUE(Shown(kSite, CMP_MACHINE_CLEAN));
  EXPECT_TRUE(Enabled(kWheel, CMP_WHEEL_SLOT));

  ClickOn(kWheel, CMP_WHEEL_SLOT);  // an empty hand: the wheel strip
  EXPECT_TRUE(Bit(BIT_BELT_STEP));
  RunFor(1.1);
  EXPECT_TRUE(Shown(kSite, CMP_SWITCH_NO_BELT));
  EXPECT_FALSE(Enabled(kWheel, CMP_WHEEL_SLOT));
  EXPECT_TRUE(Enabled(kWheel, CMP_BELT_SLOT));
  ClickOn(kWheel, CMP_BELT_SLOT);
  EXPECT_STREQ(MessageText(), L"Needs a belt");

  // The motor without the belt toggles; the band is refused while it runs.
  ClickOn(kWheel, CMP_MOTOR_BUTTON);
  EXPECT_TRUE(scene.IsMotorOn());
  Posted().clear();
  Use(ITEM_RUBBER_BAND, kWheel, CMP_BELT_SLOT);
  EXPECT_TRUE(WasPosted(EV_RETURN_HELD_ITEM));
  EXPECT_STREQ(MessageText(), L"Not while it runs");
  EXPECT_FALSE(Bit(BIT_BAND_FITTED));
  ClickOn(kWheel, CMP_MOTOR_BUTTON);
  EXPECT_FALSE(scene.IsMotorOn());
  Use(ITEM_RUBBER_BAND, kWheel, CMP_BELT_SLOT);
  EXPECT_TRUE(Bit(BIT_BAND_FITTED));
  EXPECT_TRUE(Shown(kWheel, CMP_BAND));
  EXPECT_FALSE(Shown(kSite, CMP_SWITCH_NO_BELT));

  ClickOn(kWheel, CMP_MOTOR_BUTTON);
  EXPECT_TRUE(Bit(BIT_MACHINE_RAN));
  EXPECT_FALSE(Enabled(kWheel, CMP_MOTOR_BUTTON));
  EXPECT_FALSE(Enabled(kSite, CMP_MACHINE));
  EXPECT_EQ(profile->GetSceneState(27)->map_lock[0], 0);
  RunFor(1.1);
  EXPECT_TRUE(Shown(kSite, CMP_DOOR));
  RunFor(1.0);
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  Posted().clear();
  ClickOn(kSite, CMP_EXIT);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_28));

  Revisit();  // the machine's states come back without their animations
  EXPECT_TRUE(Shown(kSite, CMP_DOOR));
  EXPECT_TRUE(Shown(kWheel, CMP_BAND));
  EXPECT_TRUE(Shown(kSite, CMP_SWITCH_BELT));
  EXPECT_FALSE(Shown(kSite, CMP_SWITCH_NO_BELT));
  EXPECT_FALSE(Enabled(kSite, CMP_MACHINE));
}

// The mosaic part lies in the back zone, which leads back to location 26:
// the zone does not react over it until it is taken.
TEST_F(Scene27Test, TheBackZoneSparesTheMosaicPartUntilItIsTaken) {
  EnterAfterClip();
  const PostedEvent* block = Last(EV_BLOCK_BACK_ZONE);
  ASSERT_NE(block, nullptr);
  const Rect4f r = *static_cast<const Rect4f*>(block->data);
  const Vec2 part = SpotOf(kSite, ITEM_MOSAIC_PART);
  EXPECT_TRUE(r.left < part.x && part.x < r.right && r.bottom < part.y && part.y < r.top);
  Own({ITEM_MOSAIC_PART});
  Posted().clear();
  Revisit();
  EXPECT_FALSE(WasPosted(EV_BLOCK_BACK_ZONE));
}

TEST_F(Scene27Test, HintsLeadThroughTheBoxTheMachineAndTheMosaicPart) {
  EnterAfterClip();
  const struct {
    const char* state;
    std::function<void()> set;
    int menu;
    int event;
    std::optional<int> target;
  } cases[] = {
      {"knob: the box", [] {}, kSite, EV_FREE_HINT_ANSWER, CMP_BOX},
      {"knob: inside", [] {}, kCoin, EV_HINT_ANSWER, ITEM_RADIO_KNOB},
      {"pin: inside", [&] { Own({ITEM_RADIO_KNOB, ITEM_PIN}); }, kCoin, EV_HINT_ANSWER, CMP_PIN_SLOT},
      {"puzzle: the box charged", [&] { OwnUsed({ITEM_PIN}); }, kSite, EV_HINT_ANSWER, CMP_BOX},
      {"solved: the box free", [&] { SetBits({BIT_SOLVED}); }, kSite, EV_FREE_HINT_ANSWER, CMP_BOX},
      {"rust remover: the machine", [&] { Own({ITEM_COIN, ITEM_RUST_REMOVER}); }, kSite, EV_FREE_HINT_ANSWER,
       CMP_MACHINE},
      {"rust remover: the slot", [] {}, kWheel, EV_HINT_ANSWER, CMP_WHEEL_SLOT},
      {"the button", [&] { OwnUsed({ITEM_RUST_REMOVER, ITEM_RUBBER_BAND}); SetBits({BIT_RUST_REMOVED}); }, kWheel,
       EV_HINT_ANSWER, CMP_MOTOR_BUTTON},
      {"mosaic part", [&] { SetBits({BIT_MACHINE_RAN}); }, kSite, EV_HINT_ANSWER, ITEM_MOSAIC_PART},
      {"nothing left", [&] { Own({ITEM_MOSAIC_PART}); }, kSite, EV_HINT_ANSWER, std::nullopt},
  };
  for (const auto& c : cases) {
    c.set();
    if (c.menu != kSite) gui->ShowMenu(c.menu);
    const scenetest::cHintAnswer answer = AskHint(&scene);
    ExpectHint(answer, c.event, c.target ? std::optional(SpotOf(c.menu, *c.target).x) : std::nullopt, c.state);
    gui->HideMenu(c.menu == kSite ? kCoin : c.menu);
  }
}

// Until a pin is pressed the box's six links are small squares of 0.0075
// world units.
TEST_F(Scene27Test, TheBoxsLinksAreSmallSquaresUntilDrawnOut) {
  EnterAfterClip();
  for (int id = CMP_LINK_FIRST; id < CMP_LINK_FIRST + 6; ++id) {
    const Vec2* size = Component(kCoin, id)->GetSize();
    EXPECT_FLOAT_EQ(size->x, 0.0075f) << id;
    EXPECT_FLOAT_EQ(size->y, 0.0075f) << id;
  }
}
