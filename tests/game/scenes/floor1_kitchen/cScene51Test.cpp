// Location 51, the kitchen: the fridge's three stages and the radio line,
// the igniter with and without gas, the can (also closed early), the steel
// mark, the end of the oven, the door's melt and wheel, restores and the
// hint table.
#include "game/scenes/floor1_kitchen/cScene51.h"

#include <initializer_list>
#include <optional>

#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cEmitter.h"
#include "game/scenes/common/cEntranceSparkles.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene51;

namespace {

// Drives the scene through its public surface: clicks by menu and component, events posted by
// hand, and simulated time. Results are read from three places: the saved bits and map fields of
// record 51, the state of the components, and the log of posted events. A test that needs a later
// stage writes its bits before Enter, because entry builds the room from them. RunUntil both
// advances time and reports whether an event came within the limit, so consecutive calls add up,
// while WasPosted looks only at what is already logged.
constexpr int kRoom = MENU_SCENE_51;
constexpr int kOven = MENU_SCENE_51_OVEN_ZOOM;
constexpr int kDoor = MENU_SCENE_51_DOOR_ZOOM;
// Used as a wrong item in the hand, so it has to differ from every item the clicked spot accepts,
// here ITEM_BOTTLE_OPENER.
constexpr int kOtherItem = 509;

class Scene51Test : public SceneTest<cScene51> {
 protected:
  // The base set-up comes first, and the data files are written here so that they exist before any
  // test calls Enter.
  void SetUp() override {
    SceneTest::SetUp();
    settleOnEnter = 0.05;
    // Each key gets its own short word, so MessageIs can tell which hint was shown: "nogas" can
    // only have come from hint4.
    WriteText("data/scene51/text.txt", L"hint0=ice\nhint1=can\nhint3=slot\nhint4=nogas\nhint5=socket\nhint6=flame\n");
    for (const char* strip : {"fire", "zm_fire"}) WriteAtlas("scene51", strip, 30);
    WriteAtlas("scene51", "openPuzzle_anim", 5);
    WriteAtlas("scene51", "ovenHandle", 8);
    for (const char* strip : {"canOpens", "canOpensLight"}) WriteAtlas("scene51", strip, 19);
    WriteAtlas("scene51", "mechAnim", 9);
    WritePicture("data/scene51/zm_signAnim.png");
  }
  // The solved state is kept in the record that kColourBlocksSolved names, not among the bits of
  // record 51, so it has to be set separately from SetBits and before Enter.
  void SolvePuzzle() { SetBitOf(shared::kColourBlocksSolved); }
  // Needs the oven spot to be enabled, so it cannot be used once both oven finds are taken. A
  // failed ASSERT leaves only this helper, and the calling test runs on.
  void OpenOven() {
    ClickOn(kRoom, CMP_OVEN_SPOT);
    ASSERT_EQ(OpenedCloseUp(), kOven);
  }
  // Only adds bits and clears none, so a second call builds on the first; the hint table therefore
  // zeroes the record before each row.
  void SetBits(std::initializer_list<int> bits) {
    for (int bit : bits) SetSceneBit(51, bit);
  }
  cAnimatedWindowUV2* Strip(int menu, int id) { return Component(menu, id)->AsAnimatedWindowUV2(); }
  bool HoMarker() { return Record(51)->map_ho[0] == 1; }
};

}  // namespace

// Both clicks go to the same spot and differ only in what the first has saved. The closing
// two-second wait outlasts the 1.5 s after which the radio line comes on a solved visit, so
// silence there shows that the line depends on the blocks.
TEST_F(Scene51Test, TheFirstFridgeClickOpensThePanelAndOnlyTheSecondGoesToTheBlocks) {
  Enter();
  ClickOn(kRoom, CMP_FRIDGE_SPOT);
  EXPECT_TRUE(Bit(51, BIT_FRIDGE_PANEL_OPEN));
  EXPECT_EQ(Record(51)->map_puzzle[0], 1);
  EXPECT_FALSE(WasPosted(EV_GOTO_SCENE_70));
  EXPECT_TRUE(Strip(kRoom, CMP_FRIDGE_PANEL)->IsPlaying());
  Posted().clear();
  ClickOn(kRoom, CMP_FRIDGE_SPOT);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_70));
  // No radio line while the blocks are unsolved.
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 2.0));
}

