// Location 0 on the real GUI manager and the virtual clock: the opening
// sequence, the main road out through the right door, a second visit, the
// gear and handle, the hint table, the close-ups and the tutorial's steps.
#include "game/scenes/floor2_opening/cScene0.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "game/state/SceneEvents.h"
#include "game/state/cDialogueRequest.h"
#include "game/state/cIntPair.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene0;

namespace {

constexpr int kCart = CART_SCENE_0;
constexpr int kRoom = MENU_SCENE_0;
constexpr int kGearZoom = MENU_SCENE_0_GEAR_ZOOM;

class Scene0Test : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    WritePicture("data/scene0/tuner.png", 128, 128);
    WritePicture("data/scene0/slide.png", 64, 64);
    for (int k = 0; k < 8; ++k) WritePicture("data/scene0/ball" + std::to_string(k) + ".png", 64, 64);
    for (int k = 0; k < 4; ++k) WritePicture("data/scene0/zmG_handleF" + std::to_string(k) + ".png", 128, 128);
    WriteText("data/scene0/text.txt", L"hint0=It will not turn\nhint1=Something fits here\n");
    WriteData("data/scripts/0.xml",
              "<profilestate><record><index>60</index><rewardid>1000</rewardid></record></profilestate>");
  }
  void Enter() { SceneFixture::Enter(scene, kCart); }
  int Bits() { return profile->GetSceneState(0)->bits; }

  cScene0 scene;
};

TEST_F(Scene0Test, FirstVisitRunsTheOpeningWithInputLockedThenLeavesThroughTheRightDoor) {
  Enter();
  EXPECT_EQ(profile->GetSceneState(60)->rewardid, ITEM_GEAR);  // the first-visit script
  EXPECT_TRUE(TestBit(Bits(), 20));
  EXPECT_TRUE(TestBit(Bits(), cScene0::BIT_INTRO_SEEN));
  EXPECT_EQ(Last(EV_SCENE_VISITED)->desc, 0);
  EXPECT_EQ(Last(EV_SCENE_BACK_TARGET)->desc, -1);
  EXPECT_TRUE(WasPosted(EV_CLEAR_BACK_TARGET));
  EXPECT_TRUE(gui->IsMenuShown(kRoom));
  EXPECT_TRUE(scene.IsIntroRunning());
  EXPECT_TRUE(Component(kRoom, CMP_FRONT_DOOR_OPEN)->IsVisible());  // the front door stands open

  // Nothing can be clicked until the ball starts rolling.
  const Vec2 tuner = CentreOf(kRoom, ITEM_TUNER);
  Posted().clear();
  Click(tuner);
  EXPECT_FALSE(WasPosted(EV_TAKE_ITEM));
  Posted().clear();
  RunFor(3.7);
  EXPECT_TRUE(scene.IsInputLocked());
  EXPECT_TRUE(Component(kRoom, CMP_FRONT_DOOR_OPEN)->IsVisible());  // held open by the opening, though not hovered
  RunFor(0.2);
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_TRUE(TestBit(Bits(), cScene0::BIT_OPENING_DONE));
  EXPECT_FALSE(Component(kRoom, CMP_FRONT_DOOR_OPEN)->IsVisible());
  iGUIComponent* ball = Component(kRoom, ITEM_BALL);
  EXPECT_TRUE(ball->IsVisible());
  EXPECT_FALSE(ball->IsEnabled());  // rolling

  Posted().clear();
  RunFor(2.1);
  EXPECT_TRUE(ball->IsEnabled());
  const Vec2 rest = CentreOf(kRoom, ITEM_BALL);
  EXPECT_NEAR(rest.x, 0.0308f, 1e-3f);
  EXPECT_NEAR(rest.y, -0.2714f, 1e-3f);
  ASSERT_TRUE(WasPosted(EV_PLAY_RADIO_LINE));
  EXPECT_TRUE(TestBit(Bits(), cScene0::BIT_RADIO_INTRO));
  EXPECT_TRUE(WasPosted(EV_ADD_SPARKLE));  // the ball's

  Posted().clear();
  Click(rest);
  ASSERT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_EQ(Last(EV_TAKE_ITEM)->data, ball);
  EXPECT_TRUE(TestBit(Bits(), cScene0::BIT_BALL_TAKEN));
  Posted().clear();
  Click(tuner);
  ASSERT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_EQ(Last(EV_TAKE_ITEM)->data, Component(kRoom, ITEM_TUNER));

  // The right door opens under the pointer and closes when it moves away.
  const Vec2 door(0.55f, 0.0f);
  Posted().clear();
  gui->OnHover(door.x, door.y);
  EXPECT_TRUE(Component(kRoom, CMP_RIGHT_DOOR_OPEN)->IsVisible());
  EXPECT_TRUE(WasPosted(EV_CURSOR_NORTHEAST));
  scene.Update();  // the rest of the hovered frame
  EXPECT_TRUE(Component(kRoom, CMP_RIGHT_DOOR_OPEN)->IsVisible());
  cEventManager::GetInstance().ClearFrameLog();
  Step();  // a frame with the pointer elsewhere
  EXPECT_FALSE(Component(kRoom, CMP_RIGHT_DOOR_OPEN)->IsVisible());

  Posted().clear();
  Click(door);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_2));
  EXPECT_TRUE(scene.IsLeaving());
  Step();
  EXPECT_TRUE(Component(kRoom, CMP_RIGHT_DOOR_OPEN)->IsVisible());  // stays open while leaving
  Posted().clear();
  Leave();
  EXPECT_EQ(Last(EV_LEAVE_SCENE_SOUND)->desc, 1);
  EXPECT_EQ(gui->GetMenu(kRoom), nullptr);
}

