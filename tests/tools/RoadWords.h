#pragma once

// Words a picture of the data kit writes, covered by a picture drawn after
// them on a screen the road shows.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cSprite.h"
#include "engine/render/cTexture.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/system/Text.h"
#include "tests/tools/RoadKitLook.h"

namespace roadlook {

// Words a picture writes are not covered by a picture drawn after them in
// any state the road visits: the mist over "Well", a dialog's title strip
// over its title, an open switch over the switch box's name. A thing hidden
// whole under a solid picture (a key in a drawer still shut) is no fault: it
// is not seen at all. The faults not yet mended are listed in tests/playthrough/words-under-pictures.list, one a
// line as the failure names them: a fault not on it fails, and so does a
// line whose fault is gone (take it off the list).
class cWordsUnderPictures {
 public:
  // Looks at every menu shown now; `where` names the road's step.
  void Look(const std::string& where) {
    cGUIManager* gui = cGUIManager::GetInstance();
    std::vector<int> shown;
    gui->GetShownMenuIds(shown);
    for (int id : shown) {
      cGUIMenu* menu = gui->GetMenu(id);
      for (int k = 0; menu && k < menu->GetComponentCount(); ++k) {
        for (const cWords& said : WordsOf(menu->GetComponentAt(k))) {
          const auto [cover, share] = Cover(menu, k, said);
          if (share <= kMostCovered) continue;
          std::string& fault = faults[said.written + " under data/" + cover];
          if (fault.empty())
            fault = where + ": " + said.written + " lies " + std::to_string(int(share * 100)) + "% under data/" + cover +
                    ", drawn after it (menu " + std::to_string(id) + ")";
        }
      }
    }
  }
  const std::map<std::string, std::string>& Faults() const { return faults; }

 private:
  // Words a player still reads: no more of them than this lies under pictures.
  static constexpr float kMostCovered = 0.15f;
  // A picture's pixel covers what lies under it from this opacity on (about
  // a third: a faint mist or shade over words still lets them read, its
  // outline and its name do not).
  static constexpr int kCoveringAlpha = 80;
  // A picture's pixel hides what lies under it from this opacity on (a
  // few percent of words under it do not show).
  static constexpr int kOpaqueAlpha = 240;
  // Two boxes that share this much of the larger lie at one place.
  static constexpr float kSamePlace = 0.8f;

  // Words a shown component writes: their box in world units, how a
  // failure names them, and the words themselves.
  struct cWords {
    Rect4f box;
    std::string written, text;
    // Kit words: their window and their box in the picture's pixels, read
    // through the window's texture coordinates (a light that keeps its
    // number upright turns its coordinates against its own turn).
    iGUIComponent* window = nullptr;
    datakit::DrawnWords inPicture;
  };
  // The words of a shown component: the words of its kit picture, or its text.
  std::vector<cWords> WordsOf(iGUIComponent* c) const {
    std::vector<cWords> out;
    if (cText* text = c && c->IsVisible() && c->GetEffectiveAlpha() >= 0.5f ? dynamic_cast<cText*>(c) : nullptr) {
      if (!text->GetText() || !text->GetText()[0] || !text->GetFont()) return out;
      plat::Rect letters;
      text->GetTextRect(&letters);
      const Vec2 size = PixelsToWorldSize(letters.right - letters.left, letters.bottom - letters.top);
      const Rect4f own = HitBoxOfWindow(c);
      const int format = text->GetFormat();
      const float left = format & 1 ? (own.left + own.right - size.x) / 2 : format & 2 ? own.right - size.x : own.left;
      const float top = format & 4 ? (own.top + own.bottom + size.y) / 2 : format & 8 ? own.bottom + size.y : own.top;
      const std::string said = plat::ToUtf8(text->GetText());
      out.push_back({{left, top, left + size.x, top - size.y},
                     "text \"" + said.substr(0, 40) + "\" (" + std::to_string(c->GetId()) + ")", said, nullptr, {}});
      return out;
    }
    if (!Shows(c)) return out;
    const auto found = words.find(KitPictureName(c));
    const cPicturePlaces* picture = Places(c);
    if (found == words.end() || !picture || picture->width <= 0) return out;
    for (const datakit::DrawnWords& w : found->second)
      out.push_back({WordsInWorld(c, picture->width, picture->height, w), Written(KitPictureName(c), w), w.words, c, w});
    return out;
  }
  static bool Shows(iGUIComponent* c) {
    return c && dynamic_cast<cWindow*>(c) && !dynamic_cast<cHotlink*>(c) && c->IsVisible() && c->GetEffectiveAlpha() >= 0.5f &&
           dynamic_cast<cWindow*>(c)->GetTexture() != nullptr;
  }
  const cPicturePlaces* Places(iGUIComponent* c) const {
    const auto picture = pictures.find(KitPictureName(c));
    return picture != pictures.end() ? &picture->second : nullptr;
  }

