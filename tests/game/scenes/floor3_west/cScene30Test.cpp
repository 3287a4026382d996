// Location 30 on the real GUI manager and the virtual clock: the rope and
// the page, the remote control fired and the ladder lowered, the key, the
// restores of a revisit, the dust streak's loop and the hints.
#include "game/scenes/floor3_west/cScene30.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/gui/cEmitter.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene30;

namespace {

constexpr int kRoom = MENU_SCENE_30;
constexpr int kZoom = MENU_SCENE_30_REMOTE_ZOOM;

}  // namespace

class Scene30Test : public SceneTest<cScene30> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The three hint texts are distinct, so a later comparison with MessageText tells which hint
    // was shown.
    WriteText("data/scene30/text.txt", L"hint0=Out of reach\nhint1=A part is missing\nhint2=A diary page\n");
    for (const char* name : {"ropec.png", "journal0.png", "zm_buttonPressed.png", "key.png", "ladder.png"})
      Picture(name);
  }
  // Returns a copy, so a height saved before the ladder moves can be compared with the height
  // afterwards.
  Vec2 LadderAt() { return *Component(kRoom, CMP_LADDER)->GetPosition(); }
  bool Running(int emitter) { return Component(kRoom, emitter)->AsParticleEmitter()->IsRunning(); }
  // The remote part put in through the room's spot and the close-up's slot.
  void InsertRemote() {
    Hold(ITEM_REMOTE);
    ClickOn(kRoom, CMP_REMOTE_SPOT);
    // A failed ASSERT returns from this helper only. The slot click and Drop are then skipped, but
    // the calling test goes on.
    ASSERT_EQ(scenetest::g_shownCloseUp, kZoom);
    ClickOn(kZoom, CMP_SLOT);
    Drop();
  }
};

TEST_F(Scene30Test, TheRopeIsTakenAndThePageReadThroughTheirClicks) {
  Enter();
  EXPECT_TRUE(Bit(BIT_VISITED));  // what location 9's stuck ride waits for
  // Needs ASSERT, not EXPECT, because the next line dereferences the result.
  ASSERT_NE(Last(EV_BLOCK_BACK_ZONE), nullptr);
  EXPECT_FLOAT_EQ(static_cast<Rect4f*>(Last(EV_BLOCK_BACK_ZONE)->data)->left, 0.0413f);

  // Drops the events posted on entry, so the checks below see only what the rope's click causes.
  Posted().clear();
  ClickOn(kRoom, ITEM_ROPE);
  ASSERT_NE(Last(EV_TAKE_ITEM), nullptr);
  EXPECT_EQ(Last(EV_TAKE_ITEM)->data, Component(kRoom, ITEM_ROPE));
  EXPECT_FALSE(WasPosted(EV_SHOW_MESSAGE));  // the ladder's spot lies apart

  ClickOn(kRoom, CMP_PAGE);
  EXPECT_EQ(scenetest::g_shownCloseUp, MENU_DOCUMENT_CLOSEUP);
  EXPECT_FALSE(Component(kRoom, CMP_PAGE)->IsVisible());
  RunFor(0.3);
  ASSERT_NE(Last(EV_ADD_JOURNAL_ENTRY), nullptr);
  EXPECT_EQ(Last(EV_ADD_JOURNAL_ENTRY)->desc, JOURNAL_PAGE);
  Post(EV_READ_JOURNAL_PAGE);
  EXPECT_STREQ(MessageText(), L"A diary page");
}

