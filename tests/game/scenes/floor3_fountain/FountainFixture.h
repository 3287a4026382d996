#pragma once

// A scene of the fountain and house wing on the shared scene fixture, with
// the interface's part in close-ups played by the fixture. The scene's room
// is shown on entry and every menu hidden when it leaves.
#include <sstream>
#include <string>

#include "tests/game/scenes/SceneFixture.h"

template <class Scene>
class FountainFixture : public SceneFixture {
 protected:
  static constexpr int kCart = 990035;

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
  // A click of a component as its menu posts it.
  void Click(int event, int menu, int id, int desc = -1) { Post(event, Component(menu, id), desc); }
  cSceneState* Record(int n) { return profile->GetSceneState(n); }
  bool Bit(int scene, int bit) { return BitOf(scene, bit); }
  void SetSceneBit(int scene, int bit) { SetBitOf(scene, bit); }
  // An atlas picture of `frames` cells of 16 x 16 pixels and its description.
  void WriteAtlas(const std::string& stem, int frames) {
    WritePicture(stem + ".png", 256, 64);
    std::ostringstream xml;
    xml << "<root>\n";
    for (int f = 0; f < frames; ++f)
      xml << " <frame index=\"" << f << "\" rect=\"" << (f % 16) * 16 << "," << (f / 16) * 16 << ",16,16\"/>\n";
    xml << "</root>\n";
    WriteData(stem + ".xml", xml.str());
  }

  Scene scene;
};