TEST_F(Scene51Test, OnceTheBlocksAreSolvedTheFridgeOpensASecondInAndLeadsToTheHiddenObjects) {
  SetBits({BIT_FRIDGE_PANEL_OPEN});
  SolvePuzzle();
  Enter();
  // Until the opening event the spot takes no clicks, so the player can go neither to the blocks
  // nor behind the fridge while the door is still shut.
  EXPECT_FALSE(Enabled(kRoom, CMP_FRIDGE_SPOT));
  EXPECT_FALSE(Shown(kRoom, CMP_FRIDGE_DOOR));
  // The limits add up: at most 1.0 s here and 0.6 s for the radio line below make 1.6 s, just
  // enough for a line due 1.5 s after entry.
  ASSERT_TRUE(RunUntil(EV_SCENE_51_FRIDGE_OPENS, 1.0));
  EXPECT_TRUE(Bit(51, BIT_FRIDGE_OPEN));
  EXPECT_TRUE(Shown(kRoom, CMP_FRIDGE_DOOR));
  EXPECT_TRUE(Enabled(kRoom, CMP_FRIDGE_SPOT));
  EXPECT_TRUE(HoMarker());
  EXPECT_TRUE(Component(kRoom, cEntranceSparkles::EMIT_HO_ENTRANCE_SMOKE)->AsParticleEmitter()->IsRunning());
  // The radio line 1.5 s after entry, once across visits.
  ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  // The whole fridge leads behind it now: a click low on its door.
  Posted().clear();
  // A bare point instead of ClickOn, because the extent of the clickable area is being checked and
  // not just that the spot reacts.
  Click(Vec2(-0.62f, -0.35f));
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_67));
  // Later entries: at once, without the sound's delay; no second line.
  Revisit();
  EXPECT_TRUE(Shown(kRoom, CMP_FRIDGE_DOOR));
  EXPECT_TRUE(Enabled(kRoom, CMP_FRIDGE_SPOT));
  // Two seconds outlast both the opening delay and the 1.5 s of the radio line, so the two
  // absences below mean the events are not coming, not that they are late.
  RunFor(2.0);
  EXPECT_FALSE(WasPosted(EV_SCENE_51_FRIDGE_OPENS));
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  // Passed: the fridge is inert and its entrance gone from the map.
  profile->SetScenePassed(RECORD_HIDDEN_OBJECTS);
  Revisit();
  EXPECT_FALSE(Enabled(kRoom, CMP_FRIDGE_SPOT));
  EXPECT_TRUE(Shown(kRoom, CMP_FRIDGE_DOOR));
  EXPECT_FALSE(HoMarker());
  EXPECT_FALSE(Component(kRoom, cEntranceSparkles::EMIT_HO_ENTRANCE_SMOKE)->AsParticleEmitter()->IsRunning());
}

