#pragma once

// A room of the opening floor under test: the scene on the real GUI manager
// and the virtual clock, every event broadcast to it as the framework would,
// and small helpers for its record, its hints and its timed chains.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "game/scenes/common/SceneEvents.h"
#include "tests/game/scenes/SceneFixture.h"

namespace roomtest {

inline void Broadcast(int id, void* data, int desc) { cCartridgeManager::GetInstance().BroadcastEvent(id, data, desc); }

// The spot of the last hint answer, copied during the synchronous delivery.
inline std::optional<Vec2>& Spot() {
  static std::optional<Vec2> spot;
  return spot;
}
inline void CatchSpot(int id, void* data, int) {
  if (id == EV_HINT_ANSWER || id == EV_FREE_HINT_ANSWER) Spot() = data ? std::optional(*static_cast<Vec2*>(data)) : std::nullopt;
}

// One answer to a hint request.
struct cAnswer {
  int event = -1;  // EV_HINT_ANSWER or EV_FREE_HINT_ANSWER
  std::optional<Vec2> spot;
  int count = 0;  // answers posted for the one request
};

}  // namespace roomtest

template <class Scene>
class RoomTest : public SceneFixture {
 protected:
  static constexpr int kCart = 990777;

  void SetUp() override {
    SceneFixture::SetUp();
    cEventManager::GetInstance().AddListener(&roomtest::Broadcast);
    cEventManager::GetInstance().AddListener(&roomtest::CatchSpot);
  }
  void TearDown() override {
    cCartridgeManager::DestroyInstance();
    cEventManager::GetInstance().RemoveListener(&roomtest::Broadcast);
    cEventManager::GetInstance().RemoveListener(&roomtest::CatchSpot);
    SceneFixture::TearDown();
  }
  void Enter() {
    cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
    cartridges.Add(&scene, kCart);  // Load
    cartridges.Activate(kCart);
  }
  void Leave() {
    cCartridgeManager::GetInstance().Remove(kCart);  // Deactivate, Unload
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
    for (double t = 0; t < seconds; t += 1.0 / 60.0) Step();
  }
  // Posts an event as its component would, with the component as data.
  void Click(int event, int menu, int component, int desc = -1) {
    cEventManager::GetInstance().PostEvent(event, Component(menu, component), desc);
  }
  int Count(int id) const {
    int n = 0;
    for (const PostedEvent& e : Posted()) n += e.id == id;
    return n;
  }
  int Record() const { return scene.GetValues().scene; }
  bool Bit(int bit) { return TestBit(profile->GetSceneState(Record())->bits, bit); }
  void SetBits(std::initializer_list<int> bits, int record = -1) {
    for (int b : bits) SetBit(&profile->GetSceneState(record >= 0 ? record : Record())->bits, b, true);
  }
  Vec2 CentreOf(int menu, int id) {
    Vec2 c;
    Component(menu, id)->GetCenter(&c);
    return c;
  }
  const wchar_t* Message() {
    const PostedEvent* shown = Last(EV_SHOW_MESSAGE);
    return shown ? static_cast<const wchar_t*>(shown->data) : nullptr;
  }
  // Asks for a hint with only `shown` of the scene's close-ups on top of its room.
  roomtest::cAnswer Hint(int closeUp = -1, std::initializer_list<int> closeUps = {}) {
    for (int menu : closeUps) gui->HideMenu(menu);
    if (closeUp >= 0) gui->ShowMenu(closeUp);
    Posted().clear();
    roomtest::Spot().reset();
    scene.OnEvent(EV_HINT_REQUEST, nullptr, -1);
    roomtest::cAnswer answer;
    for (const PostedEvent& e : Posted()) {
      if (e.id != EV_HINT_ANSWER && e.id != EV_FREE_HINT_ANSWER) continue;
      answer.event = e.id;
      ++answer.count;
    }
    answer.spot = roomtest::Spot();
    if (closeUp >= 0) gui->HideMenu(closeUp);
    return answer;
  }
  // Every hint case of a table: found and used items, bits, the close-up on
  // top, and the answer (kind, x of the spot, or no spot).
  struct cHintCase {
    std::vector<int> found, used, bits;
    int closeUp;
    int answer;
    std::optional<float> x;
  };
  void ExpectHints(const std::vector<cHintCase>& cases, std::initializer_list<int> closeUps) {
    for (size_t i = 0; i < cases.size(); ++i) {
      const cHintCase& c = cases[i];
      profile->foundInvObjects = c.found;
      profile->usedInvObjects = c.used;
      profile->GetSceneState(Record())->bits = 0;
      SetBits({});
      for (int b : c.bits) SetBit(&profile->GetSceneState(Record())->bits, b, true);
      const roomtest::cAnswer a = Hint(c.closeUp, closeUps);
      EXPECT_EQ(a.count, 1) << "case " << i;
      EXPECT_EQ(a.event, c.answer) << "case " << i;
      if (c.x) {
        ASSERT_TRUE(a.spot.has_value()) << "case " << i;
        EXPECT_FLOAT_EQ(a.spot->x, *c.x) << "case " << i;
      } else {
        EXPECT_FALSE(a.spot.has_value()) << "case " << i;
      }
    }
  }

  Scene scene;
};
