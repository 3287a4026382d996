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

class cTexture;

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
  // Opaque wherever it draws: solid, or solid over the part it shows (the
  // rest of it clear).
  bool opaque = false;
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

// A window's own box in world units, its drawing offset included.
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
// The kit picture of a texture, under "data/" in small letters; empty
// without a file.
std::string KitPictureName(const cTexture* texture);

// A picture's opacity, pixel by pixel: all the checks keep of the hundreds
// of pictures the road shows.
struct cOpacity {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;
  // The opacity times the brightest of its colours: what a pixel adds onto
  // what lies under it when it is drawn as a light.
  std::vector<uint8_t> lit;
  // At texture coordinates (0..1, clamped to the picture); of a light, what
  // it adds.
  int At(Vec2 uv, bool light = false) const;
};
// Every picture's opacity, read once, as the game reads it: by the file
// name it asked for, whose letter case may differ from the kit's file.
class cOpacities {
 public:
  // Empty (width 0) when the picture cannot be read.
  const cOpacity& Of(const cTexture* texture);

 private:
  std::map<std::string, cOpacity> images;
};
// What a shown window's picture draws at a world point, read where it is
// drawn (through its turn, its texture coordinates and, for a picture that
// repeats, its wrapping): its opacity, or for a light what it adds, times
// the window's own with the fades laid on it; -1 off the window.
int PictureAt(cOpacities& opacities, iGUIComponent* c, Vec2 point, bool light = false);

// Where a shown picture was drawn last, as the sprite batcher drew it: the
// box of its sprite record turned about the record's pivot, the part of the
// picture each corner shows, and the opacity it was drawn at. A player sees
// exactly this, wherever the scene's animations, tweens and offsets put it.
struct cDrawnQuad {
  const cTexture* texture = nullptr;
  float left = 0, top = 0, right = 0, bottom = 0;
  Vec2 uv[4];          // left-bottom, left-top, right-bottom, right-top
  float alpha = 1.0f;  // the colour's opacity
  bool added = false;       // added onto what lies under it (a light)
  bool multiplied = false;  // multiplied into it (a shade)
  bool turned = false;
  float cosA = 1.0f, sinA = 0.0f;
  Vec2 pivot;
  bool corners = false;  // drawn through four corners of its own
  Vec2 corner[4];        // as uv

  // The world point of a place on the quad, s across from its left edge and
  // t down from its top edge (both 0..1).
  Vec2 At(float s, float t) const;
  // The place on the quad of a world point; false off it.
  bool Local(Vec2 world, float* s, float* t) const;
  // The texture coordinates at a place on the quad.
  Vec2 UvAt(float s, float t) const;
  // The box round everything drawn.
  Rect4f Bounds() const;
};
// The picture a window or a button drew last; false for other components
// (texts, meshes, emitters) and for one with no picture.
bool LastDrawn(iGUIComponent* c, cDrawnQuad* out);

}  // namespace roadlook
