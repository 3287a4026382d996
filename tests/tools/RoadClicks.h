#pragma once

// Words a picture of the data kit writes in the bright named style lie where
// a click is taken, on the screens the road shows. The kit writes bright
// (white with a dark outline) what a player clicks: a thing to take, a place
// to use something on, a way on; decor is written faintly ("words=faint") or
// not at all. A bright name a click does nothing on sends a player clicking
// at decor, as the horror house's latch, the trunk's lid and the park
// ticket's picture in the tip did.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cSprite.h"
#include "game/state/HOEvents.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIRewardIds.h"
#include "platform/gfx/GfxTypes.h"
#include "tests/tools/RoadKitLook.h"

namespace roadlook {

// After every step of the road, each bright name a menu that takes input
// shows (not hidden under pictures drawn after it) is looked at: does a
// click on its words reach an enabled component that answers a click, with
// nothing held, as the GUI routes a click? A name is fine once a click on
// it is taken in a state where it shows, and stays fine while it shows only
// before that (a thing to take later, shown before its step comes: the
// ticket in the booth before the coin). It is a fault when it shows in a
// state where no click is taken and never takes one after that: it never
// takes a click at all (decor written as a thing), or it still shows, bright,
// once what it named is done (a hot spot disabled under an outline that
// stays). Steps that take no input (a sequence locks it) are passed over.
class cBrightNamesTakeClicks {
 public:
  void Look(const std::string& where) {
    cGUIManager* gui = cGUIManager::GetInstance();
    const bool puzzle = PuzzleHoldsTheScreen();
    std::vector<int> shown;
    gui->GetShownMenuIds(shown);
    const int filter = cGUIMenu::GetChannelFilter();
    cGUIMenu::ClearChannelFilter();  // what a click with nothing held reaches
    for (size_t i = 0; i < shown.size(); ++i) {
      cGUIMenu* menu = gui->GetMenu(shown[i]);
      if (!menu || !gui->MenuReceivesInput(shown[i])) continue;
      for (int k = 0; k < menu->GetComponentCount(); ++k)
        for (const cBright& bright : BrightOf(menu->GetComponentAt(k))) {
          // A picture the road itself clicks takes its click where the
          // scene answers it in code (a thing speared with the held stick,
          // a part dropped on its base), not by a component's event.
          const bool roadClicks =
              !bright.outline && roadClicked.count({shown[i], menu->GetComponentAt(k)->GetId()}) > 0;
          if (puzzle) puzzles.insert(bright.key);
          if (puzzles.count(bright.key)) continue;
          eSeen seen = Seen(shown, i, k, bright);
          if (roadClicks && seen == eSeen::kUntaken) seen = eSeen::kTaken;
          if (const char* dbg = std::getenv("CLICKS_DEBUG"); dbg && bright.key.find(dbg) != std::string::npos)
            fprintf(stderr, "DBG %s %s seen=%d\n", where.c_str(), bright.key.c_str(), int(seen));
          if (seen == eSeen::kNot || (seen == eSeen::kUntaken && bright.moving)) continue;
          cSeen& seenSoFar = names[bright.key];
          if (seen == eSeen::kTaken) {
            seenSoFar.untakenSince.clear();
            seenSoFar.taken = true;
          } else if (seenSoFar.untakenSince.empty()) {
            seenSoFar.untakenSince = where + ": shown in menu " + std::to_string(shown[i]) +
                                     (seenSoFar.taken ? " once done, where no click is taken any more"
                                                      : " where no click is taken, nor ever is");
          }
        }
    }
    if (filter >= 0) cGUIMenu::SetChannelFilter(filter);
  }

  // By the words and their picture: the first step of the last stretch in
  // which they showed and took no click.
  std::map<std::string, std::string> Faults() const {
    std::map<std::string, std::string> faults;
    for (const auto& [key, seen] : names)
      if (!seen.untakenSince.empty() && !puzzles.count(key)) faults[key] = seen.untakenSince;
    return faults;
  }

 private:
  // A pixel of a picture covers what lies under it from this opacity on
  // (about a third: a faint mist over words still lets them read).
  static constexpr int kCoveringAlpha = 80;
  // Points across a box, kAcross by kDown (and as many along an outline):
  // it shows when more than half of them are not covered.
  static constexpr int kAcross = 5, kDown = 3;
  // A component that takes clicks over this share of the screen marks no
  // place.
  static constexpr float kWholeScreen = 0.9f;

  enum class eSeen { kNot, kUntaken, kTaken };
  // A bright thing a window's picture draws: a spot's outline with its
  // words, or words written large; its box in world units.
  struct cBright {
    Rect4f box;
    std::string key;
    bool outline = false;
    bool moving = false;  // on its way: judged only by a click it takes
  };