TEST_F(Scene0Test, ALaterVisitShowsTheEndStateAndPlaysNoLineTwice) {
  SetBit(&profile->GetSceneState(0)->bits, cScene0::BIT_OPENING_DONE, true);
  SetBit(&profile->GetSceneState(0)->bits, cScene0::BIT_RADIO_INTRO, true);
  Enter();
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_FALSE(scene.IsIntroRunning());
  iGUIComponent* ball = Component(kRoom, ITEM_BALL);
  EXPECT_TRUE(ball->IsVisible());
  EXPECT_TRUE(ball->IsEnabled());
  Posted().clear();
  RunFor(0.5);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  Leave();

  SetBit(&profile->GetSceneState(0)->bits, cScene0::BIT_BALL_TAKEN, true);
  Enter();
  EXPECT_FALSE(Component(kRoom, ITEM_BALL)->IsVisible());
  EXPECT_FALSE(Component(kRoom, ITEM_BALL)->IsEnabled());
}

TEST_F(Scene0Test, TheHandleTurnsWithTheGearAndOpensTheFrontDoorOnce) {
  SetBit(&profile->GetSceneState(0)->bits, cScene0::BIT_OPENING_DONE, true);
  Enter();
  RunFor(0.1);
  // Without the gear the handle only springs back, with a hint.
  gui->ShowMenu(kGearZoom);  // as the interface does when the front door is clicked
  Click(CentreOf(kGearZoom, CMP_HANDLE));
  Posted().clear();
  RunFor(0.7);
  EXPECT_TRUE(Component(kGearZoom, CMP_HANDLE)->IsEnabled());
  ASSERT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  EXPECT_STREQ(static_cast<const wchar_t*>(Last(EV_SHOW_MESSAGE)->data), L"It will not turn");

  // The gear slot takes only the gear.
  Hold(ITEM_MASK);
  Posted().clear();
  Click(SpotOf(kGearZoom, CMP_GEAR_SLOT));
  EXPECT_FALSE(WasPosted(EV_USE_HELD_ITEM));
  Hold(ITEM_GEAR);
  PostClick(EV_SCENE_0_GEAR_SLOT_CLICKED, kGearZoom, CMP_GEAR_SLOT);
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_TRUE(TestBit(Bits(), cScene0::BIT_GEAR_PLACED));
  EXPECT_FALSE(Component(kGearZoom, CMP_GEAR_SLOT)->IsEnabled());
  Drop();

  Posted().clear();
  Post(EV_SCENE_0_TURN_HANDLE);
  EXPECT_TRUE(TestBit(Bits(), cScene0::BIT_FRONT_DOOR_OPEN));
  EXPECT_TRUE(scene.IsInputLocked());
  RunFor(0.65);
  EXPECT_FALSE(WasPosted(EV_CLOSE_CLOSEUP));
  RunFor(0.5);
  ASSERT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_EQ(Last(EV_CLOSE_CLOSEUP)->desc, 0);
  Posted().clear();
  RunFor(0.55);
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_TRUE(Component(kRoom, CMP_FRONT_DOOR_OPEN)->IsVisible());
  RunFor(0.3);
  ASSERT_TRUE(WasPosted(EV_PLAY_RADIO_LINE));
  EXPECT_TRUE(TestBit(Bits(), cScene0::BIT_RADIO_GEAR));
  // The front hot spot is an exit now.
  EXPECT_EQ(Component(kRoom, CMP_FRONT_DOOR)->GetInputChannel(), -1);
}

