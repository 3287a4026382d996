#pragma once

// A fresh GUI manager per test, a virtual clock the test advances, and a
// record of every event delivered through the event bus.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/cEventManager.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "platform/system/Clock.h"

struct PostedEvent {
  int id;
  void* data;
  int desc;
};

class GuiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetClock(&clock);
    cGUIManager::ResetInstance();
    cGUIMenu::ClearChannelFilter();
    Posted().clear();
    cEventManager::GetInstance().AddListener(&Record);
    gui = cGUIManager::GetInstance();
  }

  void TearDown() override {
    cGUIManager::ResetInstance();
    cGUIMenu::ClearChannelFilter();
    cEventManager::GetInstance().RemoveListener(&Record);
    cEventManager::GetInstance().Clear();
    plat::SetClock(nullptr);
  }

  static std::vector<PostedEvent>& Posted() {
    static std::vector<PostedEvent> list;
    return list;
  }
  static void Record(int id, void* data, int desc) { Posted().push_back({id, data, desc}); }
  static std::vector<int> PostedIds() {
    std::vector<int> ids;
    for (const PostedEvent& e : Posted()) ids.push_back(e.id);
    return ids;
  }

  // Moves the clock on; the next timer update sees the time.
  void Advance(double seconds) { clock.Advance(seconds); }

  plat::cVirtualClock clock{1.0 / 60.0};
  cGUIManager* gui = nullptr;
};
