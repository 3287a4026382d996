/*
 * Runs one scene at a time for a test and lets it read back what happened. Events posted to the
 * event manager pass through the listener added in SetUp to the cartridge manager. Enter comes
 * first, Step or RunFor then drives frames, and Leave frees the cartridge id for the next visit.
 * Results are read from posted events, profile records and GUI components.
 */
#pragma once

// A room of the corridor under test: entered and left through the cartridge
// manager, frames on the virtual clock, events delivered to the scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "game/scenes/common/SceneEvents.h"
#include "platform/window/cScriptedWindowSystem.h"
#include "tests/game/scenes/SceneFixture.h"

namespace rooms {
inline void Broadcast(int id, void* data, int desc) { cCartridgeManager::GetInstance().BroadcastEvent(id, data, desc); }
}  // namespace rooms

class RoomFixture : public SceneFixture {
 protected:
  static constexpr int kCart = 990200;

  void SetUp() override {
    SceneFixture::SetUp();
    cEventManager::GetInstance().AddListener(&rooms::Broadcast);
    // Records 0 to 29 get two zeroed entries per marker list, so a scene writing entry 0 or 1
    // stays inside the vector.
    for (int n = 0; n < 30; ++n) {
      cSceneState* record = profile->GetSceneState(n);
      record->map_lock = record->map_minigame = record->map_ho = record->map_puzzle = std::vector<int>(2, 0);
    }
  }
  void TearDown() override {
    // Goes first, while the listener and the base fixture's objects still exist.
    cCartridgeManager::DestroyInstance();
    cEventManager::GetInstance().RemoveListener(&rooms::Broadcast);
    SceneFixture::TearDown();
  }
  void Enter(iFrameworkCartridge& scene) {
    cCartridgeManager::GetInstance().Add(&scene, kCart);
    cCartridgeManager::GetInstance().Activate(kCart);
  }
  void Leave() {
    cCartridgeManager::GetInstance().Remove(kCart);
    gui->Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  void Step(double seconds = 1.0 / 60.0) {
    Advance(seconds);
    gui->Update();
    cCartridgeManager::GetInstance().Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  void RunFor(double seconds) {
    // Whole frames only: 0.04 runs 3 frames, 0.05 s in all, and zero or less runs none.
    for (double t = 0; t < seconds; t += 1.0 / 60.0) Step();
  }
  // The pointer on the window pixel nearest to a world point; where it lands.
  static Vec2 PointAt(Vec2 world) {
    Vec2 pixel;
    WorldToWindowPixel(&world, &pixel);
    // The cast is unchecked, so the window system in use must be the scripted one.
    static_cast<plat::cScriptedWindowSystem&>(plat::GetWindowSystem())
        .SetCursorClientPos(int(std::lround(pixel.x)), int(std::lround(pixel.y)));
    Vec2 p;
    GetMouseWorldPos(&p);
    return p;
  }
  void Send(int id, void* data = nullptr, int desc = -1) { cEventManager::GetInstance().PostEvent(id, data, desc); }
  int Count(int id) const {
    int n = 0;
    for (const PostedEvent& e : Posted()) n += e.id == id;
    return n;
  }
  bool BitOf(int scene, int bit) { return TestBit(profile->GetSceneState(scene)->bits, bit); }
  void SetBitOf(int scene, int bit) { SetBit(&profile->GetSceneState(scene)->bits, bit, true); }
  // A component that does not exist also counts as not shown.
  bool Shown(int menu, int id) {
    iGUIComponent* c = Component(menu, id);
    return c && c->IsVisible();
  }
  bool Enabled(int menu, int id) {
    iGUIComponent* c = Component(menu, id);
    return c && c->IsEnabled();
  }
};
