// Hidden-object scene 60 on the real GUI manager and the virtual clock: the
// two games chosen by the reward id, the steps that open the multi-step
// objects, a game resumed after leaving, the end with its reward, and the
// tutorial's last step.
#include "game/scenes/floor2_opening/cScene60.h"

#include <gtest/gtest.h>

#include <algorithm>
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

using namespace scene60;

constexpr int kCart = CART_SCENE_60;
constexpr int kRoom = MENU_SCENE_60;
constexpr int EV_BACK_ZONE_CLICKED = 107035;  // the interface's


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
  bool Bit(int bit) { return TestBit(profile->GetSceneState(60)->bits, bit); }
  void TakeThreads(int from, int to) {
    for (int thread = from; thread <= to; thread += 2) PostClick(EV_SCENE_60_TAKE_THREAD, kRoom, thread);
  }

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
  Enter(REWARD_GEAR);
  // Objects outside the game, or behind their step, are not found.
  PostClick(EV_HO_OBJECT_CLICKED, kRoom, OBJ_CANDLESTICK);
  EXPECT_FALSE(WasPosted(EV_HO_OBJECT_FOUND));
  PostClick(EV_SCENE_60_OPEN_GEAR_BASE, kRoom, CMP_GEAR_BASE);
  PostClick(EV_SCENE_60_OPEN_GLASSES_TRAY, kRoom, CMP_GLASSES_TRAY);
  EXPECT_TRUE(Component(kRoom, OBJ_GEAR)->IsEnabled());
  EXPECT_TRUE(Component(kRoom, OBJ_GLASSES)->IsVisible());
  TakeThreads(CMP_FIRST_THREAD, CMP_LAST_THREAD - 2);
  RunFor(0.1);
  EXPECT_FALSE(Bit(BIT_BASKET_COMPLETE));
  TakeThreads(CMP_LAST_THREAD, CMP_LAST_THREAD);
  EXPECT_TRUE(Bit(BIT_BASKET_COMPLETE));
  EXPECT_FALSE(Component(kRoom, OBJ_BASKET)->IsEnabled());  // two frames later
  RunFor(0.1);
  EXPECT_TRUE(Component(kRoom, OBJ_BASKET)->IsEnabled());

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
  Enter(REWARD_GEAR);
  EXPECT_EQ(scene.hoManager.GetActiveCount(), 6);
  for (int id : found) EXPECT_FALSE(Component(kRoom, id)->IsVisible()) << id;
  EXPECT_TRUE(Component(kRoom, OBJ_GEAR)->IsVisible() || found.count(OBJ_GEAR));  // the gear base stays open
  EXPECT_FALSE(Component(kRoom, CMP_FIRST_THREAD)->IsVisible());                       // the basket stays complete

  // The last finds, then the last flight lands: passed, marker off, reward.
  for (int id : Listed(scene.hoManager)) Find(kRoom, id);
  EXPECT_EQ(scene.hoManager.GetActiveCount(), 0);
  // The interface's found-object effects, all at rest.
  gui->CreateMenu(MENU_FOUND_EFFECTS);
  for (int slot = 0; slot < 10; ++slot)
    gui->AddWindow(MENU_FOUND_EFFECTS)->Create(0, slot, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f))->SetVisible(false);
  cWindow copy;
  copy.SetGroup(OBJ_GEAR);
  cGUITransform flight;
  flight.Attach(&copy);
  scenetest::g_rewardItem = -1;
  cEventManager::GetInstance().PostEvent(EV_HO_OBJECT_ARRIVED, &flight, -1);
  EXPECT_TRUE(profile->IsScenePassed(60));
  EXPECT_EQ(profile->GetSceneState(1)->map_ho[0], 0);
  EXPECT_EQ(scenetest::g_rewardItem, REWARD_GEAR);
  EXPECT_TRUE(WasPosted(EV_SAVE));
}

TEST_F(Scene60Test, SevenTurnsOfTheKeyPlayTheMusicBoxAndTheBallerinaIsFoundByItself) {
  Enter(OBJ_FAN);
  for (int turn = 0; turn < 6; ++turn) PostClick(EV_SCENE_60_TURN_KEY, kRoom, CMP_KEY);
  EXPECT_FALSE(Component(kRoom, CMP_DANCER)->IsVisible() && Bit(BIT_MUSIC_BOX_PLAYED));
  PostClick(EV_SCENE_60_TURN_KEY, kRoom, CMP_KEY);
  EXPECT_FALSE(Component(kRoom, CMP_KEY)->IsEnabled());
  PostClick(EV_SCENE_60_TURN_KEY, kRoom, CMP_KEY);  // an eighth turn changes nothing
  EXPECT_EQ(scene.GetKeyTurns(), 8);
  Posted().clear();
  RunFor(1.6);
  EXPECT_TRUE(Bit(BIT_MUSIC_BOX_PLAYED));
  EXPECT_FALSE(scene.hoManager.IsActive(OBJ_BALLERINA));  // found as if clicked
  EXPECT_TRUE(WasPosted(EV_HO_OBJECT_FOUND));
}

