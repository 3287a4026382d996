// Location 10 on the real GUI manager and the virtual clock: the painting
// and the safe under it, the dial dragged through its entry or skipped to
// the same end, a wrong entry, the horns and the door, a revisit and hints.
#include "game/scenes/floor2_corridor/cScene10.h"

#include <gtest/gtest.h>

#include "engine/gui/cAnimatedWindow.h"
#include "engine/render/cTexture.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

using namespace scene10;

constexpr int kRoom = MENU_SCENE_10;
constexpr int kDoorZoom = MENU_SCENE_10_DOOR_ZOOM;
constexpr int kSafeZoom = MENU_SCENE_10_SAFE_ZOOM;

// Tests act through the pointer or posted events, then compare profile bits, posted events and
// component state. The scene is a member, so one test can leave and enter it again while the
// profile keeps its bits between the visits.
class Scene10Test : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    MakeMapMarkers(2);
    WriteText("data/scene10/text.txt", L"help=Turn it\ntip0=Horns fit here\ntip1=About the safe\n");
    // Pictures the scene hit-tests or tells apart by name.
    WritePicture("data/scene10/safe_zoomer.png", 512, 512);
    WritePicture("data/scene10/arrow.png", 512, 512);
    WritePicture("data/scene10/arrow1.png", 512, 512);
    // The tests expect picture 0 for the painting in place, 5 once it has slid aside, 7 with the
    // safe open and 6 after the eye is taken.
    for (int k = 0; k < 8; ++k) WritePicture("data/scene10/painting" + std::to_string(k) + ".png", 128, 128);
    for (int k = 0; k < 4; ++k) WritePicture("data/scene10/safeopen" + std::to_string(k) + ".png", 256, 256);
    WritePicture("data/scene10/mech_eye.png", 64, 64);
  }

  // Needs the painting already moved, because the safe's spot is disabled until then. Clearing the
  // record first means that later checks see only what came from this opening onwards.
  void OpenSafe() {
    Posted().clear();
    Click(SpotOf(kRoom, CMP_SAFE));
    gui->ShowMenu(kSafeZoom);  // as the interface does on the request
  }
  void CloseSafe() {
    gui->HideMenu(kSafeZoom);
    cEventManager::GetInstance().PostEvent(EV_CLOSE_CLOSEUP);
  }
  // One frame with the left button held over a stop of the dial.
  void HoldAt(int stop) {
    // The dial moves one stop at most for each pointer change, so callers must name a stop next to
    // the current one to land on it.
    Held(cSafeDial::StopPoint(stop));
    Step();
  }
  // A wrong entry is judged when the button goes up, and a click delivers just that.
  void Release() { Click(Vec2(0.0f, 0.0f)); }
  const cTexture* PaintingShown() { return Component(kRoom, CMP_PAINTING)->AsWindow()->GetTexture(); }
  // Look the picture up within the visit being checked: a pointer kept from an earlier visit would
  // not match the newly loaded picture.
  const cTexture* Picture(const wchar_t* name) { return FindTexture((std::wstring(L"data/scene10/") + name).c_str()); }

  // What the safe looks like once it is open, however it opened.
  struct cEndState {
    int bits;
    bool dialEnabled, doorShown, eyeShown, eyeEnabled;
    float lights[3];
    std::wstring painting;  // its picture's name: each visit loads its own pictures
    bool inputLocked;
    // The light alphas are compared exactly, so take both states after the fades have ended.
    bool operator==(const cEndState&) const = default;
  };
  // Call it only while the scene is entered, since PaintingShown dereferences the painting's
  // component and its texture.
  cEndState EndState() {
    return {profile->GetSceneState(10)->bits,
            Enabled(kSafeZoom, CMP_DIAL),
            Shown(kSafeZoom, CMP_SAFE_DOOR),
            Shown(kSafeZoom, ITEM_MECH_EYE),
            Enabled(kSafeZoom, ITEM_MECH_EYE),
            {Alpha(kSafeZoom, CMP_LIGHT_FIRST), Alpha(kSafeZoom, CMP_LIGHT_SECOND), Alpha(kSafeZoom, CMP_LIGHT_OPEN)},
            PaintingShown()->GetFileName(),
            scene.IsInputLocked()};
  }

  cScene10 scene;
};

