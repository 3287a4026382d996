// The map: its frame, pages and markers built at Load, which page opens
// where the scene says, what fades in from the discovery timeline, and the
// clicks that switch pages or close it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/core/Utils.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "game/state/cMapTable.h"
#include "game/ui/UIMapIds.h"
#include "platform/window/cScriptedWindowSystem.h"
#include "tests/game/ui/UITestFixture.h"

namespace {

using testsupport::LogCapture;
using uitest::UIFixture;

// Page 1: locations 10 to 15 (15 never discovered), 10 with one marker of
// every kind and its own arrow place; page 2: location 20; page 3: 30;
// page 4: 80.
const char* kMapXml = R"(<?xml version="1.0" encoding="utf-8"?>
<map>
  <location><index>10</index><floor>1</floor><pos>300,300</pos><playerpos>350,450</playerpos><playerang>90</playerang>
    <texture>data/ui/mapscene_10.png</texture><lockpos>300,340</lockpos><lockpos>320,340</lockpos>
    <dirpos>300,260</dirpos><puzzlepos>340,300</puzzlepos><hopos>260,300</hopos><minigamepos>340,340</minigamepos></location>
  <location><index>11</index><floor>1</floor><pos>340,380</pos><playerpos>-1,-1</playerpos><playerang>0</playerang>
    <texture>data/ui/mapscene_11.png</texture><lockpos>340,400</lockpos><dirpos>340,360</dirpos></location>
  <location><index>12</index><floor>1</floor><pos>380,380</pos><playerpos>-1,-1</playerpos><playerang>0</playerang>
    <texture>data/ui/mapscene_12.png</texture><dirpos>380,360</dirpos></location>
  <location><index>13</index><floor>1</floor><pos>420,380</pos><playerpos>-1,-1</playerpos><playerang>0</playerang>
    <texture>data/ui/mapscene_13.png</texture><dirpos>420,360</dirpos></location>
  <location><index>14</index><floor>1</floor><pos>460,380</pos><playerpos>-1,-1</playerpos><playerang>0</playerang>
    <texture>data/ui/mapscene_14.png</texture><dirpos>460,360</dirpos></location>
  <location><index>15</index><floor>1</floor><pos>500,380</pos><playerpos>-1,-1</playerpos><playerang>0</playerang>
    <texture>data/ui/mapscene_15.png</texture><lockpos>500,400</lockpos></location>
  <location><index>20</index><floor>2</floor><pos>400,400</pos><playerpos>-1,-1</playerpos><playerang>0</playerang>
    <texture>data/ui/mapscene_20.png</texture><lockpos>400,420</lockpos></location>
  <location><index>30</index><floor>3</floor><pos>400,400</pos><playerpos>-1,-1</playerpos><playerang>0</playerang>
    <texture>data/ui/mapscene_30.png</texture></location>
  <location><index>80</index><floor>4</floor><pos>400,400</pos><playerpos>-1,-1</playerpos><playerang>0</playerang>
    <texture>data/ce/ui/mapscene_80.png</texture></location>
</map>
)";

class UIMapTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    WriteFile("data/scripts/map.xml", kMapXml);
    ASSERT_TRUE(cMapTable::GetInstance().Load(L"data/scripts/map.xml"));
    Profile().RebuildMapMarkers();
    WriteFile("data/journal/text.txt",
              testsupport::Utf16Le(L"\xFEFFmap_player=You are here\nmap_minigame=Task\n"));
    PreloadMapPictures();
    cEventManager::GetInstance().AddListener(&Scene);
    answer[0] = answer[1] = -1;
    LoadUI();
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&Scene);
    {
      LogCapture quiet;  // the table goes back to what the test data root had: nothing
      cMapTable::GetInstance().Load(L"data/scripts/none.xml");
    }
    UIFixture::TearDown();
  }

  void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(folder.File(path)).parent_path());
    testsupport::WriteFileBytes(folder.File(path), bytes);
  }
  void PreloadClear(const std::string& path, int w, int h) {
    std::filesystem::create_directories(std::filesystem::path(folder.File(path)).parent_path());
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0x00000000u);
    ASSERT_TRUE(plat::WritePng(folder.File(path), pixels.data(), w, h));
    pictures->Load(std::wstring(path.begin(), path.end()).c_str(), uitest::kFormatA8R8G8B8);
  }
  void PreloadMapPictures() {
    for (const char* name : {"map0", "map1", "map2"}) Preload(std::string("data/ui/") + name + ".png", 64, 64);
    Preload("data/ui/map_back.png", 256, 256);
    for (const char* name : {"map_player", "map_direction", "map_ho", "map_lock", "map_puzzle", "map_minigame"})
      Preload(std::string("data/ui/") + name + ".png", 16, 16);
    for (const char* name : {"map_1", "map_2", "map_3"}) Preload(std::string("data/ui/") + name + ".png", 512, 512);
    Preload("data/ce/ui/map_4.png", 512, 512);
    for (const char* name : {"map_1button", "map_2button", "map_3button"})
      Preload(std::string("data/ui/") + name + ".png", 64, 64);
    PreloadClear("data/ui/clear_alpha_texture.png", 64, 64);
    for (int i : {10, 11, 12, 13, 14, 15, 20, 30}) Preload("data/ui/mapscene_" + std::to_string(i) + ".png", 32, 32);
    Preload("data/ce/ui/mapscene_80.png", 32, 32);
  }

  // The active scene's answer to the location query; -1, -1: no scene answers.
  static void Scene(int id, void* data, int) {
    if (id != EV_QUERY_MAP_LOCATION || data == nullptr || answer[0] < 0) return;
    int* query = static_cast<int*>(data);
    query[0] = answer[0];
    query[1] = answer[1];
  }
  void OpenAt(int location, int page) {
    answer[0] = location;
    answer[1] = page;
    cEventManager::GetInstance().PostEvent(EV_OPEN_MAP, nullptr, -1);
  }
  void Frame(double seconds) {
    Advance(seconds);
    gui->Update();
  }

  iGUIComponent* Page(int page, int id) {
    static const int kMenus[] = {0, MENU_MAP_PAGE_1, MENU_MAP_PAGE_2, MENU_MAP_PAGE_3, MENU_MAP_PAGE_4};
    return Component(kMenus[page], id);
  }
  iGUIComponent* Picture(int page, int location) { return Page(page, cUICartridge::MapLocationId(page, location)); }
  void Discover(std::initializer_list<int> locations) {
    for (int location : locations) {
      Profile().GetSceneState(location)->Discover();
      Profile().map_discoveredScenesTimeline.push_back(location);
    }
  }
  static Vec2 DesignPoint(int x, int y) {
    Vec2 v;
    VirtualToWorld(&v, x, y);
    return v;
  }
  static Vec2 CentreOf(iGUIComponent* c) {
    Vec2 v;
    c->GetCenter(&v);
    return v;
  }

  static inline int answer[2] = {-1, -1};
};

