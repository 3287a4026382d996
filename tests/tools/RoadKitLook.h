#pragma once

// What the road clicks and what the data kit draws there: the shared reading
// of the kit's tables and of shown components for the checks that look at
// the road's screens (hot spots, words under pictures).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"
#include "engine/gui/iGUIComponent.h"
#include "tools/datakit/Kit.h"

namespace roadlook {

// A component the road clicks, where the road first clicks it, and what
// the script's comment calls it there.
struct cRoadClick {
  int menu = -1, component = -1;
  std::string where, says;
  bool takes = false;  // a click of it hands an item to the interface (the road then waits for the take)
};
// Every component the scripts of the road click, once each.
std::vector<cRoadClick> RoadClicks();

std::string Lower(std::string text);

// The labelled places of every picture of the kit, by its path under
// "data/" in small letters, with the picture's size.
struct cPicturePlaces {
  int width = 0, height = 0;
  bool seeThrough = false;  // a light, a shade or a frame: it draws no thing
  bool clear = false;       // "fill=0": nothing drawn at all
  // One plain opaque shape over the whole picture (no light, frame, cells or
  // shown part): whatever lies under its middle half does not show.
  bool solid = false;
  // Shown whole ("show=" its own size): a plain rectangle over all of it.
  bool whole = false;
  // The part a picture of one cell draws ("show="), in its pixels; empty
  // when it draws all of it.
  datakit::DrawnPlace shown;
  // It says what it is in words a player reads (written large, per cell, on
  // a tag of its own, an item's name), not only its file name small in a
  // corner.
  bool named = false;
  std::vector<datakit::DrawnPlace> places;
};
std::map<std::string, cPicturePlaces> KitPlaces();

// The words every picture of the kit writes large, by its path under
// "data/" in small letters; with `itemNames`, the names the kit writes on
// the pictures of items too.
std::map<std::string, std::vector<datakit::DrawnWords>> KitWords(bool itemNames = false);

// A window's own box in world units.
Rect4f HitBoxOfWindow(iGUIComponent* window);
// The box a hot spot takes a click in, in world units: its hit rectangle,
// the box round its hit polygon, else its own box.
Rect4f HitBox(iGUIComponent* spot);
// The box a window's picture is drawn in: its own box, or where the frame
// of an atlas animation is drawn.
Rect4f DrawnBox(iGUIComponent* window);

// The world box of a box in the pixels of a window's picture (the corners'
// texture coordinates give the part of the picture the window shows, where
// the window draws it: an atlas frame where the frame is drawn; a mirrored
// window comes out mirrored).
template <typename tBox>
Rect4f PictureBoxInWorld(iGUIComponent* window, int pictureW, int pictureH, const tBox& words) {
  Vec2 topLeft, topRight, bottomLeft;
  window->GetTexCoord(1, &topLeft);
  window->GetTexCoord(3, &topRight);
  window->GetTexCoord(0, &bottomLeft);
  const Rect4f box = DrawnBox(window);
  const auto worldX = [&](int px) {
    const float f = (float(px) / float(pictureW) - topLeft.x) / (topRight.x - topLeft.x);
    return box.left + f * (box.right - box.left);
  };
  const auto worldY = [&](int py) {
    const float f = (float(py) / float(pictureH) - topLeft.y) / (bottomLeft.y - topLeft.y);
    return box.top - f * (box.top - box.bottom);
  };
  const float x0 = worldX(words.x), x1 = worldX(words.x + words.width);
  const float y0 = worldY(words.y), y1 = worldY(words.y + words.height);
  return {std::min(x0, x1), std::max(y0, y1), std::max(x0, x1), std::min(y0, y1)};
}
// The world box of the words a window's picture writes.
Rect4f WordsInWorld(iGUIComponent* window, int pictureW, int pictureH, const datakit::DrawnWords& words);
// Where a picture writes words, in its own pixels, for a failure's message.
std::string Written(const std::string& picture, const datakit::DrawnWords& w);

float Area(const Rect4f& r);
Rect4f Overlap(const Rect4f& a, const Rect4f& b);

// The kit picture a window shows, under "data/" in small letters.
std::string KitPictureName(iGUIComponent* c);

// The opacity of the pictures windows show, read once per picture as the
// game reads it (by the file name it asked for, whose letter case may
// differ from the kit's file): all the checks keep of the hundreds of
// pictures the road shows.
class cPictureOpacity {
 public:
  // The opacity of a window's picture at a world point, times the window's
  // own alpha; -1 off the window.
  int At(iGUIComponent* c, Vec2 point);

 private:
  struct cOpacity {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
  };
  const cOpacity& Decoded(iGUIComponent* c);
  std::map<std::string, cOpacity> images;
};

}  // namespace roadlook
