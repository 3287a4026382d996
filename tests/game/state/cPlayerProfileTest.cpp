/*
 * Checks a player profile's rules for item amounts, held items, the inventory bar, component
 * states, scene records and map markers. The fixture registers three items in the shared inventory
 * manager, and the profile's lists point at those objects. Some tests also use other shared state,
 * namely the GUI manager, the map table or the world items hook. They set it up themselves and put
 * it back at the end, so that the next test does not see it.
 */
#include "game/state/cPlayerProfile.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cWindow.h"
#include "game/state/cInventoryObjectManager.h"
#include "game/state/iWorldItems.h"
#include "tests/game/state/StateTestSupport.h"

namespace {

using statetest::LogCapture;

// Items 7, 8 and 9 in world menu 103047 with their own icons.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.Clear();
    for (int id : {7, 8, 9}) {
      manager.AddObject(103047, id, L"item");
      // Each item gets its own icon, as the tests look items up by icon path.
      manager.FindById(id)->SetTextures((L"icon" + std::to_wstring(id) + L".png").c_str(), nullptr, nullptr);
    }
  }
  void TearDown() override { manager.Clear(); }
  cInventoryObject* Item(int id) { return manager.FindById(id); }
  static std::vector<int> Ids(const std::vector<cInventoryObject*>& items) {
    std::vector<int> ids;
    for (const cInventoryObject* item : items) ids.push_back(item->GetId());
    return ids;
  }

  cInventoryObjectManager& manager = cInventoryObjectManager::GetInstance();
  LogCapture quiet;  // the map table is empty here, which the profile logs
  // Members are built in the order declared, so the log capture above is already in place when the
  // profile's constructor runs.
  cPlayerProfile profile;
};

TEST_F(ProfileTest, ConstructionGivesTheNewProfileState) {
  // cPlayerProfileDB::IsValidName refuses this name, so it cannot clash with a player's own.
  EXPECT_EQ(profile.playerName, L"_corrupted");
  EXPECT_EQ(profile.hints, 1);
  EXPECT_EQ(profile.hintRechargeAmount, 35.0f);
  EXPECT_EQ(profile.skipLockTime[99], 1000.0f);
  EXPECT_EQ(profile.sceneStates[42].rewardid, -1);
  EXPECT_EQ(profile.lastScene, -1);
  EXPECT_EQ(profile.options.scorevol, 0.6f);
  EXPECT_FALSE(profile.IsCasualMode());
}

TEST_F(ProfileTest, InventoryAmounts) {
  // Amounts of zero or less are ignored and create no record; -1 is the answer for an item without
  // one.
  profile.AddInvAmount(7, 0);
  profile.AddInvAmount(7, -3);
  EXPECT_EQ(profile.GetInvAmount(7), -1);
  profile.AddInvAmount(7, 2);
  profile.AddInvAmount(7, 2);
  EXPECT_EQ(profile.GetInvAmount(7), 4);
  // A stored -1 counts as nothing held, not as a debt: adding 2 gives 2, not 1.
  profile.invAmount.push_back({8, -1});
  profile.AddInvAmount(8, 2);
  EXPECT_EQ(profile.GetInvAmount(8), 2);
  // Marking an item as used drops its amount record, hence -1 again. The drop happens only the
  // first time.
  profile.AddUsedInvObject(7);
  EXPECT_EQ(profile.GetInvAmount(7), -1);
  profile.AddInvAmount(7, 1);
  profile.AddUsedInvObject(7);  // already used: the new record stays
  EXPECT_EQ(profile.GetInvAmount(7), 1);
  EXPECT_EQ(profile.usedInvObjects, std::vector<int>{7});
}

