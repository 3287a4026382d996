#pragma once

// The interface loaded and started as at a scene start, with the pointer
// placed in world units and clicks routed through the GUI manager.
#include <cmath>

#include "engine/core/Utils.h"
#include "engine/core/cTimer.h"
#include "engine/gui/cWindow.h"
#include "platform/window/cScriptedWindowSystem.h"
#include "game/state/SceneEvents.h"
#include "tests/game/ui/UITestFixture.h"

namespace uitest {

class UIFlowFixture : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    // Every timer reads this test's clock from now on (the last test's
    // clock may have run further).
    cTimer::ResyncAll();
    LoadUI();
  }

  // One pass of the event queue after the given time.
  void Pass(double seconds = 0.0) {
    Advance(seconds);
    cEventManager::GetInstance().Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  static void Post(int id, int desc = -1, void* data = nullptr) {
    cEventManager::GetInstance().PostEvent(id, data, desc);
  }
  int CountPosted(int id) const {
    int n = 0;
    for (const PostedEvent& e : Posted()) n += e.id == id ? 1 : 0;
    return n;
  }

  // A picture whose left half is opaque and right half clear.
  cTexture halfOpaque;
};

}  // namespace uitest
