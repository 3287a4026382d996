#pragma once

// A corridor scene under test: entered and left through the cartridge
// manager, frames on the virtual clock, the pointer placed through the
// scripted window, and the hint answer's spot and the last close-up request
// caught during their synchronous delivery.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/state/cIntPair.h"
#include "platform/window/cScriptedWindowSystem.h"
#include "tests/game/scenes/SceneFixture.h"

namespace corridor {

inline Vec2& HintSpot() {
  static Vec2 spot;
  return spot;
}
inline int& OpenedMenu() {
  static int menu = -1;
  return menu;
}
inline void Broadcast(int id, void* data, int desc) { cCartridgeManager::GetInstance().BroadcastEvent(id, data, desc); }
inline void Catch(int id, void* data, int) {
  if ((id == EV_HINT_ANSWER || id == EV_FREE_HINT_ANSWER) && data) HintSpot() = *static_cast<Vec2*>(data);
  if (id == EV_OPEN_CLOSEUP && data) OpenedMenu() = static_cast<const cIntPair*>(data)->first;
}

}  // namespace corridor

class CorridorFixture : public SceneFixture {
 protected:
  static constexpr int kCart = 990100;

  void SetUp() override {
    SceneFixture::SetUp();
    cEventManager::GetInstance().AddListener(&corridor::Broadcast);
    cEventManager::GetInstance().AddListener(&corridor::Catch);
    corridor::OpenedMenu() = -1;
    // Room for every map marker a scene sets or clears.
    for (int n = 0; n < 100; ++n) {
      cSceneState* record = profile->GetSceneState(n);
      record->map_lock = record->map_minigame = record->map_ho = record->map_puzzle = std::vector<int>(2, 0);
    }
  }
  void TearDown() override {
    cCartridgeManager::DestroyInstance();
    cEventManager::GetInstance().RemoveListener(&corridor::Broadcast);
    cEventManager::GetInstance().RemoveListener(&corridor::Catch);
    SceneFixture::TearDown();
  }

  void Enter(iFrameworkCartridge& scene) {
    cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
    cartridges.Add(&scene, kCart);  // Load
    cartridges.Activate(kCart);
  }
  void Leave() {
    cCartridgeManager::GetInstance().Remove(kCart);  // Deactivate, Unload
    gui->Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  // One frame: the clock, the queue and the menus, the scene, a fresh log.
  void Step(double seconds = 1.0 / 60.0) {
    Advance(seconds);
    gui->Update();
    cCartridgeManager::GetInstance().Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) Step();
  }

  // The pointer on the window pixel nearest to a world point; where it lands.
  static Vec2 PointAt(Vec2 world) {
    Vec2 pixel;
    WorldToWindowPixel(&world, &pixel);
    static_cast<plat::cScriptedWindowSystem&>(plat::GetWindowSystem())
        .SetCursorClientPos(int(std::lround(pixel.x)), int(std::lround(pixel.y)));
    Vec2 p;
    GetMouseWorldPos(&p);
    return p;
  }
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
  // The middle of a hot spot's hit rectangle, or a component's centre.
  Vec2 SpotOf(int menu, int id) {
    iGUIComponent* c = Component(menu, id);
    EXPECT_NE(c, nullptr) << "menu " << menu << " component " << id;
    if (!c) return {};
    const iGUIComponent::cState& st = c->GetState();
    if (st.clipOn && !st.shapesRelative)
      return Vec2((st.clipRect.left + st.clipRect.right) / 2.0f, (st.clipRect.top + st.clipRect.bottom) / 2.0f);
    Vec2 centre;
    c->GetCenter(&centre);
    return centre;
  }
  // A click of a component as its menu posts it: its event with the component.
  void PostClick(int event, int menu, int id, int desc = -1) {
    cEventManager::GetInstance().PostEvent(event, Component(menu, id), desc);
  }
  int Count(int id) const {
    int n = 0;
    for (const PostedEvent& e : Posted()) n += e.id == id;
    return n;
  }
  int Answers() const { return Count(EV_HINT_ANSWER) + Count(EV_FREE_HINT_ANSWER); }
  bool BitOf(int scene, int bit) { return TestBit(profile->GetSceneState(scene)->bits, bit); }
  void SetBitOf(int scene, int bit) { SetBit(&profile->GetSceneState(scene)->bits, bit, true); }
  const wchar_t* MessageText() {
    const PostedEvent* e = Last(EV_SHOW_MESSAGE);
    return e ? static_cast<const wchar_t*>(e->data) : nullptr;
  }
  bool Shown(int menu, int id) {
    iGUIComponent* c = Component(menu, id);
    return c && c->IsVisible();
  }
  bool Enabled(int menu, int id) {
    iGUIComponent* c = Component(menu, id);
    return c && c->IsEnabled();
  }
  float Alpha(int menu, int id) {
    iGUIComponent* c = Component(menu, id);
    return c ? c->GetAlpha() : -1.0f;
  }
};
