// Location 5, the washroom: the victim seen once with its flashes, the radio
// line and its journal entry, the two doors and the hints.
#include "game/scenes/floor2_opening/cScene5.h"

#include "engine/sound/cSoundEngine.h"
#include "game/state/cDialogueRequest.h"
#include "game/state/cFlagBinding.h"
#include "game/state/cIntPair.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene5;

namespace {

// Checks the washroom's timed first visit, then its doors, close-up and hints. On Enter the scene
// asks for the victim view through an event whose payload is a flag binding; a listener here plays
// the interface's part by noting the menu and setting the flag. The flashes and the radio line
// then depend on the clock and on the view being closed.
constexpr int kRoom = MENU_SCENE_5;
constexpr int kView = MENU_SCENE_5_VICTIM_VIEW;
constexpr int kZoom = MENU_SCENE_5_VICTIM_ZOOM;
constexpr int EV_FLASH = EV_SCENE_5_FLASH;

// What the receivers copy during the synchronous delivery.
int g_popupMenu = -1;
// The payload's type depends on the event id, so the cast is made only for the popup event. The
// menu id is noted even when the flag is already set, which lets a test see a repeated request.
void CatchPayloads(int id, void* data, int) {
  if (id == EV_SHOW_POPUP_ONCE && data) {
    const auto* binding = static_cast<cFlagBinding*>(data);
    g_popupMenu = binding->menuId;
    // The interface shows the view while the bit is clear and sets it.
    if (binding->flags) SetBit(binding->flags, binding->bit, true);
  }
}

class Scene5Test : public SceneTest<cScene5> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene5/text.txt", L"hint0=Nobody could help\n");
    cEventManager::GetInstance().AddListener(&CatchPayloads);
    // The global keeps its value between tests, so each one starts from -1, meaning no request.
    g_popupMenu = -1;
  }
  void TearDown() override {
    // The event manager is shared by all tests; a listener left in it would go on changing flags
    // in later ones.
    cEventManager::GetInstance().RemoveListener(&CatchPayloads);
    SceneTest::TearDown();
  }
};

TEST_F(Scene5Test, TheFirstVisitShowsTheVictimThenTheLineFollowsAndGrantsItsEntry) {
  Enter();
  EXPECT_EQ(Last(EV_SCENE_VISITED)->desc, 5);
  EXPECT_EQ(Last(EV_SCENE_BACK_TARGET)->desc, EV_GOTO_SCENE_0);
  EXPECT_EQ(g_popupMenu, kView);
  // The listener sets this bit through the binding, so the check proves that the scene passed its
  // own record and the right bit.
  EXPECT_TRUE(Bit(cScene5::BIT_VICTIM_SEEN));
  EXPECT_TRUE(scene.IsVictimPopupRunning());
  Posted().clear();
  RunFor(4.5);
  EXPECT_GE(Count(EV_FLASH), 3) << "the view flashes while it is up";
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  // The line is due between the two checks, at 4.5 s and 5.1 s after the visit began.
  RunFor(0.6);
  ASSERT_TRUE(WasPosted(EV_PLAY_RADIO_LINE));
  EXPECT_EQ(RadioRequest().lineId, LINE_WASHROOM);
  EXPECT_EQ(RadioRequest().lightComponentId, CMP_RADIO_LIGHT);
  EXPECT_EQ(RadioRequest().lightMenuId, kRoom);
  EXPECT_EQ(RadioRequest().journalEntry, JOURNAL_WASHROOM);
  EXPECT_TRUE(Bit(cScene5::BIT_RADIO_PLAYED));

  // The view closes: the flash that runs ends, no other starts.
  cEventManager::GetInstance().PostEvent(EV_POPUP_CLOSING);
  RunFor(1.5);
  Posted().clear();
  RunFor(2.0);
  EXPECT_EQ(Count(EV_FLASH), 0);
}

TEST_F(Scene5Test, ALineMissedByLeavingEarlyPlaysAtOnceOnTheNextVisit) {
  Enter();
  // One second is too early for the line, so the seen bit is set while the played bit stays clear.
  RunFor(1.0);
  Leave();
  g_popupMenu = -1;
  Posted().clear();
  Enter();
  EXPECT_EQ(g_popupMenu, kView) << "asked for on every visit; the interface shows it only once";
  Step();
  ASSERT_TRUE(WasPosted(EV_PLAY_RADIO_LINE));
  Posted().clear();
  // Six seconds is longer than the first visit's whole wait, so a second line would have had time
  // to come.
  RunFor(6.0);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE)) << "once per profile";
}