TEST_F(Scene0Test, HintsFollowTheRoomsTableAndTheMenuOnTop) {
  SetBit(&profile->GetSceneState(0)->bits, cScene0::BIT_OPENING_DONE, true);
  Enter();
  struct Case {
    std::vector<int> found, used;
    bool gearZoomOpen;
    int answer;
    float x;           // 0: null data
    int menu, target;  // what the spot lies on
  };
  const Case cases[] = {
      {{}, {}, false, EV_HINT_ANSWER, 0.0323f, kRoom, ITEM_BALL},  // the ball first
      {{ITEM_BALL}, {}, false, EV_HINT_ANSWER, -0.5495f, kRoom, ITEM_TUNER},  // then the tuner
      {{ITEM_BALL, ITEM_TUNER, ITEM_GEAR}, {}, false, EV_FREE_HINT_ANSWER, 0.0368f, kRoom, CMP_FRONT_DOOR},
      {{ITEM_BALL, ITEM_TUNER, ITEM_GEAR}, {}, true, EV_HINT_ANSWER, 0.0368f, kGearZoom, CMP_GEAR_SLOT},
      {{ITEM_BALL, ITEM_TUNER, ITEM_SLEDGEHAMMER}, {}, false, EV_FREE_HINT_ANSWER, 0.336f, kRoom, CMP_WALL_SPOT},
      {{ITEM_BALL, ITEM_TUNER, ITEM_GEAR}, {ITEM_GEAR}, false, EV_HINT_ANSWER, 0.0f, -1, -1},  // nothing left
  };
  for (const Case& c : cases) {
    profile->foundInvObjects = c.found;
    profile->usedInvObjects = c.used;
    if (c.gearZoomOpen)
      gui->ShowMenu(kGearZoom);
    else
      gui->HideMenu(kGearZoom);
    const std::string what = "case " + std::to_string(&c - cases);
    const scenetest::cHintAnswer answer = AskHint(&scene);
    ExpectHint(answer, c.answer, c.x == 0.0f ? std::nullopt : std::optional(c.x), what);
    if (c.target >= 0 && answer.spot) {
      EXPECT_TRUE(IsOn(*answer.spot, c.menu, c.target)) << what;
    }
  }
}

TEST_F(Scene0Test, MapQueryAnswersLocationZeroOnPageTwo) {
  Enter();
  int answer[2] = {-1, -1};
  scene.OnEvent(EV_QUERY_MAP_LOCATION, answer, -1);
  EXPECT_EQ(answer[0], 0);
  EXPECT_EQ(answer[1], 2);
  scene.OnEvent(EV_QUERY_MAP_LOCATION, nullptr, -1);
  EXPECT_NE(log.Text().find("1269"), std::string::npos);
}

}  // namespace

// ---------------------------------------------------------------- the close-ups

