// Location 49 on the real GUI manager and the virtual clock: the keypad
// refused without the card, the card powering it, wrong codes and the right
// one before and after the note of location 38, the door that then opens,
// its radio line, the camel, what a later visit shows, and the hints.
#include "game/scenes/floor1_first/cScene49.h"

#include <gtest/gtest.h>

#include <string>

#include "game/scenes/common/KeypadCode.h"
#include "game/scenes/floor1_first/Scene49Ids.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene49;

// Drives the scene with simulated clicks, held items and posted events, then checks what its menus
// show and enable, which events it posts and which bits its record holds. The record is the state
// the steps share: SetOwn writes a bit straight into it to jump to a later stage, and Revisit
// enters again on the same record to see what the scene rebuilds from it. The keypad helpers need
// the scene entered and the keypad close-up open before a key is clicked. Timed effects are
// reached by advancing the clock with Step, RunFor and RunUntil.
class Scene49Test : public SceneTest<cScene49> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene49/text.txt", L"tip0=A card slot\n");
  }
  void OpenKeypad() {
    ClickOn(MENU_SCENE_49, CMP_KEYPAD);
    ASSERT_EQ(scenetest::g_shownCloseUp, MENU_SCENE_49_KEYPAD_ZOOM);
  }
  void Type(const std::string& digits) {
    for (char c : digits) ClickOn(MENU_SCENE_49_KEYPAD_ZOOM, cKeypad::ButtonOf(c));
  }
  // Each Shown result adds 0 or 1, so five lit yellow lamps give 5. The six ids starting at
  // `first` have to be consecutive for this to count one colour only.
  int Lamps(int first) {
    int n = 0;
    for (int k = 0; k < 6; ++k) n += Shown(MENU_SCENE_49_KEYPAD_ZOOM, first + k);
    return n;
  }
  // Changes only the first digit, so the entry keeps its length and is refused for its value
  // alone. A leading '4' becomes '5', while '9' wraps to '0' so that it stays a digit with a
  // button.
  std::string Wrong() {
    std::string wrong = kKeypadCode;
    wrong[0] = wrong[0] == '9' ? '0' : char(wrong[0] + 1);
    return wrong;
  }
};

TEST_F(Scene49Test, KeysWithoutTheCardBuzzAndBlinkTheSlotLight) {
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  OpenKeypad();
  Posted().clear();
  ClickOn(MENU_SCENE_49_KEYPAD_ZOOM, cKeypad::ButtonOf('5'));
  EXPECT_EQ(scene.GetKeypad().Lit(), 0);
  // Counts on and off transitions from a dark light: two blinks are on, off, on, off, which makes
  // 4 and leaves the light dark again.
  int changes = 0;
  bool lit = false;
  for (int i = 0; i < 30; ++i) {
    Step();
    const bool now = Shown(MENU_SCENE_49_KEYPAD_ZOOM, CMP_SLOT_LIGHT);
    changes += now != lit;
    lit = now;
  }
  EXPECT_EQ(changes, 4);
  Posted().clear();
  ClickOn(MENU_SCENE_49_KEYPAD_ZOOM, CMP_CARD_SLOT);
  ASSERT_NE(Message(), nullptr);
  EXPECT_STREQ(Message(), L"A card slot");
}

TEST_F(Scene49Test, TheCodeOpensTheDoorOnlyOnceTheNoteIsRead) {
  // With the radio line marked as played, the close-up that closes after the door opens does not
  // start it in the middle of this test.
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  HoldItem(ITEM_KEYCARD);
  OpenKeypad();
  EXPECT_FALSE(WasPosted(EV_HELD_ITEM_REJECTED)) << "the card stays held as the keypad opens";
  Use(ITEM_KEYCARD, MENU_SCENE_49_KEYPAD_ZOOM, CMP_CARD_SLOT);
  EXPECT_TRUE(Bit(BIT_CARD_IN));
  EXPECT_TRUE(Shown(MENU_SCENE_49, CMP_CARD_IN_DOOR));
  // The card's bit is set at once, but the keys come alive only after a short delay, so the armed
  // state is checked on both sides of it.
  EXPECT_FALSE(scene.GetKeypad().IsArmed());
  RunFor(0.25);
  EXPECT_TRUE(scene.GetKeypad().IsArmed());
  EXPECT_TRUE(Shown(MENU_SCENE_49_KEYPAD_ZOOM, CMP_SLOT_LIGHT));
  // A wrong code, then the right one before the note: both refused, the
  // keys dead for 0.6 s each time.
  for (const std::string& entry : {Wrong(), std::string(kKeypadCode)}) {
    // Five digits light five yellow lamps and decide nothing yet. The rest of the entry completes
    // the code, and that is what triggers the check and disarms the keys.
    Type(entry.substr(0, 5));
    EXPECT_EQ(Lamps(CMP_FIRST_YELLOW), 5);
    Type(entry.substr(5));
    EXPECT_FALSE(scene.GetKeypad().IsArmed());
    RunFor(0.25);
    EXPECT_EQ(Lamps(CMP_FIRST_YELLOW), 0);
    EXPECT_EQ(Lamps(CMP_FIRST_RED), 6);
    // This key falls inside the dead time, 0.25 s after the refusal, and must not count as the
    // first digit of a new entry.
    ClickOn(MENU_SCENE_49_KEYPAD_ZOOM, cKeypad::ButtonOf('1'));
    EXPECT_EQ(scene.GetKeypad().Lit(), 0);
    // 0.25 s and 0.4 s add up to 0.65 s, just past the 0.6 s for which the keys are dead.
    RunFor(0.4);
    EXPECT_TRUE(scene.GetKeypad().IsArmed());
    EXPECT_FALSE(Bit(BIT_DOOR_OPEN));
  }
  // The same code that was refused in the loop is typed again, so the note's bit is the only thing
  // that has changed.
  SetBitOf(shared::kNoteTaken);
  Type(kKeypadCode);
  EXPECT_TRUE(Bit(BIT_DOOR_OPEN));
  EXPECT_EQ(Record(49)->map_lock[0], 0);
  EXPECT_TRUE(Enabled(MENU_SCENE_49, CMP_DOOR_EXIT));
  EXPECT_FALSE(Enabled(MENU_SCENE_49, CMP_KEYPAD));
  RunFor(0.3);
  EXPECT_EQ(Lamps(CMP_FIRST_GREEN), 6);
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 0.8));
  RunFor(0.2);
  EXPECT_TRUE(Shown(MENU_SCENE_49, CMP_DOOR_OPEN));
  EXPECT_FLOAT_EQ(Alpha(MENU_SCENE_49, CMP_DOOR_OPEN), 1.0f);
  Posted().clear();
  ClickOn(MENU_SCENE_49, CMP_DOOR_EXIT);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_53));
}

