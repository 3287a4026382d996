#include "engine/gui/cGUIManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/cPost.h"
#include "engine/core/cTimer.h"
#include "engine/gui/cComponentRef.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "platform/gfx/cRecorder.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class cGUIManagerTest : public GuiFixture {
 protected:
  // A menu with one full-screen hot link whose click event is the menu id.
  cGUIMenu* MakeMenu(int id) {
    cGUIMenu* m = gui->CreateMenu(id);
    gui->AddHotlink(id)->Create(1, 1, Vec2(-1, 1), Vec2(2, 2));
    gui->GetLastComponent()->SetClickEvent(id);
    return m;
  }
};

TEST_F(cGUIManagerTest, InputGoesDownUntilAMenuStopsIt) {
  struct Case {
    bool bPasses, aAlways;
    std::vector<int> expected;
  } cases[] = {{true, false, {2, 1}}, {false, false, {2}}, {false, true, {2, 1}}};
  for (const Case& k : cases) {
    SetUp();
    MakeMenu(1);
    MakeMenu(2);
    gui->ShowMenu(1, k.aAlways, false);
    gui->ShowMenu(2, false, k.bPasses);
    gui->OnLButtonUp(0, 0);
    EXPECT_EQ(PostedIds(), k.expected);
    TearDown();
  }
}