  // The opacity of a window's picture at a world point; -1 off the window.
  int AlphaAt(iGUIComponent* c, Vec2 point) { return PictureAt(opacities, c, point); }
  // A light drawn additively lays its colour over what lies under it: a
  // dim glow leaves words readable, a bright one washes their dark rim and
  // the ground round them out to the letters' own light, as a covering
  // picture would. Its pixel covers from this added lightness on (of 255).
  static constexpr int kWashingLight = 96;
  static bool AddsLight(iGUIComponent* c) { return dynamic_cast<cWindow*>(c)->GetSprite().destBlend == plat::BLEND_ONE; }
  // What a light adds at a world point; -1 off the window.
  int AddedAt(iGUIComponent* c, Vec2 point) { return PictureAt(opacities, c, point, true); }
  // The interface's sparkle is a star that flashes for half a second, at
  // most once in five, over a thing the player can use: between flashes
  // the words under it read, so it covers none.
  static bool Flashes(iGUIComponent* c) { return KitPictureName(c) == "ui/vane_sparkle.png"; }
  // The shooting gallery's sight is the pointer while the rifle stands
  // ready (the pointer itself is hidden then): like the pointer it lies
  // over whatever the player aims at, and moves on with the hand.
  static bool Aims(iGUIComponent* c) { return KitPictureName(c) == "ce/scene81/target.png"; }
  // A picture drawn over words for them belongs to them: their own picture
  // again, another state of the same thing at the same place, or a stroke
  // centred on the words and thinner than they are (a found name's
  // cross-out).
  static bool Belongs(iGUIComponent* cover, iGUIComponent* own, const Rect4f& words) {
    const Rect4f box = DrawnBox(cover), ownBox = HitBoxOfWindow(own);
    const float high = words.top - words.bottom;
    const bool stroke = box.top - box.bottom < high &&
                        std::abs(box.left + box.right - words.left - words.right) < high / 2 &&
                        std::abs(box.top + box.bottom - words.top - words.bottom) < high / 2;
    return stroke || KitPictureName(cover) == KitPictureName(own) ||
           Area(Overlap(box, ownBox)) >= kSamePlace * std::max(Area(box), Area(ownBox));
  }
  // The same words written again where they stand (two pictures outline one
  // place, each writing its name in the place's middle): the reader sees
  // them once. Within a pixel or two, so that words doubled beside
  // themselves still count.
  bool WritesTheSameWords(iGUIComponent* cover, const cWords& covered) const {
    const auto found = words.find(KitPictureName(cover));
    const cPicturePlaces* picture = Places(cover);
    if (found == words.end() || !picture || picture->width <= 0) return false;
    const Vec2 slack = PixelsToWorldSize(2, 2);
    for (const datakit::DrawnWords& w : found->second) {
      const Rect4f again = WordsInWorld(cover, picture->width, picture->height, w);
      if (w.words == covered.text && std::abs(again.left - covered.box.left) <= slack.x &&
          std::abs(again.right - covered.box.right) <= slack.x && std::abs(again.top - covered.box.top) <= slack.y &&
          std::abs(again.bottom - covered.box.bottom) <= slack.y)
        return true;
    }
    return false;
  }
  // A point of the words, a share across and down their box, where it is
  // drawn in world units: through the window's texture coordinates and its
  // turn, for kit words.
  Vec2 SamplePoint(const cWords& covered, float across, float down) const {
    const Rect4f& box = covered.box;
    if (!covered.window) return {box.left + across * (box.right - box.left), box.top - down * (box.top - box.bottom)};
    iGUIComponent* c = covered.window;
    const cPicturePlaces* picture = Places(c);
    const datakit::DrawnWords& w = covered.inPicture;
    // The point in the picture, as a texture coordinate.
    const Vec2 t((float(w.x) + across * float(w.width)) / float(picture->width),
                 (float(w.y) + down * float(w.height)) / float(picture->height));
    Vec2 topLeft, topRight, bottomLeft;
    c->GetTexCoord(1, &topLeft);
    c->GetTexCoord(3, &topRight);
    c->GetTexCoord(0, &bottomLeft);
    // Solve topLeft + a (topRight - topLeft) + b (bottomLeft - topLeft) = t.
    const Vec2 e1(topRight.x - topLeft.x, topRight.y - topLeft.y), e2(bottomLeft.x - topLeft.x, bottomLeft.y - topLeft.y);
    const Vec2 r(t.x - topLeft.x, t.y - topLeft.y);
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::abs(det) < 1e-9f) return {box.left + across * (box.right - box.left), box.top - down * (box.top - box.bottom)};
    const float a = (r.x * e2.y - r.y * e2.x) / det, b = (e1.x * r.y - e1.y * r.x) / det;
    const Rect4f own = HitBoxOfWindow(c);
    Vec2 point(own.left + a * (own.right - own.left), own.top - b * (own.top - own.bottom));
    // Words on a turned window turn with it.
    if (c->IsRotated()) c->RotatePoint(&point.x, &point.y, false);
    return point;
  }
  // A thing that says what it is: its picture writes words of its own.
  bool SaysWhatItIs(const std::string& picture) const {
    const auto found = words.find(picture);
    return (found != words.end() && !found->second.empty()) ||
           (pictures.count(picture) > 0 && pictures.at(picture).named);
  }