namespace {

constexpr int kMaskZoom = MENU_SCENE_0_MASK_ZOOM;
constexpr int kWallZoom = MENU_SCENE_0_WALL_ZOOM;

class Scene0CloseUpTest : public Scene0Test {
 protected:
  void SetUp() override {
    Scene0Test::SetUp();
    WriteText("data/scene0/text.txt", L"hint3=A face would fit\nhint4=Solid brick\n");
    cSceneState* record = profile->GetSceneState(0);
    SetBit(&record->bits, cScene0::BIT_OPENING_DONE, true);
    SetBit(&record->bits, cScene0::BIT_RADIO_INTRO, true);
    record->map_lock = {1, 1};
    record->map_minigame = {0};
  }
  // A click of a component of the room as its menu posts it.
  // Into the room, with the checks queued by Activate behind us.
  void EnterAndSettle() {
    Enter();
    RunFor(0.1);
  }
  cSceneState* Record() { return profile->GetSceneState(0); }
};

TEST_F(Scene0CloseUpTest, TheMaskOpensTheFarLeftDoorAfterItsEyesLight) {
  EnterAndSettle();
  // Before the mask the far-left door opens the close-up, keeping a held item.
  Hold(ITEM_GEAR);
  cEventManager::GetInstance().QueueEvent(EV_HELD_ITEM_REJECTED);
  Click(SpotOf(kRoom, CMP_FAR_LEFT_DOOR));
  EXPECT_EQ(OpenedCloseUp(), kMaskZoom);
  EXPECT_FALSE(FiresWithin(EV_HELD_ITEM_REJECTED, 0.1));

  // The slot: a text with nothing held, nothing for another item.
  Drop();
  gui->ShowMenu(kMaskZoom);  // as the interface does on the request
  Posted().clear();
  Click(SpotOf(kMaskZoom, CMP_MASK_SLOT));
  ASSERT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  EXPECT_STREQ(static_cast<const wchar_t*>(Last(EV_SHOW_MESSAGE)->data), L"A face would fit");
  Hold(ITEM_SLEDGEHAMMER);
  Posted().clear();
  PostClick(EV_SCENE_0_MASK_SLOT_CLICKED, kMaskZoom, CMP_MASK_SLOT);
  EXPECT_FALSE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_FALSE(TestBit(Bits(), cScene0::BIT_MASK_PLACED));

  Hold(ITEM_MASK);
  Posted().clear();
  PostClick(EV_SCENE_0_MASK_SLOT_CLICKED, kMaskZoom, CMP_MASK_SLOT);
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_TRUE(TestBit(Bits(), cScene0::BIT_MASK_PLACED));
  EXPECT_EQ(Record()->map_lock[0], 0);
  EXPECT_FALSE(Component(kMaskZoom, CMP_MASK_SLOT)->IsEnabled());
  EXPECT_TRUE(Component(kMaskZoom, CMP_MASK)->IsVisible());
  EXPECT_FALSE(Component(kMaskZoom, CMP_MASK_EYES)->IsVisible());  // the eyes come a moment later
  EXPECT_TRUE(scene.IsInputLocked());
  EXPECT_EQ(Component(kRoom, CMP_FAR_LEFT_DOOR)->GetInputChannel(), -1);  // an exit now
  Drop();

  RunFor(0.8);
  EXPECT_TRUE(Component(kMaskZoom, CMP_MASK_EYES)->IsVisible());
  Posted().clear();
  RunFor(1.0);
  ASSERT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_EQ(Last(EV_CLOSE_CLOSEUP)->desc, 1);
  EXPECT_TRUE(scene.IsInputLocked());
  RunFor(0.55);
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_TRUE(Component(kRoom, CMP_FAR_LEFT_DOOR_OPEN)->IsVisible());
  EXPECT_TRUE(Component(kRoom, CMP_FAR_LEFT_DOOR_LIGHT)->IsVisible());
  RunFor(0.5);
  EXPECT_TRUE(Component(kRoom, CMP_FAR_LEFT_DOOR_OPEN)->IsVisible());  // held open for the rest of the visit

  Posted().clear();
  PostClick(EV_SCENE_0_FAR_LEFT_DOOR_CLICKED, kRoom, CMP_FAR_LEFT_DOOR);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_3));
  EXPECT_TRUE(scene.IsLeaving());
  Leave();

  // The next visit shows the placed mask at once, and the door is an exit.
  Enter();
  EXPECT_TRUE(Component(kMaskZoom, CMP_MASK)->IsVisible());
  EXPECT_TRUE(Component(kMaskZoom, CMP_MASK_EYES)->IsVisible());
  EXPECT_FALSE(Component(kMaskZoom, CMP_MASK_SLOT)->IsEnabled());
  EXPECT_EQ(Component(kRoom, CMP_FAR_LEFT_DOOR)->GetInputChannel(), -1);
  EXPECT_FALSE(Component(kRoom, CMP_FAR_LEFT_DOOR_OPEN)->IsVisible());  // open only under the pointer
}

