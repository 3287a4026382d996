// Hidden-object scene 60 on the real GUI manager and the virtual clock: the
// two games chosen by the reward id, the steps that open the multi-step
// objects, a game resumed after leaving, the end with its reward, and the
// tutorial's last step.
#include "game/scenes/floor2_opening/cScene60.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "game/scenes/common/SceneEvents.h"
#include "platform/system/Random.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

constexpr int kCart = cScene60::CART_SCENE_60;
constexpr int kRoom = cScene60::MENU_SCENE_60;
constexpr int kStep10 = 103216;

enum : int {
  EV_OPEN_GEAR_BASE = 110268,
  EV_TAKE_THREAD = 110272,
  EV_OPEN_GLASSES_TRAY = 110273,
  EV_TURN_KEY = 110276,
  EV_TUTORIAL_10_CLOSE = 108215,
};


class Scene60Test : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    plat::SeedRand(11);
    gui->CreateMenu(MENU_FLAG_HO_FIND);
    profile->GetSceneState(1)->map_ho = {1};
  }
  void Enter(int reward) {
    profile->GetSceneState(60)->rewardid = reward;
    SceneFixture::Enter(scene, kCart);
    RunFor(0.05);
  }
  void Send(int id, int component) { cEventManager::GetInstance().PostEvent(id, Component(kRoom, component), -1); }
  bool Bit(int bit) { return TestBit(profile->GetSceneState(60)->bits, bit); }

  cScene60 scene;
};

TEST_F(Scene60Test, TheRewardIdChoosesTheGameAndItsForcedObjects) {
  const struct {
    int reward;
    bool fan;
    std::set<int> group;
    std::set<int> forced;
  } games[] = {
      {1000, false, {101, 105, 106, 107, 108, 110, 112, 114, 116, 117, 121, 122, 126, 128, 1000}, {1000, 122, 121}},
      {260, true, {102, 103, 104, 109, 111, 113, 115, 118, 119, 120, 123, 125, 127, 129, 260}, {260, 119, 123, 120}},
  };
  for (const auto& game : games) {
    profile->GetSceneState(60)->bits = 0;
    *profile->GetSceneState(60) = cSceneState{};
    Enter(game.reward);
    EXPECT_EQ(scene.IsFanGame(), game.fan);
    const std::set<int> listed = Listed(scene.hoManager);
    EXPECT_EQ(scene.hoManager.GetActiveCount(), 12);
    EXPECT_EQ(listed.size(), 12u);  // none listed twice
    for (int id : listed) EXPECT_TRUE(game.group.count(id)) << id;
    for (int id : game.forced) EXPECT_TRUE(listed.count(id)) << id;
    EXPECT_TRUE(WasPosted(EV_SHOW_HO_LIST));
    Leave();
  }
}

TEST_F(Scene60Test, TheGearGameRunsToItsRewardAndAResumedGameKeepsItsFinds) {
  Enter(cScene60::GEAR);
  // Objects outside the game, or behind their step, are not found.
  Send(EV_HO_OBJECT_CLICKED, 102);
  EXPECT_FALSE(WasPosted(EV_HO_OBJECT_FOUND));
  Send(EV_OPEN_GEAR_BASE, 29);
  Send(EV_OPEN_GLASSES_TRAY, 13);
  EXPECT_TRUE(Component(kRoom, 1000)->IsEnabled());
  EXPECT_TRUE(Component(kRoom, 121)->IsVisible());
  for (int thread = 14; thread <= 22; thread += 2) Send(EV_TAKE_THREAD, thread);
  RunFor(0.1);
  EXPECT_FALSE(Bit(cScene60::BIT_BASKET_COMPLETE));
  Send(EV_TAKE_THREAD, 24);
  EXPECT_TRUE(Bit(cScene60::BIT_BASKET_COMPLETE));
  EXPECT_FALSE(Component(kRoom, 122)->IsEnabled());  // two frames later
  RunFor(0.1);
  EXPECT_TRUE(Component(kRoom, 122)->IsEnabled());

  // Half the list, then away and back: the same list, the finds gone.
  std::set<int> listed = Listed(scene.hoManager);
  std::set<int> found;
  for (int id : listed) {
    if (found.size() == 6) break;
    Find(kRoom, id);
    found.insert(id);
  }
  EXPECT_EQ(scene.hoManager.GetActiveCount(), 6);
  Leave();
  Enter(cScene60::GEAR);
  EXPECT_EQ(scene.hoManager.GetActiveCount(), 6);
  for (int id : found) EXPECT_FALSE(Component(kRoom, id)->IsVisible()) << id;
  EXPECT_TRUE(Component(kRoom, 1000)->IsVisible() || found.count(1000));  // the gear base stays open
  EXPECT_FALSE(Component(kRoom, 14)->IsVisible());                       // the basket stays complete

  // The last finds, then the last flight lands: passed, marker off, reward.
  for (int id : Listed(scene.hoManager)) Find(kRoom, id);
  EXPECT_EQ(scene.hoManager.GetActiveCount(), 0);
  // The interface's found-object effects, all at rest.
  gui->CreateMenu(MENU_FOUND_EFFECTS);
  for (int slot = 0; slot < 10; ++slot)
    gui->AddWindow(MENU_FOUND_EFFECTS)->Create(0, slot, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f))->SetVisible(false);
  cWindow copy;
  copy.SetGroup(1000);
  cGUITransform flight;
  flight.Attach(&copy);
  scenetest::g_rewardItem = -1;
  cEventManager::GetInstance().PostEvent(EV_HO_OBJECT_ARRIVED, &flight, -1);
  EXPECT_TRUE(profile->IsScenePassed(60));
  EXPECT_EQ(profile->GetSceneState(1)->map_ho[0], 0);
  EXPECT_EQ(scenetest::g_rewardItem, 1000);
  EXPECT_TRUE(WasPosted(EV_SAVE));
}

