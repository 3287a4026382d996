#pragma once

// A scene of the west branch on the real GUI manager and the virtual clock,
// with the interface's part in close-ups played by the fixture: a close-up
// asked for is shown, and hidden again on EV_CLOSE_CLOSEUP.
#include <cmath>

#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/state/cIntPair.h"
#include "platform/window/cScriptedWindowSystem.h"
#include "tests/game/scenes/SceneFixture.h"

namespace westtest {

inline void Broadcast(int id, void* data, int desc) { cCartridgeManager::GetInstance().BroadcastEvent(id, data, desc); }

inline int g_closeUp = -1;
inline void PlayCloseUps(int id, void* data, int) {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (id == EV_OPEN_CLOSEUP && data) {
    g_closeUp = static_cast<cIntPair*>(data)->first;
    gui->ShowMenu(g_closeUp);
  } else if (id == EV_CLOSE_CLOSEUP && g_closeUp >= 0) {
    gui->HideMenu(g_closeUp);
    g_closeUp = -1;
  }
}

inline Vec2 g_spot;
inline void CatchSpot(int id, void* data, int) {
  if ((id == EV_HINT_ANSWER || id == EV_FREE_HINT_ANSWER) && data) g_spot = *static_cast<Vec2*>(data);
}

}  // namespace westtest

template <class Scene>
class WestFixture : public SceneFixture {
 protected:
  static constexpr int kCart = 990021;

  void SetUp() override {
    SceneFixture::SetUp();
    westtest::g_closeUp = -1;
    cEventManager::GetInstance().AddListener(&westtest::Broadcast);
    cEventManager::GetInstance().AddListener(&westtest::PlayCloseUps);
    cEventManager::GetInstance().AddListener(&westtest::CatchSpot);
    for (int n = 0; n < 100; ++n) {
      cSceneState* record = profile->GetSceneState(n);
      record->map_lock = record->map_minigame = record->map_ho = record->map_puzzle = std::vector<int>(4, 0);
    }
  }
  void TearDown() override {
    cCartridgeManager::DestroyInstance();
    cEventManager::GetInstance().RemoveListener(&westtest::Broadcast);
    cEventManager::GetInstance().RemoveListener(&westtest::PlayCloseUps);
    cEventManager::GetInstance().RemoveListener(&westtest::CatchSpot);
    SceneFixture::TearDown();
  }
  void Enter() {
    cCartridgeManager::GetInstance().Add(&scene, kCart);
    cCartridgeManager::GetInstance().Activate(kCart);
    gui->ShowMenu(scene.GetValues().mainMenu);
  }
  void Leave() {
    cCartridgeManager::GetInstance().Remove(kCart);
    gui->HideAllMenus();
    gui->Update();
  }
  void Step(double seconds = 1.0 / 60.0) {
    Advance(seconds);
    gui->Update();
    cCartridgeManager::GetInstance().Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) Step();
  }
  // Frames until `id` was posted, at most `seconds`; true when it was.
  bool RunUntil(int id, double seconds) {
    Posted().clear();
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      Step();
      if (WasPosted(id)) return true;
    }
    return false;
  }
  int Count(int id) {
    int n = 0;
    for (const PostedEvent& e : Posted()) n += e.id == id;
    return n;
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
  Vec2 CentreOf(int menu, int id) {
    Vec2 c;
    Component(menu, id)->GetCenter(&c);
    return c;
  }
  void Post(int id, void* data = nullptr, int desc = -1) { cEventManager::GetInstance().PostEvent(id, data, desc); }
  cSceneState* Record(int n) { return profile->GetSceneState(n); }
  bool Bit(int scene, int bit) { return TestBit(profile->GetSceneState(scene)->bits, bit); }
  void SetSceneBit(int scene, int bit) { SetBit(&profile->GetSceneState(scene)->bits, bit, true); }
  // Asks for a hint; returns the answer's event (the spot in g_spot), or -1.
  int Hint() {
    Posted().clear();
    westtest::g_spot = Vec2(0.0f, 0.0f);
    Post(EV_HINT_REQUEST);
    for (const PostedEvent& e : Posted())
      if (e.id == EV_HINT_ANSWER || e.id == EV_FREE_HINT_ANSWER) return e.data ? e.id : 0;
    return -1;
  }

  Scene scene;
};
