// Every hot spot the road makes a player click lies on a place the data kit
// draws and names: a thing with no picture of its own (a door in a wall, a
// spot that opens a close-up) is outlined with its words on the picture
// under it, so that a player sees it before the pointer finds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Rect4f.h"
#include "engine/core/Utils.h"
#include "engine/core/Vec2.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/gui/iGUIComponent.h"
#include "engine/render/cSprite.h"
#include "game/scenes/bonus_first/Scene83Ids.h"
#include "game/scenes/bonus_second/Scene88Ids.h"
#include "game/scenes/bonus_second/Scene94Ids.h"
#include "game/scenes/bonus_second/Scene96Ids.h"
#include "game/scenes/floor1_second/Scene56Ids.h"
#include "game/scenes/common/cHOGameCartridge.h"
#include "game/scenes/floor2_west/Scene24Ids.h"
#include "game/scenes/floor2_west/Scene63Ids.h"
#include "game/state/SceneEvents.h"
#include "game/ui/UIPanelLayout.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "tests/game/scenes/RegisteredScenes.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/RoadKitLook.h"
#include "tools/datakit/Guide.h"
#include "tools/datakit/Kit.h"
#include "tools/driver/cPlaythrough.h"
#include "tools/driver/cRoad.h"

namespace {

using namespace roadlook;


class RoadSpotsKit : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
    MakeMapMarkers(4);
  }

  static std::string OwnName(iGUIComponent* c) { return KitPictureName(c); }
  const cPicturePlaces* OwnPicture(iGUIComponent* c) const {
    const auto picture = pictures.find(OwnName(c));
    return picture != pictures.end() ? &picture->second : nullptr;
  }
  // A kit picture a window of the menu shows over a world point.
  struct cUnder {
    iGUIComponent* window;
    std::string name;
    const cPicturePlaces* picture;
  };
  // The kit pictures shown over the point, top first.
  std::vector<cUnder> PicturesUnder(cGUIMenu* menu, Vec2 point) const {
    std::vector<cUnder> under;
    for (int k = menu->GetComponentCount() - 1; k >= 0; --k) {
      iGUIComponent* c = menu->GetComponentAt(k);
      cWindow* window = c ? dynamic_cast<cWindow*>(c) : nullptr;
      if (!window || dynamic_cast<cHotlink*>(c) || !c->IsVisible() || !window->GetTexture()) continue;
      const Vec2 uv = DrawnUV(c, point);
      const std::string name = OwnName(c);
      if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1 || name.empty()) continue;
      const auto picture = pictures.find(name);
      if (picture != pictures.end()) under.push_back({c, name, &picture->second});
    }
    return under;
  }
  // The pixel of the picture that the window shows at a world point (its
  // corners' texture coordinates give the part of the picture it shows).
  // Where a world point lies across the box a window's picture is drawn in
  // (an atlas frame's own box), 0 to 1 from its top-left corner.
  static Vec2 DrawnUV(iGUIComponent* window, Vec2 point) {
    const Rect4f box = DrawnBox(window);
    return {(point.x - box.left) / (box.right - box.left), (box.top - point.y) / (box.top - box.bottom)};
  }
  static std::pair<int, int> PixelAt(const cUnder& under, Vec2 point) {
    Vec2 topLeft, topRight, bottomLeft;
    const Vec2 uv = DrawnUV(under.window, point);
    under.window->GetTexCoord(1, &topLeft);
    under.window->GetTexCoord(3, &topRight);
    under.window->GetTexCoord(0, &bottomLeft);
    return {int((topLeft.x + uv.x * (topRight.x - topLeft.x)) * under.picture->width),
            int((topLeft.y + uv.y * (bottomLeft.y - topLeft.y)) * under.picture->height)};
  }
  // The labelled place of the picture that lies under the point, if any.
  static const datakit::DrawnPlace* PlaceAt(const cUnder& under, Vec2 point) {
    const auto [x, y] = PixelAt(under, point);
    for (const datakit::DrawnPlace& place : under.picture->places)
      if (x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height) return &place;
    return nullptr;
  }
  // What the player sees at the point: the words of a labelled place on
  // a picture shown there, or the name of a thing drawn there with a
  // picture of its own that says what it is in bright words (not a glow
  // added onto the room, and smaller than half the lowest picture there: a
  // shade or light is no thing, nor is a see-through one that names
  // nothing); empty when neither. A picture that says nothing of what it is
  // draws no thing: the player would take it for decor.
  std::string DrawnAt(cGUIMenu* menu, Vec2 point) const {
    const std::vector<cUnder> shown = PicturesUnder(menu, point);
    if (shown.empty()) return "";
    const Vec2 lowest = *shown.back().window->GetSize();
    for (const cUnder& under : shown) {
      const Vec2 size = *under.window->GetSize();
      const bool glow = dynamic_cast<cWindow*>(under.window)->GetSprite().destBlend == plat::BLEND_ONE;
      if (&under != &shown.back() && under.picture->named && !glow && size.x * size.y * 2 < lowest.x * lowest.y)
        return under.name;
      if (const datakit::DrawnPlace* place = PlaceAt(under, point)) return place->words;
    }
    return "";
  }
  // Whether the point lies on a place drawn on the lowest picture there.
  bool OutlinedOnBackdrop(cGUIMenu* menu, Vec2 point) const {
    const std::vector<cUnder> shown = PicturesUnder(menu, point);
    if (shown.empty()) return false;
    return PlaceAt(shown.back(), point) != nullptr;
  }
  // The outline that would show the hot spot on the lowest picture under
  // its click point: the kit row's argument, for the failure's message.
  std::string OutlineFor(cGUIMenu* menu, iGUIComponent* spot, const std::string& words) const {
    const std::vector<cUnder> under = PicturesUnder(menu, WorldClickPoint(spot));
    if (under.empty()) return "no kit picture lies under it";
    const cUnder& back = under.back();
    const auto [x, y] = PixelAt(back, WorldClickPoint(spot));
    const Rect4f box = HitBox(spot);
    auto [left, top] = PixelAt(back, Vec2(box.left, box.top));
    auto [right, bottom] = PixelAt(back, Vec2(box.right, box.bottom));
    left = std::clamp(left, 0, back.picture->width - 1), right = std::clamp(right, left + 1, back.picture->width);
    top = std::clamp(top, 0, back.picture->height - 1), bottom = std::clamp(bottom, top + 1, back.picture->height);
    return "its click lands at " + std::to_string(x) + "," + std::to_string(y) + " of data/" + back.name +
           "; an outline there: spot=" + std::to_string(right - left) + "x" +
           std::to_string(bottom - top) + "@" + std::to_string(left) + "," + std::to_string(top) + ":" + words;
  }

  // The outline over a hot spot's whole box on a picture under it, in the
  // picture's pixels: the kit row's argument, run on past the picture's top
  // or bottom edge where the box does.
  static std::string SpotOver(const cUnder& under, iGUIComponent* spot, const std::string& words) {
    const Rect4f box = HitBox(spot);
    const auto [left, top] = PixelAt(under, Vec2(box.left, box.top));
    const auto [right, bottom] = PixelAt(under, Vec2(box.right, box.bottom));
    return "data/" + under.name + " spot=" + std::to_string(right - left) + "x" + std::to_string(bottom - top) + "@" +
           std::to_string(left) + "," + std::to_string(top) + ":" + words;
  }

  // A hot spot over half the picture under it or more is the room itself
  // (a dark room the flashlight lights wherever it is used).
  bool CoversTheRoom(cGUIMenu* menu, iGUIComponent* spot) const {
    const std::vector<cUnder> under = PicturesUnder(menu, WorldClickPoint(spot));
    if (under.empty()) return false;
    const Rect4f box = HitBox(spot);
    const Vec2 room = *under.back().window->GetSize();
    return (box.right - box.left) * (box.top - box.bottom) * 2 >= room.x * room.y;
  }

  std::map<std::string, cPicturePlaces> pictures = KitPlaces();
};

