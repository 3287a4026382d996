/*
 * Checks how an inventory object fills in its picture paths and how the manager finds, completes
 * and overwrites objects by id or icon path. The manager is one shared instance, so each test that
 * uses it calls Clear before and after its work; otherwise objects would leak into the next test.
 */
#include "game/state/cInventoryObjectManager.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/state/StateTestSupport.h"

namespace {

TEST(InventoryObject, SetTexturesFillsFromTheIcon) {
  cInventoryObject object;
  EXPECT_STREQ(object.GetIconPath(), L"notex");
  // A null reward or pickup path falls back to the icon given in the same call.
  object.SetTextures(L"icon.png", nullptr, nullptr);
  EXPECT_STREQ(object.GetRewardImagePath(), L"icon.png");
  EXPECT_STREQ(object.GetPickupImagePath(), L"icon.png");
  // The pickup path follows the new icon, although icon.png was already stored for it.
  object.SetTextures(L"i2.png", L"reward.png", nullptr);
  EXPECT_STREQ(object.GetRewardImagePath(), L"reward.png");
  EXPECT_STREQ(object.GetPickupImagePath(), L"i2.png");
  // A null icon leaves the stored icon as it is, so a single path can be changed alone.
  object.SetTextures(nullptr, nullptr, L"pick.png");
  EXPECT_STREQ(object.GetIconPath(), L"i2.png");
  EXPECT_STREQ(object.GetPickupImagePath(), L"pick.png");
  statetest::LogCapture log;
  object.SetTextures(std::wstring(300, L'p').c_str(), nullptr, nullptr);
  EXPECT_EQ(std::wstring(object.GetIconPath()).size(), cInventoryObject::kMaxPathChars);
  EXPECT_TRUE(log.HasErrors());
}

TEST(InventoryObjectManager, AddObjectCompletesWhatTheProfileLoaderCreated) {
  cInventoryObjectManager& manager = cInventoryObjectManager::GetInstance();
  manager.Clear();
  statetest::LogCapture log;
  // AddById leaves a bare object with only its id; AddObject then fills that same object, so the
  // count stays 1.
  manager.AddById(200);
  manager.AddObject(103047, 200, L"Key");
  EXPECT_EQ(manager.GetCount(), 1);
  EXPECT_EQ(manager.FindById(200)->GetWindowId(), 103047);
  EXPECT_STREQ(manager.FindById(200)->GetText(), L"Key");
  manager.AddObject(103047, 280, L"first");
  manager.AddObject(103047, 280, L"second");
  EXPECT_EQ(manager.GetCount(), 2);
  EXPECT_STREQ(manager.FindById(280)->GetText(), L"second");
  EXPECT_FALSE(log.HasErrors());
  manager.AddObject(103048, 280, L"moved");  // another world menu: logged, and taken
  EXPECT_TRUE(log.HasErrors());
  EXPECT_EQ(manager.FindById(280)->GetWindowId(), 103048);
  // A profile's held and bar lists store plain pointers to these objects, so adding more must not
  // relocate the existing ones.
  cInventoryObject* first = manager.FindById(200);
  for (int i = 0; i < 100; ++i) manager.AddById(200);  // bare copies, never found by id
  EXPECT_EQ(manager.FindById(200), first) << "objects never move";
  manager.Clear();
}

TEST(InventoryObjectManager, FindByIconPathIgnoresCase) {
  cInventoryObjectManager& manager = cInventoryObjectManager::GetInstance();
  manager.Clear();
  EXPECT_EQ(manager.FindByIconPath(L"x"), nullptr);
  manager.AddObject(1, 5, L"t");
  // The stored path and the one searched for differ in case in both folder and file name.
  manager.FindById(5)->SetTextures(L"data/scene1/Fish.png", nullptr, nullptr);
  EXPECT_EQ(manager.FindByIconPath(L"DATA/SCENE1/fish.PNG"), manager.FindById(5));
  EXPECT_EQ(manager.FindByIconPath(nullptr), nullptr);
  manager.Clear();
}

}  // namespace
