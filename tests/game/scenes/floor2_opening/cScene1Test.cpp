// Location 1 on the real GUI manager and the virtual clock: the dark room
// lit by the flashlight and the switch, the lights' radio line and tips,
// the hair dried in parts, the scissors, the curtains and the entrance,
// revisits and the tutorial's step 9.
#include "game/scenes/floor2_opening/cScene1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/gui/iParticleEmitter.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/scenes/common/cEntranceSparkles.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene1;

namespace {

constexpr int kCart = cScene1::CART_SCENE_1;
constexpr int kRoom = cScene1::MENU_SCENE_1;
constexpr int kFace = cScene1::MENU_SCENE_1_FACE_ZOOM;
constexpr int kTips = cScene1::MENU_SCENE_1_TIPS;
constexpr int kStep9 = 103215;

constexpr int EV_FLIP_SWITCH = EV_SCENE_1_FLIP_SWITCH;
constexpr int EV_DARK_ROOM_CLICKED = EV_SCENE_1_DARK_ROOM_CLICKED;
constexpr int EV_SOCKET_CLICKED = EV_SCENE_1_SOCKET_CLICKED;
constexpr int EV_TAKE_DRYER = EV_SCENE_1_TAKE_DRYER;
constexpr int EV_HAIR_HOVER = EV_SCENE_1_HAIR_HOVER;
constexpr int EV_TAKE_SCISSORS = EV_SCENE_1_TAKE_SCISSORS;
constexpr int EV_OPEN_CURTAINS = EV_SCENE_1_OPEN_CURTAINS;
constexpr int EV_ENTER_HO = EV_SCENE_1_ENTER_HO;

class Scene1Test : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    for (const char* p : {"data/scene1/switch.png", "data/scene1/zm_dryerTable.png", "data/scene1/zm_scissor.png",
                          "data/mainmenu/close0.png", "data/ui/skipall0.png", "data/UI/uigenericmenubg.png"})
      WritePicture(p, 64, 64);
    WriteText("data/scene1/text.txt", L"hint0=Too dark\nhint3=Find the switch\n");
  }
  void Enter() {
    SceneFixture::Enter(scene, kCart);
    RunFor(0.05);
  }
  // Frames with the pointer over the hair (its hover event each frame).
  void HoverHair(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      Advance(1.0 / 60.0);
      gui->Update();
      cEventManager::GetInstance().PostEvent(EV_HAIR_HOVER);
      cCartridgeManager::GetInstance().Update();
      cEventManager::GetInstance().ClearFrameLog();
    }
  }
  bool Bit(int bit) { return TestBit(profile->GetSceneState(1)->bits, bit); }
  bool InputBlocked() {
    // A click in the middle of the screen reaches nothing while the input rectangle is shut.
    return !gui->IsInsideInputRect(0.0f, 0.0f);
  }

  cScene1 scene;
};