TEST(UIMapIds, MarkerIdsAreTheirFormulaAndNeverMeetWithinAPage) {
  struct Case {
    int got, expected;
  };
  const Case cases[] = {
      {cUICartridge::MapLocationId(1, 12), 1000012},     {cUICartridge::MapLocationId(4, 99), 4000099},
      {cUICartridge::MapLockId(2, 5, 3), 2101003},       {cUICartridge::MapPuzzleId(3, 99, 199), 3219999},
      {cUICartridge::MapHiddenObjectId(1, 0, 0), 400000}, {cUICartridge::MapDirectionId(4, 10, 2), 802002},
      {cUICartridge::MapMinigameId(2, 1, 1), 700201},    {cUICartridge::MapPlayerId(1), 700000},
      {cUICartridge::MapPlayerId(4), 1000000},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
  for (int page = 1; page <= 4; ++page) {
    std::set<int> ids = {cUICartridge::MapPlayerId(page)};
    size_t expected = 1;
    for (int index = 0; index < 100; ++index) {
      ids.insert(cUICartridge::MapLocationId(page, index));
      ++expected;
      for (int k : {0, 1, 198, 199}) {
        for (int id : {cUICartridge::MapLockId(page, index, k), cUICartridge::MapPuzzleId(page, index, k),
                       cUICartridge::MapHiddenObjectId(page, index, k), cUICartridge::MapDirectionId(page, index, k),
                       cUICartridge::MapMinigameId(page, index, k)})
          ids.insert(id);
        expected += 5;
      }
    }
    EXPECT_EQ(ids.size(), expected) << "page " << page;
  }
}

TEST_F(UIMapTest, LoadBuildsTheButtonTheFrameWithItsLegendAndFourPagesWithTheirMarkers) {
  iGUIComponent* button = Component(MENU_UI_PANEL, CMP_MAP_BUTTON);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetState().clickEvent, EV_OPEN_MAP);
  EXPECT_TRUE(button->HasHitPolygon());

  for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15}) EXPECT_NE(Component(MENU_MAP, id), nullptr) << id;
  EXPECT_EQ(Component(MENU_MAP, 0)->GetState().clickEvent, EV_MAP_CLICKED);
  EXPECT_STREQ(Component(MENU_MAP, 10)->AsText()->GetText(), L"You are here");
  EXPECT_STREQ(Component(MENU_MAP, 15)->AsText()->GetText(), L"Task");
  EXPECT_STREQ(Component(MENU_MAP, 11)->AsText()->GetText(), L"");  // a key the table lacks

  // The bonus page has no tab; the stacked pages react on their tab only.
  EXPECT_EQ(Page(4, 1), nullptr);
  EXPECT_EQ(Page(4, 0)->GetState().clickEvent, -1);
  for (int page = 1; page <= 3; ++page) {
    EXPECT_EQ(Page(page, 0)->GetState().clickEvent, EV_MAP_TAB_CLICKED);
    EXPECT_EQ(Page(page, 0)->GetState().hoverEvent, EV_CURSOR_FINGER);
    ASSERT_NE(Page(page, 1), nullptr);
    EXPECT_EQ(Page(page, 1)->GetState().clickEvent, -1);
  }
  // Every marker of location 10 on page 1, in group 1, centred on its place.
  for (int id : {cUICartridge::MapLocationId(1, 10), cUICartridge::MapLockId(1, 10, 0), cUICartridge::MapLockId(1, 10, 1),
                 cUICartridge::MapPuzzleId(1, 10, 0), cUICartridge::MapHiddenObjectId(1, 10, 0),
                 cUICartridge::MapDirectionId(1, 10, 0), cUICartridge::MapMinigameId(1, 10, 0), cUICartridge::MapPlayerId(1)}) {
    ASSERT_NE(Page(1, id), nullptr) << id;
    EXPECT_EQ(Page(1, id)->GetGroup(), 1) << id;
  }
  const Vec2 lock = CentreOf(Page(1, cUICartridge::MapLockId(1, 10, 1)));
  EXPECT_NEAR(lock.x, DesignPoint(320, 340).x, 1e-4f);
  EXPECT_NEAR(lock.y, DesignPoint(320, 340).y, 1e-4f);
  EXPECT_EQ(Page(1, 0)->GetGroup(), 0);
  // Each location only on its own page.
  EXPECT_EQ(Picture(1, 20), nullptr);
  EXPECT_NE(Picture(2, 20), nullptr);
  EXPECT_NE(Picture(3, 30), nullptr);
  EXPECT_NE(Picture(4, 80), nullptr);
}

