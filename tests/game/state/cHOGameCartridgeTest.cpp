/*
 * Drives the hint handling of a hidden-object scene and checks the events it posts. The scene
 * under test holds single objects and one set of two cups, and each test selects the active items,
 * sends hint requests and reads the recorded events. Which component sends the request matters:
 * the hint button asks for any target, while a list entry asks for the set named by its input
 * channel. The recorded events must be cleared before each request, or older ones would be counted
 * again.
 */
#include "game/state/cHOGameCartridge.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/game/state/HiddenObjectFixture.h"

namespace {

// Supplies the overrides the base class needs and passes a hint request on to HandleHOEvent as
// EV_HO_HINT_TARGET, with the sender as data.
class cTestHOScene : public cHOGameCartridge {
 public:
  void Load() override {}
  void Activate() override {}
  void Deactivate() override {}
  void Update() override {}
  void OnEvent(int id, void* extraData, int extraDesc) override {
    if (id == EV_HINT_REQUEST) HandleHOEvent(EV_HO_HINT_TARGET, extraData, extraDesc);
  }
  void Unload() override { hoManager.Clear(); }
};

class cHOGameCartridgeTest : public HiddenObjectFixture {
 protected:
  void SetUp() override {
    // Comes first, because the lines below use the gui and window helpers of the base fixture.
    HiddenObjectFixture::SetUp();
    AddSingles(scene.hoManager, 1, 6);
    scene.hoManager.AddObject(MakeWindow(20), L"cup", L"cup", nullptr);
    scene.hoManager.AddObject(MakeWindow(21), L"cup", L"cup", nullptr);
    hintButton = gui->AddWindow(kMenu)->Create(1, 50, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
    listEntry = gui->AddWindow(kMenu)->Create(1, 150, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
    // Ties this entry to the set whose master is object 20.
    listEntry->SetInputChannel(20);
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
  // Item 20 is asked for by number but may land in either slot, so the other slot's object is the
  // single one.
  int single = scene.hoManager.FindActiveByMaster(20) == scene.hoManager.GetActive(0)
                   ? scene.hoManager.GetActive(1)->GetId()
                   : scene.hoManager.GetActive(0)->GetId();
  Request(hintButton);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].id, EV_HO_HINT_PICK);
  EXPECT_EQ(Posted()[0].desc, -1);

  // With the single found, the set is the one target left. Object 21 is still to be found, so the
  // hint names the set by its master id, 20.
  scene.hoManager.FoundObject(single);
  scene.hoManager.FoundObject(20);  // the set's copy still stands for it
  Request(hintButton);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].desc, 20);
}

TEST_F(cHOGameCartridgeTest, ListEntryHintsAtItsSetUntilTheSetIsFound) {
  scene.hoManager.SelectActiveItems(2, 1, 20, -1, -1, true);
  Request(listEntry);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].id, EV_HO_HINT_OBJECT);
  EXPECT_EQ(Posted()[0].data, scene.hoManager.FindObject(20));

  // Both cups must be found before the set is done; after that the entry has nothing to hint at.
  scene.hoManager.FoundObject(20);
  scene.hoManager.FoundObject(21);
  Request(listEntry);
  EXPECT_TRUE(Posted().empty());
}

TEST_F(cHOGameCartridgeTest, OtherEntryPointsNameObjects) {
  scene.hoManager.SelectActiveItems(3, 1, -1, -1, -1, true);
  std::set<void*> named;
  Posted().clear();
  // Three calls over three active items must name three different objects; a repeat would leave
  // the set of pointers smaller.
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
  // HandleHOEvent returns the id it was given even when it posts nothing, as for null data or the
  // unknown id 12345.
  for (const Case& c : cases) {
    Posted().clear();
    EXPECT_EQ(scene.HandleHOEvent(c.id, c.data, -1), c.id);
    ASSERT_EQ(Posted().size(), c.posts) << c.id;
    if (c.posts) {
      EXPECT_EQ(Posted()[0].data, object);
    }
  }

  // With no active items left, asking for the next hint or a target posts nothing.
  scene.hoManager.ClearSelection();
  Posted().clear();
  scene.HandleHOEvent(EV_HO_HINT_NEXT, nullptr, -1);
  scene.HandleHOEvent(EV_HO_HINT_TARGET, nullptr, -1);
  EXPECT_TRUE(Posted().empty());
}

}  // namespace