// The dance can end in the very frame the back zone is clicked: the
// ballerina's find is refused then, and offered again until it is taken,
// later in the visit or at once on the next one, so the fan game can
// always be finished.
TEST_F(Scene60Test, ABallerinaFindThatIsRefusedIsOfferedAgainUntilTaken) {
  for (bool leaveFirst : {false, true}) {
    *profile->GetSceneState(60) = cSceneState{};
    Enter(OBJ_FAN);
    Find(kRoom, OBJ_FAN);  // the game goes into the record
    for (int turn = 0; turn < 7; ++turn) PostClick(EV_SCENE_60_TURN_KEY, kRoom, CMP_KEY);
    for (int frame = 0; frame < 200 && !Bit(BIT_MUSIC_BOX_PLAYED); ++frame) {
      Post(EV_BACK_ZONE_CLICKED);
      Step();
    }
    ASSERT_TRUE(Bit(BIT_MUSIC_BOX_PLAYED));
    EXPECT_TRUE(scene.hoManager.IsActive(OBJ_BALLERINA)) << "refused in the back zone's frame";
    if (leaveFirst) {
      Leave();
      Enter(OBJ_FAN);
    } else {
      Step();
    }
    EXPECT_FALSE(scene.hoManager.IsActive(OBJ_BALLERINA)) << (leaveFirst ? "on the next visit" : "in the visit");
    Leave();
  }
}

// A drawn game goes into the record with its first find: leaving before
// that draws afresh.
TEST_F(Scene60Test, AGameIsKeptOnlyFromItsFirstFind) {
  Enter(REWARD_GEAR);
  EXPECT_TRUE(profile->GetSceneState(60)->activeItems.empty());
  Leave();
  Enter(REWARD_GEAR);
  const std::set<int> listed = Listed(scene.hoManager);
  Find(kRoom, *listed.begin());
  EXPECT_EQ(profile->GetSceneState(60)->activeItems.size(), 11u);
}

// No charge left: no answer. With one, the hint button's request goes on
// to the list; a hint at the basket leads to the next thread to gather.
TEST_F(Scene60Test, HintsNeedAChargeAndTheBasketsHintLeadsToTheNextThread) {
  Enter(REWARD_GEAR);
  profile->hints = 0;
  EXPECT_EQ(AskHint(nullptr).count, 0);
  EXPECT_FALSE(WasPosted(EV_HO_HINT_PICK));
  EXPECT_EQ(profile->hints, 0);

  profile->hints = 3;
  Posted().clear();
  PostClick(EV_HINT_REQUEST, kRoom, CMP_GEAR_BASE);  // any component below 100 asks as the hint button
  EXPECT_TRUE(WasPosted(EV_HO_HINT_PICK));
  EXPECT_FALSE(WasPosted(EV_HINT_ANSWER));

  auto basketHint = [&] { return *scene.hoManager.FindObject(OBJ_BASKET)->GetHintPoint(); };
  EXPECT_EQ(basketHint(), CentreOf(kRoom, CMP_FIRST_THREAD));
  TakeThreads(CMP_FIRST_THREAD, CMP_FIRST_THREAD);
  EXPECT_EQ(basketHint(), CentreOf(kRoom, CMP_FIRST_THREAD + 2));
  TakeThreads(CMP_FIRST_THREAD + 2, CMP_LAST_THREAD);
  RunFor(0.1);
  EXPECT_EQ(basketHint(), CentreOf(kRoom, OBJ_BASKET));
}

TEST_F(Scene60Test, TheLastTutorialStepPointsAtTheGearBaseAndEndsTheTutorial) {
  for (const char* p : {"data/mainmenu/close0.png", "data/ui/skipall0.png", "data/UI/uitutorialbg.png"})
    WritePicture(p, 64, 64);
  profile->tutbits = (1 << 0) | (1 << 1) | (1 << 20) | (1 << 31);
  Enter(REWARD_GEAR);
  RunFor(1.1);
  ASSERT_TRUE(gui->IsMenuShown(MENU_TUTORIAL_10));
  // Finding the gear closes it (with the close button's sound) before the
  // find itself: the close comes ahead of the interface's find news.
  PostClick(EV_SCENE_60_OPEN_GEAR_BASE, kRoom, CMP_GEAR_BASE);
  Posted().clear();
  Find(kRoom, OBJ_GEAR);
  EXPECT_FALSE(gui->IsMenuShown(MENU_TUTORIAL_10));
  const std::vector<int> ids = PostedIds();
  const auto close = std::find(ids.begin(), ids.end(), EV_TUTORIAL_10_CLOSE);
  const auto found = std::find(ids.begin(), ids.end(), EV_SET_HO_MANAGER);
  ASSERT_NE(close, ids.end());
  ASSERT_NE(found, ids.end());
  EXPECT_LT(close, found);
  EXPECT_TRUE(WasPosted(EV_PLAY_CLOSE_SOUND));
  EXPECT_TRUE(TestBit(profile->tutbits, 21));
  EXPECT_TRUE(TestBit(profile->tutbits, 0));
  EXPECT_FALSE(TestBit(profile->tutbits, 1));
  cEventManager::GetInstance().PostEvent(EV_TUTORIAL_10_CLOSE, nullptr, -1);
  EXPECT_NE(log.Text().find("1000"), std::string::npos);
}

}  // namespace