TEST_F(Scene5Test, DoorsLightUnderThePointerAndLeadToLocationsSixAndSeven) {
  struct Case {
    int door, hover, click, highlight, light, cursor, gotoEvent;
  } cases[] = {{CMP_RIGHT_DOOR, EV_SCENE_5_HOVER_RIGHT_DOOR, EV_SCENE_5_ENTER_RIGHT_DOOR, CMP_RIGHT_DOOR_OPEN,
                CMP_RIGHT_DOOR_LIGHT, EV_CURSOR_NORTHEAST, EV_GOTO_SCENE_6},
               {CMP_FRONT_DOOR, EV_SCENE_5_HOVER_FRONT_DOOR, EV_SCENE_5_ENTER_FRONT_DOOR, CMP_FRONT_DOOR_OPEN,
                CMP_FRONT_DOOR_LIGHT, EV_CURSOR_NORTH, EV_GOTO_SCENE_7}};
  for (const Case& c : cases) {
    Enter();
    Posted().clear();
    cEventManager::GetInstance().PostEvent(c.hover);
    EXPECT_TRUE(Component(kRoom, c.highlight)->IsVisible());
    EXPECT_TRUE(Component(kRoom, c.light)->IsVisible());
    EXPECT_TRUE(WasPosted(c.cursor));
    // The hover event belongs to the frame just checked. Clearing the frame log makes the next
    // Step a frame without the pointer.
    cEventManager::GetInstance().ClearFrameLog();
    Step();
    EXPECT_FALSE(Component(kRoom, c.highlight)->IsVisible()) << "hidden in the first frame without the pointer";
    Posted().clear();
    PostClick(c.click, kRoom, c.door);
    EXPECT_TRUE(WasPosted(c.gotoEvent));
    // No hover is posted after the click, yet the door must stay open, unlike in the check before
    // it.
    RunFor(0.2);
    EXPECT_TRUE(Component(kRoom, c.highlight)->IsVisible()) << "open while the scene is left";
    Leave();
  }
}

TEST_F(Scene5Test, TheCloseUpShowsTheVictimAndTheFogDrifts) {
  Enter();
  // This click goes in at the spot's position on the screen, so it also tests that the spot can be
  // hit.
  Click(SpotOf(kRoom, CMP_VICTIM_SPOT));
  EXPECT_EQ(OpenedCloseUp(), kZoom);
  Posted().clear();
  PostClick(EV_SCENE_5_LOOK_VICTIM, kZoom, CMP_CLOSEUP_VICTIM);
  ASSERT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  EXPECT_STREQ(Message(), L"Nobody could help");
  Vec2 before;
  Component(kZoom, CMP_CLOSEUP_FOG)->GetTexCoord(0, &before);
  RunFor(2.0);
  Vec2 after;
  Component(kZoom, CMP_CLOSEUP_FOG)->GetTexCoord(0, &after);
  // Two seconds at 0.025 give 0.05, and the sign shows the direction. The tolerance equals 0.2 s
  // of drift.
  EXPECT_NEAR(after.x - before.x, -0.05f, 0.005f);  // 0.025 of the texture a second
}

TEST_F(Scene5Test, HintsPointAtTheMopThenTheBucketThenNothing) {
  Enter();
  // The mop comes first even when the bucket is already found: both of the first two rows expect
  // 0.0008.
  ExpectHints({{{}, {}, {}, -1, EV_HINT_ANSWER, 0.0008f},
               {{ITEM_BUCKET}, {}, {}, -1, EV_HINT_ANSWER, 0.0008f},
               {{ITEM_MOP}, {}, {}, -1, EV_HINT_ANSWER, 0.127f},
               {{ITEM_MOP}, {}, {}, kZoom, EV_HINT_ANSWER, std::nullopt},
               {{ITEM_MOP, ITEM_BUCKET}, {}, {}, -1, EV_HINT_ANSWER, std::nullopt}},
              {kZoom});
  // The table compares only x, so this loop also checks that the whole point lies on the item it
  // is meant for.
  for (const auto& [found, target] : {std::pair{std::vector<int>{}, ITEM_MOP}, std::pair{std::vector<int>{ITEM_MOP}, ITEM_BUCKET}}) {
    profile->foundInvObjects = found;
    const scenetest::cHintAnswer answer = HintWith();
    ASSERT_TRUE(answer.spot.has_value());
    EXPECT_TRUE(IsOn(*answer.spot, kRoom, target)) << target;
  }
}

}  // namespace
