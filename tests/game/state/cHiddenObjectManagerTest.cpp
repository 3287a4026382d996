#include "game/state/cHiddenObjectManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/state/cSceneState.h"
#include "tests/game/state/HiddenObjectFixture.h"

namespace {

class cHiddenObjectManagerTest : public HiddenObjectFixture {
 protected:
  // Objects 1..8 alone, and a set of three copies (20, 21, 22) named in
  // different letter case.
  void AddSceneObjects(cHiddenObjectManager& m) {
    AddSingles(m, 1, 8);
    m.AddObject(MakeWindow(20), L"cup", L"Cup", nullptr);
    m.AddObject(MakeWindow(21), L"cup", L"CUP", nullptr);
    m.AddObject(MakeWindow(22), L"cup", L"cup", nullptr);
  }
  std::vector<int> FindAll(cHiddenObjectManager& m) {
    std::vector<int> order;
    while (m.GetActiveCount() > 0) {
      int id = m.GetActive(0)->GetId();
      EXPECT_TRUE(m.IsActive(id));
      m.FoundObject(id);
      order.push_back(id);
    }
    return order;
  }
};

TEST_F(cHiddenObjectManagerTest, SameNameInAnyCaseMakesOneSet) {
  cHiddenObjectManager m;
  AddSceneObjects(m);
  ASSERT_EQ(m.GetObjectCount(), 9);
  ASSERT_EQ(m.GetDuplicateCount(), 2);
  cHiddenObject* master = m.FindObject(20);
  EXPECT_TRUE(master->IsDuplicate());
  EXPECT_EQ(master->GetMasterId(), 20);
  EXPECT_TRUE(master->IsPrimary());
  for (int id : {21, 22}) {
    cHiddenObject* copy = m.FindObject(id);
    EXPECT_EQ(copy, m.GetDuplicate(id - 21));
    EXPECT_EQ(copy->GetMasterId(), 20);
    EXPECT_FALSE(copy->IsPrimary());
  }
  // Objects without a name never join a set.
  m.AddObject(MakeWindow(30), nullptr, nullptr, nullptr);
  m.AddObject(MakeWindow(31), nullptr, nullptr, nullptr);
  EXPECT_EQ(m.GetDuplicateCount(), 2);
  EXPECT_STREQ(m.FindObject(30)->GetText(), L"Err");
}

// A set needs one find per copy, in any order, and stays in the list (its
// representative changing) until the last copy is found.
TEST_F(cHiddenObjectManagerTest, SetIsDoneAfterEveryCopyIsFound) {
  for (std::vector<int> order : {std::vector<int>{20, 21, 22}, {22, 20, 21}, {21, 22, 20}}) {
    cHiddenObjectManager m;
    AddSceneObjects(m);
    m.SelectActiveItems(2, 1, 20, -1, -1, true);  // the set forced in, one random single besides
    ASSERT_TRUE(m.IsActiveMaster(20));
    EXPECT_EQ(m.CountActiveDuplicates(20), 2);
    EXPECT_TRUE(m.IsActive(21));
    EXPECT_EQ(m.GetOriginalCount(), 2);
    for (size_t k = 0; k < order.size(); ++k) {
      EXPECT_TRUE(m.IsActiveMaster(20)) << k;
      m.FoundObject(order[k]);
      EXPECT_FALSE(m.IsActive(order[k]));
      EXPECT_EQ(m.GetLastFound()->GetId(), order[k]);
    }
    EXPECT_FALSE(m.IsActiveMaster(20));
    EXPECT_EQ(m.GetActiveCount(), 1);
    EXPECT_EQ(m.GetFoundCount(), 3);
  }
}

TEST_F(cHiddenObjectManagerTest, ForcedIdsJoinTheRoundAtRandomPlaces) {
  std::set<size_t> placesOf121;
  for (int seed = 1; seed <= 20; ++seed) {
    plat::SeedRand(static_cast<uint32_t>(seed));
    cHiddenObjectManager m;
    AddSingles(m, 1, 30);
    AddSingles(m, 121, 2);
    AddSingles(m, 1000, 1);
    m.SelectActiveItems(12, 1, 1000, 122, 121, true);
    std::vector<int> ids = ActiveIds(m);
    ASSERT_EQ(ids.size(), 12u);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 12u);
    for (int forced : {1000, 122, 121}) EXPECT_EQ(std::count(ids.begin(), ids.end(), forced), 1) << forced;
    EXPECT_EQ(DrawnIds(m), ids);
    placesOf121.insert(size_t(std::find(ids.begin(), ids.end(), 121) - ids.begin()));
  }
  EXPECT_GT(placesOf121.size(), 3u);
}

TEST_F(cHiddenObjectManagerTest, RoundsThatCannotBeDrawnChangeNothing) {
  struct Case {
    int count, forced1, forced2, forced3;
    bool keepsSelection;  // else only the clearing before the count check happens
  } cases[] = {
      {12, -1, -1, -1, true},  // more than the 11 selectable objects
      {3, 1, 2, 3, false},     // the forced ids leave no random pick
  };
  for (const Case& c : cases) {
    cHiddenObjectManager m;
    AddSingles(m, 1, 12);
    m.FindObject(12)->SetSelectable(false);
    m.SelectActiveItems(2, 1, -1, -1, -1, true);
    std::vector<int> before = ActiveIds(m);
    m.SelectActiveItems(c.count, 1, c.forced1, c.forced2, c.forced3, true);
    EXPECT_EQ(ActiveIds(m), c.keepsSelection ? before : std::vector<int>{}) << c.count;
  }
  cHiddenObjectManager empty;
  empty.SelectActiveItems(1, 1, -1, -1, -1, true);
  EXPECT_EQ(empty.GetActiveCount(), 0);
}

