// Location 16 on the real GUI manager and the virtual clock: the intro with
// its clip, saw swings and radio line (or skipped without a clip, and cut
// short by leaving), the saw's runs, the glass cover and the stop button,
// the WC door through its three states, the central door and the hints.
#include "game/scenes/floor2_corridor/cScene16.h"

#include <gtest/gtest.h>

#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "game/state/cDialogueRequest.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/support/MediaTools.h"

using namespace scene16;

namespace {

constexpr int kRoom = cScene16::MENU_SCENE_16;
constexpr int kWc = cScene16::MENU_SCENE_16_WC_ZOOM;
constexpr int kSaw = cScene16::MENU_SCENE_16_SAW_ZOOM;

// The cover tests read this event as the sign that the held item was accepted: it stays away after
// item 201 and comes after the glass cutter.
constexpr int EV_HELD_ITEM_USED = 107118;

// Fixture for location 16. One scene object lives through a whole test, so a test can leave and
// enter again to see what the profile kept. The text file supplies the tips that the tests compare
// with MessageText.
class Scene16Test : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    MakeMapMarkers(2);
    WriteText("data/scene16/text.txt", L"tip0=A figure goes here\ntip1=The saw is running\ntip2=Glass\n");
  }
  // Enters and lets 0.1 s pass, so times counted afterwards start that much later than the entry.
  // The log capture lasts to the end of the method and so covers both steps.
  void EnterSettled() {
    testsupport::LogCapture quiet;  // no clip in the test's folder
    Enter(scene);
    RunFor(0.1);
  }
  // Must be called before Enter: the clip is already expected to be open when Enter returns. False
  // means that no clip could be made.
  bool WithClip() {
    std::filesystem::create_directories(folder.File("data/scene16"));
    return !testsupport::MakeClip(folder.File("data/scene16"), "anim.ogg", 64, 32, 10, 1.0, false).empty();
  }
  // Looks in the room's menu, not in the close-ups. The saw tests pass the bare ids 1 and 2, whose
  // centres they compare with the lower and upper points of the saw's poses.
  Vec2 CentreOf(int id) {
    Vec2 c;
    Component(kRoom, id)->GetCenter(&c);
    return c;
  }
  // A blocked mouse shows as an input rectangle without width, so the test is strict: equal left
  // and right edges count as blocked.
  bool MouseFree() {
    Rect4f r;
    gui->GetInputRect(&r);
    return r.left < r.right;
  }
  void CutGlass() {
    Hold(ITEM_GLASS_CUTTER);
    PostClick(EV_SCENE_16_GLASS_USE, kSaw, CMP_COVER);
    Drop();
    RunFor(3.1);
  }

  cScene16 scene;
};

TEST_F(Scene16Test, WithoutItsClipTheIntroIsSkippedAndTheRoomWorksAtOnce) {
  EnterSettled();
  EXPECT_FALSE(scene.IsVideoOpen());
  EXPECT_TRUE(BitOf(16, cScene16::BIT_INTRO_DONE));
  EXPECT_TRUE(MouseFree());
  Posted().clear();
  // With a clip the first swing comes 4.25 s in and the radio line within the first 0.1 s, so five
  // seconds are enough to show that the skipped intro left neither of them pending.
  RunFor(5.0);
  EXPECT_FALSE(WasPosted(EV_SCENE_16_SAW_SWING));
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  Posted().clear();
  Click(SpotOf(kRoom, CMP_CENTRAL_DOOR));
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_21));
}

