#pragma once

// A hidden-object scene under test on the one scene fixture: a hunt entered
// by its reward id, visits, pieces carried through the pointer, finds by
// the player's clicks, and the last flight's landing that ends a hunt.
#include <initializer_list>
#include <string>

#include "engine/core/FrameworkEvents.h"
#include "tests/game/scenes/SceneFixture.h"

template <class Scene>
class HOSceneTest : public SceneTest<Scene> {
 protected:
  using Base = SceneTest<Scene>;
  using Base::gui;
  using Base::scene;

  // The hunt of `reward` entered, the wait after the scene's first actions over.
  void EnterHunt(int reward) {
    this->Record()->rewardid = reward;
    this->Enter();
    this->RunFor(0.2);
  }
  void Revisit() {
    this->Leave();
    this->Enter();
    this->RunFor(0.2);
  }
  // The program started anew: the scene left, the profile written to its
  // file and read back in place of the one in memory, the scene entered.
  void Restart() {
    this->Leave();
    ASSERT_TRUE(this->profile->Save(this->folder.WPath().c_str()));
    cPlayerProfile loaded;
    ASSERT_TRUE(loaded.Load((this->folder.WPath() + this->profile->playerName + L".pro").c_str()));
    *this->profile = loaded;
    this->Enter();
    this->RunFor(0.2);
  }
  // A piece picked up by a click on `spot`.
  void Pick(Vec2 spot) {
    this->Click(spot);
    this->Step();
  }
  // A piece picked up, carried to `to` and let go there.
  void Carry(Vec2 spot, Vec2 to) {
    Pick(spot);
    this->PointAt(to);
    this->Step();
    this->Post(EV_MOUSE_LEFT_UP);
    this->Step();
  }
  // A click on `spot`, then the interface's find flag cleared.
  void FindAt(Vec2 spot) {
    this->Click(spot);
    this->Step();
    gui->HideMenu(MENU_FLAG_HO_FIND);
    this->RunFor(0.15);
  }
  bool Listed(int id) { return scene.hoManager.IsActive(id); }
  Vec2 HintOf(int object) { return *scene.hoManager.FindObject(object)->GetHintPoint(); }
  using Base::LastFlightLands;  // the fixture's: the last flight lands, ending a hunt
};