TEST_F(Scene1Test, TheFlashlightFindsTheSwitchAndTheLightsComeOnWithTheirLineAndTips) {
  profile->GetSceneState(1)->map_minigame = {0, 0};
  Enter();
  EXPECT_EQ(profile->GetSceneState(1)->map_minigame[1], 1);
  Posted().clear();
  PostClick(EV_DARK_ROOM_CLICKED, kRoom, CMP_DARK_ROOM);
  ASSERT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  EXPECT_STREQ(static_cast<const wchar_t*>(Last(EV_SHOW_MESSAGE)->data), L"Too dark");

  Hold(ITEM_FLASHLIGHT);
  Posted().clear();
  PostClick(EV_DARK_ROOM_CLICKED, kRoom, CMP_DARK_ROOM);
  Drop();
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_TRUE(scene.IsFlashlightLit());
  EXPECT_TRUE(Bit(cScene1::BIT_FLASHLIGHT_USED));
  EXPECT_EQ(Component(kRoom, CMP_DARK_ROOM)->GetInputChannel(), -1);
  EXPECT_TRUE(Component(kRoom, CMP_SWITCH)->IsEnabled());  // the switch, in the beam

  profile->collapseSpeech = false;
  PostClick(EV_FLIP_SWITCH, kRoom, CMP_SWITCH);
  RunFor(0.3);
  EXPECT_TRUE(Bit(cScene1::BIT_LIGHTS_ON));
  EXPECT_FALSE(scene.IsFlashlightLit());
  EXPECT_EQ(profile->GetSceneState(1)->map_minigame[1], 0);
  EXPECT_TRUE(Component(kRoom, CMP_LIT_BACK)->IsVisible());  // the lit room
  EXPECT_FALSE(Component(kRoom, CMP_DARK_BACK)->IsVisible());
  EXPECT_TRUE(InputBlocked());
  Posted().clear();
  RunFor(0.5);
  ASSERT_TRUE(WasPosted(EV_PLAY_RADIO_LINE));
  EXPECT_EQ(RadioRequest().lineId, LINE_LIGHTS);
  EXPECT_EQ(RadioRequest().journalEntry, 1);  // the line earns the room's journal entry
  EXPECT_FALSE(gui->IsMenuShown(kTips));
  RunFor(1.05);
  EXPECT_TRUE(gui->IsMenuShown(kTips));
  EXPECT_FALSE(InputBlocked());
  // The line's end takes the tips away.
  cEventManager::GetInstance().PostEvent(EV_RADIO_LINE_ENDED, nullptr, LINE_LIGHTS);
  EXPECT_FALSE(gui->IsMenuShown(kTips));
}

// Until the flashlight moves them, the beam and the dark room's faint light
// rest with their top-left corner on the design area's.
TEST_F(Scene1Test, TheBeamAndTheFaintLightRestAtTheOrigin) {
  Enter();
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  for (int id : {CMP_BEAM, CMP_BEAM_CENTRE, CMP_LOW_LIGHT}) {
    const Vec2* at = Component(kRoom, id)->GetPosition();
    EXPECT_FLOAT_EQ(at->x, origin.x) << id;
    EXPECT_FLOAT_EQ(at->y, origin.y) << id;
  }
}

TEST_F(Scene1Test, TheLightsNeverLeaveTheMouseBlockedWhenTheirLineWasPlayedBefore) {
  // A profile whose line bit is set already (a script, an old save): the
  // lights' block has nothing left to end it but the line's own check.
  SetBit(&profile->GetSceneState(1)->bits, cScene1::BIT_FLASHLIGHT_USED, true);
  SetBit(&profile->GetSceneState(1)->bits, cScene1::BIT_RADIO_LIGHTS, true);
  profile->collapseSpeech = false;
  Enter();
  PostClick(EV_FLIP_SWITCH, kRoom, CMP_SWITCH);
  RunFor(0.3);
  EXPECT_TRUE(InputBlocked());
  RunFor(0.6);
  EXPECT_FALSE(InputBlocked());
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
}