TEST_F(Scene10Test, TheClickThatSlidesThePaintingDoesNotOpenTheSafeButTheNextDoes) {
  EnterSettled(scene);
  // The safe's spot lies idle until the painting is moved, which keeps the first click from
  // reaching it.
  EXPECT_FALSE(Enabled(kRoom, CMP_SAFE));
  Posted().clear();
  Click(SpotOf(kRoom, CMP_PAINTING_SPOT));
  EXPECT_TRUE(WasPosted(EV_SCENE_10_MOVE_PAINTING));
  EXPECT_FALSE(WasPosted(EV_SCENE_10_OPEN_SAFE_ZOOM));
  EXPECT_TRUE(BitOf(10, cScene10::BIT_PAINTING_MOVED));
  EXPECT_FALSE(Enabled(kRoom, CMP_PAINTING_SPOT));
  RunFor(0.5);
  EXPECT_EQ(PaintingShown(), Picture(L"painting5.png"));  // slid aside

  Posted().clear();
  Click(SpotOf(kRoom, CMP_SAFE));
  EXPECT_TRUE(WasPosted(EV_SCENE_10_OPEN_SAFE_ZOOM));
  EXPECT_EQ(OpenedCloseUp(), kSafeZoom);
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  // The entry reads 1 while the safe still holds the eye; the skip test sees it back at 0 once the
  // eye is taken.
  EXPECT_EQ(profile->GetSceneState(10)->map_puzzle[0], 1);
}

TEST_F(Scene10Test, DraggingTheDialThroughItsEntryOpensTheSafeOnceAndOffersTheEye) {
  // Set before entering, so that the scene restores the painting as moved and the safe can be
  // clicked at once.
  SetBitOf(10, cScene10::BIT_PAINTING_MOVED);
  EnterSettled(scene);
  OpenSafe();
  Posted().clear();
  // Entry 0 of the sequence is the stop the dial starts on, so the 22 changes begin at index 1.
  for (int step = 1; step <= 22; ++step) {
    HoldAt(cScene10::kDialSequence[size_t(step)]);
    EXPECT_EQ(scene.GetDial().GetStep(), step);
    // The lights come at steps 11, 14 and 22; step 13 is checked to show that the second does not
    // come early.
    if (step == 11) {
      EXPECT_FLOAT_EQ(Alpha(kSafeZoom, CMP_LIGHT_FIRST), 1.0f);
    } else if (step == 13) {
      EXPECT_FLOAT_EQ(Alpha(kSafeZoom, CMP_LIGHT_SECOND), 0.0f);
    } else if (step == 14) {
      EXPECT_FLOAT_EQ(Alpha(kSafeZoom, CMP_LIGHT_SECOND), 1.0f);
    }
  }
  EXPECT_TRUE(BitOf(10, cScene10::BIT_SAFE_OPEN));
  EXPECT_FLOAT_EQ(Alpha(kSafeZoom, CMP_LIGHT_OPEN), 1.0f);
  EXPECT_TRUE(scene.IsInputLocked());
  EXPECT_FALSE(Enabled(kSafeZoom, CMP_DIAL));
  EXPECT_FALSE(Shown(kSafeZoom, CMP_SAFE_DOOR));  // the door waits half a second
  // More turning and releasing change nothing now.
  HoldAt(15);
  Release();
  // The frame held at stop 15 plus 0.4 s is about 0.42 s, short of the half second; the next 0.1 s
  // passes it.
  RunFor(0.4);
  EXPECT_FALSE(Shown(kSafeZoom, CMP_SAFE_DOOR));
  RunFor(0.1);
  EXPECT_TRUE(Shown(kSafeZoom, CMP_SAFE_DOOR));
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_FALSE(Shown(kSafeZoom, ITEM_MECH_EYE));  // the eye comes as the door opens
  RunFor(0.5);
  EXPECT_TRUE(Shown(kSafeZoom, ITEM_MECH_EYE));
  EXPECT_TRUE(Enabled(kSafeZoom, ITEM_MECH_EYE));
  // Both counts start at the clear before the drag, so they also prove that the extra hold and
  // release solved nothing twice.
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_EQ(Count(EV_SCENE_10_SAFE_SOLVED), 1);
  EXPECT_EQ(PaintingShown(), Picture(L"painting7.png"));
}

