/*
 * Checks the order in which the cartridge manager calls its slots, and whom it leaves out. Fake
 * cartridges append their calls to one shared journal, which the tests compare as a sequence after
 * adding, activating or removing cartridges by id. A fake can also run a reaction from inside
 * Update or OnEvent, which is how the list gets changed while a walk is under way. The journal is
 * emptied before each test and the manager destroyed after it, so neither carries over.
 */
#include "engine/core/cCartridgeManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Shared by the cartridges, so that the order of calls between different ones shows and not only
// the order within one.
std::vector<std::string> g_journal;

// Records every call as "<name>.<operation>" and runs an optional reaction.
class Cartridge : public iFrameworkCartridge {
 public:
  explicit Cartridge(std::string cartridgeName) : name(std::move(cartridgeName)) {}
  void Load() override { Note("Load"); }
  void Activate() override { Note("Activate"); }
  void Deactivate() override { Note("Deactivate"); }
  // The note is written before the reaction runs, so whatever the reaction causes stands after
  // this entry. OnEvent keeps the same order.
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void OnEvent(int id, void*, int) override {
    Note("OnEvent" + std::to_string(id));
    if (onEvent) onEvent();
  }
  void Unload() override { Note("Unload"); }

  std::function<void()> onUpdate;
  std::function<void()> onEvent;

 private:
  void Note(const std::string& what) { g_journal.push_back(name + "." + what); }
  std::string name;
};

class CartridgeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { g_journal.clear(); }
  // Destroying the manager still calls Unload on the cartridges in its list, so it must happen
  // here, while the fixture's members a, b and c are alive.
  void TearDown() override { cCartridgeManager::DestroyInstance(); }
  cCartridgeManager& manager() { return cCartridgeManager::GetInstance(); }
  using Journal = std::vector<std::string>;

  Cartridge a{"a"}, b{"b"}, c{"c"};
};

TEST_F(CartridgeManagerTest, AddLoadsOnceAndLeavesInactive) {
  EXPECT_EQ(a.GetId(), -1);
  manager().Add(&a, 10);
  manager().Add(&a, 11);  // same object again: ignored, id kept
  EXPECT_EQ(a.GetId(), 10);
  EXPECT_FALSE(a.IsActive());
  // The cartridge is loaded but not active, so neither walk may reach it and the journal stays at
  // the single Load.
  manager().Update();
  manager().BroadcastEvent(5, nullptr, -1);
  EXPECT_EQ(g_journal, Journal{"a.Load"});
  EXPECT_EQ(manager().GetCount(), 1);
  EXPECT_EQ(manager().CountActive(), 0);
}

TEST_F(CartridgeManagerTest, ActivateAndDeactivateCallTheSlotEveryTime) {
  manager().Add(&a, 10);
  g_journal.clear();
  // The result tells whether the id was found, not whether the flag changed: the repeated calls
  // return true, the unknown id 99 false.
  EXPECT_TRUE(manager().Activate(10));
  EXPECT_TRUE(manager().Activate(10));
  EXPECT_TRUE(a.IsActive());
  EXPECT_TRUE(manager().Deactivate(10));
  EXPECT_TRUE(manager().Deactivate(10));
  EXPECT_FALSE(manager().Activate(99));
  EXPECT_FALSE(manager().Deactivate(99));
  manager().Remove(99);
  EXPECT_EQ(g_journal, (Journal{"a.Activate", "a.Activate", "a.Deactivate", "a.Deactivate"}));
}

TEST_F(CartridgeManagerTest, WalksGoInInsertionOrderOverActiveOnes) {
  manager().Add(&a, 1);
  manager().Add(&b, 2);
  manager().Add(&c, 3);
  // Activated as 3, then 1, yet the walks go a, c: the place in the list decides, not the time of
  // activation.
  manager().Activate(3);
  manager().Activate(1);
  g_journal.clear();
  manager().Update();
  manager().BroadcastEvent(7, nullptr, -1);
  EXPECT_EQ(g_journal, (Journal{"a.Update", "c.Update", "a.OnEvent7", "c.OnEvent7"}));
}

TEST_F(CartridgeManagerTest, RemoveDeactivatesUnloadsAndReAddGoesToTheBack) {
  manager().Add(&a, 1);
  manager().Add(&b, 2);
  g_journal.clear();
  manager().Remove(1);  // inactive, still deactivated
  EXPECT_EQ(g_journal, (Journal{"a.Deactivate", "a.Unload"}));
  EXPECT_EQ(manager().Find(1), nullptr);
  // The id outlives the removal, so a cartridge's id does not prove that the manager still holds
  // it.
  EXPECT_EQ(a.GetId(), 1);

  manager().Add(&a, 1);
  manager().Activate(1);
  manager().Activate(2);
  g_journal.clear();
  manager().Update();
  EXPECT_EQ(g_journal, (Journal{"b.Update", "a.Update"}));
}