TEST_F(Scene1Test, TheHairDriesAfterThreeSecondsInAllAndTheFaceGivesTheScissors) {
  SetBit(&profile->GetSceneState(1)->bits, cScene1::BIT_LIGHTS_ON, true);
  profile->GetSceneState(1)->map_minigame = {0, 0};
  Enter();
  Hold(ITEM_DRYER);
  PostClick(EV_SOCKET_CLICKED, kFace, CMP_SOCKET);
  Drop();
  EXPECT_TRUE(Bit(cScene1::BIT_DRYER_PLUGGED));
  EXPECT_TRUE(Component(kFace, CMP_DRYER_ON_TABLE)->IsEnabled());

  PostClick(EV_TAKE_DRYER, kFace, CMP_DRYER_ON_TABLE);
  EXPECT_TRUE(scene.IsDrying());
  HoverHair(2.0);
  EXPECT_FALSE(Bit(cScene1::BIT_HAIR_DRY));
  // A click puts the dryer back; the time dried so far counts on.
  cEventManager::GetInstance().PostEvent(EV_MOUSE_LEFT_UP);
  EXPECT_FALSE(scene.IsDrying());
  RunFor(0.6);
  EXPECT_TRUE(Component(kFace, CMP_DRYER_ON_TABLE)->IsEnabled());
  PostClick(EV_TAKE_DRYER, kFace, CMP_DRYER_ON_TABLE);
  HoverHair(1.1);
  EXPECT_FALSE(scene.IsDrying());
  RunFor(0.6);
  EXPECT_TRUE(Bit(cScene1::BIT_HAIR_DRY));
  EXPECT_TRUE(Bit(cScene1::BIT_FACE_OPEN));
  RunFor(1.1);
  EXPECT_TRUE(Component(kFace, ITEM_SCISSORS)->IsEnabled());

  Posted().clear();
  PostClick(EV_TAKE_SCISSORS, kFace, ITEM_SCISSORS);
  ASSERT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_TRUE(Bit(cScene1::BIT_SCISSORS_TAKEN));
  Leave();

  // The next visit: the head without its scissors, the face closed for good.
  Enter();
  EXPECT_TRUE(Component(kRoom, CMP_HEAD)->IsVisible());
  EXPECT_FALSE(Component(kRoom, CMP_HEAD_WITH_SCISSORS)->IsVisible());
  EXPECT_FALSE(Component(kRoom, CMP_FACE_HOTSPOT)->IsEnabled());
  EXPECT_FALSE(Component(kFace, ITEM_SCISSORS)->IsVisible());
}

TEST_F(Scene1Test, LeavingMidDryingStartsTheCountAgain) {
  SetBit(&profile->GetSceneState(1)->bits, cScene1::BIT_LIGHTS_ON, true);
  SetBit(&profile->GetSceneState(1)->bits, cScene1::BIT_DRYER_PLUGGED, true);
  Enter();
  PostClick(EV_TAKE_DRYER, kFace, CMP_DRYER_ON_TABLE);
  HoverHair(2.5);
  Leave();
  Enter();
  PostClick(EV_TAKE_DRYER, kFace, CMP_DRYER_ON_TABLE);
  HoverHair(1.0);
  RunFor(0.6);
  EXPECT_FALSE(Bit(cScene1::BIT_HAIR_DRY));
}

TEST_F(Scene1Test, TheCurtainsRevealTheEntranceWhoseSparklesEndWithScene60) {
  SetBit(&profile->GetSceneState(1)->bits, cScene1::BIT_LIGHTS_ON, true);
  SetBit(&profile->GetSceneState(1)->bits, cScene1::BIT_RADIO_LIGHTS, true);
  profile->GetSceneState(1)->map_ho = {0};
  profile->tutbits = (1 << 0) | (1 << 1) | (1 << 18) | (1 << 31);
  Enter();
  PostClick(EV_OPEN_CURTAINS, kRoom, CMP_ENTRANCE);
  EXPECT_TRUE(Bit(cScene1::BIT_CURTAINS_OPEN));
  RunFor(0.55);
  EXPECT_EQ(profile->GetSceneState(1)->map_ho[0], 1);
  iGUIComponent* smoke = Component(kRoom, cEntranceSparkles::EMIT_HO_ENTRANCE_SMOKE);
  ASSERT_NE(smoke, nullptr);
  EXPECT_TRUE(smoke->AsParticleEmitter()->IsRunning());
  EXPECT_TRUE(Component(kRoom, CMP_ENTRANCE)->IsEnabled());

  // The tutorial's step 9 points at it; entering closes the step.
  RunFor(0.7);
  ASSERT_TRUE(gui->IsMenuShown(kStep9));
  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_ENTER_HO, Component(kRoom, CMP_ENTRANCE), -1);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_60));
  EXPECT_FALSE(gui->IsMenuShown(kStep9));
  EXPECT_TRUE(TestBit(profile->tutbits, 19));
  EXPECT_TRUE(TestBit(profile->tutbits, 20));
  Leave();

  // Once scene 60 is passed the entrance closes and its marker goes off.
  profile->SetScenePassed(60);
  Enter();
  EXPECT_FALSE(Component(kRoom, CMP_ENTRANCE)->IsEnabled());
  EXPECT_EQ(profile->GetSceneState(1)->map_ho[0], 0);
  EXPECT_FALSE(Component(kRoom, cEntranceSparkles::EMIT_HO_ENTRANCE_SMOKE)->AsParticleEmitter()->IsRunning());
}

