// Location 24 on the real GUI manager and the virtual clock: the mosaic
// solved from its start in several orders (the seventh part completes it,
// once), the completion's input lock also when the visit ends in it, a
// revisit, the door, the lights' clock across visits and the hint chain.
#include "game/scenes/floor2_west/cScene24.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/gui/cMesh.h"
#include "game/scenes/floor2_west/Scene24Ids.h"
#include "game/scenes/floor2_west/Scene24Mosaic.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene24;

namespace {

constexpr int kRoom = MENU_SCENE_24;
constexpr int kZoom = MENU_SCENE_24_MOSAIC_ZOOM;
constexpr int EV_DOOR_HOVER = EV_SCENE_24_DOOR_HOVER, EV_DOOR_CLICKED = EV_SCENE_24_DOOR_CLICKED;
constexpr int EV_MOSAIC_CLICKED = EV_SCENE_24_MOSAIC_CLICKED, EV_SLOT_CLICKED = EV_SCENE_24_SLOT_CLICKED;
constexpr int EV_PART_DROPPED = EV_SCENE_24_PART_DROPPED, EV_CLOSE_MOSAIC = EV_SCENE_24_CLOSE_MOSAIC;
constexpr int EV_SAFE_OPENS = EV_SCENE_24_SAFE_OPENS;
constexpr int CMP_AREA = CMP_MOSAIC_AREA, ITEM_ROSE = ITEM_STEEL_ROSE;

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
  Drop(ITEM_HOOK);
  Post(EV_PART_DROPPED, Component(kZoom, CMP_AREA), CHAN_HELD_ITEM);  // nothing held
  EXPECT_FALSE(WasPosted(EV_HELD_ITEM_USED));
  for (const cMosaicPart& part : kParts) EXPECT_FALSE(Component(kZoom, part.item)->IsVisible());
  Post(EV_SLOT_CLICKED, Component(kZoom, kParts[0].slot));
  EXPECT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  Hold(ITEM_MOSAIC_PART_1);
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
  const int third = kParts[2].item, sixth = kParts[5].item, first = kParts[0].item;
  Enter();
  OpenMosaic();
  Drop(third);
  Drop(sixth);
  Leave();
  Enter();
  for (int item : {third, sixth}) {
    EXPECT_TRUE(Component(kRoom, item)->IsVisible());
    EXPECT_TRUE(Component(kZoom, item)->IsVisible());
    EXPECT_FALSE(Component(kZoom, PartOf(item)->slot)->IsEnabled());
  }
  EXPECT_FALSE(Component(kRoom, first)->IsVisible());
  EXPECT_TRUE(Component(kZoom, PartOf(first)->slot)->IsEnabled());
  // Their looks are stored for the interface as well.
  int stored = 0;
  for (const cObjectState& s : profile->objectState) stored += s.componentId == third || s.componentId == sixth;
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
  const float alpha = Component(kRoom, CMP_CEILING_LIGHT)->GetAlpha();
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
      {{kParts[1].item}, {}, false, false, EV_FREE_HINT_ANSWER, {0.0098f, -0.2263f}},
      {{kParts[1].item}, {}, false, true, EV_HINT_ANSWER, {-0.2218f, 0.0398f}},
      {{kParts[0].item, kParts[1].item}, {kParts[0].item}, false, true, EV_HINT_ANSWER, {-0.2218f, 0.0398f}},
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

// The cloths wave from their rest grid, lower rows more; the top row and
// the last row and column of vertices keep still.
TEST_F(Scene24Test, TheClothsWaveFromTheirRestGrid) {
  Enter();
  for (int id : {CMP_CURTAIN, CMP_FIRST_SCARF, CMP_SECOND_SCARF}) {
    cMesh* cloth = Component(kRoom, id)->AsMesh();
    ASSERT_NE(cloth, nullptr) << id;
    const int n = cloth->GetGridSize();
    const D3DXVECTOR3 top = cloth->GetVertex(0, 3), low = cloth->GetVertex(n - 1, 3), last = cloth->GetVertex(n, 3);
    RunFor(0.5);
    EXPECT_EQ(cloth->GetVertex(0, 3).x, top.x) << id;
    EXPECT_EQ(cloth->GetVertex(n, 3).x, last.x) << id;
    EXPECT_NE(cloth->GetVertex(n - 1, 3).x, low.x) << id;
    EXPECT_NE(cloth->GetVertex(n - 1, 3).z, 0.0f) << id;
    EXPECT_LT(std::abs(cloth->GetVertex(n - 1, 3).x - low.x), 0.021f) << id;
  }
}
