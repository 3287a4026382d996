// Location 24 on the real GUI manager and the virtual clock: the mosaic
// solved from its start in several orders (the seventh part completes it,
// once), the completion's input lock also when the visit ends in it, a
// revisit, the door, the lights' clock across visits and the hint chain.
#include "game/scenes/floor2_west/cScene24.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/scenes/floor2_west/Scene24Mosaic.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene24;

namespace {

constexpr int kRoom = cScene24::MENU_SCENE_24;
constexpr int kZoom = cScene24::MENU_SCENE_24_MOSAIC_ZOOM;
constexpr int EV_DOOR_HOVER = 108324, EV_DOOR_CLICKED = 108325, EV_MOSAIC_CLICKED = 108335;
constexpr int EV_SLOT_CLICKED = 108336, EV_PART_DROPPED = 108337, EV_CLOSE_MOSAIC = 108338, EV_SAFE_OPENS = 108339;
constexpr int EV_GOTO_SCENE_25 = 110110;
constexpr int CMP_DOOR = 1, CMP_MOSAIC = 3, CMP_SAFE = 2000, CMP_AREA = 15180, ITEM_ROSE = 522;

// The interface's part in a use: the held item is marked used at once.
void UseHeldItem(int id, void*, int) {
  cPlayerProfile* p = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  if (id == EV_HELD_ITEM_USED && p && p->GetSelectedInvObject())
    p->usedInvObjects.push_back(p->GetSelectedInvObject()->GetId());
}

bool InputOpen(cGUIManager* gui) {
  Rect4f r;
  gui->GetInputRect(&r);
  return r.left < r.right && r.top > r.bottom;
}

}  // namespace

class Scene24Test : public SceneTest<cScene24> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    PlayCloseUps();
    MakeMapMarkers(4);
    WriteText("data/scene24/text.txt", L"hint0=A gap in the mosaic\n");
    cEventManager::GetInstance().AddListener(&UseHeldItem);
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&UseHeldItem);
    SceneTest::TearDown();
  }
  void Drop(int item) {
    Hold(item);
    Post(EV_PART_DROPPED, Component(kZoom, CMP_AREA), CHAN_HELD_ITEM);
    SceneFixture::Drop();
  }
  void OpenMosaic() {
    Post(EV_MOSAIC_CLICKED, Component(kRoom, CMP_MOSAIC), CHAN_HELD_ITEM);
    ASSERT_TRUE(gui->IsMenuShown(kZoom));
  }
};

// From the start every order fills each part's own slot, and the seventh
// part, whichever it is, completes the mosaic once: input held for 0.25 s,
// the close-up closes, the safe opens with the rose, the radio line follows.
TEST_F(Scene24Test, TheMosaicCompletesOnceWithTheSeventhPartInAnyOrder) {
  const std::vector<std::vector<int>> orders = {
      {0, 1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1, 0}, {3, 0, 6, 2, 5, 1, 4}};
  for (const auto& order : orders) {
    profile->usedInvObjects.clear();
    profile->objectState.clear();
    Record(24)->bits = 0;
    Enter();
    RunFor(0.6);
    OpenMosaic();
    EXPECT_EQ(Record(24)->map_minigame[0], 1);
    Posted().clear();
    for (size_t n = 0; n < order.size(); ++n) {
      const cMosaicPart& part = kParts[order[n]];
      Drop(part.item);
      EXPECT_TRUE(Component(kZoom, part.item)->IsVisible());
      EXPECT_TRUE(Component(kRoom, part.item)->IsVisible());
      EXPECT_FALSE(Component(kZoom, part.slot)->IsEnabled());
      EXPECT_EQ(Bit(24, cScene24::BIT_MOSAIC_COMPLETE), n + 1 == order.size());
    }
    EXPECT_EQ(Count(EV_HELD_ITEM_USED), 7);
    EXPECT_FALSE(InputOpen(gui));
    EXPECT_EQ(Record(24)->map_minigame[0], 0);
    EXPECT_FALSE(Component(kRoom, CMP_MOSAIC)->IsEnabled());
    ASSERT_TRUE(RunUntil(EV_SAFE_OPENS, 0.6));
    EXPECT_TRUE(InputOpen(gui));
    EXPECT_FALSE(gui->IsMenuShown(kZoom));
    EXPECT_TRUE(Component(kRoom, ITEM_ROSE)->IsEnabled());
    EXPECT_TRUE(Component(kRoom, CMP_SAFE)->IsVisible());
    ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
    EXPECT_TRUE(Bit(24, cScene24::BIT_RADIO_PLAYED));
    EXPECT_FALSE(RunUntil(EV_CLOSE_MOSAIC, 1.0));  // completed once
    Leave();
  }
}

TEST_F(Scene24Test, OtherItemsAndEmptyHandsChangeNothing) {
  Enter();
  OpenMosaic();
  Posted().clear();
  Drop(4000);  // the hook
  Post(EV_PART_DROPPED, Component(kZoom, CMP_AREA), CHAN_HELD_ITEM);  // nothing held
  EXPECT_FALSE(WasPosted(EV_HELD_ITEM_USED));
  for (const cMosaicPart& part : kParts) EXPECT_FALSE(Component(kZoom, part.item)->IsVisible());
  Post(EV_SLOT_CLICKED, Component(kZoom, kParts[0].slot));
  EXPECT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  Hold(517);
  Posted().clear();
  Post(EV_SLOT_CLICKED, Component(kZoom, kParts[0].slot));
  EXPECT_FALSE(WasPosted(EV_SHOW_MESSAGE));
}