// Times count from the press of the button. The cursor's opacity is checked at 0.1 s, the red
// light at 1.1 s, the closed close-up at 1.3 s, the ladder's start at 1.8 s and its rest at 4.5 s.
// Each RunFor adds to the ones before it, so changing one moves every later check.
TEST_F(Scene30Test, FiringTheRemoteLocksTheMouseUntilTheCloseUpClosesAndLowersTheLadder) {
  Enter();
  // Must be read before the remote is fired, as the landing is checked relative to this height.
  const Vec2 up = LadderAt();
  Posted().clear();
  ClickOn(kRoom, CMP_LADDER_SPOT);
  EXPECT_STREQ(MessageText(), L"Out of reach");
  EXPECT_FALSE(WasPosted(EV_GOTO_SCENE_31));

  InsertRemote();
  EXPECT_TRUE(Bit(BIT_REMOTE_IN));
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_TRUE(Shown(kRoom, CMP_REMOTE_IN_ROOM));
  EXPECT_FALSE(Enabled(kZoom, CMP_BUTTON));
  RunFor(1.05);  // the part slides in
  EXPECT_TRUE(Enabled(kZoom, CMP_BUTTON));
  EXPECT_FALSE(Shown(kZoom, CMP_BUTTON));  // an unseen area takes the press

  Posted().clear();
  ClickOn(kZoom, CMP_BUTTON);
  EXPECT_TRUE(InputLocked());
  EXPECT_TRUE(Shown(kZoom, CMP_BUTTON));
  RunFor(0.1);
  ASSERT_NE(Last(EV_SET_CURSOR_OPACITY), nullptr);
  EXPECT_EQ(Last(EV_SET_CURSOR_OPACITY)->desc, 20);
  RunFor(1.0);  // 1.1 s: the impulse has run, the close-up is still open
  EXPECT_TRUE(Shown(kRoom, CMP_RED_LIGHT));
  EXPECT_TRUE(InputLocked());
  EXPECT_EQ(scenetest::g_shownCloseUp, kZoom);
  RunFor(0.2);  // 1.3 s: closed, and the mouse is back
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_FALSE(InputLocked());
  EXPECT_FALSE(Bit(BIT_LADDER_DOWN));
  RunFor(0.5);  // 1.8 s: the ladder comes down
  EXPECT_TRUE(Bit(BIT_LADDER_DOWN));
  EXPECT_TRUE(Running(CMP_LADDER_DUST));
  RunFor(2.7);  // landed and settled
  EXPECT_FALSE(Running(CMP_LADDER_DUST));
  // Lowering makes y smaller. The tolerance is wider than the 1e-5 of the revisit test because
  // here the movement was played out frame by frame.
  EXPECT_NEAR(LadderAt().y, up.y - 0.51f, 1e-3f);
  D3DXVECTOR3 colour;
  Component(kRoom, CMP_LADDER)->GetColor(&colour);
  EXPECT_FLOAT_EQ(colour.x, 1.0f);

  Posted().clear();
  // The same spot that answered "Out of reach" at the start now leads on, so its action depends on
  // the ladder's state.
  ClickOn(kRoom, CMP_LADDER_SPOT);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_31));
}

// The first pass takes the key with the ladder still up: the close-up stays open and the room's
// spot stays enabled, since the remote's work is still to be done there. The second pass has the
// ladder down, so the key is the last thing left and both go.
TEST_F(Scene30Test, TheKeyClosesTheCloseUpAndRetiresTheRoomsSpotOnlyOnceTheLadderIsDown) {
  for (const bool ladderDown : {false, true}) {
    // Set before Enter, so that the entry itself restores the lowered ladder.
    if (ladderDown) SetBits({BIT_REMOTE_IN, BIT_LADDER_DOWN});
    Enter();
    ClickOn(kRoom, CMP_REMOTE_SPOT);
    ClickOn(kZoom, ITEM_KEY);
    EXPECT_TRUE(Bit(BIT_KEY_TAKEN));
    EXPECT_FALSE(Shown(kRoom, CMP_KEY_IN_ROOM));
    EXPECT_EQ(scenetest::g_shownCloseUp, ladderDown ? -1 : kZoom) << ladderDown;
    EXPECT_EQ(Enabled(kRoom, CMP_REMOTE_SPOT), !ladderDown) << ladderDown;
    Leave();
    // Clears BIT_KEY_TAKEN as well, otherwise the second pass would start without a key to click.
    profile->GetSceneState(30)->bits = 0;
  }
}

