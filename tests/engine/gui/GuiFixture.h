#pragma once

// A fresh GUI manager per test over a started graphics device on the
// recording backend, a virtual clock the test advances, and a record of
// every event delivered through the event bus.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/render/cFont.h"
#include "engine/render/cTexture.h"
#include "platform/system/Clock.h"
#include "platform/window/cScriptedWindowSystem.h"
#include "tests/engine/render/RenderFixture.h"

struct PostedEvent {
  int id;
  void* data;
  int desc;
};

// A font of fixed metrics: every character half the height wide, one line
// high. It draws nothing, so tests can count and measure exactly.
class cGridFont : public cFont {
 public:
  explicit cGridFont(int heightPx = 16) { height = heightPx; }
  plat::Rect DrawText(const wchar_t* text, float, float, float, float, int, uint32_t, bool) override {
    plat::Rect r;
    if (text) {
      r.right = int(std::wcslen(text)) * (height / 2);
      r.bottom = height;
    }
    ResetOneShots();
    return r;
  }
};

class GuiFixture : public testsupport::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Desktop(1920, 1080);
    Modes({{1024, 768}});
    Start(false);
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
    RenderFixture::TearDown();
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

  // The pointer of the scripted window system on the window pixel nearest
  // to a world point, or on a window pixel; answers the world point the
  // pointer is at now.
  static Vec2 PointAt(Vec2 world) {
    Vec2 pixel;
    WorldToWindowPixel(&world, &pixel);
    return PointAtPixel(int(std::lround(pixel.x)), int(std::lround(pixel.y)));
  }
  static Vec2 PointAtPixel(int x, int y) {
    static_cast<plat::cScriptedWindowSystem&>(plat::GetWindowSystem()).SetCursorClientPos(x, y);
    Vec2 p;
    GetMouseWorldPos(&p);
    return p;
  }
  // A release of the left button, a hover and a held button at a world
  // point, through the pointer, as a frame routes them.
  void Click(Vec2 world) {
    const Vec2 p = PointAt(world);
    gui->OnLButtonUp(p.x, p.y);
  }
  void Hover(Vec2 world) {
    const Vec2 p = PointAt(world);
    gui->OnHover(p.x, p.y);
  }
  void Held(Vec2 world) {
    const Vec2 p = PointAt(world);
    gui->OnLButtonHeld(p.x, p.y);
  }

  // A picture of one colour on the device.
  static cTexture* Filled(cTexture* t, int w, int h, uint32_t argb = 0xFFFFFFFFu) {
    t->SetPixels(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), argb));
    return t;
  }

  plat::cVirtualClock clock{1.0 / 60.0};
  cGUIManager* gui = nullptr;
};