TEST_F(UIMapTest, OpensOnTheScenesPageWithTheChosenPageOnTopAndThePlayerArrow) {
  Discover({10, 20});
  OpenAt(10, 1);
  EXPECT_TRUE(WasPosted(EV_QUERY_MAP_LOCATION));
  EXPECT_EQ(Shown(), (std::vector<int>{MENU_MAP, MENU_MAP_PAGE_3, MENU_MAP_PAGE_2, MENU_MAP_PAGE_1}));
  EXPECT_FALSE(gui->PassesInputThrough(MENU_MAP));
  EXPECT_TRUE(gui->PassesInputThrough(MENU_MAP_PAGE_1));
  iGUIComponent* arrow = Page(1, cUICartridge::MapPlayerId(1));
  EXPECT_TRUE(arrow->IsVisible());
  EXPECT_NEAR(CentreOf(arrow).x, DesignPoint(350, 450).x, 1e-4f);  // its own place, not the picture's
  EXPECT_NEAR(arrow->GetRotation(), DegToRad(90.0f), 1e-4f);
  // Only the chosen page's markers show.
  EXPECT_FALSE(Picture(2, 20)->IsVisible());

  OpenAt(20, 2);
  EXPECT_EQ(Shown(), (std::vector<int>{MENU_MAP, MENU_MAP_PAGE_3, MENU_MAP_PAGE_1, MENU_MAP_PAGE_2}));
  iGUIComponent* arrow2 = Page(2, cUICartridge::MapPlayerId(2));
  EXPECT_TRUE(arrow2->IsVisible());
  EXPECT_NEAR(CentreOf(arrow2).x, DesignPoint(400, 400).x, 1e-4f);  // no place of its own: the picture's
  EXPECT_FALSE(Picture(1, 10)->IsVisible());

  OpenAt(30, 3);
  EXPECT_EQ(Shown(), (std::vector<int>{MENU_MAP, MENU_MAP_PAGE_2, MENU_MAP_PAGE_1, MENU_MAP_PAGE_3}));

  // The bonus chapter: its page alone, no tabs.
  OpenAt(80, 4);
  EXPECT_EQ(Shown(), (std::vector<int>{MENU_MAP, MENU_MAP_PAGE_4}));

  // No scene answers: page 1, no arrow.
  OpenAt(-1, -1);
  EXPECT_EQ(Shown().back(), MENU_MAP_PAGE_1);
  EXPECT_FALSE(Page(1, cUICartridge::MapPlayerId(1))->IsVisible());
}

TEST_F(UIMapTest, NewlyDiscoveredLocationsFadeInOnceInDiscoveryOrderOnTheirOwnPage) {
  // Discovered in this order, a page-2 location among them.
  Discover({12, 20, 10, 14, 11, 13});
  Profile().GetSceneState(10)->map_puzzle[0] = 1;
  OpenAt(12, 1);
  Frame(0.25);
  struct Reveal {
    int location;
    float seconds;
  };
  for (const Reveal& r : {Reveal{12, 0.5f}, Reveal{10, 0.9f}, Reveal{14, 1.3f}, Reveal{11, 1.7f}, Reveal{13, 2.1f}}) {
    EXPECT_TRUE(Picture(1, r.location)->IsVisible()) << r.location;
    EXPECT_NEAR(Picture(1, r.location)->GetAlpha(), 0.25f / r.seconds, 0.02f) << r.location;
    // Direction markers always take 2 s.
    EXPECT_NEAR(Page(1, cUICartridge::MapDirectionId(1, r.location, 0))->GetAlpha(), 0.125f, 0.02f) << r.location;
  }
  // The other markers go with their picture; unset flags and undiscovered places stay hidden.
  EXPECT_NEAR(Page(1, cUICartridge::MapLockId(1, 10, 1))->GetAlpha(), 0.25f / 0.9f, 0.02f);
  EXPECT_NEAR(Page(1, cUICartridge::MapPuzzleId(1, 10, 0))->GetAlpha(), 0.25f / 0.9f, 0.02f);
  EXPECT_FALSE(Page(1, cUICartridge::MapHiddenObjectId(1, 10, 0))->IsVisible());
  EXPECT_FALSE(Page(1, cUICartridge::MapMinigameId(1, 10, 0))->IsVisible());
  EXPECT_FALSE(Picture(1, 15)->IsVisible());
  EXPECT_FALSE(Page(1, cUICartridge::MapLockId(1, 15, 0))->IsVisible());
  // What is left waits for its own page.
  EXPECT_EQ(Profile().map_discoveredScenesTimeline, std::vector<int>{20});

  // The second time, everything is there at once.
  OpenAt(12, 1);
  EXPECT_FLOAT_EQ(Picture(1, 13)->GetAlpha(), 1.0f);
  EXPECT_FALSE(Picture(1, 13)->GetTransform()->IsBusy());

  // The page-2 location fades in the first time its page is shown, by its tab.
  cEventManager::GetInstance().PostEvent(EV_MAP_TAB_CLICKED, Page(2, 0), -1);
  EXPECT_EQ(Shown().back(), MENU_MAP_PAGE_2);
  Frame(0.25);
  EXPECT_NEAR(Picture(2, 20)->GetAlpha(), 0.5f, 0.02f);  // the only one: 0.5 s
  EXPECT_TRUE(Profile().map_discoveredScenesTimeline.empty());
  // The tab chose the page; the scene's answer still places the arrow only on its own page.
  EXPECT_FALSE(Page(2, cUICartridge::MapPlayerId(2))->IsVisible());
}