// A click on the card slot posted without its component (no menu sent it)
// still takes the card and powers the keypad.
TEST_F(Scene49Test, ACardSlotClickWithoutItsComponentStillTakesTheCard) {
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  OpenKeypad();
  HoldItem(ITEM_KEYCARD);
  Post(EV_SCENE_49_CARD_SLOT);
  EXPECT_TRUE(Bit(BIT_CARD_IN));
  RunFor(0.25);
  EXPECT_TRUE(scene.GetKeypad().IsArmed());
}

// The line follows the keypad's close 0.35 s later, once; a visit that
// missed it plays it 0.5 s after arrival.
TEST_F(Scene49Test, TheRadioLineFollowsTheOpenDoorOnce) {
  Enter();
  RunFor(1.0);
  SetOwn(BIT_DOOR_OPEN);
  Post(EV_CLOSE_CLOSEUP);
  // The two waits bracket the 0.35 s delay: nothing within 0.3 s, then the line before 0.4 s have
  // passed.
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 0.3));
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.1));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  Post(EV_CLOSE_CLOSEUP);
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 1.0));
  // Clears the single bit in the record while the door's bit stays set, which gives the state of a
  // player who left before the line could play.
  Record(49)->bits &= ~(1 << BIT_RADIO_PLAYED);
  Revisit();
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
}

TEST_F(Scene49Test, TheCamelIsTakenAndALaterVisitKeepsTheDoorsState) {
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  ClickOn(MENU_SCENE_49, CMP_PAINTING);
  ASSERT_EQ(scenetest::g_shownCloseUp, MENU_SCENE_49_PAINTING_ZOOM);
  Posted().clear();
  ClickOn(MENU_SCENE_49_PAINTING_ZOOM, CMP_CAMEL);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Bit(BIT_CAMEL_TAKEN));
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_FALSE(Shown(MENU_SCENE_49, CMP_CAMEL_ON_PAINTING));
  EXPECT_FALSE(Enabled(MENU_SCENE_49, CMP_PAINTING));
  // The bit is written without using the card, so what the next visit shows can come only from the
  // record.
  SetOwn(BIT_CARD_IN);
  Revisit();
  EXPECT_FALSE(Enabled(MENU_SCENE_49, CMP_PAINTING));
  EXPECT_TRUE(scene.GetKeypad().IsArmed());
  EXPECT_FALSE(Enabled(MENU_SCENE_49_KEYPAD_ZOOM, CMP_CARD_SLOT));
  EXPECT_TRUE(Shown(MENU_SCENE_49_KEYPAD_ZOOM, CMP_CARD));
  // The card alone powers the keypad; the exit stays closed until the door's own bit is set.
  EXPECT_FALSE(Enabled(MENU_SCENE_49, CMP_DOOR_EXIT));
  SetOwn(BIT_DOOR_OPEN);
  Revisit();
  EXPECT_TRUE(Shown(MENU_SCENE_49, CMP_DOOR_OPEN));
  EXPECT_TRUE(Enabled(MENU_SCENE_49, CMP_DOOR_EXIT));
  EXPECT_FALSE(Enabled(MENU_SCENE_49, CMP_KEYPAD));
  EXPECT_FALSE(Shown(MENU_SCENE_49, CMP_CARD_IN_DOOR));
  EXPECT_EQ(Lamps(CMP_FIRST_GREEN), 0) << "the lamps are not kept";
}

// Each step changes the items found, the open close-up or a bit, and asks again. Places in the
// room that open a close-up are answered with EV_FREE_HINT_ANSWER; places inside the close-up, and
// answers without a place (nullopt), come as EV_HINT_ANSWER.
TEST_F(Scene49Test, HintsGoFromTheCamelToTheCardToTheKeys) {
  SetOwn(BIT_RADIO_PLAYED);
  Enter();
  ExpectHintAt(AskHint(nullptr), EV_FREE_HINT_ANSWER, Vec2(-0.3015f, -0.0038f), "the painting");
  Found({ITEM_CAMEL});
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "no card yet");
  Found({ITEM_CAMEL, ITEM_KEYCARD});
  ExpectHintAt(AskHint(nullptr), EV_FREE_HINT_ANSWER, Vec2(0.3541f, -0.0444f), "the keypad");
  OpenKeypad();
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(-0.0008f, 0.2203f), "the slot");
  SetOwn(BIT_CARD_IN);
  ExpectHintAt(AskHint(nullptr), EV_HINT_ANSWER, Vec2(-0.0008f, -0.0564f), "the keys");
  SetOwn(BIT_DOOR_OPEN);
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "the door open");
}