  // Words that name a thing hold a word of two letters or more, and are
  // few: digits, signs and single letters are a puzzle's values and marks
  // ("3", "+1^-1", "A", ":)"), and a sentence (a newspaper's headline) is
  // text to read.
  static bool IsName(const std::string& words) {
    constexpr int kMostWords = 5;
    int count = 0;
    bool letters = false;
    for (size_t i = 0; i < words.size(); ++i) {
      const bool letter = std::isalpha(static_cast<unsigned char>(words[i])) != 0;
      letters = letters || (letter && i > 0 && std::isalpha(static_cast<unsigned char>(words[i - 1])));
      count += !std::isspace(static_cast<unsigned char>(words[i])) && words[i] != '^' &&
               (i == 0 || std::isspace(static_cast<unsigned char>(words[i - 1])) || words[i - 1] == '^');
    }
    return letters && count <= kMostWords;
  }
  // A puzzle's words are its clues, its pieces and its marks, which it gives
  // to read and to play: bright, so that they read, and judged by the
  // puzzle's own rules, not a click's, before, while and after it is played.
  // The interface shows the puzzle's skip button while one holds the screen:
  // what shows where input goes then is the puzzle's.
  static bool PuzzleHoldsTheScreen() {
    cGUIMenu* panel = cGUIManager::GetInstance()->GetMenu(MENU_UI_PANEL);
    iGUIComponent* skip = panel ? panel->GetComponent(CMP_SKIP_BUTTON) : nullptr;
    return skip && skip->IsVisible();
  }
  static bool Shows(iGUIComponent* c) {
    cWindow* window = c ? dynamic_cast<cWindow*>(c) : nullptr;
    return window && !dynamic_cast<cHotlink*>(c) && c->IsVisible() && c->GetAlpha() >= 0.5f && window->GetTexture();
  }
  // Words whose rule is not a click's: a hunt's objects, which the hunt's
  // list names (one not on it, or of the other game drawn over the same
  // room, takes no find).
  static bool Judged(iGUIComponent* c) { return c->GetState().clickEvent != EV_HO_OBJECT_CLICKED; }
  // A picture on its way (a found object flying to the list, a thing
  // dropping into reach) counts when it takes a click, and is passed over
  // when it takes none: it may be taken once it lands.
  static bool Moving(iGUIComponent* c) {
    const cGUITransform* moving = c->PeekTransform();
    return moving && moving->IsBusy();
  }
  // The bright things a shown window's picture draws: its spots' outlines
  // (with their words), and the names it writes large elsewhere.
  std::vector<cBright> BrightOf(iGUIComponent* c) const {
    std::vector<cBright> bright;
    if (!Shows(c) || !Judged(c)) return bright;
    const std::string name = KitPictureName(c);
    const auto picture = pictures.find(name);
    const auto written = words.find(name);
    if (picture == pictures.end() || picture->second.width <= 0) return bright;
    const int w = picture->second.width, h = picture->second.height;
    const bool moving = Moving(c);
    const auto where = [&name](const std::string& words, int width, int height, int x, int y) {
      return "\"" + words + "\" (" + std::to_string(width) + "x" + std::to_string(height) + "@" + std::to_string(x) + "," +
             std::to_string(y) + " of data/" + name + ")";
    };
    for (const datakit::DrawnPlace& spot : picture->second.places)
      if (spot.outline && InShownPart(c, w, h, spot))
        bright.push_back({PictureBoxInWorld(c, w, h, spot),
                          "outline " + where(spot.words, spot.width, spot.height, spot.x, spot.y), true, moving});
    if (written == words.end()) return bright;
    for (const datakit::DrawnWords& words : written->second) {
      const auto inSpot = [&words](const datakit::DrawnPlace& spot) {
        return spot.outline && spot.words == words.words && words.x >= spot.x && words.y >= spot.y &&
               words.x + words.width <= spot.x + spot.width && words.y + words.height <= spot.y + spot.height;
      };
      if (words.faint || !IsName(words.words) ||
          std::any_of(picture->second.places.begin(), picture->second.places.end(), inSpot))
        continue;
      bright.push_back(
          {WordsInWorld(c, w, h, words), where(words.words, words.width, words.height, words.x, words.y), false, moving});
    }
    return bright;
  }
  // Whether the middle of a place of a window's picture lies in the part
  // the window shows (an atlas's frame shows one cell).
  static bool InShownPart(iGUIComponent* c, int w, int h, const datakit::DrawnPlace& place) {
    Vec2 topLeft, bottomRight;
    c->GetTexCoord(1, &topLeft);
    c->GetTexCoord(2, &bottomRight);
    const float x = (float(place.x) + float(place.width) / 2) / float(w);
    const float y = (float(place.y) + float(place.height) / 2) / float(h);
    return x >= std::min(topLeft.x, bottomRight.x) && x <= std::max(topLeft.x, bottomRight.x) &&
           y >= std::min(topLeft.y, bottomRight.y) && y <= std::max(topLeft.y, bottomRight.y);
  }
  // A component that takes a click anywhere on the screen (the shade under
  // an open close-up, which closes it from outside the close-up) marks no
  // place.
  static bool MarksAPlace(iGUIComponent* c) {
    Vec2 origin, screen;
    GetVirtualOriginWorld(&origin);
    GetWorldScreenSize(&screen);
    return Area(Overlap(HitBox(c), {origin.x, origin.y, origin.x + screen.x, origin.y - screen.y})) <
           kWholeScreen * screen.x * screen.y;
  }
  // A click there is taken: an enabled component the click reaches posts
  // an event of its own for it (a press that starts a drag counts).
  static bool TakesAClick(Vec2 p) {
    cGUIManager* gui = cGUIManager::GetInstance();
    for (const auto& [menuId, id] : gui->ComponentsAt(p.x, p.y)) {
      cGUIMenu* menu = gui->GetMenu(menuId);
      iGUIComponent* c = menu ? menu->GetComponent(id) : nullptr;
      if (!c || !MarksAPlace(c)) continue;
      const iGUIComponent::cState& st = c->GetState();
      if (st.clickEvent > 0 || st.pressEvent > 0 || st.heldEvent > 0) return true;
    }
    return false;
  }
  // Whether a bright thing drawn by component k of the i-th shown menu
  // shows (words: their letters; an outline: its band, not covered by a
  // picture drawn after it, later in its menu or in a menu shown above),
  // and whether a click in its box is taken.
  eSeen Seen(const std::vector<int>& shown, size_t i, int k, const cBright& bright) {
    cGUIManager* gui = cGUIManager::GetInstance();
    const std::string own = KitPictureName(gui->GetMenu(shown[i])->GetComponentAt(k));
    const Rect4f& box = bright.box;
    const Vec2 band = PixelsToWorldSize(3, 3);
    int open = 0, count = 0, inside = 0, taking = 0;
    for (int a = 0; a < kAcross; ++a)
      for (int d = 0; d < kDown; ++d) {
        const float fx = (float(a) + 0.5f) / kAcross, fy = (float(d) + 0.5f) / kDown;
        const Vec2 p(box.left + fx * (box.right - box.left), box.top - fy * (box.top - box.bottom));
        if (gui->IsInsideInputRect(p.x, p.y)) {
          ++inside;
          taking += TakesAClick(p);
        }
        // An outline shows by its band: points along its four sides.
        const Vec2 q = !bright.outline ? p
                       : d == 0        ? Vec2(p.x, box.top - band.y)
                       : d == kDown - 1 ? Vec2(p.x, box.bottom + band.y)
                       : a < kAcross / 2 ? Vec2(box.left + band.x, p.y)
                                         : Vec2(box.right - band.x, p.y);
        ++count;
        open += !Covered(shown, i, k, own, q);
      }
    if (open * 2 <= count || inside == 0) return eSeen::kNot;
    return taking * 2 >= inside ? eSeen::kTaken : eSeen::kUntaken;
  }
  bool Covered(const std::vector<int>& shown, size_t i, int k, const std::string& own, Vec2 p) {
    cGUIManager* gui = cGUIManager::GetInstance();
    for (size_t m = i; m < shown.size(); ++m) {
      cGUIMenu* menu = gui->GetMenu(shown[m]);
      for (int j = m == i ? k + 1 : 0; menu && j < menu->GetComponentCount(); ++j) {
        iGUIComponent* c = menu->GetComponentAt(j);
        if (!Shows(c) || dynamic_cast<cWindow*>(c)->GetSprite().destBlend == plat::BLEND_ONE) continue;
        const std::string name = KitPictureName(c);
        if (name == own || pictures.find(name) == pictures.end()) continue;
        if (PictureAt(opacities, c, p) >= kCoveringAlpha) return true;
      }
    }
    return false;
  }

  std::map<std::string, std::vector<datakit::DrawnWords>> words = KitWords(true);
  std::map<std::string, cPicturePlaces> pictures = KitPlaces();
  cOpacities opacities;
  // By the bright thing: whether a click on it was ever taken, and where
  // the last stretch began in which it showed and took no click (empty
  // once a click on it is taken).
  struct cSeen {
    bool taken = false;
    std::string untakenSince;
  };
  std::map<std::string, cSeen> names;
  std::set<std::string> puzzles;  // the bright things of puzzles
  // The pictures the road's scripts click, by menu and component.
  std::set<std::pair<int, int>> roadClicked = [] {
    std::set<std::pair<int, int>> clicked;
    for (const cRoadClick& click : RoadClicks()) clicked.insert({click.menu, click.component});
    return clicked;
  }();
};

}  // namespace roadlook