// The held list has every item the player owns, the bar only those shown. Adding 7, 8 and 9 and
// then 7 again gives held {8, 9, 7} and bar {8, 7}, while the found list keeps the order of first
// finding and takes no repeats.
TEST_F(ProfileTest, HeldItemsBarAndCursor) {
  profile.AddInventoryItem(Item(7), true);
  profile.AddInventoryItem(Item(8), true);
  profile.AddInventoryItem(Item(9), false);
  profile.AddInventoryItem(Item(7), true);  // moves to the end of both lists
  profile.AddInventoryItem(nullptr, true);
  EXPECT_EQ(Ids(profile.heldItems), (std::vector<int>{8, 9, 7}));
  EXPECT_EQ(Ids(profile.barItems), (std::vector<int>{8, 7}));
  EXPECT_EQ(profile.foundInvObjects, (std::vector<int>{7, 8, 9}));
  EXPECT_TRUE(profile.IsInInventoryBar(8));
  EXPECT_FALSE(profile.IsInInventoryBar(9));
  EXPECT_TRUE(profile.IsIconInInventoryBar(L"ICON8.png"));

  // Picking an item up on the cursor takes it off the bar but not out of the held list.
  profile.SelectInvObjectByIcon(L"ICON8.PNG");
  EXPECT_EQ(profile.GetSelectedInvObject(), Item(8));
  EXPECT_EQ(Ids(profile.barItems), (std::vector<int>{7}));
  EXPECT_EQ(Ids(profile.heldItems), (std::vector<int>{8, 9, 7}));
  // After these two calls 8 is back at its former place in front of 7, and 9, held but never on
  // the bar, stays off it.
  profile.RestoreHeldLists();
  profile.ClearSelectedInvObject();
  EXPECT_EQ(Ids(profile.barItems), (std::vector<int>{8, 7}));
  EXPECT_EQ(profile.GetSelectedInvObject(), nullptr);

  // This touches the bar alone, so all three items are still held; RemoveInventoryItem takes the
  // item out of the held list as well.
  profile.RemoveFromInventoryBar(8);
  EXPECT_EQ(Ids(profile.heldItems).size(), 3u);
  profile.RemoveInventoryItem(7);
  EXPECT_EQ(Ids(profile.heldItems), (std::vector<int>{8, 9}));
  EXPECT_EQ(profile.GetFirstHeldItem(), Item(8));
}

TEST_F(ProfileTest, SyncInventoryRebuildsTheBarAndHidesWorldItems) {
  struct World : iWorldItems {
    void HideWorldComponent(int menuId, int componentId) override { hidden.emplace_back(menuId, componentId); }
    std::vector<std::pair<int, int>> hidden;
  } world;
  // The hook keeps pointing at this local object, so it must be reset to null before the test
  // returns.
  SetWorldItems(&world);
  profile.AddInventoryItem(Item(7), false);
  profile.AddInventoryItem(Item(8), false);
  profile.AddUsedInvObject(8);
  // Both items were added off the bar. The rebuild puts 7 on it and leaves out 8, which is used
  // up, yet both are hidden in the world, since the player has already taken them.
  profile.SyncInventory();
  SetWorldItems(nullptr);
  EXPECT_EQ(Ids(profile.barItems), std::vector<int>{7});
  EXPECT_EQ(world.hidden, (std::vector<std::pair<int, int>>{{103047, 7}, {103047, 8}}));
  profile.SyncInventory();  // no scene menus loaded: nothing to hide
}

