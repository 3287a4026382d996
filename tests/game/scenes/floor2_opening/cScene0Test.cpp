// Location 0 on the real GUI manager and the virtual clock: the opening
// sequence, the main road out through the right door, a second visit, the
// gear and handle, and the hint table.
#include "game/scenes/floor2_opening/cScene0.h"

#include <gtest/gtest.h>

#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/gui/cAnimatedWindow.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/state/cDialogueRequest.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

constexpr int kCart = 110000;
constexpr int kRoom = cScene0::MENU_SCENE_0;
constexpr int kGearZoom = cScene0::MENU_SCENE_0_GEAR_ZOOM;

void Broadcast(int id, void* data, int desc) { cCartridgeManager::GetInstance().BroadcastEvent(id, data, desc); }

// The spot of the last hint answer, copied during the synchronous delivery.
Vec2 g_spot;
void CatchSpot(int id, void* data, int) {
  if ((id == EV_HINT_ANSWER || id == EV_FREE_HINT_ANSWER) && data) g_spot = *static_cast<Vec2*>(data);
}

class Scene0Test : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    WritePicture("data/scene0/tuner.png", 128, 128);
    for (int k = 0; k < 8; ++k) WritePicture("data/scene0/ball" + std::to_string(k) + ".png", 64, 64);
    for (int k = 0; k < 4; ++k) WritePicture("data/scene0/zmG_handleF" + std::to_string(k) + ".png", 128, 128);
    WriteText("data/scene0/text.txt", L"hint0=It will not turn\nhint1=Something fits here\n");
    WriteData("data/scripts/0.xml",
              "<profilestate><record><index>60</index><rewardid>1000</rewardid></record></profilestate>");
    cEventManager::GetInstance().AddListener(&Broadcast);
  }
  void TearDown() override {
    cCartridgeManager::DestroyInstance();
    cEventManager::GetInstance().RemoveListener(&Broadcast);
    SceneFixture::TearDown();
  }
  void Enter() {
    cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
    cartridges.Add(&scene, kCart);  // Load
    cartridges.Activate(kCart);
  }
  void Leave() {
    cCartridgeManager::GetInstance().Remove(kCart);  // Deactivate, Unload
    gui->Update();
  }
  void Step(double seconds = 1.0 / 60.0) {
    Advance(seconds);
    gui->Update();
    cCartridgeManager::GetInstance().Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) Step();
  }
  Vec2 CentreOf(int menu, int id) {
    Vec2 c;
    Component(menu, id)->GetCenter(&c);
    return c;
  }
  void Click(Vec2 p) { gui->OnLButtonUp(p.x, p.y); }
  int Bits() { return profile->GetSceneState(0)->bits; }

  cScene0 scene;
};

TEST_F(Scene0Test, FirstVisitRunsTheOpeningWithInputLockedThenLeavesThroughTheRightDoor) {
  Enter();
  EXPECT_EQ(profile->GetSceneState(60)->rewardid, 1000);  // the first-visit script
  EXPECT_TRUE(TestBit(Bits(), 20));
  EXPECT_TRUE(TestBit(Bits(), cScene0::BIT_INTRO_SEEN));
  EXPECT_EQ(Last(EV_SCENE_VISITED)->desc, 0);
  EXPECT_EQ(Last(EV_SCENE_BACK_TARGET)->desc, -1);
  EXPECT_TRUE(WasPosted(EV_CLEAR_BACK_TARGET));
  EXPECT_TRUE(gui->IsMenuShown(kRoom));
  EXPECT_TRUE(scene.IsIntroRunning());
  EXPECT_TRUE(Component(kRoom, 14)->IsVisible());  // the front door stands open

  // Nothing can be clicked until the ball starts rolling.
  const Vec2 tuner = CentreOf(kRoom, 200);
  Posted().clear();
  Click(tuner);
  EXPECT_FALSE(WasPosted(EV_TAKE_ITEM));
  Posted().clear();
  RunFor(3.7);
  EXPECT_TRUE(scene.IsInputLocked());
  EXPECT_TRUE(Component(kRoom, 14)->IsVisible());  // held open by the opening, though not hovered
  RunFor(0.2);
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_TRUE(TestBit(Bits(), cScene0::BIT_OPENING_DONE));
  EXPECT_FALSE(Component(kRoom, 14)->IsVisible());
  iGUIComponent* ball = Component(kRoom, 401);
  EXPECT_TRUE(ball->IsVisible());
  EXPECT_FALSE(ball->IsEnabled());  // rolling

  Posted().clear();
  RunFor(2.1);
  EXPECT_TRUE(ball->IsEnabled());
  const Vec2 rest = CentreOf(kRoom, 401);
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
  EXPECT_EQ(Last(EV_TAKE_ITEM)->data, Component(kRoom, 200));

  // The right door opens under the pointer and closes when it moves away.
  const Vec2 door(0.55f, 0.0f);
  Posted().clear();
  gui->OnHover(door.x, door.y);
  EXPECT_TRUE(Component(kRoom, 12)->IsVisible());
  EXPECT_TRUE(WasPosted(EV_CURSOR_NORTHEAST));
  scene.Update();  // the rest of the hovered frame
  EXPECT_TRUE(Component(kRoom, 12)->IsVisible());
  cEventManager::GetInstance().ClearFrameLog();
  Step();  // a frame with the pointer elsewhere
  EXPECT_FALSE(Component(kRoom, 12)->IsVisible());

  Posted().clear();
  Click(door);
  EXPECT_TRUE(WasPosted(110064));  // EV_GOTO_SCENE_2
  EXPECT_TRUE(scene.IsLeaving());
  Step();
  EXPECT_TRUE(Component(kRoom, 12)->IsVisible());  // stays open while leaving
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
  iGUIComponent* ball = Component(kRoom, 401);
  EXPECT_TRUE(ball->IsVisible());
  EXPECT_TRUE(ball->IsEnabled());
  Posted().clear();
  RunFor(0.5);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  Leave();

  SetBit(&profile->GetSceneState(0)->bits, cScene0::BIT_BALL_TAKEN, true);
  Enter();
  EXPECT_FALSE(Component(kRoom, 401)->IsVisible());
  EXPECT_FALSE(Component(kRoom, 401)->IsEnabled());
}