TEST_F(Scene0CloseUpTest, TheHammerBreaksTheWallInFourStrikesAndTheSlideComesOut) {
  EnterAndSettle();
  Click(SpotOf(kRoom, CMP_WALL_SPOT));
  EXPECT_EQ(OpenedCloseUp(), kWallZoom);
  EXPECT_EQ(Record()->map_minigame[0], 1);
  EXPECT_FALSE(Component(kWallZoom, ITEM_SLIDE)->IsEnabled());

  gui->ShowMenu(kWallZoom);  // as the interface does on the request
  Hold(ITEM_SLEDGEHAMMER);
  Posted().clear();
  Click(SpotOf(kWallZoom, CMP_WALL_SLOT));
  Drop();
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_TRUE(WasPosted(EV_PLAY_REMARK));
  EXPECT_TRUE(TestBit(Bits(), cScene0::BIT_WALL_BROKEN));
  EXPECT_TRUE(scene.IsInputLocked());
  EXPECT_FALSE(Component(kWallZoom, CMP_WALL_SLOT)->IsEnabled());
  EXPECT_TRUE(Component(kWallZoom, CMP_HAMMER)->IsVisible());  // the hammer
  EXPECT_TRUE(Component(kRoom, CMP_WALL_CRACK)->IsVisible());      // the crack seen from the room

  // One layer falls with each of the first three strikes, 0.6 s apart.
  const struct {
    double after;
    bool layer14, layer13, layer12, rock;
  } strikes[] = {{0.65, false, true, true, false}, {0.6, false, false, true, false}, {0.6, false, false, false, true}};
  for (const auto& s : strikes) {
    RunFor(s.after);
    EXPECT_EQ(Component(kWallZoom, CMP_WALL_LAYER_LAST)->IsVisible(), s.layer14);
    EXPECT_EQ(Component(kWallZoom, CMP_WALL_LAYER_MIDDLE)->IsVisible(), s.layer13);
    EXPECT_EQ(Component(kWallZoom, CMP_WALL_LAYER_FIRST)->IsVisible(), s.layer12);
    EXPECT_EQ(Component(kWallZoom, CMP_ROCK)->IsVisible(), s.rock);
    EXPECT_TRUE(scene.IsInputLocked());
  }
  EXPECT_TRUE(Component(kWallZoom, ITEM_SLIDE)->IsEnabled());  // the fourth strike reveals it
  Posted().clear();
  RunFor(0.65);
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_TRUE(WasPosted(EV_SCENE_0_ROCK_FALL));  // the end of the rock's start move
  RunFor(0.4);
  EXPECT_TRUE(WasPosted(EV_SCENE_0_ROCK_FADE));
  EXPECT_EQ(Count(EV_SCENE_0_DUST_BURST), 1);     // the fourth strike's dust

  // The slide: taken, the close-up closes and the wall stays done.
  Posted().clear();
  Click(CentreOf(kWallZoom, ITEM_SLIDE));
  ASSERT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_EQ(Last(EV_TAKE_ITEM)->data, Component(kWallZoom, ITEM_SLIDE));
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_TRUE(TestBit(Bits(), cScene0::BIT_SLIDE_TAKEN));
  EXPECT_EQ(Record()->map_minigame[0], 0);
  EXPECT_FALSE(Component(kRoom, CMP_WALL_SPOT)->IsEnabled());

  // Its radio line follows the reward tip once the sledgehammer counts as used.
  profile->usedInvObjects = {ITEM_SLEDGEHAMMER};
  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_REWARD_CLOSED);
  RunFor(0.6);
  ASSERT_TRUE(WasPosted(EV_PLAY_RADIO_LINE));
  EXPECT_TRUE(TestBit(Bits(), cScene0::BIT_RADIO_WALL));
}