TEST_F(Scene16Test, TheIntroBlocksTheMouseFor27SecondsWithTwoSwingsAndItsRadioLine) {
  REQUIRE_TOOL("ffmpeg");
  ASSERT_TRUE(WithClip());
  Posted().clear();
  Enter(scene);
  ASSERT_TRUE(scene.IsVideoOpen());
  EXPECT_FALSE(MouseFree());
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_VIDEO), 1.0f);
  RunFor(0.1);
  ASSERT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
  EXPECT_EQ(RadioRequest().lineId, 10024);
  EXPECT_EQ(RadioRequest().journalEntry, 16);
  // Reports the end of the line the scene has just asked for, under the same id 10024. The remark
  // is then absent 5.9 s later and present after 6.1 s.
  cEventManager::GetInstance().PostEvent(EV_RADIO_LINE_ENDED, nullptr, 10024);
  RunFor(5.9);
  EXPECT_FALSE(WasPosted(EV_PLAY_REMARK));
  RunFor(0.2);
  ASSERT_TRUE(WasPosted(EV_PLAY_REMARK));
  EXPECT_EQ(Last(EV_PLAY_REMARK)->desc, 56);
  EXPECT_EQ(Count(EV_SCENE_16_SAW_SWING), 1);  // 4.25 s in
  RunFor(20.6);                                // 26.9 s
  EXPECT_EQ(Count(EV_SCENE_16_SAW_SWING), 2);
  EXPECT_FALSE(MouseFree());
  EXPECT_FALSE(BitOf(16, cScene16::BIT_INTRO_DONE));
  RunFor(0.2);  // 27.1 s: the mouse is back while the second swing still spins
  EXPECT_TRUE(MouseFree());
  EXPECT_TRUE(BitOf(16, cScene16::BIT_INTRO_DONE));
  // The intro is over, yet the passage answers with the running saw's tip instead of starting a
  // run, which shows that the second swing is still under way.
  Posted().clear();
  Click(SpotOf(kRoom, CMP_PASSAGE));
  EXPECT_STREQ(MessageText(), L"The saw is running");
  RunFor(2.0);
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_VIDEO), 0.0f);
  Leave();

  // The next visit: no intro, no clip window.
  EnterSettled();
  EXPECT_TRUE(MouseFree());
  EXPECT_FALSE(Shown(kRoom, CMP_VIDEO));
}

TEST_F(Scene16Test, LeavingDuringTheIntroGivesTheMouseBackAndCancelsItsSteps) {
  REQUIRE_TOOL("ffmpeg");
  ASSERT_TRUE(WithClip());
  Enter(scene);
  RunFor(5.0);
  ASSERT_FALSE(MouseFree());
  Leave();
  EXPECT_TRUE(MouseFree());
  // Leaving comes five seconds in, so a window of 25 s reaches past the 27 s mark where the
  // intro's end would have fired. The done bit stays clear as well.
  EXPECT_FALSE(FiresWithin(EV_SCENE_16_INTRO_END, 25.0));
  EXPECT_FALSE(BitOf(16, cScene16::BIT_INTRO_DONE));
}

TEST_F(Scene16Test, APassageClickRunsTheSawAcrossAndBackAndASecondClickMeanwhileOnlySpeaks) {
  EnterSettled();
  // Taken before the click and checked against the rest pose, so that the end of the test can show
  // the blade back where it started, not merely near some constant.
  const Vec2 rest = CentreOf(1);
  EXPECT_NEAR(rest.y, cScene16::kRest.lower.y, 1e-4f);
  Posted().clear();
  Click(SpotOf(kRoom, CMP_PASSAGE));
  // The passage's cursor follows the saw: the zoom cursor during a run, the north cursor again
  // once the saw has stopped.
  EXPECT_EQ(Component(kRoom, CMP_PASSAGE)->GetState().hoverEvent, EV_CURSOR_ZOOM);
  RunFor(1.0);
  Posted().clear();
  Click(SpotOf(kRoom, CMP_PASSAGE));
  EXPECT_STREQ(MessageText(), L"The saw is running");
  RunFor(1.1);  // the run's end: the blades across the passage
  EXPECT_NEAR(CentreOf(1).y, cScene16::kRunEnd.lower.y, 1e-3f);
  EXPECT_NEAR(CentreOf(2).y, cScene16::kRunEnd.upper.y, 1e-3f);
  // Cleared here so that the stop event must come from the way back. The run takes about 2.1 s to
  // cross, and the blade is home within the next 3.1 s. The end of a run does not itself lead to
  // location 17.
  Posted().clear();
  RunFor(3.1);
  EXPECT_TRUE(WasPosted(EV_SCENE_16_SAW_STOPPED));
  EXPECT_NEAR(CentreOf(1).y, rest.y, 1e-3f);
  EXPECT_EQ(Component(kRoom, CMP_PASSAGE)->GetState().hoverEvent, EV_CURSOR_NORTH);
  EXPECT_FALSE(WasPosted(EV_GOTO_SCENE_17));
}

