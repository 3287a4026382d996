// The hidden-object base on the scene frame: hint requests through the
// manager, the list request, a find, and the end of a game with its reward.
#include "game/scenes/common/cHOGameCartridge.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "game/state/SceneEvents.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cHOPanelDesc.h"
#include "game/state/cRewardDesc.h"
#include "platform/system/Random.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

enum : int { kMenu = 990400, kHost = 1 };

constexpr cSceneValues kValues{.scene = 60, .location = 1, .mainMenu = kMenu, .backTarget = 110062,
                               .hiddenObjectBack = true, .folder = L"data/scenetestho/", .hasTexts = false,
                               .sourceName = "cHOTestScene"};

int g_rewardItem = -2;
void CatchReward(int id, void* data, int) {
  if (id == EV_SHOW_REWARD && data) g_rewardItem = static_cast<cRewardDesc*>(data)->itemId;
}

class cTestHOScene : public cHOGameCartridge {
 public:
  cTestHOScene() : cHOGameCartridge(kValues, kHost) {}
  using cHOGameCartridge::FindObject;
  using cHOGameCartridge::OnObjectArrived;
  bool unloaded = false;

 protected:
  void BuildMenus() override { CreateSceneMenu(kMenu); }
  void UnloadGame() override { unloaded = true; }
};

class cHOGameCartridgeTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    plat::SeedRand(7);
    scene.Load();
    for (int id = 1; id <= 6; ++id) Register(id, L"object" + std::to_wstring(id));
    Register(20, L"cup");
    Register(21, L"cup");
    hintButton = gui->AddWindow(kMenu)->Create(1, 50, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
    listEntry = gui->AddWindow(kMenu)->Create(1, 150, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
    listEntry->SetInputChannel(20);
    profile->hints = 3;
  }
  void Register(int id, const std::wstring& name) {
    iGUIComponent* w = gui->AddWindow(kMenu)->Create(1, id, nullptr, Vec2(0.1f * (id % 10), 0.5f), Vec2(0.1f, 0.1f));
    scene.hoManager.AddObject(w, name.c_str(), name.c_str(), nullptr);
  }
  void Request(iGUIComponent* from) {
    Posted().clear();
    scene.OnEvent(EV_HINT_REQUEST, from, -1);
  }

  cTestHOScene scene;
  iGUIComponent* hintButton = nullptr;
  iGUIComponent* listEntry = nullptr;
};

TEST_F(cHOGameCartridgeTest, HintButtonNamesTheLastSetOrLetsThePlayerPick) {
  scene.hoManager.SelectActiveItems(2, 1, 20, -1, -1, true);
  int single = scene.hoManager.FindActiveByMaster(20) == scene.hoManager.GetActive(0)
                   ? scene.hoManager.GetActive(1)->GetId()
                   : scene.hoManager.GetActive(0)->GetId();
  Request(hintButton);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].id, EV_HO_HINT_PICK);
  EXPECT_EQ(Posted()[0].desc, -1);

  scene.hoManager.FoundObject(single);
  scene.hoManager.FoundObject(20);  // the set's copy still stands for it
  Request(hintButton);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].desc, 20);

}

// The interface waits for an answer to each request: where there is nothing
// to point at, it gets exactly one "nothing to hint" (null data).
TEST_F(cHOGameCartridgeTest, ARequestWithNothingToHintGetsOneNullAnswer) {
  scene.hoManager.SelectActiveItems(2, 1, 20, -1, -1, true);
  auto expectNothingToHint = [&](iGUIComponent* from, const char* what) {
    Request(from);
    ASSERT_EQ(Posted().size(), 1u) << what;
    EXPECT_EQ(Posted()[0].id, EV_HINT_ANSWER) << what;
    EXPECT_EQ(Posted()[0].data, nullptr) << what;
  };
  profile->hints = 0;
  expectNothingToHint(hintButton, "no charge left");
  expectNothingToHint(listEntry, "no charge left, list entry");

  profile->hints = 1;
  expectNothingToHint(nullptr, "no asking component");
  scene.hoManager.FoundObject(20);
  scene.hoManager.FoundObject(21);
  ASSERT_GT(scene.hoManager.GetActiveCount(), 0);
  expectNothingToHint(listEntry, "the entry's set is found, others remain");

  while (scene.hoManager.GetActiveCount() > 0) scene.hoManager.FoundObject(scene.hoManager.GetActive(0)->GetId());
  expectNothingToHint(hintButton, "nothing left to find");
  expectNothingToHint(listEntry, "nothing left to find, list entry");
  EXPECT_EQ(profile->hints, 1);  // no charge spent
}

TEST_F(cHOGameCartridgeTest, ListEntryHintsAtItsSetUntilTheSetIsFound) {
  scene.hoManager.SelectActiveItems(2, 1, 20, -1, -1, true);
  Request(listEntry);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].id, EV_HO_HINT_OBJECT);
  EXPECT_EQ(Posted()[0].data, scene.hoManager.FindObject(20));

  scene.hoManager.FoundObject(20);
  scene.hoManager.FoundObject(21);
  Request(listEntry);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].id, EV_HINT_ANSWER);
  EXPECT_EQ(Posted()[0].data, nullptr);
}

