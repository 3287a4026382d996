#pragma once

// A hidden-object scene under test on the one scene fixture: a hunt entered
// by its reward id, visits, pieces carried through the pointer, finds by
// the player's clicks, and the last flight's landing that ends a hunt.
#include <initializer_list>
#include <string>

#include "engine/core/FrameworkEvents.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "tests/game/scenes/SceneFixture.h"

template <class Scene>
class HOSceneTest : public SceneTest<Scene> {
 protected:
  using Base = SceneTest<Scene>;
  using Base::gui;
  using Base::scene;

  // The pictures the test clicks, opaque, in the scene's folder.
  void WritePictures(const std::string& folder, std::initializer_list<const char*> names) {
    for (const char* name : names) this->WritePicture(folder + name + ".png");
  }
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
  // The last flight lands while the interface's found-object effects rest.
  void LastFlightLands(int id) {
    if (!gui->GetMenu(MENU_FOUND_EFFECTS)) {
      gui->CreateMenu(MENU_FOUND_EFFECTS);
      for (int slot = 0; slot < 10; ++slot)
        gui->AddWindow(MENU_FOUND_EFFECTS)->Create(0, slot, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f))->SetVisible(false);
    }
    cWindow copy;
    copy.SetGroup(id);
    cGUITransform flight;
    flight.Attach(&copy);
    scenetest::g_rewardItem = -1;
    this->Post(EV_HO_OBJECT_ARRIVED, &flight);
  }
};