TEST_F(Scene0CloseUpTest, LeavingMidStrikeCancelsTheRestAndTheNextVisitShowsTheBrokenWall) {
  EnterAndSettle();
  gui->ShowMenu(kWallZoom);  // as the interface does on the request
  Hold(ITEM_SLEDGEHAMMER);
  Click(SpotOf(kWallZoom, CMP_WALL_SLOT));
  Drop();
  RunFor(0.7);
  Leave();
  EXPECT_FALSE(scene.IsInputLocked());
  for (int id : {EV_SCENE_0_HAMMER_STRIKE, EV_SCENE_0_WALL_BROKEN, EV_SCENE_0_WALL_LAYER_OFF, EV_SCENE_0_DUST_BURST}) EXPECT_FALSE(FiresWithin(id, 3.0)) << id;

  Posted().clear();
  Enter();
  for (int layer : {CMP_WALL_LAYER_FIRST, CMP_WALL_LAYER_MIDDLE, CMP_WALL_LAYER_LAST}) EXPECT_FALSE(Component(kWallZoom, layer)->IsVisible());
  EXPECT_TRUE(Component(kWallZoom, ITEM_SLIDE)->IsVisible());
  EXPECT_TRUE(Component(kWallZoom, ITEM_SLIDE)->IsEnabled());
  EXPECT_FALSE(Component(kWallZoom, CMP_WALL_SLOT)->IsEnabled());
  EXPECT_TRUE(Component(kRoom, CMP_WALL_CRACK)->IsVisible());
  EXPECT_FALSE(scene.IsInputLocked());

  // The wall's radio line, cut off by leaving, comes with this visit, once.
  RunFor(0.1);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
  EXPECT_TRUE(TestBit(Bits(), cScene0::BIT_RADIO_WALL));
  profile->usedInvObjects = {ITEM_SLEDGEHAMMER};
  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_REWARD_CLOSED);
  RunFor(0.6);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
}

}  // namespace

// ---------------------------------------------------------------- the tutorial's first steps