// Things that show only once a step is done are not seen from a scene's
// starting state; each is drawn, and outlined with its words, where it
// takes the click in the state that step leaves: the rollercoaster's box,
// opened by the shim, shows its arrow in the open box's last frame; the
// golf ball that rolls out of the glass tube is outlined in the last frame
// of its roll, which the room shows until the ball is taken (no outline
// stays on the room once it is gone).
struct cShownLater {
  const char* scene;
  int record, bit;  // the step done
  int menu, component;
  const char* picture;  // the frames the place is drawn in
  const char* words;    // of the outline there; null: the picture's own name
};
const cShownLater kShownLater[] = {
    {"cScene88", 88, scene88::BIT_BOX_OPEN, scene88::MENU_SCENE_88_BOX_ZOOM, scene88::CMP_ARROW,
     "ce/scene88/rollercoaster_box_anim.png", "Arrow"},
    {"cScene83", 83, scene83::BIT_ROPE_CUT, scene83::MENU_SCENE_83, scene83::ITEM_GOLF_BALL,
     "ce/scene83/ball_anim.png", "Golf^ball"},
    // The jack's lever shows once the door stands on the jack; the picture
    // names itself.
    {"cScene56", 56, scene56::BIT_RAISED_1, scene56::MENU_SCENE_56, scene56::CMP_LEVER_SPOT, "scene56/jack_lever.png",
     nullptr},
};