TEST_F(ProfileTest, SyncInventoryHidesItemsInTheLoadedSceneMenus) {
  // The GUI manager is shared, so it is reset here and at the end to keep this menu out of other
  // tests.
  cGUIManager::ResetInstance();
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->CreateMenu(103047);
  cWindow* held = gui->AddWindow(103047)->Create(1, 7, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  cWindow* lying = gui->AddWindow(103047)->Create(1, 9, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  profile.AddInventoryItem(Item(7), true);
  // With no world items hook set, the sync works on the loaded menus directly. The window with id
  // 7 matches a held item and is hidden and disabled; 9 is not held and stays visible.
  profile.SyncInventory();
  EXPECT_FALSE(held->IsVisible());
  EXPECT_FALSE(held->IsEnabled());
  EXPECT_TRUE(lying->IsVisible());
  cGUIManager::ResetInstance();
}

TEST_F(ProfileTest, ObjectStatesKeepOneRecordPerComponent) {
  profile.SetObjectState(103000, 26, true, true, 0.5f);
  profile.SetObjectState(103001, 26, true, true, 0.5f);
  // A record is keyed by menu and component together. Component 26 in menu 103001 gets its own
  // record, while this call overwrites the first one in place.
  profile.SetObjectState(103000, 26, false, true, 1.0f);
  ASSERT_EQ(profile.objectState.size(), 2u);
  EXPECT_FALSE(profile.objectState[0].visible);
  EXPECT_EQ(profile.objectState[0].alpha, 1.0f);
}

TEST_F(ProfileTest, StoresAComponentsLookUnderItsMenu) {
  cGUIManager::ResetInstance();
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->CreateMenu(103000);
  cWindow* window = gui->AddWindow(103000)->Create(1, 26, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  window->SetAlpha(0.25f);
  window->SetEnabled(false);
  // The menu id is not passed in but comes from the window, which was added to menu 103000. A null
  // component stores nothing.
  profile.StoreObjectState(window);
  profile.StoreObjectState(nullptr);
  ASSERT_EQ(profile.objectState.size(), 1u);
  EXPECT_EQ(profile.objectState[0].menuId, 103000);
  EXPECT_EQ(profile.objectState[0].componentId, 26);
  EXPECT_TRUE(profile.objectState[0].visible);
  EXPECT_FALSE(profile.objectState[0].enabled);
  EXPECT_EQ(profile.objectState[0].alpha, 0.25f);
  cGUIManager::ResetInstance();
}

TEST_F(ProfileTest, SceneNumbersOutsideTheTableAreLoggedAndIgnored) {
  // A capture of its own is needed, as the fixture's may already hold errors logged while the
  // profile was built.
  LogCapture log;
  EXPECT_EQ(profile.GetSceneState(100), nullptr);
  EXPECT_EQ(profile.GetSceneState(-1), nullptr);
  profile.SetScenePassed(100);
  EXPECT_FALSE(profile.IsScenePassed(-5));
  EXPECT_TRUE(log.HasErrors());
  // Valid scene numbers run from 0 to 99, so this is the last one.
  profile.SetScenePassed(99);
  EXPECT_TRUE(profile.IsScenePassed(99));
}

TEST_F(ProfileTest, MapMarkersFollowTheMapTable) {
  // Entries with the same index add up: three lock positions and then one more give scene 4 four
  // lock markers. Index 120 is outside the scene table and ends the rebuild, so the entry for
  // scene 5 after it is never read.
  statetest::MapScope map(
      "<map><loc><index>4</index><lockpos>1,2</lockpos><lockpos>3,4</lockpos><lockpos>5,6</lockpos>"
      "<dirpos>0,0</dirpos><hopos>9,9</hopos></loc><loc><index>4</index><lockpos>7,7</lockpos></loc>"
      "<loc><index>120</index><lockpos>1,1</lockpos></loc><loc><index>5</index><dirpos>1,1</dirpos></loc></map>");
  LogCapture log;
  profile.RebuildMapMarkers();
  EXPECT_TRUE(log.HasErrors()) << "index 120 stops the rebuild";
  cSceneState& state = *profile.GetSceneState(4);
  EXPECT_EQ(state.map_lock, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(state.map_ho, std::vector<int>{0});
  EXPECT_TRUE(profile.GetSceneState(5)->map_dir.empty());

  // The first discovery raises all lock and direction markers and returns true. A later one
  // returns false and changes nothing, so a lock cleared in between stays cleared.
  EXPECT_TRUE(state.Discover());
  EXPECT_EQ(state.map_lock, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(state.map_dir, std::vector<int>{1});
  state.ClearMapLock(0);
  EXPECT_FALSE(state.Discover());
  EXPECT_EQ(state.map_lock[0], 0);
  state.SetMapHO(0);
  EXPECT_EQ(state.map_ho[0], 1);
  state.SetMapPuzzle(0);  // no puzzle marker: logged, nothing changes
  EXPECT_TRUE(state.map_puzzle.empty());
}

TEST_F(ProfileTest, LongNamesAreCut) {
  LogCapture log;
  // Of the 200 characters the first 127 are kept and the cut is logged.
  profile.SetPlayerName(std::wstring(200, L'a').c_str());
  EXPECT_EQ(profile.playerName.size(), 127u);
  EXPECT_TRUE(log.HasErrors());
}

}  // namespace
