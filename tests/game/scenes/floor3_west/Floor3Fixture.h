#pragma once

// A room of floor 3's west wing on the shared scene fixture, with the
// interface's part in close-ups played by the fixture (a close-up asked for
// is shown, and hidden again on EV_CLOSE_CLOSEUP) and room for every map
// marker. The room's menu is shown on entry, and every menu hidden when it
// is left, as the scene host and the interface do.
#include "tests/game/scenes/SceneFixture.h"

template <class Scene>
class Floor3Fixture : public SceneFixture {
 protected:
  static constexpr int kCart = 990034;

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
  // A click through the pointer and the menus' hit test, on the middle of
  // a hot spot or the centre of a component.
  void ClickOn(int menu, int id) { Click(SpotOf(menu, id)); }
  // An opaque picture of the scene's folder, so that a pixel-tested
  // component takes the click.
  void Picture(const std::string& name, int w = 64, int h = 64) {
    WritePicture("data/" + Folder() + "/" + name, w, h);
  }
  std::string Folder() const {
    const std::wstring f = scene.GetValues().folder;
    return std::string(f.begin() + 5, f.end() - 1);  // "data/sceneN/" -> "sceneN"
  }
  bool Bit(int bit) { return BitOf(scene.GetValues().scene, bit); }
  void SetBits(std::initializer_list<int> bits) {
    for (int bit : bits) SetBitOf(scene.GetValues().scene, bit);
  }
  void Own(std::initializer_list<int> items) {
    for (int item : items) profile->AddFoundInvObject(item);
  }
  void OwnUsed(std::initializer_list<int> items) {
    for (int item : items) {
      profile->AddFoundInvObject(item);
      profile->usedInvObjects.push_back(item);
    }
  }
  bool InputLocked() {
    Rect4f r;
    gui->GetInputRect(&r);
    return r.left == -1.0f && r.top == -1.0f && r.right == -1.0f && r.bottom == -1.0f;
  }

  Scene scene;
};
