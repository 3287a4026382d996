#pragma once

// A room of the first floor on the shared scene fixture: the interface's
// part in close-ups is played (a close-up asked for is shown, hidden again
// on EV_CLOSE_CLOSEUP), the room is shown on entry and every menu hidden
// when it leaves, and the map has room for every marker.
#include "tests/game/scenes/SceneFixture.h"

template <class Scene>
class Floor1Fixture : public SceneFixture {
 protected:
  static constexpr int kCart = 990117;
  // An item of the floor that no target of these rooms wants (the taurus sign).
  static constexpr int kUnwantedItem = 541;

  void SetUp() override {
    SceneFixture::SetUp();
    PlayCloseUps();
    MakeMapMarkers(4);
  }
  void TearDown() override {
    cGUIMenu::SetChannelFilter(-1);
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
    cEventManager::GetInstance().ClearFrameLog();
  }
  // A visit ended and a new one begun, frames later.
  void Revisit(double away = 0.5) {
    Leave();
    RunFor(away);
    Posted().clear();
    Enter();
  }
  // A click on a component where the player would click it: through the
  // menus' hit test at its hit rectangle's middle or its centre.
  void ClickOn(int menu, int id) { Click(SpotOf(menu, id)); }
  void HoverOn(int menu, int id) { Hover(SpotOf(menu, id)); }
  // An item on the pointer, as the interface holds it: only components on
  // the held item's channel take clicks.
  void HoldItem(int item) {
    Hold(item);
    cGUIMenu::SetChannelFilter(CHAN_HELD_ITEM);
  }
  void DropItem() {
    Drop();
    cGUIMenu::SetChannelFilter(-1);
  }
  // An item taken from the bar and clicked on a component; the interface
  // takes it back from the pointer once the use is reported.
  void Use(int item, int menu, int id) {
    Posted().clear();
    HoldItem(item);
    ClickOn(menu, id);
    if (WasPosted(EV_HELD_ITEM_USED) || WasPosted(EV_USE_HELD_ITEM)) DropItem();
  }
  cSceneState* Record(int n) { return profile->GetSceneState(n); }
  bool Bit(int bit) { return BitOf(scene.GetValues().scene, bit); }
  void SetOwn(int bit) { SetBitOf(scene.GetValues().scene, bit); }
  void Found(std::initializer_list<int> items) { profile->foundInvObjects.assign(items); }
  void Used(std::initializer_list<int> items) { profile->usedInvObjects.assign(items); }
  const wchar_t* Message() { return MessageText(); }

  Scene scene;
};