// The completion holds the mouse for a quarter second; a visit that ends
// inside it gives the mouse back, and the next visit finds the safe open.
TEST_F(Scene24Test, LeavingDuringTheCompletionGivesTheMouseBack) {
  for (int i = 0; i < 6; ++i) profile->usedInvObjects.push_back(kParts[i].item);
  Enter();
  OpenMosaic();
  Drop(kParts[6].item);
  ASSERT_FALSE(InputOpen(gui));
  Leave();
  EXPECT_TRUE(InputOpen(gui));
  RunFor(1.0);  // the queued close fires into no scene
  EXPECT_TRUE(InputOpen(gui));
  Enter();
  EXPECT_TRUE(Component(kRoom, CMP_SAFE)->IsVisible());
  EXPECT_TRUE(Component(kRoom, ITEM_ROSE)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, CMP_MOSAIC)->IsEnabled());
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.7));
  // Once the rose is taken it stays away.
  Leave();
  profile->AddFoundInvObject(ITEM_ROSE);
  Enter();
  EXPECT_FALSE(Component(kRoom, ITEM_ROSE)->IsVisible());
}

TEST_F(Scene24Test, PlacedPartsShowOnLaterVisitsAndTheirSlotsTakeNoClicks) {
  Enter();
  OpenMosaic();
  Drop(519);
  Drop(4001);
  Leave();
  Enter();
  for (int item : {519, 4001}) {
    EXPECT_TRUE(Component(kRoom, item)->IsVisible());
    EXPECT_TRUE(Component(kZoom, item)->IsVisible());
    EXPECT_FALSE(Component(kZoom, PartOf(item)->slot)->IsEnabled());
  }
  EXPECT_FALSE(Component(kRoom, 517)->IsVisible());
  EXPECT_TRUE(Component(kZoom, PartOf(517)->slot)->IsEnabled());
  // Their looks are stored for the interface as well.
  int stored = 0;
  for (const cObjectState& s : profile->objectState) stored += s.componentId == 519 || s.componentId == 4001;
  EXPECT_EQ(stored, 4);
}

TEST_F(Scene24Test, TheDoorShowsOnlyUnderThePointerAndLeadsToTheVictimsRoom) {
  Enter();
  iGUIComponent* door = Component(kRoom, CMP_DOOR);
  Post(EV_DOOR_HOVER, door);
  EXPECT_TRUE(door->IsVisible());
  EXPECT_TRUE(WasPosted(EV_CURSOR_WEST));
  Step();  // the hover's own frame
  EXPECT_TRUE(door->IsVisible());
  Step();
  EXPECT_FALSE(door->IsVisible());
  Posted().clear();
  Post(EV_DOOR_CLICKED, door);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_25));
}

// The lights run on one clock from the room's first frame: a later visit
// goes on from there, and a second scene object starts its own.
TEST_F(Scene24Test, TheLightsClockRunsOnAcrossVisits) {
  Enter();
  RunFor(1.0);
  const float alpha = Component(kRoom, 1000)->GetAlpha();
  EXPECT_GT(alpha, 0.0f);
  EXPECT_LE(alpha, 1.0f);
  Leave();
  Enter();
  Step();
  EXPECT_GE(scene.GetLightTime(), 1.0f);
  cScene24 another;
  EXPECT_EQ(another.GetLightTime(), 0.0f);
}

TEST_F(Scene24Test, HintsPointAtTheMosaicFromTheRoomAndAtTheSlotInside) {
  Enter();
  struct Case {
    std::vector<int> found, used;
    bool complete, zoom;
    int answer;
    Vec2 at;
  };
  const Case cases[] = {
      {{518}, {}, false, false, EV_FREE_HINT_ANSWER, {0.0098f, -0.2263f}},
      {{518}, {}, false, true, EV_HINT_ANSWER, {-0.2218f, 0.0398f}},
      {{517, 518}, {517}, false, true, EV_HINT_ANSWER, {-0.2218f, 0.0398f}},
      {{}, {}, true, false, EV_HINT_ANSWER, {0.2398f, -0.321f}},
      {{ITEM_ROSE}, {}, true, false, 0, {}},
      {{}, {}, false, false, 0, {}},
  };
  for (const Case& c : cases) {
    profile->foundInvObjects = c.found;
    profile->usedInvObjects = c.used;
    Record(24)->bits = c.complete ? 1 : 0;
    if (c.zoom) gui->ShowMenu(kZoom);
    EXPECT_EQ(Hint(), c.answer) << c.at.x;
    if (c.answer > 0) {
      EXPECT_NEAR(HintSpot().x, c.at.x, 1e-4f);
      EXPECT_NEAR(HintSpot().y, c.at.y, 1e-4f);
    }
    if (c.zoom) gui->HideMenu(kZoom);
  }
}