TEST_F(Scene16Test, TheCutterOpensTheCoverAndTheStopButtonParksTheSawForGood) {
  EnterSettled();
  gui->ShowMenu(kSaw);
  Posted().clear();
  PostClick(EV_SCENE_16_GLASS_USE, kSaw, CMP_COVER);
  EXPECT_STREQ(MessageText(), L"Glass");
  // An item other than the cutter must be refused: it is not used up and the glass bit stays
  // clear.
  Hold(201);
  Posted().clear();
  PostClick(EV_SCENE_16_GLASS_USE, kSaw, CMP_COVER);
  EXPECT_FALSE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_FALSE(BitOf(16, cScene16::BIT_GLASS_CUT));

  Hold(ITEM_GLASS_CUTTER);
  Posted().clear();
  PostClick(EV_SCENE_16_GLASS_USE, kSaw, CMP_COVER);
  Drop();
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_TRUE(BitOf(16, cScene16::BIT_GLASS_CUT));
  EXPECT_TRUE(scene.IsCutterRunning());
  // While the cutter works, neither the cover nor the button answers, so the cut cannot be started
  // twice and the button cannot be pressed through the glass. The button is enabled when the cut
  // ends, between 2.9 and 3.1 s after the click.
  EXPECT_FALSE(Enabled(kSaw, CMP_COVER));
  EXPECT_FALSE(Enabled(kSaw, CMP_BUTTON));
  RunFor(2.9);
  EXPECT_FALSE(WasPosted(EV_SCENE_16_GLASS_CUT));
  Posted().clear();
  RunFor(0.2);
  EXPECT_TRUE(WasPosted(EV_SCENE_16_GLASS_CUT));
  EXPECT_FALSE(scene.IsCutterRunning());
  EXPECT_TRUE(Enabled(kSaw, CMP_BUTTON));
  EXPECT_TRUE(WasPosted(EV_ADD_SPARKLE));
  // Reopening before the press shows the button's glint again.
  Posted().clear();
  PostClick(EV_SCENE_16_OPEN_SAW_ZOOM, kRoom, CMP_BOX);
  EXPECT_TRUE(WasPosted(EV_ADD_SPARKLE));

  Posted().clear();
  PostClick(EV_SCENE_16_STOP_BUTTON, kSaw, CMP_BUTTON);
  EXPECT_TRUE(BitOf(16, cScene16::BIT_SAW_STOPPED));
  // The two ways out have separate locks: stopping the saw clears entry 1, and the figure at the
  // WC clears entry 0.
  EXPECT_EQ(profile->GetSceneState(16)->map_lock[1], 0);
  EXPECT_FALSE(Enabled(kRoom, CMP_BOX));
  EXPECT_FALSE(Shown(kSaw, CMP_BUTTON));
  // The close-up asks to be closed about half a second after the press: not yet at 0.45 s, once by
  // 0.55 s. The saw has reached its parked pose by 2.95 s.
  RunFor(0.45);
  EXPECT_FALSE(WasPosted(EV_CLOSE_CLOSEUP));
  RunFor(0.1);
  EXPECT_EQ(Count(EV_CLOSE_CLOSEUP), 1);
  RunFor(2.4);  // parked out of the passage, faded
  EXPECT_NEAR(CentreOf(1).y, cScene16::kParked.lower.y, 1e-3f);
  EXPECT_NEAR(CentreOf(2).y, cScene16::kParked.upper.y, 1e-3f);
  EXPECT_NEAR(Alpha(kRoom, CMP_SAW_SHADOW), 0.0f, 1e-3f);

  gui->HideMenu(kSaw);  // as the interface does on the close
  Posted().clear();
  Click(SpotOf(kRoom, CMP_PASSAGE));
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_17));
}

