#pragma once

// Words a picture of the data kit writes, covered by a picture drawn after
// them on a screen the road shows.
#include <algorithm>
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
#include "platform/gfx/TextureLoader.h"
#include "platform/system/Files.h"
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
        for (const auto& [box, written] : WordsOf(menu->GetComponentAt(k))) {
          const auto [cover, share] = Cover(menu, k, box);
          if (share <= kMostCovered) continue;
          std::string& fault = faults[written + " under data/" + cover];
          if (fault.empty())
            fault = where + ": " + written + " lies " + std::to_string(int(share * 100)) + "% under data/" + cover +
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
  // Two boxes that share this much of the larger lie at one place.
  static constexpr float kSamePlace = 0.8f;

  // The words a shown component writes, each with its box in world units
  // and how a failure names it: the words of its kit picture, or its text.
  std::vector<std::pair<Rect4f, std::string>> WordsOf(iGUIComponent* c) const {
    std::vector<std::pair<Rect4f, std::string>> out;
    if (cText* text = c && c->IsVisible() && c->GetAlpha() >= 0.5f ? dynamic_cast<cText*>(c) : nullptr) {
      if (!text->GetText() || !text->GetText()[0] || !text->GetFont()) return out;
      plat::Rect letters;
      text->GetTextRect(&letters);
      const Vec2 size = PixelsToWorldSize(letters.right - letters.left, letters.bottom - letters.top);
      const Rect4f own = HitBoxOfWindow(c);
      const int format = text->GetFormat();
      const float left = format & 1 ? (own.left + own.right - size.x) / 2 : format & 2 ? own.right - size.x : own.left;
      const float top = format & 4 ? (own.top + own.bottom + size.y) / 2 : format & 8 ? own.bottom + size.y : own.top;
      out.push_back({{left, top, left + size.x, top - size.y},
                     "text \"" + plat::ToUtf8(text->GetText()).substr(0, 40) + "\" (" + std::to_string(c->GetId()) + ")"});
      return out;
    }
    if (!Shows(c)) return out;
    const auto found = words.find(KitPictureName(c));
    const cPicturePlaces* picture = Places(c);
    if (found == words.end() || !picture || picture->width <= 0) return out;
    for (const datakit::DrawnWords& w : found->second)
      out.push_back({WordsInWorld(c, picture->width, picture->height, w), Written(KitPictureName(c), w)});
    return out;
  }
  static bool Shows(iGUIComponent* c) {
    return c && dynamic_cast<cWindow*>(c) && !dynamic_cast<cHotlink*>(c) && c->IsVisible() && c->GetAlpha() >= 0.5f &&
           dynamic_cast<cWindow*>(c)->GetTexture() != nullptr;
  }
  const cPicturePlaces* Places(iGUIComponent* c) const {
    const auto picture = pictures.find(KitPictureName(c));
    return picture != pictures.end() ? &picture->second : nullptr;
  }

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
  // The picture drawn after window k of the menu that covers most of a
  // box, with the share of the box it covers (points on a grid).
  std::pair<std::string, float> Cover(cGUIMenu* menu, int k, const Rect4f& box) {
    constexpr int kAcross = 16, kDown = 4;
    std::map<std::string, int> covered;
    std::vector<bool> underSolid(kAcross * kDown, false);
    iGUIComponent* own = menu->GetComponentAt(k);
    for (int j = k + 1; j < menu->GetComponentCount(); ++j) {
      iGUIComponent* c = menu->GetComponentAt(j);
      if (!Shows(c) || !Places(c) || Area(Overlap(DrawnBox(c), box)) <= 0.0f || Belongs(c, own, box) ||
          dynamic_cast<cWindow*>(c)->GetSprite().destBlend == plat::BLEND_ONE)  // a light adds to what lies under it
        continue;
      const bool solid = Places(c)->solid && c->GetAlpha() >= 1.0f;
      int count = 0;
      for (int i = 0; i < kAcross; ++i)
        for (int d = 0; d < kDown; ++d) {
          const Vec2 point(box.left + (float(i) + 0.5f) / kAcross * (box.right - box.left),
                           box.top - (float(d) + 0.5f) / kDown * (box.top - box.bottom));
          const bool over = opacity.At(c, point) >= kCoveringAlpha;
          count += over;
          if (over && solid) underSolid[size_t(i * kDown + d)] = true;
        }
      covered[KitPictureName(c)] = std::max(covered[KitPictureName(c)], count);
    }
    // Words wholly under solid pictures (a shut drawer's two doors) are not
    // seen at all.
    if (std::all_of(underSolid.begin(), underSolid.end(), [](bool b) { return b; })) return {"", 0.0f};
    std::pair<std::string, float> most{"", 0.0f};
    for (const auto& [name, count] : covered)
      if (float(count) / (kAcross * kDown) > most.second) most = {name, float(count) / (kAcross * kDown)};
    return most;
  }

  std::map<std::string, std::vector<datakit::DrawnWords>> words = KitWords();
  std::map<std::string, cPicturePlaces> pictures = KitPlaces();
  cPictureOpacity opacity;
  // By words and cover ("<words> under data/<picture>"): the first step it
  // shows at.
  std::map<std::string, std::string> faults;
};

}  // namespace roadlook