TEST_F(CartridgeManagerTest, SharedIdsActOnTheFirstOnly) {
  manager().Add(&a, 5);
  manager().Add(&b, 5);
  EXPECT_EQ(manager().Find(5), &a);
  manager().Activate(5);
  EXPECT_FALSE(b.IsActive());
  manager().Remove(5);
  EXPECT_EQ(manager().Find(5), &b);
}

TEST_F(CartridgeManagerTest, HandlersChangeTheListDuringAWalk) {
  manager().Add(&a, 1);
  manager().Add(&b, 2);
  manager().Add(&c, 3);
  manager().Activate(1);
  manager().Activate(3);
  // a activates b (later in the list: reached now) and deactivates c (skipped).
  a.onUpdate = [this] {
    manager().Activate(2);
    manager().Deactivate(3);
  };
  g_journal.clear();
  manager().Update();
  // c has no Update here because the active flag is read when the walk arrives at a cartridge, not
  // when the walk starts.
  EXPECT_EQ(g_journal, (Journal{"a.Update", "b.Activate", "c.Deactivate", "b.Update"}));
}

TEST_F(CartridgeManagerTest, CartridgeAddedAndActivatedDuringAWalkIsReached) {
  manager().Add(&a, 1);
  manager().Activate(1);
  a.onEvent = [this] {
    if (manager().Find(2) != nullptr) return;
    manager().Add(&b, 2);
    manager().Activate(2);
  };
  g_journal.clear();
  manager().BroadcastEvent(4, nullptr, -1);
  EXPECT_EQ(g_journal, (Journal{"a.OnEvent4", "b.Load", "b.Activate", "b.OnEvent4"}));
}

// Removing the cartridge being called (or one before it) must not make the
// walk skip or repeat anyone.
TEST_F(CartridgeManagerTest, RemovingDuringAWalkKeepsItsPlace) {
  manager().Add(&a, 1);
  manager().Add(&b, 2);
  manager().Add(&c, 3);
  for (int id : {1, 2, 3}) manager().Activate(id);
  b.onUpdate = [this] {
    // With a, b, c at places 0, 1, 2, the two removals move c to place 0 while b is still being
    // called. The walk must then go on with c, once.
    manager().Remove(1);
    manager().Remove(2);
  };
  g_journal.clear();
  manager().Update();
  EXPECT_EQ(g_journal, (Journal{"a.Update", "b.Update", "a.Deactivate", "a.Unload", "b.Deactivate", "b.Unload",
                                "c.Update"}));
  EXPECT_EQ(manager().GetCount(), 1);
  manager().Add(&a, 1);  // can come back after the walk
  EXPECT_EQ(manager().GetCount(), 2);
}

TEST_F(CartridgeManagerTest, SnapshotsRestoreFlagsOnlyOldestFirst) {
  manager().SaveActiveSet(107514);  // empty manager: nothing stored
  manager().Add(&a, 1);
  manager().Add(&b, 2);
  manager().RestoreActiveSet(107514);
  EXPECT_FALSE(a.IsActive());

  manager().Activate(1);
  manager().SaveActiveSet(107514);  // a active, b inactive
  manager().Deactivate(1);
  manager().Activate(2);
  manager().SaveActiveSet(107514);  // b active, a inactive
  manager().Add(&c, 3);
  manager().Activate(3);
  manager().Remove(2);
  g_journal.clear();

  // Both sets were saved under the same number. Each restore uses up the oldest one left, so a
  // goes on with the first, off with the second, and the third call changes nothing.
  manager().RestoreActiveSet(107514);  // the older one
  EXPECT_TRUE(a.IsActive());
  EXPECT_TRUE(c.IsActive());  // added after the snapshot: keeps its flag
  manager().RestoreActiveSet(107514);  // the newer one; b is gone, skipped
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(g_journal.empty());  // no slot called
  manager().Activate(1);
  manager().RestoreActiveSet(107514);  // none left
  EXPECT_TRUE(a.IsActive());
}

TEST_F(CartridgeManagerTest, DestroyingUnloadsWithoutDeactivating) {
  manager().Add(&a, 1);
  manager().Add(&b, 2);
  manager().Activate(2);
  g_journal.clear();
  cCartridgeManager::DestroyInstance();
  // The inactive a and the active b are unloaded alike, in insertion order. b ends up inactive
  // without its Deactivate being called.
  EXPECT_EQ(g_journal, (Journal{"a.Unload", "b.Unload"}));
  EXPECT_FALSE(b.IsActive());
  EXPECT_EQ(cCartridgeManager::GetInstance().GetCount(), 0);
}

}  // namespace
