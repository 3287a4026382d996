// Location 7 on the real GUI manager and the virtual clock: the intro with
// its clip, camera and timings (or skipped without a clip), the eye scan
// and the door it opens (also when the close-up is closed mid-scan), the
// fire of the passage, the side door and the hints.
#include "game/scenes/floor2_corridor/cScene7.h"

#include <gtest/gtest.h>

#include "engine/gui/cWindow.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "game/state/cDialogueRequest.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/support/MediaTools.h"

using namespace scene7;

namespace {

constexpr int kRoom = cScene7::MENU_SCENE_7;
constexpr int kZoom = cScene7::MENU_SCENE_7_SCANNER_ZOOM;


// Fixture for location 7. The scene object outlives a Leave, so a test can enter again and check
// what was saved. The three hints written here are the texts the tests expect from MessageText.
class Scene7Test : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    MakeMapMarkers(2);
    WriteText("data/scene7/text.txt", L"hint0=Fire\nhint1=An eye would fit\nhint2=Locked\n");
  }
  // Call it before entering: it marks the intro as done, so the test starts with a free mouse and
  // no clip.
  void IntroSeen() { SetBitOf(7, cScene7::BIT_INTRO_DONE); }
  // Reads the camera's scale from the sprite engine. It counts when the draw range starts at the
  // zoom layer; for any other range the result is 1, so a camera that is switched off reads the
  // same as one at full size.
  float DrawScale() {
    int low = 0, high = 0;
    float scale = 0.0f;
    Vec2 offset;
    gui->GetSpriteEngine()->GetDrawRange(&low, &high, &scale, &offset);
    return low == cScene7::kZoomLayer ? scale : 1.0f;
  }

  cScene7 scene;
};

TEST_F(Scene7Test, WithoutItsClipTheIntroIsSkippedAndTheMouseStaysFree) {
  testsupport::LogCapture quiet;  // the missing clip is logged
  EnterSettled(scene);
  EXPECT_FALSE(scene.IsVideoOpen());
  EXPECT_TRUE(BitOf(7, cScene7::BIT_INTRO_DONE));
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_VIDEO), 0.0f);
  // With a clip the radio line is out 2.5 s after entry, so three seconds without it show that it
  // was skipped, not just late.
  RunFor(3.0);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
}

TEST_F(Scene7Test, TheIntroRunsItsClipCameraLineAndFireWithTheMouseBlockedFor39Seconds) {
  REQUIRE_TOOL("ffmpeg");
  std::filesystem::create_directories(folder.File("data/scene7"));
  ASSERT_FALSE(testsupport::MakeClip(folder.File("data/scene7"), "anim.ogg", 64, 32, 10, 1.0, false).empty());
  Posted().clear();
  Enter(scene);
  ASSERT_TRUE(scene.IsVideoOpen());
  EXPECT_TRUE(scene.IsInputLocked());
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_VIDEO), 1.0f);
  // The background has to sit on the zoom layer, the one DrawScale looks for, or the camera would
  // not scale it.
  EXPECT_EQ(Component(kRoom, CMP_BACK)->AsWindow()->GetSprite().layer, cScene7::kZoomLayer);

  RunFor(0.5);
  EXPECT_NEAR(DrawScale(), 0.72f, 0.02f);  // closest after half a second
  RunFor(2.0);
  ASSERT_TRUE(WasPosted(EV_PLAY_RADIO_LINE));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE_INTRO);
  EXPECT_EQ(RadioRequest().journalEntry, 7);
  Posted().clear();
  // The remark is expected straight after this event, with no clock time between. The event
  // carries the id of the line requested above.
  cEventManager::GetInstance().PostEvent(EV_RADIO_LINE_ENDED, nullptr, RADIO_LINE_INTRO);
  ASSERT_TRUE(WasPosted(EV_PLAY_REMARK));
  EXPECT_EQ(Last(EV_PLAY_REMARK)->desc, REMARK_AFTER_INTRO);

  RunFor(7.0);  // 9.5 s in: half way back out
  // Half way between the closest scale and full size: (0.72 + 1.0) / 2 = 0.86.
  EXPECT_NEAR(DrawScale(), 0.86f, 0.02f);
  Posted().clear();
  RunFor(10.2);  // 19.7 s
  EXPECT_TRUE(WasPosted(EV_SCENE_7_FIRE_BURST));
  EXPECT_NEAR(DrawScale(), 1.0f, 1e-4f);
  // The end of the intro has two steps. The done bit is saved at about 35 s, but the mouse stays
  // blocked until about 39 s, so the bit must not be taken as a sign that input is free.
  RunFor(15.2);  // 34.9 s
  EXPECT_FALSE(BitOf(7, cScene7::BIT_INTRO_DONE));
  RunFor(0.2);
  EXPECT_TRUE(BitOf(7, cScene7::BIT_INTRO_DONE));
  RunFor(3.8);
  EXPECT_TRUE(scene.IsInputLocked());
  RunFor(0.2);  // 39.1 s
  EXPECT_FALSE(scene.IsInputLocked());
  RunFor(1.1);
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_VIDEO), 0.0f);
  Leave();

  // The next visit: no clip window, no block.
  EnterSettled(scene);
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_FALSE(Shown(kRoom, CMP_VIDEO));
}