bool ShownLater(int menu, int component) {
  return std::any_of(std::begin(kShownLater), std::end(kShownLater),
                     [&](const cShownLater& s) { return s.menu == menu && s.component == component; });
}

TEST_F(RoadSpotsKit, EveryHotSpotTheRoadClicksLiesOnADrawnNamedPlace) {
  const std::vector<cRoadClick> clicks = RoadClicks();
  ASSERT_FALSE(clicks.empty());
  int checked = 0;
  for (cMade& made : MakeAllScenes()) {
    Enter(*made.scene);
    for (const cRoadClick& click : clicks) {
      cGUIMenu* menu = gui->GetMenu(click.menu);
      iGUIComponent* spot = menu ? menu->GetComponent(click.component) : nullptr;
      if (!spot || ShownLater(click.menu, click.component)) continue;
      if (!dynamic_cast<cHotlink*>(spot)) {
        // A thing clicked on its own picture: that picture says what it is,
        // or a labelled place shows where it is. (One shown only later, by
        // a step of the road, is not seen from here.)
        // (A button, a text or a plain colour the program draws itself is
        // not the kit's to judge.)
        const cPicturePlaces* own = OwnPicture(spot);
        if (own == nullptr || !spot->IsVisible() || spot->GetAlpha() <= 0.0f) continue;
        ++checked;
        EXPECT_TRUE(own->named || DrawnAt(menu, WorldClickPoint(spot)) != "")
            << made.name << " menu " << click.menu << " picture " << click.component << " (" << click.where
            << ", data/" << OwnName(spot)
            << ") is drawn nowhere: its own picture names nothing in bright words and no labelled place lies under it";
        continue;
      }
      ++checked;
      if (CoversTheRoom(menu, spot)) continue;
      EXPECT_NE(DrawnAt(menu, WorldClickPoint(spot)), "")
          << made.name << " menu " << click.menu << " hot spot " << click.component << " (" << click.where
          << ") lies on no drawn place; " << OutlineFor(menu, spot, click.says);
      // A place outlined on a backdrop made of two pictures, one above the
      // other, is outlined on both where its hot spot stands over both, not
      // only on the half its middle lies on.
      if (!OutlinedOnBackdrop(menu, WorldClickPoint(spot))) continue;
      const Rect4f box = HitBox(spot);
      const float inset = (box.top - box.bottom) / 8, x = WorldClickPoint(spot).x;
      const Vec2 top(x, box.top - inset), bottom(x, box.bottom + inset);
      const std::vector<cUnder> aboveShown = PicturesUnder(menu, top), belowShown = PicturesUnder(menu, bottom);
      if (aboveShown.empty() || belowShown.empty() || aboveShown.back().name == belowShown.back().name) continue;
      for (const Vec2& end : {top, bottom})
        EXPECT_NE(DrawnAt(menu, end), "")
            << made.name << " menu " << click.menu << " hot spot " << click.component << " (" << click.where
            << ") stands over " << aboveShown.back().name << " and " << belowShown.back().name
            << " and is drawn on one only; outlines there: " << SpotOver(aboveShown.back(), spot, click.says)
            << " and " << SpotOver(belowShown.back(), spot, click.says);
    }
    Leave();
  }
  EXPECT_GT(checked, 0);
}