// The box and the cover answer on the held-item channel: with the cutter on
// the pointer the box still opens its close-up, where the cover takes it.
TEST_F(Scene16Test, TheBoxAndTheCoverTakeClicksWithTheCutterHeld) {
  WritePicture("data/scene16/sawstate0.png", 64, 64);
  WritePicture("data/scene16/glass0.png", 256, 256);
  EnterSettled();
  Hold(ITEM_GLASS_CUTTER);
  // The filter is set by a static call, not on one menu, so it stays on for both clicks below and
  // is cleared after the second. These are pointer clicks, unlike the PostClick calls elsewhere,
  // which name the event and component directly.
  cGUIMenu::SetChannelFilter(CHAN_HELD_ITEM);  // as the interface does while an item is held
  Click(SpotOf(kRoom, CMP_BOX));
  EXPECT_EQ(OpenedCloseUp(), kSaw);
  gui->ShowMenu(kSaw);
  Posted().clear();
  Click(SpotOf(kSaw, CMP_COVER));
  cGUIMenu::ClearChannelFilter();
  Drop();
  EXPECT_EQ(Count(EV_HELD_ITEM_USED), 1);
  EXPECT_TRUE(BitOf(16, cScene16::BIT_GLASS_CUT));
}

TEST_F(Scene16Test, ARevisitFindsTheCoverCutOrTheSawStopped) {
  const cWindow* box = nullptr;
  // The stages are bit numbers of the saved state. Both passes use the same profile, so stage 4
  // comes on top of stage 3, as in play, and the order of the list matters.
  for (int stage : {3, 4}) {
    SetBitOf(16, stage);
    EnterSettled();
    box = Component(kRoom, CMP_BOX)->AsWindow();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(Shown(kSaw, CMP_COVER));
    EXPECT_FLOAT_EQ(Alpha(kSaw, CMP_COVER_CUT), 1.0f);
    // Stage 3 has the glass cut but the saw still in the way: button, box and blades are there and
    // the passage stays shut. At stage 4 all four are gone and the passage leads to location 17.
    EXPECT_EQ(Enabled(kSaw, CMP_BUTTON), stage == 3);
    EXPECT_EQ(Enabled(kRoom, CMP_BOX), stage == 3);
    EXPECT_EQ(Shown(kRoom, CMP_LOWER), stage == 3);
    EXPECT_EQ(Shown(kRoom, CMP_UPPER_COPY), stage == 3);
    Posted().clear();
    Click(SpotOf(kRoom, CMP_PASSAGE));
    EXPECT_EQ(WasPosted(EV_GOTO_SCENE_17), stage == 4);
    Leave();
  }
}