TEST_F(Scene10Test, ASkipReachesTheSameOpenSafeAsTheDialButOnlyWhileTheSafeIsShownAndShut) {
  SetBitOf(10, cScene10::BIT_PAINTING_MOVED);
  EnterSettled(scene);
  OpenSafe();
  for (int step = 1; step <= 22; ++step) HoldAt(cScene10::kDialSequence[size_t(step)]);
  // Long enough for the half-second wait and the door's opening, so the recorded state no longer
  // changes.
  RunFor(1.5);
  const cEndState solved = EndState();
  Leave();

  // The first run left the safe open in the profile. Only the painting's bit is put back, so the
  // skip starts from a shut safe.
  profile->GetSceneState(10)->bits = 0;
  SetBitOf(10, cScene10::BIT_PAINTING_MOVED);
  EnterSettled(scene);
  // With the close-up shut the skip is not for this safe.
  cEventManager::GetInstance().PostEvent(EV_SKIP_PUZZLE);
  EXPECT_FALSE(BitOf(10, cScene10::BIT_SAFE_OPEN));
  OpenSafe();
  // One right step first, so the skip is tried on a dial already part of the way through its
  // entry.
  HoldAt(1);
  cEventManager::GetInstance().PostEvent(EV_SKIP_PUZZLE);
  RunFor(1.5);
  EXPECT_EQ(EndState(), solved);
  // This is where the two ways differ: a skip does not post the solved-puzzle event, though the
  // scene's own event still comes once. OpenSafe cleared the events of the dragged run.
  EXPECT_FALSE(WasPosted(EV_PUZZLE_SOLVED));
  EXPECT_EQ(Count(EV_SCENE_10_SAFE_SOLVED), 1);

  // A later skip with the close-up shown (the interface locks its button
  // once the safe is solved) opens the door again; a taken eye stays taken.
  Posted().clear();
  Click(CentreOf(kSafeZoom, ITEM_MECH_EYE));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(BitOf(10, cScene10::BIT_EYE_TAKEN));
  // Taking the eye finishes this place: the map entry drops to 0, the safe's spot goes and the
  // painting gets its last picture.
  EXPECT_EQ(profile->GetSceneState(10)->map_puzzle[0], 0);
  EXPECT_FALSE(Shown(kRoom, CMP_SAFE));
  EXPECT_EQ(PaintingShown(), Picture(L"painting6.png"));
  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_SKIP_PUZZLE);
  RunFor(1.0);
  EXPECT_EQ(Count(EV_SCENE_10_SAFE_SOLVED), 1);
  EXPECT_FALSE(WasPosted(EV_PUZZLE_SOLVED));
  EXPECT_TRUE(Shown(kSafeZoom, CMP_SAFE_DOOR));
  EXPECT_FALSE(Shown(kSafeZoom, ITEM_MECH_EYE));
  EXPECT_TRUE(BitOf(10, cScene10::BIT_EYE_TAKEN));
}

// The open safe's close-up opened again is in puzzle mode, as every opening is.
TEST_F(Scene10Test, TheOpenSafeOpensInPuzzleModeAgain) {
  SetBitOf(10, cScene10::BIT_PAINTING_MOVED);
  SetBitOf(10, cScene10::BIT_SAFE_OPEN);
  EnterSettled(scene);
  OpenSafe();
  EXPECT_EQ(OpenedCloseUp(), kSafeZoom);
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_FALSE(WasPosted(EV_HINT_MODE));
}