TEST_F(RoadSpotsKit, ThingsShownOnlyOnceAStepIsDoneAreDrawnWhereTheyAreTaken) {
  for (const cShownLater& later : kShownLater) {
    bool found = false;
    for (cMade& made : MakeAllScenes()) {
      if (made.name != later.scene) continue;
      found = true;
      SetBitOf(later.record, later.bit);
      Enter(*made.scene);
      cGUIMenu* menu = gui->GetMenu(later.menu);
      ASSERT_NE(menu, nullptr) << later.scene;
      gui->ShowMenu(later.menu);
      iGUIComponent* thing = menu->GetComponent(later.component);
      ASSERT_NE(thing, nullptr) << later.scene;
      EXPECT_TRUE(thing->IsEnabled()) << later.scene << " " << later.words;
      const Vec2 point = WorldClickPoint(thing);
      std::string words, where;
      bool named = false;
      for (const cUnder& under : PicturesUnder(menu, point)) {
        if (under.name != later.picture) continue;
        const auto [x, y] = PixelAt(under, point);
        where = std::to_string(x) + "," + std::to_string(y);
        named = under.picture->named;
        if (const datakit::DrawnPlace* place = PlaceAt(under, point)) words = place->words;
      }
      if (later.words)
        EXPECT_EQ(words, later.words) << later.scene << ": the click lands at " << where << " of data/" << later.picture;
      else
        EXPECT_TRUE(named) << later.scene << ": the click lands at " << where << " of data/" << later.picture
                           << ", which names nothing";
      Leave();
    }
    EXPECT_TRUE(found) << later.scene << " is not registered";
  }
}

// A thing the road takes from a room or a close-up says what it is on its
// own picture, or an outlined place on it does (the cake the saw lies in):
// a tuner, a mop or a bucket drawn as a plain box named after its file
// reads as part of the room, and a new player walks past it.
TEST_F(RoadSpotsKit, EveryThingTheRoadTakesSaysWhatItIs) {
  std::vector<cRoadClick> takes;
  for (const cRoadClick& click : RoadClicks())
    if (click.takes) takes.push_back(click);
  ASSERT_FALSE(takes.empty());
  std::set<std::pair<int, int>> checked;
  for (cMade& made : MakeAllScenes()) {
    Enter(*made.scene);
    for (const cRoadClick& click : takes) {
      cGUIMenu* menu = gui->GetMenu(click.menu);
      iGUIComponent* thing = menu ? menu->GetComponent(click.component) : nullptr;
      const cPicturePlaces* own = thing && !dynamic_cast<cHotlink*>(thing) ? OwnPicture(thing) : nullptr;
      if (!own || !checked.insert({click.menu, click.component}).second) continue;
      EXPECT_TRUE(own->named || !own->places.empty())
          << made.name << " menu " << click.menu << " picture " << click.component << " (" << click.where << ", "
          << click.says << "): data/" << OwnName(thing) << " is taken but its picture writes no name";
    }
    Leave();
  }
  EXPECT_FALSE(checked.empty());
}

