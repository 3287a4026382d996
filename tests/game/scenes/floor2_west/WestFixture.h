#pragma once

// A scene of the west branch on the shared scene fixture, with the
// interface's part in close-ups played by the fixture: a close-up asked for
// is shown, and hidden again on EV_CLOSE_CLOSEUP. The scene's room is shown
// on entry and every menu hidden when it leaves.
#include <vector>

#include "game/state/cSparkleDesc.h"
#include "tests/game/scenes/SceneFixture.h"

namespace westtest {

// The close-up shown now, or -1.
inline int& g_closeUp = scenetest::g_shownCloseUp;
// The spot of the last answer Hint() saw ((0, 0) when it gave none).
inline Vec2 g_spot;

// A sparkle as it was delivered: its window's and target's ids and its look.
struct cCaughtSparkle {
  int window = -1, target = -1;
  float alpha = 0.0f, scale = 0.0f;
};
inline std::vector<cCaughtSparkle> g_sparkles;
inline void CatchSparkle(int id, void* data, int) {
  const auto* desc = static_cast<const cSparkleDesc*>(data);
  if (id != EV_ADD_SPARKLE || !desc || !desc->sparkleImage || !desc->target) return;
  g_sparkles.push_back({desc->sparkleImage->GetId(), desc->target->GetId(), desc->alpha, desc->scale});
}

}  // namespace westtest

template <class Scene>
class WestFixture : public SceneFixture {
 protected:
  static constexpr int kCart = 990021;

  void SetUp() override {
    SceneFixture::SetUp();
    PlayCloseUps();
    MakeMapMarkers(4);
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&westtest::CatchSparkle);
    SceneFixture::TearDown();
  }
  void Enter() {
    SceneFixture::Enter(scene, kCart);
    gui->ShowMenu(scene.GetValues().mainMenu);
  }
  void Leave() {
    cCartridgeManager::GetInstance().Remove(kCart);
    gui->HideAllMenus();
    gui->Update();
  }
  void Post(int id, void* data = nullptr, int desc = -1) { Send(id, data, desc); }
  cSceneState* Record(int n) { return profile->GetSceneState(n); }
  bool Bit(int scene, int bit) { return BitOf(scene, bit); }
  void SetSceneBit(int scene, int bit) { SetBitOf(scene, bit); }
  // Asks every hosted scene for a hint; returns the answer's event (its
  // spot in g_spot), 0 for an answer without a spot, or -1 for none.
  int Hint() {
    const scenetest::cHintAnswer answer = AskHint(nullptr);
    westtest::g_spot = answer.spot.value_or(Vec2(0.0f, 0.0f));
    if (answer.count == 0) return -1;
    return answer.spot ? answer.event : 0;
  }
  // From now on every sparkle delivered is noted with its look.
  static void CatchSparkles() {
    westtest::g_sparkles.clear();
    cEventManager::GetInstance().AddListener(&westtest::CatchSparkle);
  }
  // The last sparkle delivered for `target` from the zero window `window`, or null.
  static const westtest::cCaughtSparkle* CaughtSparkle(int window, int target) {
    const westtest::cCaughtSparkle* found = nullptr;
    for (const westtest::cCaughtSparkle& s : westtest::g_sparkles)
      if (s.window == window && s.target == target) found = &s;
    return found;
  }

  Scene scene;
};