TEST_F(Scene1Test, HintsFollowTheRoomsChainAndTheFaceOnTop) {
  Enter();
  constexpr int kCurtains = 1 << cScene1::BIT_CURTAINS_OPEN;
  struct Case {
    std::vector<int> found, used;
    int bits;
    bool scene60Passed;
    bool faceOpen;
    int answer;
    Vec2 spot;  // (0, 0): no position
  };
  const Case cases[] = {
      {{272}, {}, 0, false, false, EV_HINT_ANSWER, {-0.0714f, 0.0413f}},             // the flashlight's use
      {{272}, {272}, 0, false, false, EV_HINT_ANSWER, {0.4849f, -0.0248f}},          // the curtains
      {{272}, {272}, kCurtains, false, false, EV_HINT_ANSWER, {0.4503f, 0.0459f}},   // the entrance
      {{272, 210}, {272}, kCurtains, true, false, EV_FREE_HINT_ANSWER, {-0.2443f, -0.0398f}},  // the way to the face
      {{272, 210}, {272}, kCurtains, true, true, EV_HINT_ANSWER, {0.4443f, 0.1015f}},  // the socket in it
      {{272, 210}, {272, 210}, kCurtains, true, false, EV_FREE_HINT_ANSWER, {-0.2443f, -0.0398f}},
      {{272, 210}, {272, 210}, kCurtains, true, true, EV_HINT_ANSWER, {-0.0639f, 0.2248f}},  // the wet hair
      {{272, 210, 201}, {272, 210}, kCurtains, true, false, EV_HINT_ANSWER, {0.0f, 0.0f}},  // nothing left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "found " << c.found.size() << ", used " << c.used.size() << ", bits "
                                    << c.bits << ", face " << c.faceOpen);
    profile->foundInvObjects = c.found;
    profile->usedInvObjects = c.used;
    profile->GetSceneState(1)->bits = c.bits;
    profile->GetSceneState(60)->passed = c.scene60Passed;
    if (c.faceOpen)
      gui->ShowMenu(kFace);
    else
      gui->HideMenu(kFace);
    ExpectHintAt(AskHint(&scene), c.answer, c.spot.x == 0.0f ? std::nullopt : std::optional(c.spot));
  }
  gui->HideMenu(kFace);

  // The beam of the lit flashlight points at the switch before anything else.
  profile->foundInvObjects = {272};
  profile->usedInvObjects = {};
  profile->GetSceneState(1)->bits = 0;
  Hold(ITEM_FLASHLIGHT);
  PostClick(EV_DARK_ROOM_CLICKED, kRoom, CMP_DARK_ROOM);
  Drop();
  ASSERT_TRUE(scene.IsFlashlightLit());
  profile->usedInvObjects = {272};  // as the interface marks the use
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, Vec2(-0.7074f, -0.1451f));
}

TEST_F(Scene1Test, MapQueryAnswersLocationOneAndNullIsLogged) {
  Enter();
  int answer[2] = {-1, -1};
  scene.OnEvent(EV_QUERY_MAP_LOCATION, answer, -1);
  EXPECT_EQ(answer[0], 1);
  EXPECT_EQ(answer[1], 2);
  scene.OnEvent(EV_QUERY_MAP_LOCATION, nullptr, -1);
  EXPECT_NE(log.Text().find("928"), std::string::npos);
  scene.OnEvent(EV_TUTORIAL_9_CLOSE, nullptr, -1);
  EXPECT_NE(log.Text().find("1395"), std::string::npos);
}

}  // namespace
