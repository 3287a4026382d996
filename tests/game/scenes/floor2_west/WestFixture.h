#pragma once

// A scene of the west branch on the shared scene fixture, with the
// interface's part in close-ups played by the fixture: a close-up asked for
// is shown, and hidden again on EV_CLOSE_CLOSEUP. The scene's room is shown
// on entry and every menu hidden when it leaves.
#include "tests/game/scenes/SceneFixture.h"

namespace westtest {

// The close-up shown now, or -1.
inline int& g_closeUp = scenetest::g_shownCloseUp;
// The spot of the last answer Hint() saw ((0, 0) when it gave none).
inline Vec2 g_spot;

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

  Scene scene;
};