TEST_F(Scene10Test, AWrongTurnIsJudgedOnTheReleaseWhileARightOneSurvivesIt) {
  SetBitOf(10, cScene10::BIT_PAINTING_MOVED);
  EnterSettled(scene);
  OpenSafe();
  // The first 11 steps of the entry want stops 1 to 11 in order, so the loop counter serves as the
  // stop.
  for (int stop = 1; stop <= 11; ++stop) HoldAt(stop);
  EXPECT_FLOAT_EQ(Alpha(kSafeZoom, CMP_LIGHT_FIRST), 1.0f);
  Release();
  Step();
  EXPECT_EQ(scene.GetDial().GetStep(), 11);  // a right entry goes on after a release
  EXPECT_EQ(scene.GetDial().GetPosition(), 11);

  HoldAt(12);  // step 12 wants stop 10
  EXPECT_TRUE(scene.GetDial().IsWrong());
  // Turning on after the mistake must not bring the second light.
  HoldAt(13);
  EXPECT_FLOAT_EQ(Alpha(kSafeZoom, CMP_LIGHT_SECOND), 0.0f);
  Posted().clear();
  Release();
  // The release acts at once, before a frame has run: the dial is off and input locked while the
  // dial goes back.
  EXPECT_FALSE(Enabled(kSafeZoom, CMP_DIAL));
  EXPECT_TRUE(scene.IsInputLocked());
  // Still locked after 0.2 s and free after 0.3 s, so the return ends between the two.
  RunFor(0.2);
  EXPECT_TRUE(scene.IsInputLocked());
  RunFor(0.1);
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_TRUE(Enabled(kSafeZoom, CMP_DIAL));
  EXPECT_EQ(scene.GetDial().GetPosition(), 0);
  EXPECT_EQ(scene.GetDial().GetStep(), 0);
  EXPECT_FLOAT_EQ(Alpha(kSafeZoom, CMP_LIGHT_FIRST), 0.0f);
  EXPECT_NEAR(Component(kSafeZoom, CMP_DIAL)->GetRotation(), cSafeDial::AngleOf(0), 1e-4f);

  // A wrong step left pending is dropped when the close-up closes.
  HoldAt(1);
  // Step 2 wants stop 2, so turning back to 0 is wrong. No release follows, which leaves the
  // mistake unjudged when the close-up closes.
  HoldAt(0);
  EXPECT_TRUE(scene.GetDial().IsWrong());
  CloseSafe();
  EXPECT_FALSE(scene.GetDial().IsWrong());
  EXPECT_EQ(scene.GetDial().GetStep(), 0);
}

