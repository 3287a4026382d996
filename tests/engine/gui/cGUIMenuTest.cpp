#include "engine/gui/cGUIMenu.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cComponentRef.h"
#include "engine/gui/cHotlink.h"
#include "tests/engine/gui/GuiFixture.h"

namespace {

class cGUIMenuTest : public GuiFixture {
 protected:
  // Hot links over the same area (0, 0)-(0.2, -0.2) with ids 1..n and click events 101..
  cGUIMenu* Fill(int n) {
    cGUIMenu* m = gui->CreateMenu(10);
    for (int i = 1; i <= n; ++i) {
      gui->AddHotlink(10)->Create(1, i, Vec2(0, 0), Vec2(0.2f, 0.2f));
      gui->GetLastComponent()->SetClickEvent(100 + i);
    }
    return m;
  }
  std::vector<int> Order(cGUIMenu* m) {
    std::vector<int> ids;
    for (int i = 0; i < m->GetComponentCount(); ++i) ids.push_back(m->GetComponentAt(i)->GetId());
    return ids;
  }
};

TEST_F(cGUIMenuTest, EveryComponentUnderThePointerPostsTopmostFirst) {
  cGUIMenu* m = Fill(2);
  m->OnLButtonUp(0.1f, -0.1f);
  ASSERT_EQ(PostedIds(), (std::vector<int>{102, 101}));
  EXPECT_EQ(Posted()[0].data, m->GetComponent(2));
  EXPECT_EQ(Posted()[0].desc, -1);
  Posted().clear();
  m->SetDispatchBottomUp(true);
  m->OnLButtonUp(0.1f, -0.1f);
  EXPECT_EQ(PostedIds(), (std::vector<int>{101, 102}));
}

TEST_F(cGUIMenuTest, HiddenComponentsTakeInputDisabledOnesDoNot) {
  cGUIMenu* m = Fill(2);
  m->GetComponent(1)->SetVisible(false);
  m->GetComponent(2)->SetEnabled(false);
  m->OnLButtonUp(0.1f, -0.1f);
  EXPECT_EQ(PostedIds(), (std::vector<int>{101}));
}

TEST_F(cGUIMenuTest, MenuRectangleEdgeIsOutside) {
  cGUIMenu* m = Fill(1);
  m->SetRect(0, 0, 0.2f, -0.2f);
  m->OnLButtonUp(0, -0.1f);
  EXPECT_TRUE(Posted().empty());
  m->OnLButtonUp(0.1f, -0.1f);
  EXPECT_EQ(Posted().size(), 1u);
}

TEST_F(cGUIMenuTest, ChannelFilterStopsPointerInputButNotKeys) {
  cGUIMenu* m = Fill(2);
  m->GetComponent(2)->SetInputChannel(cGUIMenu::CHAN_HELD_ITEM);
  m->GetComponent(1)->AddHotkey(65, 500);
  cGUIMenu::SetChannelFilter(cGUIMenu::CHAN_HELD_ITEM);
  m->OnLButtonUp(0.1f, -0.1f);
  ASSERT_EQ(PostedIds(), (std::vector<int>{102}));
  EXPECT_EQ(Posted()[0].desc, cGUIMenu::CHAN_HELD_ITEM);
  Posted().clear();
  m->OnKeyUp(65);
  EXPECT_EQ(PostedIds(), (std::vector<int>{500}));
}

TEST_F(cGUIMenuTest, DrawingOrderOperations) {
  cGUIMenu* m = Fill(4);
  m->GetComponentAt(2)->SetClickEvent(0);
  // Give component 3 the id 1 as well: two components with id 1.
  m->RestoreOrder();  // without SaveOrder: the order of adding
  EXPECT_EQ(Order(m), (std::vector<int>{1, 2, 3, 4}));
  m->BringToFront(2);
  EXPECT_EQ(Order(m), (std::vector<int>{1, 3, 4, 2}));
  m->MoveForward(1);
  EXPECT_EQ(Order(m), (std::vector<int>{3, 1, 4, 2}));
  m->MoveBackward(3);  // already first: nothing
  EXPECT_EQ(Order(m), (std::vector<int>{3, 1, 4, 2}));
  m->MoveNextTo(2, 3, false);
  EXPECT_EQ(Order(m), (std::vector<int>{2, 3, 1, 4}));
  m->MoveNextTo(2, 2, true);  // logged, nothing
  EXPECT_EQ(Order(m), (std::vector<int>{2, 3, 1, 4}));
  m->SaveOrder();
  m->BringToFront(2);
  m->RestoreOrder();
  EXPECT_EQ(Order(m), (std::vector<int>{2, 3, 1, 4}));
}

TEST_F(cGUIMenuTest, BringToFrontKeepsTheRelativeOrderOfSharedIds) {
  cGUIMenu* m = Fill(3);
  m->GetComponentAt(0)->SetClickEvent(1);
  iGUIComponent* a = m->GetComponentAt(0);
  gui->AddHotlink(10)->Create(1, 1, Vec2(0, 0), Vec2(0.1f, 0.1f));
  iGUIComponent* b = gui->GetLastComponent();
  m->MoveNextTo(1, 2, false);  // both id-1 components now sit before 2
  m->BringToFront(1);
  EXPECT_EQ(m->GetComponentAt(2), a);
  EXPECT_EQ(m->GetComponentAt(3), b);
  EXPECT_TRUE(m->HasDuplicateIds());
}

TEST_F(cGUIMenuTest, FindComponentCacheAnswersOnlyItsOwnGroupAndId) {
  cGUIMenu* m = gui->CreateMenu(3);
  iGUIComponent* g1 = gui->AddHotlink(3)->Create(1, 5, Vec2(0, 0), Vec2(0.1f, 0.1f));
  iGUIComponent* g0 = gui->AddHotlink(3)->Create(0, 5, Vec2(0, 0), Vec2(0.1f, 0.1f));
  EXPECT_EQ(m->FindComponent(1, 5), g1);
  EXPECT_EQ(m->FindComponent(0, 5), g0);
  EXPECT_EQ(m->FindComponent(0, 5), g0);
}

// The find cache must never answer with a component that has been freed.
TEST_F(cGUIMenuTest, FindCacheIsClearedWhenComponentsAreDeleted) {
  cGUIMenu* m = gui->CreateMenu(3);
  gui->AddHotlink(3)->Create(1, 5, Vec2(0, 0), Vec2(0.1f, 0.1f));
  ASSERT_NE(m->FindComponent(1, 5), nullptr);
  m->DeleteAllComponents();
  EXPECT_EQ(m->FindComponent(1, 5), nullptr);

  iGUIComponent* c = gui->AddHotlink(3)->Create(1, 6, Vec2(0, 0), Vec2(0.1f, 0.1f));
  ASSERT_EQ(m->FindComponent(1, 6), c);
  delete c;  // a component deleted on its own leaves its menu
  EXPECT_EQ(m->FindComponent(1, 6), nullptr);
  EXPECT_EQ(m->GetComponentCount(), 0);
}

// GetComponent answers from an index; after every kind of change it must
// give what a walk of the drawing order gives: the first of the id. Ids are
// drawn from a small range so that most of them repeat.
TEST_F(cGUIMenuTest, GetComponentAnswersTheFirstOfAnIdThroughEveryChange) {
  cGUIMenu* m = gui->CreateMenu(3);
  uint32_t dice = 7;
  const auto roll = [&dice](int range) {
    dice = dice * 1103515245u + 12345u;
    return int((dice >> 8) % uint32_t(range));
  };
  const auto firstOf = [m](int id) -> iGUIComponent* {
    for (int i = 0; i < m->GetComponentCount(); ++i)
      if (m->GetComponentAt(i)->GetId() == id) return m->GetComponentAt(i);
    return nullptr;
  };
  const auto any = [&]() { return m->GetComponentAt(roll(m->GetComponentCount())); };
  constexpr int kIds = 6;
  // Kept references made once follow every change as the look-up does.
  cComponentRef kept[kIds + 2];
  for (int step = 0; step < 3000; ++step) {
    const int op = m->GetComponentCount() == 0 ? 0 : roll(12);
    const int id = 1 + roll(kIds), other = 1 + roll(kIds);
    switch (op) {
      case 0:  // added, then named by its Create (or left with the default id)
      case 1: {
        cHotlink* c = gui->AddHotlink(3);
        if (roll(4) != 0) c->Create(1, id, Vec2(0, 0), Vec2(0.1f, 0.1f));
        break;
      }
      case 2: any()->SaveState(); break;
      case 3: any()->RestoreState(); break;  // may bring back another id
      case 4: static_cast<cHotlink*>(any())->Create(1, id, Vec2(0, 0), Vec2(0.1f, 0.1f)); break;
      case 5: any()->CopyStateFrom(*any()); break;
      case 6: delete any(); break;
      case 7: m->BringToFront(id); break;
      case 8: roll(2) ? m->MoveForward(id) : m->MoveBackward(id); break;
      case 9:
        if (id != other) m->MoveNextTo(id, other, roll(2) != 0);
        break;
      case 10: roll(2) ? m->SaveOrder() : m->RestoreOrder(); break;
      case 11:
        if (roll(20) == 0) m->DeleteAllComponents();
        break;
    }
    for (int look = 0; look <= kIds + 1; ++look) {
      ASSERT_EQ(m->GetComponent(look), firstOf(look)) << "step " << step << ", operation " << op << ", id " << look;
      ASSERT_EQ(kept[look].Find(3, look), firstOf(look)) << "step " << step << ", operation " << op << ", id " << look;
      ASSERT_EQ(FindKept(3, look), firstOf(look)) << "step " << step << ", operation " << op << ", id " << look;
    }
  }
}

TEST_F(cGUIMenuTest, ComponentsAddedByAnEventDoNotJoinTheRunningWalk) {
  cGUIMenu* m = Fill(1);
  static int added;
  added = 0;
  auto listener = [](int id, void*, int) {
    if (id != 101) return;
    ++added;
    cGUIManager* manager = cGUIManager::GetInstance();
    manager->AddHotlink(10)->Create(1, 9, Vec2(0, 0), Vec2(0.2f, 0.2f));
    manager->GetLastComponent()->SetClickEvent(101);
  };
  cEventManager::GetInstance().AddListener(listener);
  m->OnLButtonUp(0.1f, -0.1f);
  cEventManager::GetInstance().RemoveListener(listener);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(m->GetComponentCount(), 2);
}

// A handler that empties the menu while its input is delivered ends the
// walk: the components below the one clicked are gone and get nothing.
TEST_F(cGUIMenuTest, AWalkEndsWhenAnEventEmptiesTheMenu) {
  cGUIMenu* m = Fill(3);
  auto listener = [](int id, void*, int) {
    if (id == 103) cGUIManager::GetInstance()->GetMenu(10)->DeleteAllComponents();
  };
  cEventManager::GetInstance().AddListener(listener);
  m->OnLButtonUp(0.1f, -0.1f);
  cEventManager::GetInstance().RemoveListener(listener);
  EXPECT_EQ(PostedIds(), (std::vector<int>{103}));
  EXPECT_EQ(m->GetComponentCount(), 0);
  EXPECT_EQ(m->GetComponent(1), nullptr);
}

// A handler that routes the click again starts a walk inside the running
// one; a component deleted during the inner walk is skipped by both.
TEST_F(cGUIMenuTest, AComponentDeletedInANestedWalkIsVisitedByNoWalk) {
  cGUIMenu* m = Fill(3);
  static bool routedAgain;
  routedAgain = false;
  auto listener = [](int id, void*, int) {
    cGUIMenu* menu = cGUIManager::GetInstance()->GetMenu(10);
    if (id == 103 && !routedAgain) {
      routedAgain = true;
      menu->OnLButtonUp(0.1f, -0.1f);
    } else if (id == 102) {
      delete menu->GetComponent(1);
    }
  };
  cEventManager::GetInstance().AddListener(listener);
  m->OnLButtonUp(0.1f, -0.1f);
  cEventManager::GetInstance().RemoveListener(listener);
  EXPECT_EQ(PostedIds(), (std::vector<int>{103, 103, 102, 102}));
  EXPECT_EQ(m->GetComponentCount(), 2);
}

// The hover pass goes only to components whose hover can do something:
// every way a hover event is given, taken or moved must reach it, even a
// handler of the pass itself giving one to a component further down.
TEST_F(cGUIMenuTest, TheHoverPassFollowsEveryChangeOfHoverEvents) {
  cGUIMenu* m = Fill(3);
  m->OnHover(0.1f, -0.1f);
  EXPECT_TRUE(Posted().empty());
  m->GetComponent(2)->SetHoverEvent(202);
  m->OnHover(0.1f, -0.1f);
  EXPECT_EQ(PostedIds(), (std::vector<int>{202}));
  Posted().clear();
  iGUIComponent* copy = m->GetComponent(3);
  copy->CopyStateFrom(*m->GetComponent(2));  // takes id 2 and its hover event
  m->OnHover(0.1f, -0.1f);
  EXPECT_EQ(PostedIds(), (std::vector<int>{202, 202}));
  Posted().clear();
  copy->SetHoverEvent(-1);
  auto listener = [](int id, void*, int) {
    if (id == 202) cGUIManager::GetInstance()->GetMenu(10)->GetComponent(1)->SetHoverEvent(201);
  };
  cEventManager::GetInstance().AddListener(listener);
  m->OnHover(0.1f, -0.1f);
  cEventManager::GetInstance().RemoveListener(listener);
  EXPECT_EQ(PostedIds(), (std::vector<int>{202, 201}));
  Posted().clear();
  gui->AddHotlink(10)->Create(1, 4, Vec2(0, 0), Vec2(0.2f, 0.2f));
  gui->GetLastComponent()->SetHoverEvent(204);
  delete m->GetComponent(1);
  m->BringToFront(2);
  m->OnHover(0.1f, -0.1f);
  EXPECT_EQ(PostedIds(), (std::vector<int>{202, 204}));
}

// The hover pass keeps its copy of the components from pass to pass: a
// component deleted by a handler of the pass, even from inside a pass
// started by another handler, is visited by neither, and the next pass
// goes over the components as they are.
TEST_F(cGUIMenuTest, AComponentDeletedDuringHoverPassesIsVisitedByNone) {
  cGUIMenu* m = Fill(3);
  for (int i = 1; i <= 3; ++i) m->GetComponent(i)->SetHoverEvent(200 + i);
  m->OnHover(0.1f, -0.1f);
  EXPECT_EQ(PostedIds(), (std::vector<int>{203, 202, 201}));
  Posted().clear();
  static bool hoveredAgain;
  hoveredAgain = false;
  auto listener = [](int id, void*, int) {
    cGUIMenu* menu = cGUIManager::GetInstance()->GetMenu(10);
    if (id == 203 && !hoveredAgain) {
      hoveredAgain = true;
      menu->OnHover(0.1f, -0.1f);
    } else if (id == 202) {
      delete menu->GetComponent(1);
    }
  };
  cEventManager::GetInstance().AddListener(listener);
  m->OnHover(0.1f, -0.1f);
  cEventManager::GetInstance().RemoveListener(listener);
  EXPECT_EQ(PostedIds(), (std::vector<int>{203, 203, 202, 202}));
  Posted().clear();
  m->OnHover(0.1f, -0.1f);
  EXPECT_EQ(PostedIds(), (std::vector<int>{203, 202}));
}

TEST_F(cGUIMenuTest, AButtonLightsUnderThePointerWithoutAHoverEvent) {
  gui->CreateMenu(10);
  cButton* button = gui->AddButton(10)->Create(1, 1, nullptr, nullptr, nullptr, Vec2(0, 0), Vec2(0.2f, 0.2f));
  gui->GetMenu(10)->OnHover(0.1f, -0.1f);
  EXPECT_EQ(button->GetState(), cButton::STATE_HOVER);
  EXPECT_TRUE(Posted().empty());
}

// The update pass goes only to components that update themselves: one
// added, moved or put between the others is reached from the next pass
// on, and one deleted is not reached again.
TEST_F(cGUIMenuTest, TheUpdatePassReachesEveryComponentThatUpdatesItself) {
  cGUIMenu* m = Fill(2);
  auto flipbook = [this](int id) {
    cAnimatedWindow* a = gui->AddAnimatedWindow(10)->Create(1, id, Vec2(0, 0), Vec2(0.1f, 0.1f), 1, 0);
    a->Restart();
    return a;
  };
  cAnimatedWindow* first = flipbook(20);
  m->Update();  // works the list out: every change below must renew it
  cAnimatedWindow* second = flipbook(21);
  gui->AddHotlink(10)->Create(1, 3, Vec2(0, 0), Vec2(0.1f, 0.1f));
  m->MoveNextTo(21, 1, false);
  Advance(0.25);
  m->Update();
  EXPECT_FLOAT_EQ(first->GetProgress(), 0.25f);
  EXPECT_FLOAT_EQ(second->GetProgress(), 0.25f);
  delete first;
  Advance(0.25);
  m->Update();
  EXPECT_FLOAT_EQ(second->GetProgress(), 0.5f);
}

TEST_F(cGUIMenuTest, HiddenMenuDrawsNothingDisabledMenuStillDraws) {
  cGUIMenu* m = Fill(1);
  static_cast<cHotlink*>(m->GetComponent(1))->SetShow(true);
  gui->ShowMenu(10);
  m->SetEnabled(false);
  gui->Render();
  EXPECT_EQ(gui->GetSpriteEngine()->GetCount(), 1);
  gui->EndRender();
  m->SetVisible(false);
  gui->Render();
  EXPECT_EQ(gui->GetSpriteEngine()->GetCount(), 0);
}

}  // namespace