TEST_F(Scene16Test, TheWcDoorOpensAfterTheFigureAndRestsUntilHoveredFromTheNextVisitOn) {
  EnterSettled();
  gui->ShowMenu(kWc);
  PostClick(EV_SCENE_16_WC_USE, kWc, CMP_WC_SLOT);
  EXPECT_STREQ(MessageText(), L"A figure goes here");
  Hold(ITEM_TOILET_MAN);
  Posted().clear();
  PostClick(EV_SCENE_16_WC_USE, kWc, CMP_WC_SLOT);
  Drop();
  EXPECT_TRUE(BitOf(16, cScene16::BIT_WC_USED));
  EXPECT_EQ(profile->GetSceneState(16)->map_lock[0], 0);
  EXPECT_TRUE(Shown(kWc, CMP_WC_FIGURE));
  EXPECT_FALSE(Enabled(kRoom, CMP_WC_SPOT));
  EXPECT_TRUE(Shown(kRoom, CMP_WC_MAN));
  EXPECT_FALSE(Shown(kRoom, CMP_WC_DOOR));
  // The room changes behind the close-up: the man shows at once, the close is requested within 0.8
  // s, and by 1.3 s the open door has replaced him.
  RunFor(0.8);
  EXPECT_EQ(Count(EV_CLOSE_CLOSEUP), 1);
  RunFor(0.5);
  EXPECT_TRUE(Shown(kRoom, CMP_WC_DOOR));
  EXPECT_FALSE(Shown(kRoom, CMP_WC_MAN));
  // This visit the door stays as it is under the pointer.
  gui->HideMenu(kWc);
  Posted().clear();
  Hover(SpotOf(kRoom, CMP_WC_DOOR));
  EXPECT_TRUE(WasPosted(EV_CURSOR_NORTHWEST));
  Step();
  Step();
  EXPECT_TRUE(Shown(kRoom, CMP_WC_DOOR));
  Leave();

  EnterSettled();
  // From the second entry on, the door and the man trade places: without the pointer the man
  // shows, and hovering brings the door back, ready to be clicked.
  EXPECT_TRUE(BitOf(16, cScene16::BIT_WC_SETTLED));
  Step();
  EXPECT_FALSE(Shown(kRoom, CMP_WC_DOOR));
  EXPECT_TRUE(Shown(kRoom, CMP_WC_MAN));
  Hover(SpotOf(kRoom, CMP_WC_DOOR));
  EXPECT_TRUE(Shown(kRoom, CMP_WC_DOOR));
  EXPECT_FALSE(Shown(kRoom, CMP_WC_MAN));
  Posted().clear();
  Click(SpotOf(kRoom, CMP_WC_DOOR));
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_20));
}

TEST_F(Scene16Test, TheCentralDoorShowsOpenOnlyUnderThePointer) {
  EnterSettled();
  Hover(SpotOf(kRoom, CMP_CENTRAL_DOOR));
  EXPECT_TRUE(Shown(kRoom, CMP_CENTRAL_DOOR));
  // No further Hover call is made, so two passes are enough for the open door to disappear again.
  Step();
  Step();
  EXPECT_FALSE(Shown(kRoom, CMP_CENTRAL_DOOR));
}

TEST_F(Scene16Test, HintsLeadToTheWcThenTheSaw) {
  EnterSettled();
  // One row is a state of the inventory plus the open close-up, where -1 leaves both closed, and
  // the answer expected for it.
  struct Case {
    std::vector<int> found, used;
    int closeUp;
    int answer;
    float x;  // 0: null data
  };
  // Item 4631, found but unused, gives a free hint at -0.2413 in the room and an ordinary one at
  // 0.0188 inside the WC close-up. Once it is used, 502 does the same for the saw. With nothing
  // left to use, the answer carries no data.
  const Case cases[] = {
      {{}, {}, -1, EV_HINT_ANSWER, 0.0f},
      {{4631}, {}, -1, EV_FREE_HINT_ANSWER, -0.2413f},
      {{4631}, {}, kWc, EV_HINT_ANSWER, 0.0188f},
      {{4631, 502}, {4631}, -1, EV_FREE_HINT_ANSWER, 0.6247f},
      {{4631, 502}, {4631}, kSaw, EV_HINT_ANSWER, -0.0023f},
      {{4631, 502}, {4631, 502}, -1, EV_HINT_ANSWER, 0.0f},
  };
  // The scene is entered once for all rows, so each row replaces both lists and closes both
  // close-ups first. The loop needs the reference: the row number in the message is the distance
  // of c from the start of the array.
  for (const Case& c : cases) {
    profile->foundInvObjects = c.found;
    profile->usedInvObjects = c.used;
    gui->HideMenu(kWc);
    gui->HideMenu(kSaw);
    if (c.closeUp >= 0) gui->ShowMenu(c.closeUp);
    ExpectHint(AskHint(&scene), c.answer, c.x == 0.0f ? std::nullopt : std::optional(c.x),
               "case " + std::to_string(&c - cases));
  }
}

}  // namespace
