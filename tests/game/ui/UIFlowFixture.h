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

  // The pointer on the window pixel nearest to a world point.
  static Vec2 PointAt(Vec2 world) {
    Vec2 pixel;
    WorldToWindowPixel(&world, &pixel);
    static_cast<plat::cScriptedWindowSystem&>(plat::GetWindowSystem())
        .SetCursorClientPos(int(std::lround(pixel.x)), int(std::lround(pixel.y)));
    Vec2 p;
    GetMouseWorldPos(&p);
    return p;
  }
  // A left click there, as the frame routes it: hover, then the release.
  void Click(Vec2 world) {
    const Vec2 p = PointAt(world);
    gui->OnLButtonUp(p.x, p.y);
  }
  void Hover(Vec2 world) {
    const Vec2 p = PointAt(world);
    gui->OnHover(p.x, p.y);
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