TEST_F(Scene0Test, TheHandleTurnsWithTheGearAndOpensTheFrontDoorOnce) {
  SetBit(&profile->GetSceneState(0)->bits, cScene0::BIT_OPENING_DONE, true);
  Enter();
  RunFor(0.1);
  // Without the gear the handle only springs back, with a hint.
  cEventManager::GetInstance().PostEvent(110329);  // EV_SCENE_0_TURN_HANDLE
  Posted().clear();
  RunFor(0.7);
  EXPECT_TRUE(Component(kGearZoom, 12)->IsEnabled());
  ASSERT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  EXPECT_STREQ(static_cast<const wchar_t*>(Last(EV_SHOW_MESSAGE)->data), L"It will not turn");

  // The gear slot takes only the gear.
  Hold(213);
  Posted().clear();
  cEventManager::GetInstance().PostEvent(110331, Component(kGearZoom, 14), -1);
  EXPECT_FALSE(WasPosted(EV_USE_HELD_ITEM));
  Hold(1000);
  cEventManager::GetInstance().PostEvent(110331, Component(kGearZoom, 14), -1);
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_TRUE(TestBit(Bits(), cScene0::BIT_GEAR_PLACED));
  EXPECT_FALSE(Component(kGearZoom, 14)->IsEnabled());
  Drop();

  Posted().clear();
  cEventManager::GetInstance().PostEvent(110329);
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
  EXPECT_TRUE(Component(kRoom, 14)->IsVisible());
  RunFor(0.3);
  ASSERT_TRUE(WasPosted(EV_PLAY_RADIO_LINE));
  EXPECT_TRUE(TestBit(Bits(), cScene0::BIT_RADIO_GEAR));
  // The front hot spot is an exit now.
  EXPECT_EQ(Component(kRoom, 4)->GetInputChannel(), -1);
}

TEST_F(Scene0Test, HintsFollowTheRoomsTableAndTheMenuOnTop) {
  SetBit(&profile->GetSceneState(0)->bits, cScene0::BIT_OPENING_DONE, true);
  Enter();
  cEventManager::GetInstance().AddListener(&CatchSpot);
  struct Case {
    std::vector<int> found, used;
    bool gearZoomOpen;
    int answer;
    float x;  // 0: null data
  };
  const Case cases[] = {
      {{}, {}, false, EV_HINT_ANSWER, 0.0323f},                           // the ball first
      {{401}, {}, false, EV_HINT_ANSWER, -0.5495f},                       // then the tuner
      {{401, 200, 1000}, {}, false, EV_FREE_HINT_ANSWER, 0.0368f},        // the way to the gear slot
      {{401, 200, 1000}, {}, true, EV_HINT_ANSWER, 0.0368f},              // the slot itself
      {{401, 200, 289}, {}, false, EV_FREE_HINT_ANSWER, 0.336f},          // the wall before the gear
      {{401, 200, 1000}, {1000}, false, EV_HINT_ANSWER, 0.0f},            // nothing left
  };
  for (const Case& c : cases) {
    profile->foundInvObjects = c.found;
    profile->usedInvObjects = c.used;
    if (c.gearZoomOpen)
      gui->ShowMenu(kGearZoom);
    else
      gui->HideMenu(kGearZoom);
    Posted().clear();
    scene.OnEvent(EV_HINT_REQUEST, nullptr, -1);
    int answers = 0;
    for (const PostedEvent& e : Posted()) answers += (e.id == EV_HINT_ANSWER || e.id == EV_FREE_HINT_ANSWER);
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(WasPosted(c.answer));
    if (c.x == 0.0f)
      EXPECT_EQ(Last(c.answer)->data, nullptr);
    else
      EXPECT_FLOAT_EQ(g_spot.x, c.x);
  }
  cEventManager::GetInstance().RemoveListener(&CatchSpot);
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