namespace {

constexpr int kQuestion = MENU_TUTORIAL_0;
constexpr int kStep1 = MENU_TUTORIAL_0 + 1;
constexpr int kStep2 = MENU_TUTORIAL_0 + 2;
constexpr int kStep3 = MENU_TUTORIAL_0 + 3;
constexpr int kStep4 = MENU_TUTORIAL_0 + 4;
constexpr int kJournal = MENU_JOURNAL;  // the interface's journal

class Scene0TutorialTest : public Scene0CloseUpTest {
 protected:
  void SetUp() override {
    Scene0CloseUpTest::SetUp();
    for (const char* p : {"data/mainmenu/close0.png", "data/mainmenu/yes0.png", "data/ui/skipall0.png",
                          "data/UI/uigenericmenubg.png", "data/UI/uitutorialbg.png"}) {
      WritePicture(p, 64, 64);
      // The main menu keeps them loaded: the buttons take the pointer on their pixels.
      interfacePictures.Load(std::wstring(p, p + std::strlen(p)).c_str(), 21, nullptr);
    }
  }
  int Tut() { return profile->tutbits; }
  cTextureList interfacePictures;
  // The first visit's line not heard yet: it plays as the room is entered.
  void FirstLineDue() { SetBit(&Record()->bits, cScene0::BIT_RADIO_INTRO, false); }
  // The middle of a hot spot's hit rectangle.
  Vec2 SpotOf(int menu, int id) {
    const Rect4f* r = Component(menu, id)->GetClipRect();
    return Vec2((r->left + r->right) / 2, (r->top + r->bottom) / 2);
  }
  bool Shown(int menu) { return gui->IsMenuShown(menu); }
  // The first line has played: its end, as the interface announces it.
  void LineEnds() {
    cEventManager::GetInstance().PostEvent(EV_RADIO_LINE_ENDED, nullptr, LINE_INTRO);
    RunFor(1.1);
  }
};

TEST_F(Scene0TutorialTest, OutsideCasualModeTheQuestionIsSettledWithoutAPopUp) {
  profile->gameDifficulty = 2;
  FirstLineDue();
  EnterAndSettle();
  EXPECT_TRUE(WasPosted(EV_PLAY_RADIO_LINE));
  LineEnds();
  EXPECT_EQ(Tut(), (1 << cScene0::TUT_SETTLED) | (1 << cScene0::TUT_OFFERED));
  for (int step = 0; step <= 4; ++step) EXPECT_FALSE(Shown(kQuestion + step)) << step;
  // A second line's end changes nothing.
  cEventManager::GetInstance().PostEvent(EV_RADIO_LINE_ENDED, nullptr, LINE_GEAR);
  EXPECT_EQ(Tut(), (1 << cScene0::TUT_SETTLED) | (1 << cScene0::TUT_OFFERED));
}

TEST_F(Scene0TutorialTest, CasualModeAsksThenPointsAtTheTunerAndTheRightDoor) {
  profile->gameDifficulty = 1;
  FirstLineDue();
  EnterAndSettle();
  LineEnds();
  ASSERT_TRUE(Shown(kQuestion));
  Click(CentreOf(kQuestion, TUTORIAL_YES));
  EXPECT_FALSE(Shown(kQuestion));
  EXPECT_FALSE(Shown(kStep1));
  RunFor(1.1);
  ASSERT_TRUE(Shown(kStep1));
  EXPECT_FALSE(gui->GetMenu(kRoom)->IsEnabled());
  EXPECT_TRUE(Component(kRoom, CMP_TUTORIAL_SHADE)->IsVisible());

  // A null sender only logs; the close button closes with its sound.
  cEventManager::GetInstance().PostEvent(EV_TUTORIAL_1_CLOSE, nullptr, -1);
  EXPECT_TRUE(Shown(kStep1));
  EXPECT_NE(log.Text().find("2150"), std::string::npos);
  Posted().clear();
  Click(CentreOf(kStep1, TUTORIAL_CLOSE));
  EXPECT_TRUE(WasPosted(EV_PLAY_CLOSE_SOUND));
  EXPECT_FALSE(Shown(kStep1));
  EXPECT_FALSE(gui->GetMenu(kRoom)->IsEnabled());  // given back on the next pass, after this click
  Step();
  EXPECT_TRUE(gui->GetMenu(kRoom)->IsEnabled());

  // Step 3: only the tuner's corner of the room takes clicks.
  RunFor(1.1);
  ASSERT_TRUE(Shown(kStep3));
  EXPECT_FALSE(Component(kRoom, CMP_LEFT_DOOR)->IsEnabled());
  Posted().clear();
  Click(SpotOf(kRoom, CMP_FRONT_DOOR));  // the front door lies outside
  EXPECT_FALSE(WasPosted(EV_OPEN_CLOSEUP));
  Posted().clear();
  Click(Vec2(-0.5653f, -0.2947f));  // the middle of the tuner's place
  ASSERT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_FALSE(Shown(kStep3));
  EXPECT_FALSE(WasPosted(EV_PLAY_CLOSE_SOUND));  // taking the tuner closes it silently
  Step();
  EXPECT_TRUE(Component(kRoom, CMP_LEFT_DOOR)->IsEnabled());

  // The reward tip closes: the right door's step.
  profile->foundInvObjects = {ITEM_TUNER};
  cEventManager::GetInstance().PostEvent(EV_REWARD_CLOSED);
  RunFor(1.1);
  ASSERT_TRUE(Shown(kStep4));
  Posted().clear();
  Click(SpotOf(kRoom, CMP_WALL_SPOT));  // the wall: outside the door's rectangle
  EXPECT_FALSE(WasPosted(EV_OPEN_CLOSEUP));
  Click(Vec2(0.55f, 0.0f));
  EXPECT_FALSE(Shown(kStep4));
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_2));  // left for location 2 with the same click
  EXPECT_TRUE(TestBit(Tut(), cScene0::TUT_STEP4_DONE));
  EXPECT_TRUE(TestBit(Tut(), cScene0::TUT_STEP5_ARMED));
}