// Words that the pictures of one road menu write large do not cover each
// other, as on location 83's circuit box, where "Open lid" lay over "Latch
// handle". The pictures of a menu may all show together, but for two that
// stand in one place (a thing's states: a door shut and open, a lamp off
// and lit), which show one at a time, and two that say the same words.
TEST_F(RoadSpotsKit, WordsOfPicturesShownTogetherLieApart) {
  std::vector<int> roadMenus;
  for (const cRoadClick& click : RoadClicks())
    if (std::find(roadMenus.begin(), roadMenus.end(), click.menu) == roadMenus.end()) roadMenus.push_back(click.menu);
  const std::map<std::string, std::vector<datakit::DrawnWords>> words = KitWords();
  struct cWritten {
    iGUIComponent* window;
    std::string picture;
    datakit::DrawnWords words;
    Rect4f box;
    int drawn;  // the window's place in the menu's drawing order
  };
  // Words under the middle half of a solid picture drawn after them (under
  // any of it, if it is drawn as a whole rectangle) are hidden (a thing in a
  // drawer that is still shut): they clash with nothing.
  const auto hidden = [&](cGUIMenu* menu, const cWritten& w) {
    for (int k = w.drawn + 1; k < menu->GetComponentCount(); ++k) {
      iGUIComponent* c = menu->GetComponentAt(k);
      if (!c || !dynamic_cast<cWindow*>(c) || dynamic_cast<cHotlink*>(c) || !c->IsVisible() || c->GetAlpha() < 1.0f ||
          dynamic_cast<cWindow*>(c)->GetSprite().destBlend == plat::BLEND_ONE)
        continue;
      const cPicturePlaces* cover = OwnPicture(c);
      if (!cover || !cover->solid) continue;
      const Rect4f box = HitBoxOfWindow(c);
      const float part = cover->whole ? 0.0f : 0.25f;
      const float w4 = (box.right - box.left) * part, h4 = (box.top - box.bottom) * part;
      const Rect4f middle{box.left + w4, box.top - h4, box.right - w4, box.bottom + h4};
      if (Area(Overlap(middle, w.box)) >= 0.999f * Area(w.box)) return true;
    }
    return false;
  };
  std::set<std::string> reported;
  for (cMade& made : MakeAllScenes()) {
    Enter(*made.scene);
    for (int menuId : roadMenus) {
      cGUIMenu* menu = gui->GetMenu(menuId);
      if (!menu) continue;
      std::vector<cWritten> written;
      for (int k = 0; k < menu->GetComponentCount(); ++k) {
        iGUIComponent* c = menu->GetComponentAt(k);
        if (!c || !dynamic_cast<cWindow*>(c) || dynamic_cast<cHotlink*>(c) || !c->IsVisible() || c->GetAlpha() <= 0.0f) continue;
        const std::string name = OwnName(c);
        const auto found = words.find(name);
        const cPicturePlaces* picture = OwnPicture(c);
        if (found == words.end() || !picture || picture->width <= 0) continue;
        for (const datakit::DrawnWords& w : found->second)
          written.push_back({c, name, w, WordsInWorld(c, picture->width, picture->height, w), k});
      }
      for (size_t a = 0; a < written.size(); ++a)
        for (size_t b = a + 1; b < written.size(); ++b) {
          const cWritten &one = written[a], &two = written[b];
          if (one.words.words == two.words.words) continue;
          if (one.window != two.window) {
            const Rect4f p = HitBoxOfWindow(one.window), q = HitBoxOfWindow(two.window);
            if (Area(Overlap(p, q)) > 0.8f * std::max(Area(p), Area(q))) continue;  // one thing's states
          }
          const float common = Area(Overlap(one.box, two.box));
          if (common <= 0.2f * std::min(Area(one.box), Area(two.box)) || hidden(menu, one) || hidden(menu, two))
            continue;
          const std::string key = one.picture + "|" + one.words.words + "|" + two.picture + "|" + two.words.words;
          if (!reported.insert(key).second) continue;
          ADD_FAILURE() << made.name << " menu " << menuId << ": " << Written(one.picture, one.words) << " and "
                        << Written(two.picture, two.words) << " cover each other";
        }
    }
    Leave();
  }
}

// Hot spots that the scenes place where their own rules say, not where the
// art lies, at or past an edge of the screen or the panel: each still takes
// a click where the road clicks it and on most of its box.
struct cFixedSpot {
  const char* scene;
  int menu, component;
  // Its menu is shown over the interface: the panel lies under it, not over.
  bool overPanel = false;
};
constexpr cFixedSpot kFixedSpots[] = {
    // The lit door's hit rectangle runs past the left edge.
    {"cScene24", scene24::MENU_SCENE_24, scene24::CMP_DOOR},
    // The folded origami's place, at the panel's top.
    {"cScene63", scene63::MENU_SCENE_63, scene63::OBJ_ORIGAMI},
    // The finale's skip, centred on the screen's bottom over everything.
    {"cScene94", scene94::MENU_SCENE_94_FINALE, scene94::CMP_SKIP, true},
    // The junk store's objects by their top-left corners: the robot, the
    // thermometer and the chain past the top edge, the wallet and the
    // submarine past the left, the animal trap at the list's top.
    {"cScene96", scene96::MENU_SCENE_96, scene96::OBJ_ROBOT},
    {"cScene96", scene96::MENU_SCENE_96, 118},
    {"cScene96", scene96::MENU_SCENE_96, 136},
    {"cScene96", scene96::MENU_SCENE_96, 108},
    {"cScene96", scene96::MENU_SCENE_96, 124},
    {"cScene96", scene96::MENU_SCENE_96, 109},
};