TEST_F(cGUIManagerTest, AlwaysInputMenusGetTheirTurnAfterTheTopDownPass) {
  for (int id : {1, 2, 3}) MakeMenu(id);
  gui->ShowMenu(1, true, false);
  gui->ShowMenu(2, false, false);
  gui->ShowMenu(3, false, true);
  gui->OnLButtonUp(0, 0);
  EXPECT_EQ(PostedIds(), (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(gui->MenuReceivesInput(2));
  EXPECT_FALSE(gui->MenuReceivesInput(1));
}

// The whole road: a click at a world position reaches the component under
// it through the manager and the menu, and its event carries the component
// and its input channel.
TEST_F(cGUIManagerTest, ClickReachesTheComponentUnderThePointer) {
  gui->CreateMenu(7);
  cWindow* left = gui->AddWindow(7)->Create(1, 1, nullptr, Vec2(-0.5f, 0.5f), Vec2(0.4f, 0.4f));
  left->SetClickEvent(1001)->SetInputChannel(42);
  gui->AddWindow(7)->Create(1, 2, nullptr, Vec2(0.1f, 0.5f), Vec2(0.4f, 0.4f))->SetClickEvent(1002);
  gui->ShowMenu(7);
  gui->OnLButtonUp(-0.3f, 0.3f);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Posted()[0].id, 1001);
  EXPECT_EQ(Posted()[0].data, left);
  EXPECT_EQ(Posted()[0].desc, 42);
}

// A manager left with an item's channel filter on (a game that ended while
// an item was held) does not hand the filter to the next one.
TEST_F(cGUIManagerTest, ANewManagerRoutesEveryChannel) {
  cGUIMenu::SetChannelFilter(cGUIMenu::CHAN_HELD_ITEM);
  cGUIManager::ResetInstance();
  gui = cGUIManager::GetInstance();
  EXPECT_EQ(cGUIMenu::GetChannelFilter(), -1);
  MakeMenu(1);
  gui->ShowMenu(1);
  gui->OnLButtonUp(0, 0);
  EXPECT_EQ(PostedIds(), std::vector<int>{1});
}

// The question a test asks when a press goes astray: what takes it here,
// with the routing a real press gets (menus that stop it, the filter).
TEST_F(cGUIManagerTest, ComponentsAtAnswersWhatAPressThereReaches) {
  MakeMenu(1);
  MakeMenu(2);
  gui->AddWindow(2)->Create(1, 7, nullptr, Vec2(-0.5f, 0.5f), Vec2(0.4f, 0.4f))->SetInputChannel(42);
  gui->ShowMenu(1);
  gui->ShowMenu(2, false, true);
  using Reached = std::vector<std::pair<int, int>>;
  EXPECT_EQ(gui->ComponentsAt(-0.3f, 0.3f), (Reached{{2, 7}, {2, 1}, {1, 1}}));
  EXPECT_EQ(gui->ComponentsAt(0.3f, -0.3f), (Reached{{2, 1}, {1, 1}}));
  cGUIMenu::SetChannelFilter(42);
  EXPECT_EQ(gui->ComponentsAt(-0.3f, 0.3f), (Reached{{2, 7}}));
  cGUIMenu::ClearChannelFilter();
  gui->HideMenu(2);
  gui->ShowMenu(2);  // no longer passes input through
  EXPECT_EQ(gui->ComponentsAt(0.3f, -0.3f), (Reached{{2, 1}}));
  EXPECT_TRUE(Posted().empty());  // asking posts nothing
}

// A panel passes input through to the room under it, but not where one of
// its buttons is shown: the button's click is the button's alone, whether or
// not the button takes it now (disabled, or filtered while an item is held).
// A button hidden or faded out keeps nothing; a slot of a bar keeps its
// place shown or not. Keys go on down as before.
TEST_F(cGUIManagerTest, AShownButtonThatStopsInputKeepsThePointerFromTheMenusBelow) {
  struct Case {
    const char* what;
    bool visible, enabled, evenHidden;
    float alpha;
    int filter;
    Vec2 at;
    std::vector<int> expected;
  } cases[] = {
      {"on the button", true, true, false, 1, -1, {-0.3f, 0.3f}, {2}},
      {"on the button, disabled", true, false, false, 1, -1, {-0.3f, 0.3f}, {}},
      {"on the button, an item held", true, true, false, 1, 42, {-0.3f, 0.3f}, {}},
      {"beside the button", true, true, false, 1, -1, {0.3f, -0.3f}, {1}},
      {"on the button, hidden", false, true, false, 1, -1, {-0.3f, 0.3f}, {2, 1}},
      {"on the button, faded out", true, true, false, 0, -1, {-0.3f, 0.3f}, {2, 1}},
      {"on a hidden slot", false, false, true, 1, -1, {-0.3f, 0.3f}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    MakeMenu(1)->GetComponent(1)->SetInputChannel(42);  // the room: a place that takes items
    gui->CreateMenu(2);
    iGUIComponent* button = gui->AddWindow(2)->Create(1, 7, nullptr, Vec2(-0.5f, 0.5f), Vec2(0.4f, 0.4f));
    button->SetClickEvent(2)->SetStopsInput(true, k.evenHidden);
    button->SetVisible(k.visible)->SetEnabled(k.enabled)->SetAlpha(k.alpha);
    gui->ShowMenu(1);
    gui->ShowMenu(2, false, true);
    if (k.filter >= 0) cGUIMenu::SetChannelFilter(k.filter);
    gui->OnLButtonDown(k.at.x, k.at.y);
    gui->OnHover(k.at.x, k.at.y);
    gui->OnLButtonUp(k.at.x, k.at.y);
    EXPECT_EQ(PostedIds(), k.expected);
    // The question "what takes a press here?" gets the same answer.
    std::vector<int> reached;
    for (const auto& [menu, component] : gui->ComponentsAt(k.at.x, k.at.y)) reached.push_back(menu);
    EXPECT_EQ(reached, k.expected);
    TearDown();
  }
  // Keys pass by the button to the room.
  SetUp();
  MakeMenu(1)->GetComponent(1)->AddHotkey(9, 99);
  gui->CreateMenu(2);
  gui->AddWindow(2)->Create(1, 7, nullptr, Vec2(-0.5f, 0.5f), Vec2(0.4f, 0.4f))->SetStopsInput(true);
  gui->ShowMenu(1);
  gui->ShowMenu(2, false, true);
  gui->OnKeyUp(9);
  EXPECT_EQ(PostedIds(), std::vector<int>{99});
}

TEST_F(cGUIManagerTest, InputRectanglesLimitPointerInputOnly) {
  MakeMenu(1)->GetComponent(1)->AddHotkey(9, 99);
  gui->ShowMenu(1);
  gui->SetInputRect(0, 0.5f, 0.5f, 0);
  gui->OnLButtonUp(0, 0.25f);  // on the edge
  gui->OnKeyUp(9);
  EXPECT_EQ(PostedIds(), (std::vector<int>{99}));
  gui->ClearInputRects();
  gui->OnLButtonUp(-0.9f, -0.9f);
  EXPECT_EQ(PostedIds(), (std::vector<int>{99, 1}));
  Rect4f r;
  EXPECT_EQ(*gui->GetInputRect(&r), (Rect4f{-1, 1, 1, -1}));
}

TEST_F(cGUIManagerTest, QueuedMenuLivesUntilTheNextUpdate) {
  MakeMenu(1);
  gui->ShowMenu(1);
  gui->QueueDeleteMenu(1);
  gui->OnLButtonUp(0, 0);
  EXPECT_EQ(PostedIds(), (std::vector<int>{1}));
  gui->Update();
  EXPECT_EQ(gui->GetMenu(1), nullptr);
  EXPECT_EQ(gui->CountShownMenus(), 0);
}

// One scene unloads and the next loads in the same frame under the same
// menu id: the queue deletes the old menu object, never the new one.
TEST_F(cGUIManagerTest, DeleteQueueDeletesTheQueuedMenuNotItsSuccessor) {
  cGUIMenu* old = MakeMenu(5);
  gui->ShowMenu(5, true, true);
  gui->QueueDeleteMenu(5);
  gui->HideMenu(5);
  cGUIMenu* fresh = gui->CreateMenu(5);
  EXPECT_NE(fresh, old);
  EXPECT_EQ(gui->GetMenu(5), fresh);
  gui->AddHotlink(5)->Create(1, 1, Vec2(-1, 1), Vec2(2, 2));
  iGUIComponent* c = gui->GetLastComponent();
  c->SetClickEvent(55);
  gui->ShowMenu(5, true, true);
  gui->Update();
  EXPECT_EQ(gui->GetMenu(5), fresh);
  EXPECT_TRUE(gui->IsMenuShown(5));
  EXPECT_TRUE(gui->HasAlwaysInput(5));
  EXPECT_EQ(fresh->GetComponent(1), c);
  gui->OnLButtonUp(0, 0);
  EXPECT_EQ(PostedIds(), (std::vector<int>{55}));
}

// GetMenu answers from an index: the live menu of the id, else the first
// made of those waiting for deletion, through deletions made while the
// menu's own input is being delivered.
TEST_F(cGUIManagerTest, GetMenuAnswersTheLiveMenuThenTheFirstQueuedOne) {
  cGUIMenu* first = MakeMenu(5);
  gui->QueueDeleteMenu(5);
  EXPECT_EQ(gui->GetMenu(5), first);
  cGUIMenu* second = gui->CreateMenu(5);
  EXPECT_EQ(gui->GetMenu(5), second);
  gui->QueueDeleteMenu(5);
  EXPECT_EQ(gui->GetMenu(5), first);
  gui->DeleteMenu(5);  // every menu of the id
  EXPECT_EQ(gui->GetMenu(5), nullptr);
  EXPECT_EQ(gui->GetMenuCount(), 0);

  // Asked again and again, among ids that share the index's shortcuts, and
  // across the making of a menu it first answered null for.
  std::vector<cGUIMenu*> made;
  for (int menuId = 100; menuId < 300; menuId += 2) made.push_back(MakeMenu(menuId));
  EXPECT_EQ(gui->GetMenu(301), nullptr);
  cGUIMenu* late = MakeMenu(301);
  for (int round = 0; round < 2; ++round)
    for (int menuId = 100; menuId < 302; ++menuId)
      ASSERT_EQ(gui->GetMenu(menuId), menuId == 301                     ? late
                                      : menuId < 300 && menuId % 2 == 0 ? made[size_t(menuId - 100) / 2]
                                                                        : nullptr)
          << menuId;
  for (int menuId = 100; menuId < 302; ++menuId) gui->DeleteMenu(menuId);
  EXPECT_EQ(gui->GetMenu(100), nullptr);
  EXPECT_EQ(gui->GetMenu(301), nullptr);

  // A click whose handler deletes its menu and makes another of the id.
  static cGUIMenu* remade = nullptr;
  remade = nullptr;
  const EventListener remake = +[](int id, void*, int) {
    if (id != 6) return;
    cGUIManager* manager = cGUIManager::GetInstance();
    manager->DeleteMenu(6);
    EXPECT_EQ(manager->GetMenu(6), nullptr);
    remade = manager->CreateMenu(6);
  };
  MakeMenu(6);
  MakeMenu(7);
  gui->ShowMenu(6);
  cEventManager::GetInstance().AddListener(remake);
  gui->OnLButtonUp(0, 0);
  gui->QueueDeleteMenu(7);
  gui->Update();
  cEventManager::GetInstance().RemoveListener(remake);
  ASSERT_NE(remade, nullptr);
  EXPECT_EQ(gui->GetMenu(6), remade);
  EXPECT_FALSE(gui->IsMenuShown(6));
  EXPECT_EQ(gui->GetMenu(7), nullptr);
}

// A kept reference answers what GetMenu and GetComponent answer while
// menus are made, queued, deleted and the manager is made again.
TEST_F(cGUIManagerTest, KeptReferencesFollowTheMenusOfTheirId) {
  cComponentRef kept;
  EXPECT_EQ(kept.Find(5, 1), nullptr);
  gui->CreateMenu(5);
  iGUIComponent* first = gui->AddHotlink(5);
  EXPECT_EQ(kept.Find(5, 1), first);
  gui->QueueDeleteMenu(5);
  EXPECT_EQ(kept.Find(5, 1), first);  // the queued menu still answers
  gui->CreateMenu(5);
  EXPECT_EQ(kept.Find(5, 1), nullptr);  // the live one has no component
  iGUIComponent* second = gui->AddHotlink(5);
  EXPECT_EQ(kept.Find(5, 1), second);
  EXPECT_EQ(FindKept(5, 1), second);
  gui->Update();  // the queued menu goes
  EXPECT_EQ(kept.Find(5, 1), second);
  gui->DeleteMenu(5);
  EXPECT_EQ(kept.Find(5, 1), nullptr);
  EXPECT_EQ(FindKept(5, 1), nullptr);
  gui->CreateMenu(5);
  iGUIComponent* third = gui->AddHotlink(5);
  EXPECT_EQ(kept.Find(5, 1), third);
  cGUIManager::ResetInstance();
  gui = cGUIManager::GetInstance();
  EXPECT_EQ(kept.Find(5, 1), nullptr);
  EXPECT_EQ(FindKept(5, 1), nullptr);
}

TEST_F(cGUIManagerTest, CreateMenuWithALiveIdReturnsTheExistingMenuAndNamesIt) {
  cGUIMenu* m = gui->CreateMenu(3);
  testsupport::LogCapture log;
  EXPECT_EQ(gui->CreateMenu(3), m);
  const std::string text = log.Text();
  const size_t error = text.find("--->Error in file: cGUIManager, on line:207\r\n");
  ASSERT_NE(error, std::string::npos) << text;
  EXPECT_NE(text.find("Menu made twice=3", error), std::string::npos) << text;
}

TEST_F(cGUIManagerTest, ShowOperationsKeepOrSetFlagsAsDocumented) {
  for (int id : {1, 2, 3}) MakeMenu(id);
  gui->ShowMenuBelow(1, 2);  // nothing shown yet: nothing
  EXPECT_EQ(gui->CountShownMenus(), 0);
  gui->ShowMenu(1, true, false);
  gui->ShowMenu(1, false, true);  // already shown: flags stay
  EXPECT_TRUE(gui->HasAlwaysInput(1));
  EXPECT_FALSE(gui->PassesInputThrough(1));
  gui->ShowMenu(2);
  gui->ShowMenuBelow(3, 2);
  std::vector<int> ids{9, 9, 9};
  gui->GetShownMenuIds(ids);
  EXPECT_EQ(ids, (std::vector<int>{9, 9, 9, 1, 3, 2}));
  gui->BringMenuToFront(1);
  EXPECT_EQ(gui->GetTopMenu()->GetId(), 1);
  EXPECT_TRUE(gui->HasAlwaysInput(1));
  std::wstring dump;
  gui->DumpShownMenus(dump);
  EXPECT_EQ(dump, L"0.3;\n1.2;\n2.1;");
  gui->HideAllMenus();
  gui->DumpShownMenus(dump);
  EXPECT_EQ(dump, L"NO MENUS");
}

TEST_F(cGUIManagerTest, SnapshotsRestoreAndDropDeletedMenus) {
  for (int id : {1, 2}) MakeMenu(id);
  gui->ShowMenu(1);
  gui->SaveShownMenus(4);
  gui->ShowMenu(2, false, true);
  gui->SaveShownMenus(4);  // replaces the first
  gui->HideAllMenus();
  gui->RestoreShownMenus(4, false);
  EXPECT_EQ(gui->CountShownMenus(), 2);
  gui->HideAllMenus();
  gui->RestoreShownMenus(4, false);
  EXPECT_EQ(gui->CountShownMenus(), 2);
  gui->QueueDeleteMenu(2);
  gui->Update();
  gui->RestoreShownMenus(4, true);
  EXPECT_EQ(gui->CountShownMenus(), 1);
  gui->HideAllMenus();
  gui->RestoreShownMenus(4, false);  // discarded: nothing
  EXPECT_EQ(gui->CountShownMenus(), 0);
}

TEST_F(cGUIManagerTest, ControllerOfADeletedComponentGoesInTheNextUpdate) {
  cGUIMenu* m = gui->CreateMenu(1);
  cWindow* w = gui->AddWindow(1);
  w->GetTransform()->Fade(1, 0, 1, 300);
  EXPECT_TRUE(gui->IsEventPending(300));
  EXPECT_TRUE(cEventManager::GetInstance().IsPending(300));
  m->DeleteAllComponents();
  EXPECT_EQ(gui->GetTransformCount(), 1);  // detached, not yet deleted
  EXPECT_FALSE(gui->IsEventPending(300));
  gui->Update();
  EXPECT_EQ(gui->GetTransformCount(), 0);
  EXPECT_TRUE(Posted().empty());
}

// A controller started while the frame's controllers are updated is
// updated in the same frame when it was made after the one being updated,
// in the next otherwise; a disabled one waits, running, until enabled.
cGUITransform* g_madeFirst = nullptr;
cGUITransform* g_madeLast = nullptr;
constexpr int kMiddleEnds = 401, kFirstEnds = 402, kLastEnds = 403;
void StartTheOthers(int id, void*, int) {
  if (id != kMiddleEnds) return;
  g_madeFirst->Fade(1, 0, 0, kFirstEnds);
  g_madeLast->Fade(1, 0, 0, kLastEnds);
}

TEST_F(cGUIManagerTest, ControllersStartedDuringTheFrameKeepTheirOrder) {
  gui->CreateMenu(1);
  g_madeFirst = gui->AddWindow(1)->GetTransform();
  cGUITransform* middle = gui->AddWindow(1)->GetTransform();
  g_madeLast = gui->AddWindow(1)->GetTransform();
  cEventManager::GetInstance().AddListener(&StartTheOthers);
  middle->Fade(1, 0, 0, kMiddleEnds);
  gui->Update();
  EXPECT_EQ(PostedIds(), (std::vector<int>{kMiddleEnds, kLastEnds}));
  Posted().clear();
  gui->Update();
  EXPECT_EQ(PostedIds(), (std::vector<int>{kFirstEnds}));
  Posted().clear();
  middle->Fade(1, 0, 0, kMiddleEnds)->SetEnabled(false);
  gui->Update();
  EXPECT_TRUE(Posted().empty());
  EXPECT_TRUE(gui->IsEventPending(kMiddleEnds));
  middle->SetEnabled(true);
  gui->Update();
  EXPECT_EQ(PostedIds(), (std::vector<int>{kMiddleEnds, kLastEnds}));
  cEventManager::GetInstance().RemoveListener(&StartTheOthers);
}

// Reads the first byte of the data of the events below, as a handler that
// uses its component would: under AddressSanitizer a freed one is caught.
constexpr int kIntoMenu = 901, kIntoController = 902, kElsewhere = 903;
void TouchData(int id, void* data, int) {
  if ((id == kIntoMenu || id == kIntoController || id == kElsewhere) && data != nullptr) {
    volatile unsigned char first = *static_cast<unsigned char*>(data);
    (void)first;
  }
}

TEST_F(cGUIManagerTest, DelayedEventsIntoADeletedMenuNeverArrive) {
  MakeMenu(3);
  iGUIComponent* button = gui->GetLastComponent();
  cWindow* faded = gui->AddWindow(3);
  faded->GetTransform()->Fade(1, 0, 5, -1);
  int elsewhere = 0;
  cTimer::ResyncAll();  // the queue's clock counts from this test's clock
  cEventManager::GetInstance().AddListener(&TouchData);
  Post(kIntoMenu).Data(button).After(0.5f);
  Post(kIntoMenu).Data(faded).AfterFrames(3);
  Post(kIntoController).Data(faded->GetTransform()).After(0.25f);
  Post(kElsewhere).Data(&elsewhere).After(0.5f);
  gui->QueueDeleteMenu(3);
  for (int frame = 0; frame < 60; ++frame) {
    Advance(1.0 / 60.0);
    gui->Update();
  }
  cEventManager::GetInstance().RemoveListener(&TouchData);
  EXPECT_EQ(gui->GetMenu(3), nullptr);
  std::vector<int> arrived;
  for (int id : PostedIds())
    if (id >= kIntoMenu && id <= kElsewhere) arrived.push_back(id);
  EXPECT_EQ(arrived, (std::vector<int>{kElsewhere}));
}

TEST_F(cGUIManagerTest, ComponentOutsideMenusOutlivesTheManager) {
  cWindow loose;
  loose.GetTransform()->Fade(1, 0, 1, 0);
  cGUIManager::ResetInstance();
  EXPECT_EQ(loose.PeekTransform(), nullptr);  // and its destructor touches nothing
}

TEST_F(cGUIManagerTest, FactoriesNeedAnExistingMenu) {
  EXPECT_EQ(gui->AddWindow(404), nullptr);
  EXPECT_EQ(gui->CreateTransform(nullptr), nullptr);
}

TEST_F(cGUIManagerTest, RenderQueuesShownMenusBottomToTop) {
  gui->CreateMenu(1);
  gui->CreateMenu(2);
  cWindow* top = gui->AddWindow(2)->Create(1, 1, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  cWindow* bottom = gui->AddWindow(1)->Create(1, 1, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  gui->ShowMenu(1);
  gui->ShowMenu(2);
  gui->Render();
  ASSERT_EQ(gui->GetSpriteEngine()->GetCount(), 2);
  EXPECT_EQ(gui->GetSpriteEngine()->GetQueued(0), &bottom->GetSprite());
  EXPECT_EQ(gui->GetSpriteEngine()->GetQueued(1), &top->GetSprite());
  gui->EndRender();
  EXPECT_EQ(gui->GetSpriteEngine()->GetCount(), 0);
}

// The frame reaches the device: the pictures' quads in one draw each with
// their texture bound, the label between them drawn by its font.
TEST_F(cGUIManagerTest, EndRenderDrawsThroughTheDeviceWithTheLabelsInOrder) {
  cTexture a, b;
  Filled(&a, 4, 4);
  Filled(&b, 8, 8);
  cGridFont font;
  gui->CreateMenu(1);
  gui->AddWindow(1)->Create(1, 1, &a, Vec2(0, 0), Vec2(0.1f, 0.1f));
  gui->AddText(1)->Create(1, 2, &font, 0, Vec2(0, 0), Vec2(0.2f, 0.1f), L"x");
  gui->AddWindow(1)->Create(1, 3, &b, Vec2(0, 0), Vec2(0.1f, 0.1f));
  gui->AddWindow(1)->Create(1, 4, &b, Vec2(0.2f, 0), Vec2(0.1f, 0.1f));
  gui->ShowMenu(1);
  plat::iDevice* device = cDirect3D9Graphics::GetInstance()->GetDevice();
  device->BeginScene();
  Recorder()->Clear();
  gui->Render();
  gui->EndRender();
  device->EndScene();
  const auto draws = Recorder()->Of(plat::CALL_DRAW);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0]->a[2], 2);  // one quad of a
  EXPECT_EQ(draws[1]->a[2], 4);  // both quads of b
  std::vector<const void*> bound;
  for (const auto* c : Recorder()->Of(plat::CALL_SETTEXTURE))
    if (c->object) bound.push_back(c->object);
  ASSERT_EQ(bound.size(), 2u);
  EXPECT_EQ(bound[0], a.GetD3DTexture());
  EXPECT_EQ(bound[1], b.GetD3DTexture());
}

TEST_F(cGUIManagerTest, AfterDestroyInstanceNoManagerIsMadeAgain) {
  // In a child process: the shut-down flag is for good.
  EXPECT_EXIT(
      {
        cGUIManager::DestroyInstance();
        bool gone = cGUIManager::GetInstance() == nullptr && cGUIManager::IsShutDown();
        std::exit(gone ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