TEST_F(Scene10Test, BothHornsOpenTheDoorAndTheRadioLinePlaysOnce) {
  EnterSettled(scene);
  PlayCloseUps();
  Click(SpotOf(kRoom, CMP_DOOR));  // the door's close-up
  Posted().clear();
  // With no horn in hand the sockets only show tip0 from the text file written in SetUp.
  Click(SpotOf(kDoorZoom, CMP_SOCKETS));
  EXPECT_STREQ(MessageText(), L"Horns fit here");
  // An item that does not belong in the sockets must not be used up.
  Hold(ITEM_MECH_EYE);
  Posted().clear();
  PostClick(EV_SCENE_10_USE_HORN, kDoorZoom, CMP_SOCKETS);
  EXPECT_FALSE(WasPosted(EV_HELD_ITEM_USED));

  Hold(ITEM_HORN_LEFT);
  PostClick(EV_SCENE_10_USE_HORN, kDoorZoom, CMP_SOCKETS);
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_TRUE(BitOf(10, cScene10::BIT_LEFT_HORN));
  RunFor(0.2);
  EXPECT_FLOAT_EQ(Alpha(kDoorZoom, CMP_LEFT_HORN), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_LEFT_HORN), 1.0f);
  // One horn is not enough: the sockets stay open for the other and input is not locked.
  EXPECT_TRUE(Enabled(kDoorZoom, CMP_SOCKETS));
  EXPECT_FALSE(scene.IsInputLocked());

  Hold(ITEM_HORN_RIGHT);
  // Cleared so that the close request and the radio line checked below can only come from the
  // second horn.
  Posted().clear();
  PostClick(EV_SCENE_10_USE_HORN, kDoorZoom, CMP_SOCKETS);
  Drop();
  EXPECT_TRUE(BitOf(10, cScene10::BIT_RIGHT_HORN));
  EXPECT_FALSE(Enabled(kDoorZoom, CMP_SOCKETS));
  EXPECT_FALSE(Enabled(kRoom, CMP_DOOR));
  EXPECT_EQ(profile->GetSceneState(10)->map_lock[0], 0);
  EXPECT_TRUE(scene.IsInputLocked());
  // Times from the second horn: by 0.45 s the close-up is asked to close with the exit still off,
  // by 1.05 s the exit works and input is free, and by 1.55 s the radio line has played.
  RunFor(0.45);
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_FALSE(Enabled(kRoom, CMP_EXIT));
  RunFor(0.6);
  EXPECT_TRUE(Enabled(kRoom, CMP_EXIT));
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  RunFor(0.5);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
  // The profile bit outlives the visit, and the second visit below stays silent.
  EXPECT_TRUE(BitOf(10, cScene10::BIT_RADIO_DOOR));
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_OPEN_DOOR), 1.0f);

  Posted().clear();
  Click(SpotOf(kRoom, CMP_EXIT));
  EXPECT_TRUE(WasPosted(EV_SCENE_10_EXIT));
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_11));
  Leave();

  // The next visit shows the open door at once, and no line plays again.
  Posted().clear();
  EnterSettled(scene);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  EXPECT_TRUE(Enabled(kRoom, CMP_EXIT));
  EXPECT_FALSE(Enabled(kRoom, CMP_DOOR));
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_OPEN_DOOR), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(kDoorZoom, CMP_RIGHT_HORN), 1.0f);
}

TEST_F(Scene10Test, ARevisitRestoresThePaintingTheOpenSafeAndTheEmptiedSafe) {
  struct Case {
    std::vector<int> bits;
    const wchar_t* painting;
    bool safeSpot, eye, dial;
  };
  // Bits 0, 1 and 2 are set in the order of play: painting moved, safe open, eye taken. With the
  // eye gone the safe's spot is off again, while the door in the close-up stays open.
  const Case cases[] = {
      {{}, L"painting0.png", false, false, true},
      {{0}, L"painting5.png", true, false, true},
      {{0, 1}, L"painting7.png", true, true, false},
      {{0, 1, 2}, L"painting6.png", false, false, false},
  };
  for (const Case& c : cases) {
    // The profile still holds the bits of the case before, so each case starts from none.
    profile->GetSceneState(10)->bits = 0;
    for (int b : c.bits) SetBitOf(10, b);
    EnterSettled(scene);
    EXPECT_EQ(PaintingShown(), Picture(c.painting)) << c.bits.size();
    EXPECT_EQ(Enabled(kRoom, CMP_SAFE), c.safeSpot);
    EXPECT_EQ(Shown(kSafeZoom, ITEM_MECH_EYE), c.eye);
    EXPECT_EQ(Enabled(kSafeZoom, CMP_DIAL), c.dial);
    // The open door and the working dial exclude each other.
    EXPECT_EQ(Shown(kSafeZoom, CMP_SAFE_DOOR), !c.dial);
    if (!c.dial) {
      cAnimatedWindow* door = Component(kSafeZoom, CMP_SAFE_DOOR)->AsAnimatedWindow();
      // A restored door is a single still of the last opening picture, so a revisit does not play
      // the opening again.
      EXPECT_EQ(door->GetFrameCount(), 1);
      EXPECT_EQ(door->GetCurrentTexture(), Picture(L"safeopen3.png"));
    }
    Leave();
  }
}