TEST_F(cHOGameCartridgeTest, OtherEntryPointsNameObjects) {
  scene.hoManager.SelectActiveItems(3, 1, -1, -1, -1, true);
  std::set<void*> named;
  Posted().clear();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(scene.HandleHOEvent(EV_HO_HINT_CYCLE, nullptr, -1), EV_HO_HINT_CYCLE);
  for (const PostedEvent& e : Posted()) named.insert(e.data);
  EXPECT_EQ(named.size(), 3u);

  cHiddenObject* object = scene.hoManager.FindObject(4);
  struct Case {
    int id;
    void* data;
    size_t posts;
  } cases[] = {{EV_HO_HINT_AT, object, 1}, {EV_HO_HINT_AT_CHECKED, object, 1},
               {EV_HO_HINT_AT_CHECKED2, object, 1}, {EV_HO_HINT_AT, nullptr, 0},
               {EV_HO_HINT_AT_CHECKED, nullptr, 0}, {12345, object, 0}};
  for (const Case& c : cases) {
    Posted().clear();
    EXPECT_EQ(scene.HandleHOEvent(c.id, c.data, -1), c.id);
    ASSERT_EQ(Posted().size(), c.posts) << c.id;
    if (c.posts) {
      EXPECT_EQ(Posted()[0].data, object);
    }
  }
  EXPECT_NE(log.Text().find("cHOGameCartridge, on line:37"), std::string::npos);

  scene.hoManager.ClearSelection();
  Posted().clear();
  scene.HandleHOEvent(EV_HO_HINT_NEXT, nullptr, -1);
  scene.HandleHOEvent(EV_HO_HINT_TARGET, nullptr, -1);
  EXPECT_TRUE(Posted().empty());
}

TEST_F(cHOGameCartridgeTest, AGameIsFoundObjectByObjectThenPassedSavedAndRewarded) {
  profile->GetSceneState(kHost)->map_ho = {1};
  profile->GetSceneState(60)->rewardid = 1000;
  scene.Activate();
  EXPECT_EQ(Last(EV_HO_BACK_TARGET)->desc, 110062);
  EXPECT_FALSE(WasPosted(EV_SCENE_BACK_TARGET));

  Posted().clear();
  scene.OnEvent(EV_HO_LIST_REQUEST, nullptr, 0);
  ASSERT_TRUE(WasPosted(EV_SHOW_HO_LIST));

  scene.hoManager.SelectActiveItems(2, 1, 2, -1, -1, true);  // a single object and one of the others
  const int first = 2;
  const int second = scene.hoManager.GetActive(0)->GetId() == 2 ? scene.hoManager.GetActive(1)->GetId()
                                                                  : scene.hoManager.GetActive(0)->GetId();
  int outside = 1;
  while (scene.hoManager.IsActive(outside)) ++outside;
  EXPECT_FALSE(scene.FindObject(Component(kMenu, outside), -1)) << "not in this game";
  Posted().clear();
  iGUIComponent* found = Component(kMenu, first);
  ASSERT_TRUE(scene.FindObject(found, 1));
  EXPECT_FALSE(found->IsVisible());
  EXPECT_FALSE(found->IsEnabled());
  ASSERT_TRUE(WasPosted(EV_HO_OBJECT_FOUND));
  EXPECT_EQ(Last(EV_HO_OBJECT_FOUND)->desc, 1);
  EXPECT_TRUE(WasPosted(EV_SET_HO_MANAGER));
  EXPECT_EQ(profile->GetSceneState(60)->activeItems, std::vector<int>{second});

  // The rest (a cup's copy stands in for it once the first cup is found).
  while (scene.hoManager.GetActiveCount() > 0)
    ASSERT_TRUE(scene.FindObject(Component(kMenu, scene.hoManager.GetActive(0)->GetId()), -1));
  // The flight of a copy lands: the game ends once the effects are idle.
  gui->CreateMenu(MENU_FOUND_EFFECTS);
  for (int k = 0; k < 10; ++k) gui->AddWindow(MENU_FOUND_EFFECTS)->Create(0, k, nullptr, Vec2(0, 0), Vec2(0, 0));
  iGUIComponent* copy = gui->AddWindow(MENU_FOUND_EFFECTS)->Create(second, 77, nullptr, Vec2(0, 0), Vec2(0, 0));
  cEventManager::GetInstance().AddListener(&CatchReward);
  Posted().clear();
  scene.OnEvent(EV_HO_OBJECT_ARRIVED, copy->GetTransform(), -1);
  EXPECT_FALSE(WasPosted(EV_SHOW_REWARD)) << "the effects still play";
  for (int k = 0; k < 10; ++k) Component(MENU_FOUND_EFFECTS, k)->SetVisible(false);
  scene.OnEvent(EV_HO_OBJECT_ARRIVED, copy->GetTransform(), -1);
  EXPECT_TRUE(profile->IsScenePassed(60));
  EXPECT_EQ(profile->GetSceneState(kHost)->map_ho[0], 0);
  EXPECT_TRUE(profile->GetSceneState(60)->activeItems.empty());
  EXPECT_TRUE(WasPosted(EV_SAVE));
  ASSERT_TRUE(WasPosted(EV_SHOW_REWARD));
  EXPECT_EQ(g_rewardItem, 1000);
  cEventManager::GetInstance().RemoveListener(&CatchReward);

  scene.Unload();
  EXPECT_TRUE(scene.unloaded);
  EXPECT_EQ(scene.hoManager.GetObjectCount(), 0);
}

}  // namespace