TEST_F(Scene0TutorialTest, TheJournalStepOpensOverTheJournalOnceAndClosesWithIt) {
  profile->gameDifficulty = 1;
  profile->tutbits = (1 << cScene0::TUT_SETTLED) | (1 << cScene0::TUT_ON) | (1 << cScene0::TUT_STEP2_ARMED) |
                     (1 << cScene0::TUT_OFFERED);
  EnterAndSettle();
  RunFor(1.1);
  EXPECT_FALSE(Shown(kStep2));  // the room is uncovered: the step waits for the journal

  // The journal as the interface shows it: its outer shade closes it when clicked.
  gui->CreateMenu(kJournal);
  cWindow* shade = gui->AddWindow(kJournal)->Create(0, 0, GetNullTexture(), Vec2(-1.0f, 1.0f), Vec2(2.0f, 2.0f));
  gui->ShowMenu(kJournal);
  cEventManager::GetInstance().PostEvent(EV_OPEN_JOURNAL);
  RunFor(1.1);
  ASSERT_TRUE(Shown(kStep2));
  EXPECT_TRUE(TestBit(Tut(), cScene0::TUT_STEP2_OPENED));
  EXPECT_FALSE(shade->IsEnabled());

  // Closing the journal closes the step, silently.
  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_CLOSE_JOURNAL);
  EXPECT_FALSE(Shown(kStep2));
  EXPECT_FALSE(WasPosted(EV_PLAY_CLOSE_SOUND));
  EXPECT_FALSE(shade->IsEnabled());  // given back on the next pass
  Step();
  EXPECT_TRUE(shade->IsEnabled());

  // Opened once: the journal shown again brings no second step.
  cEventManager::GetInstance().PostEvent(EV_OPEN_JOURNAL);
  RunFor(2.1);
  EXPECT_FALSE(Shown(kStep2));
}

TEST_F(Scene0TutorialTest, TheTunerStepIsPassedOverWhenTheTunerIsFoundAlready) {
  profile->gameDifficulty = 1;
  profile->tutbits = (1 << cScene0::TUT_SETTLED) | (1 << cScene0::TUT_ON) | (1 << cScene0::TUT_STEP3_ARMED) |
                     (1 << cScene0::TUT_OFFERED);
  profile->foundInvObjects = {ITEM_TUNER};
  // A later visit: the first line was heard, so the check runs on its own.
  EnterAndSettle();
  RunFor(1.1);
  EXPECT_FALSE(Shown(kStep3));
  EXPECT_TRUE(TestBit(Tut(), cScene0::TUT_STEP3_DONE));
  EXPECT_TRUE(Shown(kStep4));  // the next step opens in the same check
}

TEST_F(Scene0TutorialTest, ALaterVisitOffersTheTutorialToAPlayerWhoLeftBeforeTheLineEnded) {
  profile->gameDifficulty = 1;
  EnterAndSettle();
  EXPECT_TRUE(TestBit(Tut(), cScene0::TUT_OFFERED));
  RunFor(1.1);
  EXPECT_TRUE(Shown(kQuestion));
}

TEST_F(Scene0TutorialTest, TheFarLeftDoorClickedWithAnItemHeldOpensTheMaskCloseUpAndKeepsTheItem) {
  profile->gameDifficulty = 2;
  EnterAndSettle();
  Hold(ITEM_GEAR);
  cGUIMenu::SetChannelFilter(CHAN_HELD_ITEM);  // as the interface does while an item is held
  cEventManager::GetInstance().QueueEvent(EV_HELD_ITEM_REJECTED);
  Posted().clear();
  Click(SpotOf(kRoom, CMP_FAR_LEFT_DOOR));
  cGUIMenu::ClearChannelFilter();
  EXPECT_EQ(OpenedCloseUp(), kMaskZoom);
  EXPECT_FALSE(WasPosted(EV_GOTO_SCENE_3));  // no exit yet
  EXPECT_FALSE(FiresWithin(EV_HELD_ITEM_REJECTED, 0.1));
  EXPECT_EQ(profile->GetSelectedInvObject(), &held);
}

}  // namespace