// The igniter is pulled twice. Without gas it runs through sparks, refusal and return; with gas it
// ends in the lit burner and never returns. In both cases it is disabled from the click on, so a
// second pull cannot overlap the first.
TEST_F(Scene51Test, TheIgniterSpringsBackWithoutGasAndLightsTheBurnerWithIt) {
  Enter();
  OpenOven();
  EXPECT_EQ(Record(51)->map_minigame[0], 1);
  Posted().clear();
  ClickOn(kOven, CMP_IGNITER);
  EXPECT_FALSE(Enabled(kOven, CMP_IGNITER));
  ASSERT_TRUE(RunUntil(EV_SCENE_51_IGNITER_SPARKS, 0.3));
  EXPECT_TRUE(Component(kOven, CMP_IGNITER_SPARKS)->AsParticleEmitter()->IsRunning());
  // The refusal is tied to the end of the stroke, not to the click: only here do the message
  // appear and the sparks stop.
  ASSERT_TRUE(RunUntil(EV_SCENE_51_HANDLE_DONE, 0.7));
  EXPECT_TRUE(MessageIs(L"nogas"));
  EXPECT_FALSE(Component(kOven, CMP_IGNITER_SPARKS)->AsParticleEmitter()->IsRunning());
  EXPECT_FALSE(Enabled(kOven, CMP_IGNITER));  // not before it is back
  ASSERT_TRUE(RunUntil(EV_SCENE_51_HANDLE_BACK, 0.8));
  EXPECT_TRUE(Enabled(kOven, CMP_IGNITER));
  EXPECT_FALSE(Bit(51, BIT_BURNER_LIT));

  // The gas handle fitted and turned, then the igniter again.
  ClickOn(kOven, CMP_GAS_SOCKET, ITEM_GAS_HANDLE);
  EXPECT_TRUE(Bit(51, BIT_GAS_HANDLE_FITTED));
  EXPECT_TRUE(Shown(kRoom, CMP_ROOM_GAS_HANDLE));
  ClickOn(kOven, CMP_GAS_HANDLE_SPOT);
  EXPECT_TRUE(Bit(51, BIT_GAS_ON));
  EXPECT_FALSE(Enabled(kOven, CMP_GAS_HANDLE_SPOT));
  ClickOn(kOven, CMP_IGNITER);
  ASSERT_TRUE(RunUntil(EV_SCENE_51_BURNER_LIT, 1.0));
  EXPECT_TRUE(Bit(51, BIT_BURNER_LIT));
  EXPECT_TRUE(scene.IsBurnerLit());
  EXPECT_FALSE(Enabled(kOven, CMP_IGNITER));  // stays pressed
  EXPECT_TRUE(Enabled(kOven, CMP_FLAME_SPOT));
  // Gives the cross-fade time to finish, since the alphas below are compared with their end
  // values, 1 for the lit back wall and 0 for the unlit can.
  RunFor(0.6);
  EXPECT_TRUE(Shown(kOven, CMP_OVEN_FIRE));
  EXPECT_NEAR(Alpha(kOven, CMP_OVEN_BACK_LIT_UPPER), 1.0f, 0.01f);
  EXPECT_NEAR(Alpha(kOven, CMP_CAN_CLOSED), 0.0f, 0.01f);
  EXPECT_TRUE(Shown(kRoom, CMP_PIPE_LIGHT));
  // With the 0.6 s above this makes 1.6 s since the burner lit, twice the 0.8 s allowed for the
  // handle's return without gas.
  RunFor(1.0);
  EXPECT_FALSE(WasPosted(EV_SCENE_51_HANDLE_BACK));
}

// Closing the oven acts as a shortcut only while the can is opening: the rest of the opening is
// skipped and the key is ready. The first half closes it with the can untouched, to show that
// closing alone yields nothing.
TEST_F(Scene51Test, ClosingTheOvenWhileTheCanOpensHandsOutTheKeyAtOnceButAClosedCanNothing) {
  Enter();
  OpenOven();
  // Closed before the can is opened: no key, now or later.
  Post(EV_CLOSE_CLOSEUP);
  EXPECT_FALSE(WasPosted(EV_SCENE_51_KEY_READY));
  RunFor(4.0);
  EXPECT_FALSE(Enabled(kOven, CMP_KEY));

  OpenOven();
  Posted().clear();
  ClickOn(kOven, CMP_CAN_SPOT);
  EXPECT_TRUE(MessageIs(L"can"));
  ClickOn(kOven, CMP_CAN_SPOT, kOtherItem);
  EXPECT_FALSE(Bit(51, BIT_CAN_OPEN));
  ClickOn(kOven, CMP_CAN_SPOT, ITEM_BOTTLE_OPENER);
  EXPECT_TRUE(Bit(51, BIT_CAN_OPEN));
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_TRUE(Shown(kRoom, CMP_CAN_FALLEN));
  EXPECT_FALSE(Shown(kRoom, CMP_CAN));
  EXPECT_TRUE(Shown(kOven, CMP_CAN_OPENS));
  // One second in, the opening is still under way, so the close that follows interrupts it.
  RunFor(1.0);
  EXPECT_FALSE(Enabled(kOven, CMP_KEY));
  Post(EV_CLOSE_CLOSEUP);
  EXPECT_TRUE(Enabled(kOven, CMP_KEY));
  // Fails only for a strip that is both running and short of its end; a stopped strip passes at
  // any progress.
  EXPECT_FALSE(Strip(kOven, CMP_CAN_OPENS)->IsPlaying() && Strip(kOven, CMP_CAN_OPENS)->GetProgress() < 1.0f);
  // Exactly one, because the close posts the event itself; the one the opening had queued must not
  // add a second.
  EXPECT_EQ(Count(EV_SCENE_51_KEY_READY), 1);
  EXPECT_FALSE(FiresWithin(EV_SCENE_51_KEY_READY, 3.0));  // the queued one went
}

