#include "tests/tools/RoadKitLook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cSprite.h"
#include "engine/render/cTexture.h"
#include "game/state/SceneEvents.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/Math.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "tools/datakit/Guide.h"
#include "tools/driver/cPlaythrough.h"

namespace roadlook {

namespace {

// The commands whose first two numbers after any item are a menu and a
// component the player clicks.
int TargetAt(const std::string& command) {
  if (command == "click" || command == "click-if-enabled" || command == "click-until") return 0;
  if (command == "use") return 1;
  return -1;
}

std::string CommentOn(const std::string& steps, int line) {
  std::istringstream in(steps);
  std::string text;
  for (int n = 1; n <= line && std::getline(in, text); ++n) {
  }
  const size_t hash = text.find('#');
  if (hash == std::string::npos) return "";
  const size_t from = text.find_first_not_of(" #", hash);
  return from == std::string::npos ? "" : text.substr(from);
}

}  // namespace

std::vector<cRoadClick> RoadClicks() {
  std::vector<datakit::RoadStretch> road;
  std::string error;
  EXPECT_TRUE(datakit::ReadRoad(KIT_PLAYTHROUGH_DIR, road, error)) << error;
  std::vector<cRoadClick> clicks;
  for (const datakit::RoadStretch& stretch : road) {
    std::vector<cPlaythrough::cStep> steps;
    const cPlaythrough::cResult parsed = cPlaythrough::Parse(stretch.steps, &steps);
    EXPECT_TRUE(parsed.ok) << stretch.script << ":" << parsed.line << " " << parsed.message;
    for (size_t i = 0; i < steps.size(); ++i) {
      const cPlaythrough::cStep& step = steps[i];
      const int at = TargetAt(step.command);
      if (at < 0 || step.words.size() < size_t(at) + 2) continue;
      const int menu = std::stoi(step.words[at]), component = std::stoi(step.words[at + 1]);
      const bool takes = i + 1 < steps.size() && steps[i + 1].command == "wait-event" &&
                         !steps[i + 1].words.empty() && steps[i + 1].words[0] == std::to_string(EV_TAKE_ITEM);
      const auto seen = std::find_if(clicks.begin(), clicks.end(), [&](const cRoadClick& c) {
        return c.menu == menu && c.component == component;
      });
      if (seen == clicks.end())
        clicks.push_back({menu, component, stretch.script + ".play:" + std::to_string(step.line),
                          CommentOn(stretch.steps, step.line), takes});
      else
        seen->takes |= takes;
    }
  }
  return clicks;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

std::map<std::string, cPicturePlaces> KitPlaces() {
  std::vector<std::string> errors;
  std::map<std::string, cPicturePlaces> pictures;
  for (const datakit::KitFile& file : datakit::ReadTables(KIT_TABLES_DIR, errors)) {
    const datakit::Row& row = file.rows.front();
    // An atlas row names its picture without the extension.
    std::string path = Lower(file.path.substr(file.path.find('/') + 1));
    if (path.find('.', path.rfind('/') + 1) == std::string::npos) path += ".png";
    cPicturePlaces& picture = pictures[path];
    if (row.args.empty() || !datakit::ParseSize(row.args[0], picture.width, picture.height)) continue;
    picture.places = datakit::DrawnPlaces(row);
    picture.shown = datakit::ShownPlace(row);
    // The generator writes each item's name on its pictures.
    picture.named = row.where.rfind("items.tsv", 0) == 0;
    picture.solid = true;
    picture.opaque = true;
    const std::string shownWhole = "show=" + row.args[0];
    for (const std::string& a : row.args) {
      if (a == shownWhole) {
        picture.whole = true;
        continue;
      }
      picture.seeThrough |= a == "shape=frame" || a == "shape=glow" || (a.rfind("fill=", 0) == 0 && a != "fill=100");
      picture.clear |= a == "fill=0";
      for (const char* drawn : {"fill=", "shape=", "show=", "cells=", "marks=", "pointer=", "blend=", "hole=", "clip="}) {
        const bool plain = a.rfind(drawn, 0) != 0 || a == "fill=100";
        picture.solid &= plain;
        picture.opaque &= plain || std::string(drawn) == "show=";
      }
      // A spot on the thing's own picture names it as well (a found
      // object's name in its corner, a handle's tag).
      picture.named |= a.rfind("label=", 0) == 0 || a.rfind("cell=", 0) == 0 || a.rfind("part=", 0) == 0 ||
                       a.rfind("spot=", 0) == 0;
    }
    // Words written faintly name decor, not a thing.
    if (std::find(row.args.begin(), row.args.end(), "words=faint") != row.args.end()) picture.named = false;
  }
  return pictures;
}

std::map<std::string, std::vector<datakit::DrawnWords>> KitWords(bool itemNames) {
  std::vector<std::string> errors;
  std::map<std::string, std::vector<datakit::DrawnWords>> words;
  std::vector<datakit::KitFile> files = datakit::ReadTables(KIT_TABLES_DIR, errors);
  if (itemNames) datakit::LabelItemPictures(files, KIT_ITEM_TABLE);
  for (const datakit::KitFile& file : files) {
    std::string path = Lower(file.path.substr(file.path.find('/') + 1));
    if (path.find('.', path.rfind('/') + 1) == std::string::npos) continue;  // atlases write no words
    words[path] = datakit::WordsDrawn(file.rows.front(), KIT_LABEL_FONT);
  }
  return words;
}

// A window's own box in world units, where it is drawn and hit: its
// drawing offset moves both (the hunt's panel puts the item band one unit
// down, out of sight, so).
Rect4f HitBoxOfWindow(iGUIComponent* window) {
  const iGUIComponent::cState& st = window->GetState();
  const Vec2 at = st.position + st.offset;
  return {at.x, at.y, at.x + st.size.x, at.y - st.size.y};
}

// The box a hot spot takes a click in, in world units: its hit rectangle,
// the box round its hit polygon, else its own box.
Rect4f HitBox(iGUIComponent* spot) {
  const iGUIComponent::cState& st = spot->GetState();
  const Vec2 shift = (st.shapesRelative ? st.position : Vec2(0.0f, 0.0f)) + st.offset;
  if (st.clipOn)
    return {st.clipRect.left + shift.x, st.clipRect.top + shift.y, st.clipRect.right + shift.x,
            st.clipRect.bottom + shift.y};
  if (!st.hitPolygon.empty()) {
    Rect4f box{1e9f, -1e9f, -1e9f, 1e9f};
    for (const Vec2& p : st.hitPolygon) {
      box.left = std::min(box.left, p.x + shift.x), box.right = std::max(box.right, p.x + shift.x);
      box.top = std::max(box.top, p.y + shift.y), box.bottom = std::min(box.bottom, p.y + shift.y);
    }
    return box;
  }
  return HitBoxOfWindow(spot);
}

// The box a window's picture is drawn in: its own box, or where the frame
// of an atlas animation is drawn.
Rect4f DrawnBox(iGUIComponent* window) {
  cAnimatedWindowUV2* animation = dynamic_cast<cAnimatedWindowUV2*>(window);
  Vec2 trim, size;
  if (!animation || !animation->GetFrameBox(&trim, &size)) return HitBoxOfWindow(window);
  const iGUIComponent::cState& st = window->GetState();
  const Vec2 at = st.position + st.offset + trim;
  return {at.x, at.y, at.x + size.x, at.y - size.y};
}

// The world box of the words a window's picture writes.
Rect4f WordsInWorld(iGUIComponent* window, int pictureW, int pictureH, const datakit::DrawnWords& words) {
  return PictureBoxInWorld(window, pictureW, pictureH, words);
}

// Where a picture writes words, in its own pixels, for a failure's message.
std::string Written(const std::string& picture, const datakit::DrawnWords& w) {
  return "\"" + w.words + "\" (" + std::to_string(w.width) + "x" + std::to_string(w.height) + "@" +
         std::to_string(w.x) + "," + std::to_string(w.y) + " of data/" + picture + ")";
}

float Area(const Rect4f& r) { return std::max(0.0f, r.right - r.left) * std::max(0.0f, r.top - r.bottom); }

Rect4f Overlap(const Rect4f& a, const Rect4f& b) {
  return {std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The kit picture a window shows, under "data/" in small letters.
std::string KitPictureName(iGUIComponent* c) {
  cWindow* window = dynamic_cast<cWindow*>(c);
  return window ? KitPictureName(window->GetTexture()) : "";
}

std::string KitPictureName(const cTexture* texture) {
  const wchar_t* file = texture ? texture->GetFileName() : nullptr;
  if (!file) return "";
  std::string name = Lower(plat::ToUtf8(file));
  const size_t data = name.rfind("data/");
  return data != std::string::npos ? name.substr(data + 5) : name;
}

int cOpacity::At(Vec2 uv, bool light) const {
  if (width <= 0) return 255;
  const int x = std::clamp(int(uv.x * float(width)), 0, width - 1);
  const int y = std::clamp(int(uv.y * float(height)), 0, height - 1);
  return (light ? lit : alpha)[size_t(y) * size_t(width) + size_t(x)];
}

const cOpacity& cOpacities::Of(const cTexture* texture) {
  auto [at, added] = images.try_emplace(KitPictureName(texture));
  std::vector<unsigned char> bytes;
  plat::Image image;
  if (added && texture && texture->GetFileName() &&
      plat::ReadWholeFile(texture->GetFileName(), bytes, plat::FileKind::Picture) &&
      plat::DecodeImage(bytes.data(), bytes.size(), &image)) {
    at->second = {image.width, image.height, {}, {}};
    at->second.alpha.reserve(image.pixels.size());
    at->second.lit.reserve(image.pixels.size());
    for (uint32_t pixel : image.pixels) {
      const uint32_t a = pixel >> 24, brightest = std::max({pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF});
      at->second.alpha.push_back(uint8_t(a));
      at->second.lit.push_back(uint8_t(a * brightest / 255));
    }
  }
  return at->second;
}

int PictureAt(cOpacities& opacities, iGUIComponent* c, Vec2 point, bool light) {
  // A turned window (a ring, a slider swung aside) is read where it is
  // drawn: the point turned back into the window's own frame.
  if (c->IsRotated()) c->RotatePoint(&point.x, &point.y, true);
  Vec2 topLeft, topRight, bottomLeft;
  const Rect4f drawn = DrawnBox(c);
  const Vec2 uv((point.x - drawn.left) / (drawn.right - drawn.left), (drawn.top - point.y) / (drawn.top - drawn.bottom));
  if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1) return -1;
  cWindow* window = dynamic_cast<cWindow*>(c);
  const cOpacity& image = opacities.Of(window ? window->GetTexture() : nullptr);
  if (image.width <= 0) return light ? 0 : 255;
  c->GetTexCoord(1, &topLeft);
  c->GetTexCoord(3, &topRight);
  c->GetTexCoord(0, &bottomLeft);
  // A picture drawn with wrap addressing repeats (a mist or steam that
  // scrolls): its texture coordinates run on past the edge into the next
  // copy.
  Vec2 at(topLeft.x + (topRight.x - topLeft.x) * uv.x + (bottomLeft.x - topLeft.x) * uv.y,
          topLeft.y + (topRight.y - topLeft.y) * uv.x + (bottomLeft.y - topLeft.y) * uv.y);
  if (window && window->GetSprite().addressMode == plat::TADDRESS_WRAP) {
    at.x -= std::floor(at.x);
    at.y -= std::floor(at.y);
  }
  return int(float(image.At(at, light)) * c->GetEffectiveAlpha());
}

Vec2 cDrawnQuad::At(float s, float t) const {
  if (corners) {
    const Vec2 top = corner[1] + (corner[3] - corner[1]) * s, bottom = corner[0] + (corner[2] - corner[0]) * s;
    return top + (bottom - top) * t;
  }
  const Vec2 p(left + s * (right - left), top - t * (top - bottom));
  if (!turned) return p;
  const Vec2 d = p - pivot;
  return Vec2(pivot.x + d.x * cosA - d.y * sinA, pivot.y + d.x * sinA + d.y * cosA);
}

bool cDrawnQuad::Local(Vec2 world, float* s, float* t) const {
  Vec2 p = world;
  if (turned) {
    const Vec2 d = world - pivot;
    p = Vec2(pivot.x + d.x * cosA + d.y * sinA, pivot.y - d.x * sinA + d.y * cosA);
  }
  // Four corners of its own: read within the box round them (a lifted
  // page corner, a slanted card), near enough for a share of a box.
  const Rect4f box = corners ? Bounds() : Rect4f{left, top, right, bottom};
  if (box.right <= box.left || box.top <= box.bottom) return false;
  *s = (p.x - box.left) / (box.right - box.left);
  *t = (box.top - p.y) / (box.top - box.bottom);
  return *s >= 0.0f && *s <= 1.0f && *t >= 0.0f && *t <= 1.0f;
}

Vec2 cDrawnQuad::UvAt(float s, float t) const {
  const Vec2 top = uv[1] + (uv[3] - uv[1]) * s, bottom = uv[0] + (uv[2] - uv[0]) * s;
  return top + (bottom - top) * t;
}

Rect4f cDrawnQuad::Bounds() const {
  Rect4f box{1e9f, -1e9f, -1e9f, 1e9f};
  for (const auto& [s, t] : {std::pair(0.0f, 0.0f), std::pair(1.0f, 0.0f), std::pair(0.0f, 1.0f), std::pair(1.0f, 1.0f)}) {
    const Vec2 p = At(s, t);
    box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
    box.top = std::max(box.top, p.y), box.bottom = std::min(box.bottom, p.y);
  }
  return box;
}

bool LastDrawn(iGUIComponent* c, cDrawnQuad* out) {
  const cSprite* sprite = nullptr;
  if (const cWindow* window = dynamic_cast<const cWindow*>(c))
    sprite = &window->GetSprite();
  else if (const cButton* button = dynamic_cast<const cButton*>(c))
    sprite = &button->GetSprite();
  if (!sprite || !sprite->texture || sprite->text || sprite->grid || !sprite->texture->GetFileName()) return false;
  cDrawnQuad& q = *out;
  q = cDrawnQuad{};
  q.texture = sprite->texture;
  q.left = sprite->left, q.top = sprite->top, q.right = sprite->right, q.bottom = sprite->bottom;
  for (int i = 0; i < 4; ++i) q.uv[i] = sprite->uv[i];
  q.alpha = float(sprite->colour >> 24) / 255.0f;
  q.added = sprite->destBlend == plat::BLEND_ONE;
  q.multiplied = sprite->srcBlend == plat::BLEND_ZERO;
  if (sprite->corners) {
    q.corners = true;
    for (int i = 0; i < 4; ++i) q.corner[i] = Vec2(sprite->corners[i].x, sprite->corners[i].y);
  }
  if (sprite->rotation) {
    q.turned = true;
    q.cosA = sprite->rotation->_11, q.sinA = sprite->rotation->_12;
    q.pivot = sprite->pivot ? *sprite->pivot
                            : Vec2((sprite->left + sprite->right) / 2, (sprite->top + sprite->bottom) / 2);
  }
  return true;
}

}  // namespace roadlook