TEST_F(Scene10Test, HintsPointAtTheRoomsObjectsThenTheSafeThenTheDoor) {
  EnterSettled(scene);
  struct Case {
    std::vector<int> found, used;
    bool doorOpen;
    int answer;
    float x;  // 0: null data
    int menu, target;  // what the spot lies on
  };
  // Objects lying in the room come first, then the safe until the eye is found, then the door
  // while a found horn is unused. The door gives a free answer in the room, but an ordinary one on
  // the sockets when its close-up is shown. With both horns used nothing is left, and the answer
  // carries no spot.
  const Case cases[] = {
      {{}, {}, false, EV_HINT_ANSWER, -0.6818f, kRoom, ITEM_B9},
      {{ITEM_B9}, {}, false, EV_HINT_ANSWER, -0.0865f, kRoom, ITEM_AIRBLOWER},
      {{ITEM_B9, ITEM_AIRBLOWER}, {}, false, EV_HINT_ANSWER, 0.3451f, kRoom, CMP_SAFE},
      {{ITEM_B9, ITEM_AIRBLOWER, ITEM_MECH_EYE, ITEM_HORN_LEFT}, {}, false, EV_FREE_HINT_ANSWER, -0.4323f, kRoom,
       CMP_DOOR},
      {{ITEM_B9, ITEM_AIRBLOWER, ITEM_MECH_EYE, ITEM_HORN_LEFT}, {}, true, EV_HINT_ANSWER, 0.0474f, kDoorZoom,
       CMP_SOCKETS},
      {{ITEM_B9, ITEM_AIRBLOWER, ITEM_MECH_EYE, ITEM_HORN_LEFT, ITEM_HORN_RIGHT}, {ITEM_HORN_LEFT}, false,
       EV_FREE_HINT_ANSWER, -0.4323f, kRoom, CMP_DOOR},
      {{ITEM_B9, ITEM_AIRBLOWER, ITEM_MECH_EYE, ITEM_HORN_LEFT, ITEM_HORN_RIGHT}, {ITEM_HORN_LEFT, ITEM_HORN_RIGHT},
       false, EV_HINT_ANSWER, 0.0f, -1, -1},
  };
  for (const Case& c : cases) {
    // Both lists are replaced whole, so no case inherits items from the one before.
    profile->foundInvObjects = c.found;
    profile->usedInvObjects = c.used;
    if (c.doorOpen)
      gui->ShowMenu(kDoorZoom);
    else
      gui->HideMenu(kDoorZoom);
    // The distance from the start of the array is the case number, used to name a failing case.
    const std::string what = "case " + std::to_string(&c - cases);
    const scenetest::cHintAnswer answer = AskHint(&scene);
    // An x of 0 in the table means that no spot is expected, so a real spot at exactly 0 could not
    // be listed.
    ExpectHint(answer, c.answer, c.x == 0.0f ? std::nullopt : std::optional(c.x), what);
    // The last case has target -1 and no spot, so there is nothing to look up on a menu.
    if (c.target >= 0 && answer.spot) {
      EXPECT_TRUE(IsOn(*answer.spot, c.menu, c.target)) << what;
    }
  }
}

TEST_F(Scene10Test, MapQueryAnswersLocationTenAndTheJournalPageOpensItsCloseUp) {
  EnterSettled(scene);
  // Starts at -1, a value the scene does not answer with, so an entry left unwritten would show.
  int answer[2] = {-1, -1};
  scene.OnEvent(EV_QUERY_MAP_LOCATION, answer, -1);
  EXPECT_EQ(answer[0], 10);
  EXPECT_EQ(answer[1], 2);
  // Without a buffer there is nowhere to put the answer; the scene must survive this and leave a
  // log entry containing 832.
  scene.OnEvent(EV_QUERY_MAP_LOCATION, nullptr, -1);
  EXPECT_NE(log.Text().find("832"), std::string::npos);

  Posted().clear();
  // One click takes the page and opens its close-up, and the page then leaves the room.
  Click(SpotOf(kRoom, CMP_DOCUMENT));
  EXPECT_TRUE(WasPosted(EV_TAKE_JOURNAL_PAGE));
  EXPECT_EQ(OpenedCloseUp(), MENU_DOCUMENT_CLOSEUP);
  EXPECT_FALSE(Shown(kRoom, CMP_DOCUMENT));
}

}  // namespace
