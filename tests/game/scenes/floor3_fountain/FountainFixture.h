#pragma once

// A scene of the fountain and house wing on the shared scene fixture (its
// close-ups played by the fixture, the room shown on entry, room for the
// map markers), with the wing's own helpers.
#include <sstream>
#include <string>

#include "tests/game/scenes/SceneFixture.h"

template <class Scene>
class FountainFixture : public SceneTest<Scene> {
 protected:
  void SetUp() override {
    SceneTest<Scene>::SetUp();
    this->PlayCloseUps();
    this->MakeMapMarkers(4);
  }
  // A click of a component as its menu posts it.
  void Click(int event, int menu, int id, int desc = -1) { this->Post(event, this->Component(menu, id), desc); }
  // An atlas picture of `frames` cells of 16 x 16 pixels and its description.
  void WriteAtlas(const std::string& stem, int frames) {
    this->WritePicture(stem + ".png", 256, 64);
    std::ostringstream xml;
    xml << "<root>\n";
    for (int f = 0; f < frames; ++f)
      xml << " <frame index=\"" << f << "\" rect=\"" << (f % 16) * 16 << "," << (f / 16) * 16 << ",16,16\"/>\n";
    xml << "</root>\n";
    this->WriteData(stem + ".xml", xml.str());
  }
};