TEST_F(Scene60Test, SevenTurnsOfTheKeyPlayTheMusicBoxAndTheBallerinaIsFoundByItself) {
  Enter(260);
  for (int turn = 0; turn < 6; ++turn) Send(EV_TURN_KEY, 34);
  EXPECT_FALSE(Component(kRoom, 27)->IsVisible() && Bit(cScene60::BIT_MUSIC_BOX_PLAYED));
  Send(EV_TURN_KEY, 34);
  EXPECT_FALSE(Component(kRoom, 34)->IsEnabled());
  Send(EV_TURN_KEY, 34);  // an eighth turn changes nothing
  EXPECT_EQ(scene.GetKeyTurns(), 8);
  Posted().clear();
  RunFor(1.6);
  EXPECT_TRUE(Bit(cScene60::BIT_MUSIC_BOX_PLAYED));
  EXPECT_FALSE(scene.hoManager.IsActive(123));  // found as if clicked
  EXPECT_TRUE(WasPosted(EV_HO_OBJECT_FOUND));
}

TEST_F(Scene60Test, EveryHintRequestGetsOneAnswer) {
  Enter(cScene60::GEAR);
  profile->hints = 0;
  ExpectHint(AskHint(nullptr), EV_HINT_ANSWER, std::nullopt, "no charge: nothing to hint");
  EXPECT_EQ(profile->hints, 0);

  profile->hints = 3;
  Posted().clear();
  PostClick(EV_HINT_REQUEST, kRoom, 29);  // asked from the hint button
  EXPECT_TRUE(WasPosted(EV_HO_HINT_PICK));
  EXPECT_FALSE(WasPosted(EV_HINT_ANSWER));
}

TEST_F(Scene60Test, TheLastTutorialStepPointsAtTheGearBaseAndEndsTheTutorial) {
  for (const char* p : {"data/mainmenu/close0.png", "data/ui/skipall0.png", "data/UI/uitutorialbg.png"})
    WritePicture(p, 64, 64);
  profile->tutbits = (1 << 0) | (1 << 1) | (1 << 20) | (1 << 31);
  Enter(cScene60::GEAR);
  RunFor(1.1);
  ASSERT_TRUE(gui->IsMenuShown(kStep10));
  // Finding the gear closes it (with the close button's sound).
  Send(EV_OPEN_GEAR_BASE, 29);
  Posted().clear();
  Find(kRoom, 1000);
  EXPECT_FALSE(gui->IsMenuShown(kStep10));
  EXPECT_TRUE(WasPosted(EV_PLAY_CLOSE_SOUND));
  EXPECT_TRUE(TestBit(profile->tutbits, 21));
  EXPECT_TRUE(TestBit(profile->tutbits, 0));
  EXPECT_FALSE(TestBit(profile->tutbits, 1));
  cEventManager::GetInstance().PostEvent(EV_TUTORIAL_10_CLOSE, nullptr, -1);
  EXPECT_NE(log.Text().find("1000"), std::string::npos);
}

}  // namespace