TEST_F(Scene51Test, TheMarkGoesIntoTheFlameOnlyWhileItBurnsAndTheSecondTakeEndsTheOven) {
  SetBits({BIT_GAS_HANDLE_FITTED, BIT_GAS_ON, BIT_CAN_OPEN});
  Enter();
  OpenOven();
  EXPECT_FALSE(Enabled(kOven, CMP_FLAME_SPOT));
  EXPECT_TRUE(Enabled(kOven, CMP_KEY));  // a can opened on an earlier visit
  Leave();
  // Changed between Leave and Enter, so that the flame spot is built from the new bit on entry.
  // The gas and can bits set earlier stay.
  SetBits({BIT_BURNER_LIT});
  Enter();
  OpenOven();
  ASSERT_TRUE(Enabled(kOven, CMP_FLAME_SPOT));
  ClickOn(kOven, CMP_FLAME_SPOT, ITEM_STEEL_MARK);
  EXPECT_TRUE(Bit(51, BIT_MARK_IN_FIRE));
  EXPECT_FALSE(Enabled(kOven, CMP_FLAME_SPOT));
  EXPECT_TRUE(Shown(kRoom, CMP_ROOM_HOT_SIGN));
  EXPECT_FALSE(Enabled(kOven, CMP_HOT_MARK));
  // The mark can be taken out only after this event; until then its component is disabled although
  // the bit is already saved.
  ASSERT_TRUE(RunUntil(EV_SCENE_51_HOT_MARK_READY, 1.1));
  EXPECT_TRUE(Enabled(kOven, CMP_HOT_MARK));
  Posted().clear();
  ClickOn(kOven, CMP_HOT_MARK);
  EXPECT_TRUE(Bit(51, BIT_HOT_MARK_TAKEN));
  EXPECT_EQ(Last(EV_TAKE_ITEM)->data, Component(kOven, CMP_HOT_MARK));
  EXPECT_FALSE(Shown(kRoom, CMP_ROOM_HOT_SIGN));
  // The key is still in the oven, so the close-up stays open. Only the key's click below completes
  // the pair, closes the oven, disables its spot and clears the map field.
  EXPECT_FALSE(WasPosted(EV_CLOSE_CLOSEUP));
  ClickOn(kOven, CMP_KEY);
  EXPECT_TRUE(Bit(51, BIT_KEY_TAKEN));
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_FALSE(Enabled(kRoom, CMP_OVEN_SPOT));
  EXPECT_EQ(Record(51)->map_minigame[0], 0);
  Revisit();
  EXPECT_FALSE(Enabled(kRoom, CMP_OVEN_SPOT));
  EXPECT_TRUE(Shown(kOven, CMP_CAN_EMPTY_LIT));
}

