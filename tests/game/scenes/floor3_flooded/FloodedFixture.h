#pragma once

// A scene of the flooded branch on the shared scene fixture: the scene as a
// member, hosted under the cartridge manager, its main menu shown on entry,
// and the interface's part in close-ups played by the fixture (a close-up
// asked for is shown, and hidden again on EV_CLOSE_CLOSEUP). Clicks go
// through the pointer and the menus' hit tests.
#include <initializer_list>
#include <string>

#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/render/cSpriteRenderEngine.h"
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
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&AnswerUse);
    SceneFixture::TearDown();
  }
  // The interface's part in a use: on `event` (EV_USE_HELD_ITEM, or
  // EV_HELD_ITEM_USED where the scene reports the use itself) the held item
  // is counted used and dropped.
  void AnswerUsesOn(int event) {
    useEvent = event;
    cEventManager::GetInstance().AddListener(&AnswerUse);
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
  void SetBits(std::initializer_list<cSceneBit> bits) {
    for (cSceneBit b : bits) SetBitOf(b);
  }
  // How the sprite layers are drawn: the range moved, its scale and offset.
  struct cDrawn {
    int lo = 0, hi = 0;
    float scale = 0.0f;
    Vec2 offset{};
  };
  cDrawn Drawn() {
    cDrawn d;
    gui->GetSpriteEngine()->GetDrawRange(&d.lo, &d.hi, &d.scale, &d.offset);
    return d;
  }
  // The view as nobody moved it: no layer under a draw range, none scaled or offset.
  bool ViewNeutral() {
    const cDrawn d = Drawn();
    return d.lo == -100 && d.hi == -100 && d.scale == 1.0f && d.offset.x == 0.0f && d.offset.y == 0.0f;
  }
  // The layers `lo` to `hi` drawn out of place.
  bool ViewShaken(int lo, int hi) {
    const cDrawn d = Drawn();
    return d.lo == lo && d.hi == hi && (d.scale != 1.0f || d.offset.x != 0.0f || d.offset.y != 0.0f);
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

 private:
  static inline int useEvent = -1;
  static void AnswerUse(int id, void*, int) {
    cPlayerProfile* p = cPlayerProfileDB::GetInstance().GetCurrentProfile();
    if (id != useEvent || !p || !p->GetSelectedInvObject()) return;
    p->usedInvObjects.push_back(p->GetSelectedInvObject()->GetId());
    p->ClearSelectedInvObject();
  }
};
