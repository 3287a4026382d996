#pragma once

// A scene of the kitchen wing on the shared scene fixture: the interface's
// part in close-ups is played by the fixture, every record has room for its
// map markers, and clicks go through the components' hit tests.
#include <string>

#include "tests/game/scenes/SceneFixture.h"

template <class Scene>
class KitchenFixture : public SceneFixture {
 protected:
  static constexpr int kCart = 990051;

  void SetUp() override {
    SceneFixture::SetUp();
    PlayCloseUps();
    MakeMapMarkers(1);
  }
  void Enter() {
    SceneFixture::Enter(scene, kCart);
    RunFor(0.05);
  }
  void Leave() {
    cCartridgeManager::GetInstance().Remove(kCart);
    gui->HideAllMenus();
    gui->Update();
    scenetest::g_shownCloseUp = -1;
  }
  // Leaves and comes back: Load and Activate again on the same record.
  void Revisit() {
    Leave();
    Posted().clear();
    Enter();
  }
  cSceneState* Record(int n) { return profile->GetSceneState(n); }
  bool Bit(int scene, int bit) { return BitOf(scene, bit); }
  void SetSceneBit(int scene, int bit) { SetBitOf(scene, bit); }

  // A click on the middle of a component (a hot spot's rectangle), through
  // the menus' hit tests; with `item` held when given.
  void ClickOn(int menu, int id, int item = -1) {
    if (item >= 0) Hold(item);
    Click(SpotOf(menu, id));
    if (item >= 0) Drop();
  }
  const wchar_t* Message() { return MessageText(); }
  bool MessageIs(const wchar_t* text) {
    const wchar_t* shown = MessageText();
    return shown && std::wstring(shown) == text;
  }

  Scene scene;
};
