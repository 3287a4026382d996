#pragma once

// A scene of the flooded branch on the shared scene fixture: the scene as a
// member, hosted under the cartridge manager, its main menu shown on entry,
// and the interface's part in close-ups played by the fixture (a close-up
// asked for is shown, and hidden again on EV_CLOSE_CLOSEUP). Clicks go
// through the pointer and the menus' hit tests.
#include <initializer_list>
#include <string>

#include "engine/gui/cAnimatedWindowUV2.h"
#include "tests/game/scenes/SceneFixture.h"

template <class Scene>
class FloodedFixture : public SceneFixture {
 protected:
  static constexpr int kCart = 990040;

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
    cEventManager::GetInstance().ClearFrameLog();
  }
  void Revisit() {
    Leave();
    Enter();
  }
  cSceneState* Record(int n) { return profile->GetSceneState(n); }
  void SetBits(int record, std::initializer_list<int> bits) {
    for (int b : bits) SetBitOf(record, b);
  }
  // A release of the button over a component's hot spot, as a frame routes it.
  void ClickOn(int menu, int id) { Click(SpotOf(menu, id)); }
  cAnimatedWindowUV2* GridFlipbook(int menu, int id) {
    iGUIComponent* c = Component(menu, id);
    return c ? c->AsAnimatedWindowUV2() : nullptr;
  }
  // The pictures the scene's rows name, opaque, so that pixel hit tests find them.
  void WritePictures(const std::string& folder, std::initializer_list<const char*> names) {
    for (const char* name : names) WritePicture(folder + name);
  }

  Scene scene;
};
