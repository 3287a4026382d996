#pragma once

// A scene of the fountain and house wing on the floor scenes' fixture (its
// close-ups played by the fixture, the room shown on entry), with the
// wing's own helpers.
#include <sstream>
#include <string>

#include "tests/game/scenes/floor2_west/WestFixture.h"

template <class Scene>
class FountainFixture : public WestFixture<Scene> {
 protected:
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
