#pragma once

// A location of the bonus chapter on the shared scene fixture: close-ups
// asked for are shown (and hidden again on EV_CLOSE_CLOSEUP), the map has
// room for every marker, and the player's moves go through the hit test.
#include "engine/gui/cGUIMenu.h"
#include "tests/game/scenes/SceneFixture.h"

template <class Scene>
class BonusFixture : public SceneTest<Scene> {
 protected:
  using Base = SceneTest<Scene>;

  void SetUp() override {
    Base::SetUp();
    this->PlayCloseUps();
    this->MakeMapMarkers(4);
  }
  void TearDown() override {
    cGUIMenu::SetChannelFilter(-1);
    Base::TearDown();
  }
  // A visit ended and a new one begun, frames later.
  void Revisit(double away = 0.5) {
    this->Leave();
    this->RunFor(away);
    this->Posted().clear();
    this->Enter();
  }
  void ClickOn(int menu, int id) { this->Click(this->SpotOf(menu, id)); }
  // An item on the pointer, as the interface holds it: only components on
  // the held item's channel take clicks.
  void HoldItem(int item) {
    this->Hold(item);
    cGUIMenu::SetChannelFilter(cGUIMenu::CHAN_HELD_ITEM);
  }
  void DropItem() {
    this->Drop();
    cGUIMenu::SetChannelFilter(-1);
  }
  // An item taken from the bar and clicked on a component; the interface
  // takes it back from the pointer once the use is reported.
  void Use(int item, int menu, int id) {
    this->Posted().clear();
    HoldItem(item);
    ClickOn(menu, id);
    if (this->WasPosted(EV_HELD_ITEM_USED) || this->WasPosted(EV_USE_HELD_ITEM)) DropItem();
  }
  void SetOwn(int bit) { this->SetBitOf(this->OwnRecord(), bit); }
};