TEST_F(cHiddenObjectManagerTest, OnlySelectableObjectsOfTheGroupAreDrawn) {
  cHiddenObjectManager m;
  AddSingles(m, 1, 6, 1);
  AddSingles(m, 11, 6, 2);
  m.FindObject(3)->SetSelectable(false);
  m.SelectActiveItems(5, 1, -1, -1, -1, true);
  std::vector<int> ids = ActiveIds(m);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 4, 5, 6}));
}

TEST_F(cHiddenObjectManagerTest, ForcedIdAlreadyActiveIsReplacedByARandomPick) {
  cHiddenObjectManager m;
  AddSingles(m, 1, 10);
  m.SelectActiveItems(2, 1, 5, -1, -1, true);  // one random pick, then 5
  ASSERT_TRUE(m.IsActive(5));
  m.SelectActiveItems(3, 1, 5, -1, -1, false);
  std::vector<int> ids = ActiveIds(m);
  EXPECT_EQ(ids.size(), 5u);  // 2, then 2 random and one more in place of 5
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 5), 1);
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
}

// A round added onto a selection may owe more picks than there are objects
// left to draw: it takes what is left and stops.
TEST_F(cHiddenObjectManagerTest, DrawingStopsWhenNoCandidateIsLeft) {
  cHiddenObjectManager m;
  AddSingles(m, 1, 5);
  m.SelectActiveItems(3, 1, -1, -1, -1, true);
  m.SelectActiveItems(4, 1, -1, -1, -1, false);
  EXPECT_EQ(m.GetActiveCount(), 5);

  // A forced id taken by a random pick owes one more pick than there are.
  cHiddenObjectManager n;
  AddSingles(n, 1, 3);
  n.SelectActiveItems(3, 1, 2, -1, -1, true);
  std::vector<int> ids = ActiveIds(n);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
}

TEST_F(cHiddenObjectManagerTest, SavedRoundLoadsIntoAFreshManager) {
  cHiddenObjectManager m;
  AddSceneObjects(m);
  m.SelectActiveItems(4, 1, 20, -1, -1, true);
  m.FoundObject(21);
  m.FoundObject(m.GetActive(0)->GetId() == 20 ? m.GetActive(1)->GetId() : m.GetActive(0)->GetId());
  cSceneState state;
  state.activeItems = {99};  // replaced, not appended to
  m.SaveToSceneState(&state);

  cHiddenObjectManager fresh;
  AddSceneObjects(fresh);
  fresh.LoadFromSceneState(&state);
  EXPECT_EQ(ActiveIds(fresh), ActiveIds(m));
  EXPECT_EQ(DrawnIds(fresh), DrawnIds(m));
  cSceneState again;
  fresh.SaveToSceneState(&again);
  EXPECT_EQ(again.originalActiveDuplicateItems, (std::vector<int>{21, 22}));
  EXPECT_EQ(again.activeDuplicateItems, (std::vector<int>{22}));
  EXPECT_EQ(again.activeItems, state.activeItems);
  EXPECT_EQ(fresh.GetFoundCount(), 2);
  EXPECT_EQ(fresh.GetFoundObject(1)->GetId(), 21);  // the drawn copies come after the drawn list
  EXPECT_EQ(fresh.GetFoundObject(2), nullptr);

  // Ids the scene no longer registers are dropped.
  state.activeItems.push_back(555);
  cHiddenObjectManager fewer;
  AddSingles(fewer, 1, 8);
  fewer.LoadFromSceneState(&state);
  EXPECT_FALSE(fewer.IsActive(555));
  EXPECT_FALSE(fewer.IsActive(20));
}

TEST_F(cHiddenObjectManagerTest, HintsCycleThroughTheActiveObjects) {
  cHiddenObjectManager m;
  AddSingles(m, 1, 8);
  m.SelectActiveItems(3, 1, -1, -1, -1, true);
  std::set<cHiddenObject*> cycle;
  for (int k = 0; k < 3; ++k) cycle.insert(m.PickHintObject(-1));
  EXPECT_EQ(cycle.size(), 3u);
  EXPECT_TRUE(cycle.count(m.PickHintObject(-1)));  // a new cycle

  // Found objects leave the pool.
  int found = m.GetActive(0)->GetId();
  m.FoundObject(found);
  for (int k = 0; k < 6; ++k) EXPECT_NE(m.PickHintObject(-1)->GetId(), found);

  // By menu: only that menu's objects, the pool untouched.
  EXPECT_EQ(m.PickHintObject(kMenu)->GetMenuId(), kMenu);
  EXPECT_EQ(m.PickHintObject(kMenu + 1), nullptr);

  m.ClearSelection();
  EXPECT_EQ(m.PickHintObject(-1), nullptr);
  EXPECT_FALSE(m.IsActive(1));
}

TEST_F(cHiddenObjectManagerTest, ClearForgetsObjectsAndRound) {
  cHiddenObjectManager m;
  AddSceneObjects(m);
  m.SelectActiveItems(3, 1, -1, -1, -1, true);
  m.FoundObject(m.GetActive(0)->GetId());
  m.Clear();
  EXPECT_EQ(m.GetObjectCount() + m.GetDuplicateCount() + m.GetActiveCount() + m.GetOriginalCount(), 0);
  EXPECT_EQ(m.GetLastFound(), nullptr);
  EXPECT_EQ(m.FindObject(1), nullptr);
}

}  // namespace
