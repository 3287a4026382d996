#pragma once

// A location of the park on the shared scene fixture: the interface's part
// in close-ups is played, every record has room for three markers of each
// kind, clicks go through the menus' hit tests, and an item on the pointer
// lets only the held item's channel take clicks, as the interface does.
#include <string>

#include "tests/game/scenes/SceneFixture.h"

template <class Scene>
class BonusFixture : public SceneTest<Scene> {
 protected:
  using Base = SceneTest<Scene>;

  void SetUp() override {
    Base::SetUp();
    this->PlayCloseUps();
    this->MakeMapMarkers(3);
  }
  void TearDown() override {
    cGUIMenu::SetChannelFilter(-1);
    Base::TearDown();
  }
  void Enter() {
    Base::Enter();
    this->RunFor(0.05);
  }
  // A visit ended and a new one begun, frames later.
  void Revisit(double away = 0.5) {
    this->Leave();
    scenetest::g_shownCloseUp = -1;
    this->RunFor(away);
    this->Posted().clear();
    Enter();
  }
  // A click where the player would click the component, with `item` held
  // when given.
  void ClickOn(int menu, int id, int item = -1) {
    if (item >= 0) {
      this->Hold(item);
      cGUIMenu::SetChannelFilter(CHAN_HELD_ITEM);
    }
    this->Click(this->SpotOf(menu, id));
    if (item >= 0) {
      this->Drop();
      cGUIMenu::SetChannelFilter(-1);
    }
  }
  bool MessageIs(const wchar_t* text) {
    const wchar_t* shown = this->MessageText();
    return shown && std::wstring(shown) == text;
  }
};