TEST_F(Scene51Test, TheMarkMeltsTheIceAndTheWheelOpensTheWayOn) {
  Enter();
  ClickOn(kRoom, CMP_DOOR_SPOT);
  ASSERT_EQ(OpenedCloseUp(), kDoor);
  EXPECT_TRUE(RunUntil(EV_ADD_JOURNAL_ENTRY, 0.6));
  ClickOn(kDoor, CMP_ICE_SPOT);
  EXPECT_TRUE(MessageIs(L"ice"));
  ClickOn(kDoor, CMP_MARK_SLOT);
  EXPECT_TRUE(MessageIs(L"slot"));
  ClickOn(kDoor, CMP_MARK_SLOT, ITEM_HOT_STEEL_MARK);
  // Saved with the click, before the melting has played, so a visit cut short loses nothing: the
  // next test enters with only this bit and finds the wheel ready.
  EXPECT_TRUE(Bit(51, BIT_ICE_MELTED));
  EXPECT_FALSE(Enabled(kDoor, CMP_MARK_SLOT));
  EXPECT_FALSE(Enabled(kDoor, CMP_ICE_SPOT));
  EXPECT_TRUE(Shown(kRoom, CMP_MARK_HOT));
  EXPECT_TRUE(Component(kDoor, CMP_STEAM)->AsParticleEmitter()->IsRunning());
  ASSERT_TRUE(RunUntil(EV_SCENE_51_ICE_MELTED, 3.1));
  ASSERT_TRUE(RunUntil(EV_SCENE_51_WHEEL_READY, 1.0));
  EXPECT_TRUE(Enabled(kDoor, CMP_WHEEL));
  EXPECT_TRUE(Shown(kRoom, CMP_WHEEL_LOCK));
  // Melting the ice is not enough: the exit opens only when the wheel is turned.
  EXPECT_FALSE(Enabled(kRoom, CMP_EXIT_52));
  ClickOn(kDoor, CMP_WHEEL);
  EXPECT_TRUE(Bit(51, BIT_DOOR_OPEN));
  EXPECT_TRUE(Enabled(kRoom, CMP_EXIT_52));
  EXPECT_FALSE(Enabled(kRoom, CMP_DOOR_SPOT));
  EXPECT_TRUE(Shown(kRoom, CMP_DOOR_OPEN));
  // Together with the next line this brackets the close: not within 0.8 s of the wheel's click,
  // but by 1.1 s.
  EXPECT_FALSE(RunUntil(EV_CLOSE_CLOSEUP, 0.8));
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 0.3));
  // Taken away by hand so that the next click reaches the room and not the close-up.
  gui->HideMenu(kDoor);
  Posted().clear();
  ClickOn(kRoom, CMP_EXIT_52);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_52));
}

TEST_F(Scene51Test, ARevisitWithTheIceMeltedOffersTheWheelWithoutItsSparkle) {
  SetBits({BIT_ICE_MELTED});
  Enter();
  EXPECT_TRUE(Shown(kDoor, CMP_WHEEL));
  EXPECT_TRUE(Enabled(kDoor, CMP_WHEEL));
  EXPECT_FALSE(Shown(kDoor, CMP_ICE));
  EXPECT_TRUE(Shown(kRoom, CMP_MARK_COLD));
  EXPECT_FALSE(Shown(kRoom, CMP_DOOR_ICE));
  EXPECT_FALSE(Enabled(kDoor, CMP_MARK_SLOT));
  // Other sparkles are allowed; only one with the wheel's image fails. The descriptor is read
  // through the logged pointer, so it has to outlive the post.
  for (const PostedEvent& e : Posted())
    if (e.id == EV_ADD_SPARKLE) {
      EXPECT_NE(static_cast<cSparkleDesc*>(e.data)->sparkleImage, Component(kDoor, SPARKLE_WHEEL));
    }
}