  // A picture whose file is named as the words are ("scene47/eagle.png"
  // for "Eagle"): the thing itself, not another thing over its name.
  static bool IsNamed(const std::string& picture, const std::string& text) {
    std::string stem = picture.substr(picture.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find('.'));
    if (stem.empty() || stem.size() != text.size()) return false;
    for (size_t i = 0; i < stem.size(); ++i) {
      const char said = text[i] == '^' ? ' ' : text[i];
      if (std::tolower(static_cast<unsigned char>(stem[i])) != std::tolower(static_cast<unsigned char>(said)))
        return false;
    }
    return true;
  }

  // A thing set into the place outlined for it fills that place and says
  // what it is there: the lit bar in its slot on the face board, the
  // door's fragment fitted into its place, the jawbone in its socket. The
  // place's words said what goes there; the thing's own words now do.
  // Only a picture that writes words and takes up the place itself (its
  // box and the place's share this much of the larger) counts, so a
  // shade, a panel, an unnamed door or a thing merely passing over a
  // spot's words still covers them.
  bool FillsItsPlace(iGUIComponent* cover, iGUIComponent* own, const Rect4f& written) const {
    const cPicturePlaces* picture = Places(own);
    const auto said = words.find(KitPictureName(cover));
    if (!picture || picture->width <= 0 || said == words.end() || said->second.empty()) return false;
    // A picture that shows only part of itself (a lit bar drawn in the
    // middle of a wider picture) fills the place with that part.
    const cPicturePlaces* drawn = Places(cover);
    const Rect4f box = drawn && drawn->shown.width > 0
                           ? WordsInWorld(cover, drawn->width, drawn->height,
                                          {drawn->shown.x, drawn->shown.y, drawn->shown.width, drawn->shown.height, ""})
                           : DrawnBox(cover);
    const Vec2 middle((written.left + written.right) / 2, (written.top + written.bottom) / 2);
    for (const datakit::DrawnPlace& p : picture->places) {
      const Rect4f place = WordsInWorld(own, picture->width, picture->height, {p.x, p.y, p.width, p.height, p.words});
      if (middle.x < place.left || middle.x > place.right || middle.y > place.top || middle.y < place.bottom) continue;
      if (Area(Overlap(box, place)) >= kSamePlace * std::max(Area(box), Area(place))) return true;
    }
    return false;
  }
  // The picture drawn after window k of the menu that covers most of its
  // words, with the share of their box it covers (points on a grid).
  std::pair<std::string, float> Cover(cGUIMenu* menu, int k, const cWords& covered) {
    constexpr int kAcross = 16, kDown = 4;
    const Rect4f& box = covered.box;
    std::map<std::string, int> counted, opaqueCounted;
    std::vector<bool> underSolid(kAcross * kDown, false), underOpaque(kAcross * kDown, false);
    iGUIComponent* own = menu->GetComponentAt(k);
    for (int j = k + 1; j < menu->GetComponentCount(); ++j) {
      iGUIComponent* c = menu->GetComponentAt(j);
      const bool turned = c->IsRotated() || own->IsRotated();
      if (!Shows(c) || !Places(c) || (!turned && Area(Overlap(DrawnBox(c), box)) <= 0.0f) || Belongs(c, own, box) ||
          Flashes(c) || Aims(c) || FillsItsPlace(c, own, box) || WritesTheSameWords(c, covered))
        continue;
      // A light covers where it washes the words out; it hides nothing.
      if (AddsLight(c)) {
        int washed = 0;
        for (int i = 0; i < kAcross; ++i)
          for (int d = 0; d < kDown; ++d)
            washed += AddedAt(c, SamplePoint(covered, (float(i) + 0.5f) / kAcross, (float(d) + 0.5f) / kDown)) >= kWashingLight;
        counted[KitPictureName(c)] = std::max(counted[KitPictureName(c)], washed);
        continue;
      }
      // Judged point by point, so a picture cut to the part it shows hides
      // what lies under that part as a whole one does.
      const bool solid = Places(c)->opaque && c->GetEffectiveAlpha() >= 1.0f;
      int count = 0, opaque = 0;
      for (int i = 0; i < kAcross; ++i)
        for (int d = 0; d < kDown; ++d) {
          const Vec2 point = SamplePoint(covered, (float(i) + 0.5f) / kAcross, (float(d) + 0.5f) / kDown);
          const int alpha = AlphaAt(c, point);
          count += alpha >= kCoveringAlpha;
          if (alpha >= kCoveringAlpha && solid) underSolid[size_t(i * kDown + d)] = true;
          if (alpha >= kOpaqueAlpha) underOpaque[size_t(i * kDown + d)] = true, ++opaque;
        }
      counted[KitPictureName(c)] = std::max(counted[KitPictureName(c)], count);
      opaqueCounted[KitPictureName(c)] = std::max(opaqueCounted[KitPictureName(c)], opaque);
    }
    const auto all = [](const std::vector<bool>& v) { return std::all_of(v.begin(), v.end(), [](bool b) { return b; }); };
    // Words wholly under solid pictures (a shut drawer's two doors) are not
    // seen at all.
    if (all(underSolid)) return {"", 0.0f};
    // Nor are words wholly under opaque pictures, the most of which says
    // what it is: the thing set into a place, or a door's open picture that
    // writes its own name, shows instead of the name under it. (A thing
    // that hides a name and says nothing still counts: the player would not
    // know what lies there.)
    const auto most = [](const std::map<std::string, int>& m) {
      std::pair<std::string, int> top{"", 0};
      for (const auto& [name, count] : m)
        if (count > top.second) top = {name, count};
      return top;
    };
    if (all(underOpaque) && SaysWhatItIs(most(opaqueCounted).first)) return {"", 0.0f};
    const auto [name, count] = most(counted);
    // The same holds for a thing standing on the place named for it (a
    // figure on its slot): what it hides of the place's name, it hides
    // outright, and it shows the very thing the name says.
    if (count > 0 && opaqueCounted[name] == count && IsNamed(name, covered.text)) return {"", 0.0f};
    return {name, float(count) / (kAcross * kDown)};
  }

  std::map<std::string, std::vector<datakit::DrawnWords>> words = KitWords();
  std::map<std::string, cPicturePlaces> pictures = KitPlaces();
  cOpacities opacities;
  // By words and cover ("<words> under data/<picture>"): the first step it
  // shows at.
  std::map<std::string, std::string> faults;
};

}  // namespace roadlook