TEST_F(Scene7Test, TheEyeIsScannedTheGreenEyesLightAndTheDoorToLocation8Opens) {
  IntroSeen();
  EnterSettled(scene);
  EXPECT_TRUE(Shown(kRoom, CMP_INJECTORS));  // the fire's injectors while the switch box is not done
  Posted().clear();
  Click(SpotOf(kRoom, CMP_SCANNER_DOOR));
  EXPECT_STREQ(MessageText(), L"Locked");
  EXPECT_FALSE(WasPosted(EV_GOTO_SCENE_8));

  RunFor(0.5);
  EXPECT_GT(Alpha(kRoom, CMP_RED_EYE), 0.3f);  // the red eye pulses
  Hold(ITEM_MECH_EYE);
  PostClick(EV_SCENE_7_OPEN_SCANNER, kRoom, CMP_SCANNER);
  EXPECT_EQ(OpenedCloseUp(), kZoom);
  gui->ShowMenu(kZoom);
  // Another item is tried first and must not be used up; the mechanical eye then passes through
  // the same click.
  Hold(213);
  Posted().clear();
  PostClick(EV_SCENE_7_SCANNER_USE, kZoom, CMP_SCANNER);
  EXPECT_FALSE(WasPosted(EV_USE_HELD_ITEM));
  Hold(ITEM_MECH_EYE);
  PostClick(EV_SCENE_7_SCANNER_USE, kZoom, CMP_SCANNER);
  Drop();
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_TRUE(BitOf(7, cScene7::BIT_SCANNER_PASSED));
  EXPECT_EQ(profile->GetSceneState(7)->map_lock[0], 0);
  EXPECT_FALSE(Enabled(kRoom, CMP_SCANNER));
  EXPECT_TRUE(Shown(kZoom, CMP_EYE_CHECK));

  // The scan is staged: the laser shows by 0.6 s while the room's green eye is still dark, and the
  // eye is accepted by 3.1 s, when the green eyes light in the room and the close-up together.
  RunFor(0.6);
  EXPECT_TRUE(Shown(kZoom, CMP_LASER));  // the laser
  EXPECT_FALSE(Shown(kRoom, CMP_GREEN_EYE));
  RunFor(2.5);  // 3.1 s
  EXPECT_TRUE(WasPosted(EV_SCENE_7_EYE_ACCEPTED));
  EXPECT_TRUE(Shown(kRoom, CMP_GREEN_EYE));
  EXPECT_TRUE(Shown(kZoom, CMP_ZOOM_GREEN_EYE));
  Posted().clear();
  RunFor(2.5);  // 5.6 s: the close-up closes itself
  ASSERT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  // The scene merely asks for the close, so the test hides the menu itself. The door is still shut
  // at this point and opens within the next 0.55 s, in view of the player.
  gui->HideMenu(kZoom);
  EXPECT_FALSE(Shown(kRoom, CMP_OPEN_DOOR));
  RunFor(0.55);
  EXPECT_TRUE(Shown(kRoom, CMP_OPEN_DOOR));
  EXPECT_EQ(Component(kRoom, CMP_SCANNER_DOOR)->GetState().hoverEvent, EV_CURSOR_NORTHWEST);

  Posted().clear();
  Click(SpotOf(kRoom, CMP_SCANNER_DOOR));
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_8));
  Leave();

  // Later visits find the door open and the eyes green.
  EnterSettled(scene);
  EXPECT_TRUE(Shown(kRoom, CMP_OPEN_DOOR));
  EXPECT_TRUE(Shown(kRoom, CMP_GREEN_EYE));
  EXPECT_FALSE(Enabled(kRoom, CMP_SCANNER));
  // On the first visit the red eye was above 0.3 after half a second, so a pulse still running
  // would have had time to show.
  RunFor(1.0);
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_RED_EYE), 0.0f);  // no pulse any more
}

TEST_F(Scene7Test, ClosingTheScannerMidScanStopsTheScanAndStillOpensTheDoor) {
  IntroSeen();
  EnterSettled(scene);
  gui->ShowMenu(kZoom);
  Hold(ITEM_MECH_EYE);
  PostClick(EV_SCENE_7_SCANNER_USE, kZoom, CMP_SCANNER);
  Drop();
  // Well before the acceptance, which an undisturbed scan reaches by 3.1 s.
  RunFor(1.2);
  Posted().clear();
  gui->HideMenu(kZoom);
  cEventManager::GetInstance().PostEvent(EV_CLOSE_CLOSEUP);
  EXPECT_TRUE(Shown(kRoom, CMP_GREEN_EYE));
  RunFor(0.6);
  EXPECT_TRUE(Shown(kRoom, CMP_OPEN_DOOR));
  // Now 5.8 s after the eye went in, past both the acceptance and the scan's own close at 5.6 s.
  // The single close counted below is the one this test posted, so the stopped scan added none.
  RunFor(4.0);
  EXPECT_FALSE(WasPosted(EV_SCENE_7_EYE_ACCEPTED));
  EXPECT_EQ(Count(EV_CLOSE_CLOSEUP), 1);
}