// Every hot spot the road clicks lies on the screen, all of it, and clear
// of the interface's bottom panel (its outline with the panel up, as it
// stands in a hidden-object scene and whenever the pointer is over it): the
// place the road clicks and most of the box that takes the click, so that a
// player who aims at the thing hits it. The well yard's way on ran past the
// right edge, the cellar's glove lay half off the screen and its wheel and
// medal under the list. A picture that takes clicks only where it is drawn
// takes them in the part its kit picture draws. A spot a scene places
// itself (above) needs its clicked point and over half of its box there.
TEST_F(RoadSpotsKit, EveryHotSpotTheRoadClicksLiesOnTheScreenClearOfThePanel) {
  Vec2 origin, screen;
  GetVirtualOriginWorld(&origin);
  GetWorldScreenSize(&screen);
  const float edge = PixelsToWorldSize(2, 2).x;  // rounding
  const Rect4f onScreen{origin.x - edge, origin.y + edge, origin.x + screen.x + edge, origin.y - screen.y - edge};
  const auto shownOnScreen = [&](Vec2 p) {
    return p.x >= onScreen.left && p.x <= onScreen.right && p.y <= onScreen.top && p.y >= onScreen.bottom;
  };
  const std::vector<Vec2> outline(uipanel::Outline().begin(), uipanel::Outline().end());
  // In a hidden-object scene the list panel stands up all the time, its
  // picture across the screen from design pixel 656 down.
  Vec2 listTop;
  VirtualToWorld(&listTop, 0, 656);
  bool listUp = false;
  const auto offPanel = [&](Vec2 p) { return !PointInPolygon(&p, &outline) && !(listUp && p.y < listTop.y); };
  constexpr int kSamples = 9;           // a grid of points across the box
  constexpr float kClearShare = 0.75f;  // of them off the panel
  const std::vector<cRoadClick> clicks = RoadClicks();
  std::set<std::pair<int, int>> checked;
  for (cMade& made : MakeAllScenes()) {
    Enter(*made.scene);
    listUp = dynamic_cast<cHOGameCartridge*>(made.scene) != nullptr;
    for (const cRoadClick& click : clicks) {
      cGUIMenu* menu = gui->GetMenu(click.menu);
      iGUIComponent* spot = menu ? menu->GetComponent(click.component) : nullptr;
      if (!spot || !checked.insert({click.menu, click.component}).second || CoversTheRoom(menu, spot)) continue;
      const cFixedSpot* fixed = nullptr;
      for (const cFixedSpot& f : kFixedSpots)
        if (made.name == f.scene && click.menu == f.menu && click.component == f.component) fixed = &f;
      const bool overPanel = fixed && fixed->overPanel;
      const auto clearAt = [&](Vec2 p) { return shownOnScreen(p) && (overPanel || offPanel(p)); };
      Rect4f box = HitBox(spot);
      const iGUIComponent::cState& st = spot->GetState();
      const cPicturePlaces* own = OwnPicture(spot);
      if (spot->IsPixelHitTest() && !st.clipOn && st.hitPolygon.empty() && own && own->shown.width > 0)
        box = PictureBoxInWorld(spot, own->width, own->height, own->shown);
      int clear = 0;
      for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j) {
          const float fx = (float(i) + 0.5f) / kSamples, fy = (float(j) + 0.5f) / kSamples;
          clear += clearAt(Vec2(box.left + fx * (box.right - box.left), box.top - fy * (box.top - box.bottom)));
        }
      const bool inside = box.left >= onScreen.left && box.right <= onScreen.right && box.top <= onScreen.top &&
                          box.bottom >= onScreen.bottom;
      const bool takes = fixed ? clear * 2 > kSamples * kSamples : inside && clear >= kClearShare * kSamples * kSamples;
      Vec2 topLeft, bottomRight;
      const Vec2 corner0(box.left, box.top), corner1(box.right, box.bottom);
      WorldToPixel(&corner0, &topLeft);
      WorldToPixel(&corner1, &bottomRight);
      EXPECT_TRUE(takes && clearAt(WorldClickPoint(spot)))
          << made.name << " menu " << click.menu << " hot spot " << click.component << " (" << click.where << ", "
          << click.says << ") takes clicks from pixel " << int(topLeft.x) << "," << int(topLeft.y) << " to "
          << int(bottomRight.x) << "," << int(bottomRight.y) << ": " << (inside ? "on" : "not all on")
          << " the screen, " << clear << " of " << kSamples * kSamples << " points of it and "
          << (clearAt(WorldClickPoint(spot)) ? "" : "not ") << "its middle on the screen off the panel";
    }
    Leave();
  }
  EXPECT_FALSE(checked.empty());
}

}  // namespace