// One scene stays entered while each row rewrites the state beneath it, so the hint has to be
// worked out from the records when asked. For "the flame", three oven bits are set, the gas handle
// and steel mark count as found, the oven is shown, and the answer must be EV_HINT_ANSWER at
// (-0.0444, 0.0774).
TEST_F(Scene51Test, TheHintWalksTheFridgeTheOvenAndTheDoorInTurn) {
  const struct {
    const char* what;
    std::initializer_list<int> bits;
    bool solved;
    std::initializer_list<int> found;
    // The close-up shown while the hint is asked for, or -1 for the room alone.
    int closeUp;
    int event;
    // Empty where the answer must carry no place, as when everything is done.
    std::optional<Vec2> spot;
  } cases[] = {
      {"the panel first", {}, false, {ITEM_BOTTLE_OPENER}, -1, EV_HINT_ANSWER, Vec2(-0.6052f, -0.0098f)},
      {"the open fridge", {BIT_FRIDGE_PANEL_OPEN, BIT_FRIDGE_OPEN}, true, {}, -1, EV_HINT_ANSWER,
       Vec2(-0.6007f, -0.1165f)},
      {"the fridge about to open", {BIT_FRIDGE_PANEL_OPEN}, true, {}, -1, EV_HINT_ANSWER, Vec2(-0.5992f, -0.0128f)},
      {"the oven for the can", {BIT_FRIDGE_PANEL_OPEN, BIT_FRIDGE_OPEN}, true, {ITEM_BOTTLE_OPENER}, -1,
       EV_HINT_ANSWER, Vec2(-0.6007f, -0.1165f)},
      {"the can", {}, true, {ITEM_BOTTLE_OPENER}, kOven, EV_HINT_ANSWER, Vec2(0.2353f, 0.1255f)},
      {"the socket from the room", {}, true, {ITEM_GAS_HANDLE}, -1, EV_FREE_HINT_ANSWER, Vec2(-0.1782f, -0.0413f)},
      {"the socket", {}, true, {ITEM_GAS_HANDLE}, kOven, EV_HINT_ANSWER, Vec2(-0.3255f, 0.3571f)},
      {"the handle", {BIT_GAS_HANDLE_FITTED}, true, {ITEM_GAS_HANDLE, ITEM_STEEL_MARK}, kOven, EV_FREE_HINT_ANSWER,
       Vec2(-0.3315f, 0.3601f)},
      {"the igniter", {BIT_GAS_HANDLE_FITTED, BIT_GAS_ON}, true, {ITEM_GAS_HANDLE, ITEM_STEEL_MARK}, kOven,
       EV_FREE_HINT_ANSWER, Vec2(-0.0564f, -0.0639f)},
      {"the flame", {BIT_GAS_HANDLE_FITTED, BIT_GAS_ON, BIT_BURNER_LIT}, true, {ITEM_GAS_HANDLE, ITEM_STEEL_MARK},
       kOven, EV_HINT_ANSWER, Vec2(-0.0444f, 0.0774f)},
      {"the door", {}, true, {ITEM_HOT_STEEL_MARK}, -1, EV_FREE_HINT_ANSWER, Vec2(0.6999f, -0.0624f)},
      {"the slot", {}, true, {ITEM_HOT_STEEL_MARK}, kDoor, EV_FREE_HINT_ANSWER, Vec2(0.2383f, -0.0444f)},
      {"the wheel", {BIT_ICE_MELTED}, true, {ITEM_HOT_STEEL_MARK}, kDoor, EV_FREE_HINT_ANSWER,
       Vec2(-0.088f, -0.0594f)},
      {"all done", {BIT_DOOR_OPEN}, true, {ITEM_HOT_STEEL_MARK}, -1, EV_HINT_ANSWER, std::nullopt},
  };
  Enter();
  for (const auto& c : cases) {
    Record(51)->bits = 0;
    SetBits(c.bits);
    // Overwrites the whole word, so an unsolved row also undoes the solved state of the row before
    // it.
    Record(shared::kColourBlocksSolved.record)->bits = c.solved ? 1u << shared::kColourBlocksSolved.bit : 0u;
    profile->foundInvObjects.assign(c.found.begin(), c.found.end());
    if (c.closeUp >= 0) gui->ShowMenu(c.closeUp);
    ExpectHintAt(AskHint(&scene), c.event, c.spot, c.what);
    // Hidden again, or the next row would be asked with this close-up still open.
    if (c.closeUp >= 0) gui->HideMenu(c.closeUp);
  }
}