TEST_F(Scene30Test, ARevisitShowsThePartAndThenTheLoweredLadderWithoutTheAnimations) {
  Enter();
  const Vec2 up = LadderAt();
  InsertRemote();
  Revisit();
  EXPECT_TRUE(Shown(kZoom, CMP_REMOTE_PART));
  EXPECT_TRUE(Shown(kRoom, CMP_REMOTE_IN_ROOM));
  EXPECT_TRUE(Enabled(kZoom, CMP_BUTTON));
  EXPECT_FALSE(Shown(kZoom, CMP_BUTTON));
  EXPECT_FALSE(Enabled(kZoom, CMP_SLOT));
  EXPECT_NEAR(LadderAt().y, up.y, 1e-5f);  // still up

  SetBits({BIT_LADDER_DOWN});
  Revisit();
  // No time runs between the revisit and this check, so the height has to come from the restore
  // and not from a replayed drop.
  EXPECT_NEAR(LadderAt().y, up.y - 0.51f, 1e-5f);
  EXPECT_FALSE(Enabled(kRoom, CMP_LADDER_ANCHOR));  // its sparkle ends
  // The reverse of the state before firing, when the button took clicks but was not drawn. Now it
  // is drawn as pressed and takes none.
  EXPECT_TRUE(Shown(kZoom, CMP_BUTTON));
  EXPECT_FALSE(Enabled(kZoom, CMP_BUTTON));
  EXPECT_TRUE(Shown(kZoom, CMP_ZOOM_RED_LIGHT));
  EXPECT_TRUE(Shown(kRoom, CMP_RED_LIGHT));
  EXPECT_EQ(Component(kRoom, CMP_LADDER_SPOT)->GetState().hoverEvent, EV_CURSOR_NORTH);
  EXPECT_TRUE(Enabled(kRoom, CMP_REMOTE_SPOT));  // the key still lies there
}

TEST_F(Scene30Test, TheDustStreakFallsFiveSecondsInThenEveryTwentyOrSoUntilTheRoomIsLeft) {
  Enter();
  RunFor(1.0);
  Leave();  // the gears start from 0 on every entry
  Enter();
  Step();
  // One step of 1/60 s at a rate of 0.45 gives 0.0075. Had the angle of the first visit's full
  // second been kept, it would be near 0.45 and far outside the tolerance.
  EXPECT_NEAR(Component(kRoom, CMP_GEAR_A)->GetRotation(), 0.45f / 60.0f, 1e-3f);
  // Each pair of calls brackets a moment: nothing in the first span, then the event within the
  // short second one. Here the first fall must come about 5 s after entry. The pair further down
  // puts the next one roughly 20.4 to 25.6 s later.
  EXPECT_FALSE(RunUntil(EV_SCENE_30_DUST_FALL, 4.9));
  EXPECT_TRUE(RunUntil(EV_SCENE_30_DUST_FALL, 0.2));
  EXPECT_TRUE(Shown(kRoom, CMP_DUST_STREAK));
  EXPECT_FALSE(RunUntil(EV_SCENE_30_DUST_FALL, 20.4));
  EXPECT_TRUE(RunUntil(EV_SCENE_30_DUST_FALL, 5.2));
  Leave();
  EXPECT_FALSE(FiresWithin(EV_SCENE_30_DUST_RESET, 30.0));
}

TEST_F(Scene30Test, HintsLeadToTheRopeTheKeyTheSlotAndTheButton) {
  Enter();
  // The rows build on each other, because nothing is reset between them. A row with an empty set
  // step relies on what the rows above it own, so their order matters.
  const struct {
    const char* state;
    std::function<void()> set;
    bool inZoom;
    int event;
    std::optional<int> target;  // component of the room or the close-up
  } cases[] = {
      {"rope", [] {}, false, EV_HINT_ANSWER, ITEM_ROPE},
      {"key: the spot", [&] { Own({ITEM_ROPE}); }, false, EV_FREE_HINT_ANSWER, CMP_REMOTE_SPOT},
      {"key: inside", [] {}, true, EV_HINT_ANSWER, ITEM_KEY},
      {"remote part", [&] { Own({ITEM_KEY, ITEM_REMOTE}); }, true, EV_HINT_ANSWER, CMP_SLOT},
      {"button", [&] { OwnUsed({ITEM_REMOTE}); SetBits({BIT_REMOTE_IN}); }, true, EV_HINT_ANSWER, CMP_BUTTON},
      {"nothing left", [&] { SetBits({BIT_LADDER_DOWN}); }, false, EV_HINT_ANSWER, std::nullopt},
  };
  for (const auto& c : cases) {
    c.set();
    // Opens the close-up directly, without a click on the room's spot. For the key, the same state
    // gives a free hint to the spot from the room and an ordinary hint to the item from inside.
    if (c.inZoom) gui->ShowMenu(kZoom);
    const scenetest::cHintAnswer answer = AskHint(&scene);
    // Only the x of the target is handed over for comparison. A row without a target expects an
    // answer that points nowhere.
    ExpectHint(answer, c.event, c.target ? std::optional(SpotOf(c.inZoom ? kZoom : kRoom, *c.target).x)
                                         : std::nullopt, c.state);
    gui->HideMenu(kZoom);
  }
}