TEST_F(Scene7Test, ThePassageBurnsUntilTheSwitchBoxIsDoneThenLeadsOn) {
  IntroSeen();
  EnterSettled(scene);
  Posted().clear();
  Click(SpotOf(kRoom, CMP_PASSAGE));
  EXPECT_TRUE(WasPosted(EV_SCENE_7_FIRE_BURST));
  EXPECT_STREQ(MessageText(), L"Fire");
  // The click shuts the passage for the length of the fire. The flicker is over by 4.1 s, but the
  // passage opens slightly later, by 4.3 s, so the two are checked apart.
  EXPECT_FALSE(Enabled(kRoom, CMP_PASSAGE));
  RunFor(0.4);
  EXPECT_TRUE(scene.IsFireFlickering());
  RunFor(3.7);  // 4.1 s
  EXPECT_FALSE(scene.IsFireFlickering());
  EXPECT_FALSE(Enabled(kRoom, CMP_PASSAGE));
  RunFor(0.2);
  EXPECT_TRUE(Enabled(kRoom, CMP_PASSAGE));
  Leave();

  // Set between two visits: the next entry finds no injectors and no lamp light, and the same
  // click now leads to location 9 instead of starting the fire.
  SetBitOf(shared::kSwitchBoxDone);
  EnterSettled(scene);
  EXPECT_FALSE(Shown(kRoom, CMP_INJECTORS));
  EXPECT_FALSE(Shown(kRoom, CMP_LAMP_LIGHT));
  EXPECT_FALSE(scene.IsLampFlickering());
  Posted().clear();
  Click(SpotOf(kRoom, CMP_PASSAGE));
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_9));
  EXPECT_FALSE(WasPosted(EV_SCENE_7_FIRE_BURST));
}

TEST_F(Scene7Test, TheSideDoorOpensUnderThePointerAndLeadsToLocation10) {
  IntroSeen();
  EnterSettled(scene);
  // Taken once, before the door opens, and used for both the hover and the click.
  const Vec2 door = SpotOf(kRoom, CMP_SIDE_DOOR);
  Posted().clear();
  Hover(door);
  EXPECT_TRUE(Shown(kRoom, CMP_DOOR_LIGHT));
  EXPECT_TRUE(Shown(kRoom, CMP_SIDE_DOOR_OPEN));
  EXPECT_TRUE(WasPosted(EV_CURSOR_NORTHEAST));
  cCartridgeManager::GetInstance().Update();
  cEventManager::GetInstance().ClearFrameLog();
  Step();
  EXPECT_FALSE(Shown(kRoom, CMP_DOOR_LIGHT));
  Posted().clear();
  Click(door);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_10));
  Step();
  EXPECT_TRUE(Shown(kRoom, CMP_SIDE_DOOR_OPEN));  // left open as the scene goes
}

TEST_F(Scene7Test, HintsLeadToTheScannerWhileTheEyeIsCarried) {
  IntroSeen();
  EnterSettled(scene);
  struct Case {
    std::vector<int> found, used;
    bool zoomOpen;
    int answer;
    float x;
  };
  // The eye, found but unused, gives a free hint at the scanner in the room and an ordinary one
  // inside the close-up. Before it is found and after it is used, the answer carries no data,
  // written here as x = 0.
  const Case cases[] = {
      {{}, {}, false, EV_HINT_ANSWER, 0.0f},
      {{ITEM_MECH_EYE}, {}, false, EV_FREE_HINT_ANSWER, -0.6668f},
      {{ITEM_MECH_EYE}, {}, true, EV_HINT_ANSWER, -0.0083f},
      {{ITEM_MECH_EYE}, {ITEM_MECH_EYE}, false, EV_HINT_ANSWER, 0.0f},
  };
  for (const Case& c : cases) {
    profile->foundInvObjects = c.found;
    profile->usedInvObjects = c.used;
    if (c.zoomOpen)
      gui->ShowMenu(kZoom);
    else
      gui->HideMenu(kZoom);
    ExpectHint(AskHint(&scene), c.answer, c.x == 0.0f ? std::nullopt : std::optional(c.x),
               "case " + std::to_string(&c - cases));
  }
  // Both entries start at -1, a value neither check accepts, so the scene must have filled in
  // both.
  int answer[2] = {-1, -1};
  scene.OnEvent(EV_QUERY_MAP_LOCATION, answer, -1);
  EXPECT_EQ(answer[0], 7);
  EXPECT_EQ(answer[1], 2);
}

}  // namespace