// A record with more flags than the map table has markers (a save made
// with another table) shows the markers that exist and skips the rest.
TEST_F(UIMapTest, FlagsWithoutTheirMarkerAreSkippedForEveryKind) {
  Discover({10});
  cSceneState& record = *Profile().GetSceneState(10);
  record.map_lock.assign(5, 1);
  record.map_puzzle.assign(4, 1);
  record.map_ho.assign(3, 1);
  record.map_minigame.assign(6, 1);
  record.map_dir.assign(7, 1);
  // A location the table has and the page was not built with.
  Profile().GetSceneState(15)->map_lock.assign(300, 1);
  Profile().GetSceneState(15)->map_sceneDiscoveredFlag = 1;
  OpenAt(10, 1);
  EXPECT_TRUE(Page(1, cUICartridge::MapLockId(1, 10, 1))->IsVisible());
  EXPECT_TRUE(Page(1, cUICartridge::MapPuzzleId(1, 10, 0))->IsVisible());
  EXPECT_TRUE(Page(1, cUICartridge::MapHiddenObjectId(1, 10, 0))->IsVisible());
  EXPECT_TRUE(Page(1, cUICartridge::MapMinigameId(1, 10, 0))->IsVisible());
  EXPECT_TRUE(Page(1, cUICartridge::MapDirectionId(1, 10, 0))->IsVisible());
  EXPECT_TRUE(Page(1, cUICartridge::MapLockId(1, 15, 0))->IsVisible());
  // Ids of the skipped flags belong to nobody.
  EXPECT_EQ(Page(1, cUICartridge::MapLockId(1, 10, 2)), nullptr);
}

TEST_F(UIMapTest, ATabOfAPageBelowSwitchesToItAPictureKeepsTheMapOpenAndOutsideClosesIt) {
  Discover({10});
  OpenAt(10, 1);
  // On page 2's tab (its picture reacts there only).
  Click(Vec2(-0.6217f, 0.0849f));
  EXPECT_EQ(Shown(), (std::vector<int>{MENU_MAP, MENU_MAP_PAGE_3, MENU_MAP_PAGE_1, MENU_MAP_PAGE_2}));
  // On the map picture itself.
  Click(Vec2(0.1f, 0.1f));
  EXPECT_TRUE(gui->IsMenuShown(MENU_MAP));
  EXPECT_EQ(Shown().size(), 4u);
  // Outside every picture of the map.
  Click(Vec2(0.6f, -0.45f));
  EXPECT_TRUE(Shown().empty());

  // A tab event without its picture changes nothing.
  OpenAt(10, 1);
  LogCapture log;
  cEventManager::GetInstance().PostEvent(EV_MAP_TAB_CLICKED, nullptr, -1);
  EXPECT_TRUE(log.HasErrors());
  EXPECT_EQ(Shown().back(), MENU_MAP_PAGE_1);
}

}  // namespace
