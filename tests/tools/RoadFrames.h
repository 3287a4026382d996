#pragma once

// Pictures of the data kit drawn past the frame of the close-up they belong
// to, or over the interface's panels, on a screen the road shows.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Rect4f.h"
#include "engine/core/Utils.h"
#include "engine/core/Vec2.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cWindow.h"
#include "game/ui/UIHOIds.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIPanelLayout.h"
#include "game/ui/UIPanelSlide.h"
#include "game/ui/UITopBarIds.h"
#include "tests/tools/RoadKitLook.h"

namespace roadlook {

// Pictures that a scene's own rules place past their close-up's frame or
// over the bottom panel, or move there, each by the fault it gives and why
// it stays: an opaque picture (a JPEG has no clear parts) placed at a given
// point and size, a thing that falls, slides or follows the pointer out of
// the frame, a foreground plant centred at the panel's height.
struct cPlacedSpill {
  const char* fault;
  const char* why;
};
inline constexpr cPlacedSpill kPlacedSpills[] = {
    {"data/scene0/zmw_overrock.jpg past the frame of menu 110336",
     "the rock detail, 181 x 164 pixels, placed across the wall close-up's lower edge"},
    {"data/scene1/overdryer_739_194.jpg past the frame of menu 110220",
     "the foreground strip, 739 x 194 pixels, from the dryer close-up's lower edge down to the screen's"},
    {"data/scene1/zm_dryer.png past the frame of menu 110220", "the dryer in the hand follows the pointer"},
    {"data/scene2/overfallpiece.jpg past the frame of menu 110279",
     "the piece of the picture below the guitar, placed under the frame's lower edge"},
    {"data/scene8/zms_conncoverf1.png past the frame of menu 110369", "the unscrewed cover drops and turns away"},
    {"data/scene8/zms_boltleftbottom.png past the frame of menu 110369", "the loose bolts drop"},
    {"data/scene8/zms_boltlefttop.png past the frame of menu 110369", "the loose bolts drop"},
    {"data/scene8/zms_boltrightbottom.png past the frame of menu 110369", "the loose bolts drop"},
    {"data/scene8/zms_boltrighttop.png past the frame of menu 110369", "the loose bolts drop"},
    {"data/scene8/zms_overcover.jpg past the frame of menu 110369",
     "the strip below the switch box, 256 x 193 pixels, that the dropped cover and bolts fall behind"},
    {"data/scene11/over3.jpg past the frame of menu 103219", "the overlay centred 40 pixels below the screen's top"},
    {"data/scene13/overwaterstring.png past the frame of menu 110509",
     "the water string's top, 19 x 98 pixels from the screen's top edge"},
    {"data/scene13/z_waterstring.png past the frame of menu 110509",
     "the water string, 16 x 287 pixels, runs down from above the frame"},
    {"data/scene16/glass2.png past the frame of menu 103252", "the cut piece of glass falls out of view, turning"},
    {"data/scene18/m_back.png past the frame of menu 103230",
     "the carrier waits left of the machine's window, far left of the frame, and slides in (its clip "
     "rectangle takes clicks; it cuts nothing drawn)"},
    {"data/scene18/m_door.png past the frame of menu 103230", "the carrier's tray door waits with the carrier"},
    {"data/scene18/m_doorshadow.png past the frame of menu 103230", "the tray door's shadow waits with the carrier"},
    {"data/scene18/m_top.png past the frame of menu 103230", "the carrier's front waits with the carrier"},
    {"data/scene23/overcabsleft.jpg past the frame of menu 116534",
     "an opaque picture, 228 x 614 pixels, placed left of the cabinet close-up"},
    {"data/scene23/overcabsright.jpg past the frame of menu 116534",
     "an opaque picture, 185 x 613 pixels, placed right of the cabinet close-up"},
    {"data/scene23/overupperpart.jpg past the frame of menu 116534",
     "an opaque picture, 817 x 40 pixels, placed along the screen's top over the cabinet close-up"},
    {"data/scene31/maskoverslides.jpg past the frame of menu 110443",
     "the opaque mask over the slides, whose place keeps the slide slot's outline on its hot spot"},
    {"data/scene43/p_cover1.png past the frame of menu 116697", "the lower cover slides up out of the box when the item is placed"},
    {"data/scene62/p_patch.jpg past the frame of menu 103196",
     "an opaque patch centred right of the panel box close-up's frame"},
    {"data/ce/scene81/z_bolt0anim.png past the frame of menu 116730", "the bolts drop out of the panel"},
    {"data/ce/scene81/z_bolt1anim.png past the frame of menu 116730", "the bolts drop out of the panel"},
    {"data/ce/scene81/z_panelanim.png past the frame of menu 116730", "the opened panel slides down out of view"},
    {"data/ce/scene81/z_handle.png past the frame of menu 116730", "the handle turns down about its pivot"},
    {"data/ce/scene85/maskovercover.jpg past the frame of menu 116807",
     "the opaque mask, 196 x 512 pixels, right of the board, that the cover slides under"},
    {"data/ce/scene85/p_back1.jpg past the frame of menu 116807",
     "the board's opaque right half, centred at pixel (768, 320)"},
    {"data/ce/scene85/p_cover.png past the frame of menu 116807", "the cover slides off the board under the mask"},
    {"data/ce/scene93/p_back.jpg past the frame of menu 116847",
     "the panel's opaque background, its corner placed at pixel (384, 192)"},
    {"data/scene8/dust.png over the bottom panel", "the dust drifts down the room"},
    {"data/scene16/sawlower.png over the bottom panel", "the saw stands at its poses low in the room"},
    {"data/scene21/shadow2.png over the bottom panel", "the shadow's corner is placed at the panel's top and it moves"},
    {"data/scene66/numbers0.png over the bottom panel", "a counter's strip scrolls its digits past its window"},
    {"data/ce/scene90/front_plant_2.png over the bottom panel", "a foreground plant centred at the panel's height, swaying"},
    {"data/ce/scene90/front_plant_3.png over the bottom panel", "a foreground plant centred at the panel's height, swaying"},
    {"data/ce/scene90/front_plant_4.png over the bottom panel", "a foreground plant centred at the panel's height, swaying"},
};

// What a player sees of an open close-up lies inside its frame, and nothing
// a room or a close-up draws lies over the interface's panels, in any state
// the road visits: the trunk's lid across the whole screen, the triangle
// board's frames past its border, an open door of a room down over the
// bottom panel, the journal's arrival over the map button. What is measured
// is what is drawn: the pixels of each picture opaque enough to read as a
// thing, where the batcher drew them last (turned, moved, cut to a cell or
// an atlas frame). A light added onto the room or a faint shade is no thing.
//
// The close-up's frame is the border the scene asked the main menu to build
// into the close-up's menu (its corners and edges): everything else of that
// menu is drawn inside it. The panels are the bottom panel (the outline of
// its end pieces, wherever it slides), the hunt's list across the screen's
// bottom while a hunt is on, and the top bar while it shows (for what is
// drawn above it). A room's backdrop runs under the panels by design.
class cPicturesInFrames {
 public:
  // Looks at every menu shown now; `where` names the road's step.
  void Look(const std::string& where) {
    cGUIManager* gui = cGUIManager::GetInstance();
    std::vector<int> shown;
    gui->GetShownMenuIds(shown);
    const cAreas areas = Areas(shown);
    // An open close-up is shown between the modal shade and the panel.
    const auto at = [&](int id) { return int(std::find(shown.begin(), shown.end(), id) - shown.begin()); };
    const int shade = at(MENU_MODAL_SHADE), panel = at(MENU_UI_PANEL);
    for (int m = 0; m < int(shown.size()); ++m) {
      cGUIMenu* menu = gui->GetMenu(shown[size_t(m)]);
      if (!menu) continue;
      if (m == panel) LookAtPanel(menu, where);
      if (std::find(std::begin(kFlights), std::end(kFlights), shown[size_t(m)]) != std::end(kFlights)) continue;
      const bool closeUp = shade < m && m < panel;
      LookAtMenu(menu, areas, closeUp, areas.topBarAt >= 0 && m > areas.topBarAt, where);
    }
  }
  // Each fault's first sight, and at how many places along the road the
  // picture was seen so (one that an animation or a tween moves is seen at
  // many).
  std::map<std::string, std::string> Faults() const {
    std::map<std::string, std::string> out;
    for (const auto& [key, fault] : faults)
      out[key] = fault.first + (fault.second.size() > 1 ? "; seen at " + std::to_string(fault.second.size()) + " places" : "");
    // A picture turns where it is seen at two angles or more about one
    // place; one only set askew (a tilted hammer) or tumbling away (a
    // falling cover) sweeps nothing.
    for (const auto& [key, seen] : turned)
      for (const auto& [middle, angles] : seen.second)
        if (angles.size() > 1) out[key] = seen.first;
    return out;
  }

 private:
  // A picture's pixel is drawn from this opacity on (about a third, as for
  // words: a faint shade or mist lets what lies under it read).
  static constexpr int kDrawnAlpha = 80;
  // Slack along an edge, design pixels: a picture placed on a half pixel.
  static constexpr float kSlack = 3.0f;
  // The least of a picture that spills, square design pixels (a patch of
  // about 12 by 12; a strip of a rim a pixel wide is no thing).
  static constexpr float kLeast = 150.0f;
  // Of a button of the panel, the share a picture drawn over it may hide.
  static constexpr float kMostHidden = 0.15f;
  // A room's picture this share of the screen's width or wider is its
  // backdrop (or a layer of it), which runs under the panels.
  static constexpr float kBackdropWidth = 0.9f;
  // So is one over this share of the screen (a half of a backdrop split
  // down the middle).
  static constexpr float kBackdropArea = 0.4f;
  // Two pictures that share this much of the larger lie at one place (a
  // button's looks).
  static constexpr float kSamePlace = 0.8f;

  // The interface's layers that carry a copy of a scene's picture along
  // the path their rule sets, onto the panel: a found object flies to its
  // entry of the hunt's list, a taken item into the inventory bar.
  static constexpr int kFlights[] = {MENU_FOUND_EFFECTS, MENU_ITEM_EFFECT};

  struct cAreas {
    Rect4f screen;
    std::vector<Vec2> panel;  // the bottom panel's outline; empty while it is not shown
    Rect4f panelBox;
    // The panel's body as drawn (its picture and its end pieces): the part
    // of the outline a player sees as the panel.
    std::vector<cDrawnQuad> body;
    std::optional<Rect4f> list, topBar;
    int topBarAt = -1;  // the top bar's place in the drawing order of the menus
  };
  // What of a picture lies where it should not: its area in square design
  // pixels and the box round it in world units.
  struct cSpill {
    float area = 0.0f;
    Rect4f box{1e9f, -1e9f, -1e9f, 1e9f};
    void Add(Vec2 p, float cell) {
      area += cell;
      box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
      box.top = std::max(box.top, p.y), box.bottom = std::min(box.bottom, p.y);
    }
  };

  static float Pixel() { return PixelsToWorldSize(1, 1).x; }
  static bool Inside(Vec2 p, const Rect4f& r) { return p.x >= r.left && p.x <= r.right && p.y <= r.top && p.y >= r.bottom; }
  static bool Meets(const Rect4f& a, const Rect4f& b) { return Area(Overlap(a, b)) > 0.0f; }
  static Rect4f Grown(const Rect4f& r, float by) { return {r.left - by, r.top + by, r.right + by, r.bottom - by}; }
  // Design pixels, from the design area's top-left corner, for a message.
  static std::string PixelBox(const Rect4f& r) {
    Vec2 a, b;
    const Vec2 topLeft(r.left, r.top), bottomRight(r.right, r.bottom);
    WorldToPixel(&topLeft, &a);
    WorldToPixel(&bottomRight, &b);
    return std::to_string(int(std::lround(a.x))) + "," + std::to_string(int(std::lround(a.y))) + " to " +
           std::to_string(int(std::lround(b.x))) + "," + std::to_string(int(std::lround(b.y)));
  }
  // The pictures of the scenes: rooms, close-ups and what lies in them.
  static bool ScenePicture(const std::string& name) {
    return name.rfind("scene", 0) == 0 || name.rfind("ce/scene", 0) == 0;
  }
  static bool FramePiece(const std::string& name) { return name.rfind("ui/border_", 0) == 0; }

  static cAreas Areas(const std::vector<int>& shown) {
    cAreas areas;
    Vec2 origin, size;
    GetVirtualOriginWorld(&origin);
    GetWorldScreenSize(&size);
    areas.screen = {origin.x, origin.y, origin.x + size.x, origin.y - size.y};
    cGUIManager* gui = cGUIManager::GetInstance();
    cGUIMenu* panel = gui->IsMenuShown(MENU_UI_PANEL) ? gui->GetMenu(MENU_UI_PANEL) : nullptr;
    // The outline lies where the left end piece was made; it moves with it.
    cDrawnQuad end;
    iGUIComponent* leftEnd = panel ? panel->GetComponent(uipanel::kLeftEnd) : nullptr;
    if (leftEnd && leftEnd->IsVisible() && LastDrawn(leftEnd, &end)) {
      for (int id : {int(uislide::kPanelPicture), int(uipanel::kLeftEnd), int(uipanel::kRightEnd)}) {
        cDrawnQuad piece;
        if (Drawn(panel->GetComponent(id), &piece)) areas.body.push_back(piece);
      }
      Vec2 made;
      VirtualToWorld(&made, 0, 512);
      areas.panelBox = {1e9f, -1e9f, -1e9f, 1e9f};
      for (const Vec2& p : uipanel::Outline()) {
        const Vec2 at(p.x + end.left - made.x, p.y + end.top - made.y);
        areas.panel.push_back(at);
        areas.panelBox.left = std::min(areas.panelBox.left, at.x), areas.panelBox.right = std::max(areas.panelBox.right, at.x);
        areas.panelBox.top = std::max(areas.panelBox.top, at.y), areas.panelBox.bottom = std::min(areas.panelBox.bottom, at.y);
      }
    }
    // The hunt's list stands across the screen from design pixel 656 down
    // while its first entry shows.
    iGUIComponent* entry = panel ? panel->GetComponent(CMP_HO_ENTRY_BASE) : nullptr;
    if (entry && entry->IsVisible() && entry->GetEffectiveAlpha() > 0.1f) {
      Vec2 listTop;
      VirtualToWorld(&listTop, 0, 656);
      areas.list = Rect4f{areas.screen.left, listTop.y, areas.screen.right, areas.screen.bottom};
    }
    for (size_t m = 0; m < shown.size(); ++m) {
      if (shown[m] != MENU_TOP_BAR) continue;
      cGUIMenu* bar = gui->GetMenu(MENU_TOP_BAR);
      iGUIComponent* picture = bar ? bar->GetComponent(CMP_TOP_BAR_PICTURE) : nullptr;
      cDrawnQuad q;
      if (!picture || !picture->IsVisible() || picture->GetEffectiveAlpha() <= 0.1f || !LastDrawn(picture, &q)) continue;
      // Only the band the bar's picture draws (its top 48 pixels) is the bar.
      const Rect4f box = q.Bounds();
      areas.topBar = Rect4f{box.left, box.top, box.right, box.top - PixelsToWorldSize(48, 48).y};
      areas.topBarAt = int(m);
    }
    return areas;
  }

  // The box of a close-up's frame: round its corners and edges.
  static std::optional<Rect4f> FrameOf(cGUIMenu* menu) {
    std::optional<Rect4f> frame;
    for (int k = 0; k < menu->GetComponentCount(); ++k) {
      iGUIComponent* c = menu->GetComponentAt(k);
      cDrawnQuad q;
      if (!c || !c->IsVisible() || !LastDrawn(c, &q)) continue;
      const std::string name = KitPictureName(q.texture);
      if (name != "ui/border_0.png" && name != "ui/border_1.png" && name != "ui/border_2.png") continue;
      const Rect4f box = q.Bounds();
      if (!frame) frame = box;
      frame->left = std::min(frame->left, box.left), frame->right = std::max(frame->right, box.right);
      frame->top = std::max(frame->top, box.top), frame->bottom = std::min(frame->bottom, box.bottom);
    }
    return frame;
  }

  static bool Drawn(iGUIComponent* c, cDrawnQuad* q) {
    return c && !dynamic_cast<cHotlink*>(c) && c->IsVisible() && c->GetEffectiveAlpha() > 0.001f && LastDrawn(c, q) &&
           !q->multiplied && q->alpha * 255.0f >= kDrawnAlpha;
  }

  // Calls `see` with every point the picture draws opaque enough, and the
  // square design pixels each stands for: one a texel of the part of the
  // picture drawn (so that a light outline a pixel wide is seen), or with
  // `every` > 0 one a grid cell of about that many design pixels.
  template <typename tSee>
  void EachDrawnPoint(const cDrawnQuad& q, float every, tSee see) {
    const cOpacity& image = opacities.Of(q.texture);
    const float px = Pixel();
    const float wide = std::abs(q.right - q.left) / px, high = std::abs(q.top - q.bottom) / px;
    int across = 0, down = 0;
    if (every > 0.0f) {
      across = int(wide / every), down = int(high / every);
    } else {
      const float u = std::max(std::abs(q.uv[3].x - q.uv[1].x), std::abs(q.uv[2].x - q.uv[0].x));
      const float v = std::max(std::abs(q.uv[0].y - q.uv[1].y), std::abs(q.uv[2].y - q.uv[3].y));
      across = int(std::ceil(u * float(std::max(image.width, 1)))), down = int(std::ceil(v * float(std::max(image.height, 1))));
    }
    across = std::clamp(across, 4, 2048), down = std::clamp(down, 4, 2048);
    const float cell = wide / float(across) * high / float(down);
    for (int i = 0; i < across; ++i)
      for (int j = 0; j < down; ++j) {
        const float s = (float(i) + 0.5f) / float(across), t = (float(j) + 0.5f) / float(down);
        if (float(image.At(q.UvAt(s, t), q.added)) * q.alpha < float(kDrawnAlpha)) continue;
        see(q.At(s, t), cell);
      }
  }

  // Whether a point of the panel's outline lies on the panel's body as it
  // is drawn.
  bool OnBody(Vec2 p, const cAreas& areas) {
    for (const cDrawnQuad& piece : areas.body) {
      float s = 0, t = 0;
      if (piece.Local(p, &s, &t) && float(opacities.Of(piece.texture).At(piece.UvAt(s, t), piece.added)) * piece.alpha >= kDrawnAlpha)
        return true;
    }
    return false;
  }

  // What of a picture lies past its frame, over the bottom panel, the
  // hunt's list and the top bar. Measured once for each place and look of a
  // picture and each state of the panels: most pictures stand still for
  // many steps.
  struct cSpills {
    cSpill past, panel, list, bar, round;
  };
  const cSpills& Measure(const cDrawnQuad& q, const std::optional<Rect4f>& frame, const cAreas& areas,
                         bool checkPanel, bool checkList, bool checkBar, bool checkRound) {
    std::string key;
    const auto add = [&key](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
    add(q.texture), add(q.left), add(q.top), add(q.right), add(q.bottom), add(q.alpha);
    for (int i = 0; i < 4; ++i) add(q.uv[i].x), add(q.uv[i].y), add(q.corner[i].x), add(q.corner[i].y);
    add(q.turned ? q.cosA : 2.0f), add(q.sinA), add(q.pivot.x), add(q.pivot.y), add(q.corners), add(q.added);
    add(frame ? *frame : Rect4f{});
    add(checkPanel ? areas.panel.front() : Vec2{});
    add(checkList ? *areas.list : Rect4f{});
    add(checkBar ? *areas.topBar : Rect4f{});
    add(areas.screen);
    add(int(frame.has_value()) | int(checkPanel) << 1 | int(checkList) << 2 | int(checkBar) << 3 | int(checkRound) << 4);
    auto [at, added] = measured.try_emplace(key);
    if (!added) return at->second;
    const float slack = kSlack * Pixel();
    cSpills& spills = at->second;
    const float reach = std::min(q.right - q.left, q.top - q.bottom) / 2 + slack;
    EachDrawnPoint(q, 0.0f, [&](Vec2 p, float cell) {
      if (!Inside(p, areas.screen)) return;
      if (checkRound && std::hypot(p.x - q.pivot.x, p.y - q.pivot.y) > reach) spills.round.Add(p, cell);
      if (frame && !Inside(p, Grown(*frame, slack))) spills.past.Add(p, cell);
      if (checkPanel && PointInPolygon(&p, &areas.panel) && OnBody(p, areas)) spills.panel.Add(p, cell);
      if (checkList && Inside(p, *areas.list)) spills.list.Add(p, cell);
      if (checkBar && Inside(p, *areas.topBar)) spills.bar.Add(p, cell);
    });
    return spills;
  }

  void LookAtMenu(cGUIMenu* menu, const cAreas& areas, bool closeUp, bool overTopBar, const std::string& where) {
    const std::optional<Rect4f> frame = closeUp ? FrameOf(menu) : std::nullopt;
    const float slack = kSlack * Pixel();
    const float screenWide = areas.screen.right - areas.screen.left;
    for (int k = 0; k < menu->GetComponentCount(); ++k) {
      iGUIComponent* c = menu->GetComponentAt(k);
      cDrawnQuad q;
      if (!Drawn(c, &q)) continue;
      const std::string name = KitPictureName(q.texture);
      if (!ScenePicture(name)) continue;
      const Rect4f box = q.Bounds();
      // A room's backdrop, or a layer of it, runs under the panel as the
      // room does; so does its foreground where it frames the view from the
      // screen's side (a bush, a pillar, a plant at a corner).
      const bool backdrop = box.right - box.left >= kBackdropWidth * screenWide ||
                            Area(Overlap(box, areas.screen)) >= kBackdropArea * Area(areas.screen);
      const bool side = box.left <= areas.screen.left + slack || box.right >= areas.screen.right - slack;
      // A close-up's pictures stay inside its frame (which stands clear of
      // the panels); one without a frame keeps clear of the panels.
      const bool pastFrame = frame && !(Inside(Vec2(box.left, box.top), Grown(*frame, slack)) &&
                                        Inside(Vec2(box.right, box.bottom), Grown(*frame, slack)));
      const bool room = !closeUp && !backdrop && !side;
      const bool onPanel = (room || (closeUp && !frame)) && !areas.panel.empty() && Meets(box, areas.panelBox);
      const bool onList = closeUp && !frame && areas.list && Meets(box, *areas.list);
      const bool onTopBar = (closeUp ? !frame : room) && overTopBar && areas.topBar && Meets(box, *areas.topBar);
      const bool turning = TurnsAboutItsMiddle(q);
      if (!pastFrame && !onPanel && !onList && !onTopBar && !turning) continue;
      const cSpills& spills = Measure(q, pastFrame ? frame : std::nullopt, areas, onPanel, onList, onTopBar, turning);
      const std::string menuName = " (menu " + std::to_string(menu->GetId()) + ")";
      const std::string drawn = ", drawn from " + PixelBox(box);
      if (spills.past.area >= kLeast)
        Note("data/" + name + " past the frame of menu " + std::to_string(menu->GetId()),
             where + ": data/" + name + " is drawn past its close-up's frame" + menuName + ": " +
                 std::to_string(int(spills.past.area)) + " square pixels, from " + PixelBox(spills.past.box) +
                 " (the frame from " + PixelBox(*frame) + ")" + drawn + Fits(q, *frame),
             box);
      if (spills.round.area >= kLeast) {
        auto& [first, seen] = turned["data/" + name + " turns past its round"];
        if (first.empty())
          first = where + ": data/" + name + " turns about its middle and sweeps past the round it stands in" + menuName +
                  ": " + std::to_string(int(spills.round.area)) + " square pixels of it" + drawn;
        Vec2 middle;
        const Vec2 pivot = q.pivot;
        WorldToPixel(&pivot, &middle);
        seen[{int(std::lround(middle.x)), int(std::lround(middle.y))}].insert(int(std::lround(std::atan2(q.sinA, q.cosA) * 100)));
      }
      for (const auto& [spill, panelName] : {std::pair(&spills.panel, "the bottom panel"),
                                             std::pair(&spills.list, "the hunt's list"), std::pair(&spills.bar, "the top bar")})
        if (spill->area >= kLeast)
          Note("data/" + name + " over " + panelName,
               where + ": data/" + name + " is drawn over " + panelName + menuName + ": " +
                   std::to_string(int(spill->area)) + " square pixels, from " + PixelBox(spill->box) + drawn +
                   Fits(q, Rect4f{areas.screen.left, areas.screen.top, areas.screen.right, areas.panelBox.top}),
               box);
    }
  }

  // A square picture turned about its middle (a wheel, a knob, a ring) is
  // a round thing: what it draws past the round inside its box sweeps over
  // its neighbours as it turns, as a square's corners do.
  static bool TurnsAboutItsMiddle(const cDrawnQuad& q) {
    const float wide = q.right - q.left, high = q.top - q.bottom, px = Pixel();
    return q.turned && !q.corners && wide > 0 && high > 0 && std::max(wide, high) <= 1.25f * std::min(wide, high) &&
           std::abs(q.pivot.x - (q.left + q.right) / 2) <= 2 * px && std::abs(q.pivot.y - (q.top + q.bottom) / 2) <= 2 * px;
  }

  // The part of an upright picture that lies inside a box, in the
  // picture's pixels: what the kit's row would show to fit.
  std::string Fits(const cDrawnQuad& q, const Rect4f& inside) {
    const cOpacity& image = opacities.Of(q.texture);
    if (q.turned || q.corners || image.width <= 0) return "";
    const float s0 = std::clamp((inside.left - q.left) / (q.right - q.left), 0.0f, 1.0f);
    const float s1 = std::clamp((inside.right - q.left) / (q.right - q.left), 0.0f, 1.0f);
    const float t0 = std::clamp((q.top - inside.top) / (q.top - q.bottom), 0.0f, 1.0f);
    const float t1 = std::clamp((q.top - inside.bottom) / (q.top - q.bottom), 0.0f, 1.0f);
    const Vec2 a = q.UvAt(s0, t0), b = q.UvAt(s1, t1);
    const int x0 = int(std::ceil(std::min(a.x, b.x) * float(image.width))), x1 = int(std::max(a.x, b.x) * float(image.width));
    const int y0 = int(std::ceil(std::min(a.y, b.y) * float(image.height))), y1 = int(std::max(a.y, b.y) * float(image.height));
    return "; inside lies " + std::to_string(x1 - x0) + "x" + std::to_string(y1 - y0) + "@" + std::to_string(x0) + "," +
           std::to_string(y0) + " of its " + std::to_string(image.width) + "x" + std::to_string(image.height);
  }

  // The panel's own pictures keep clear of its buttons: a picture the
  // panel shows for a while (an arrival, a glow) hides none of a button it
  // is drawn over, but for another look of the same button.
  void LookAtPanel(cGUIMenu* panel, const std::string& where) {
    for (int b = 0; b < panel->GetComponentCount(); ++b) {
      iGUIComponent* button = panel->GetComponentAt(b);
      cDrawnQuad face;
      if (!dynamic_cast<cButton*>(button) || !Drawn(button, &face)) continue;
      std::vector<Vec2> opaque;
      EachDrawnPoint(face, 4.0f, [&](Vec2 p, float) { opaque.push_back(p); });
      if (opaque.empty()) continue;
      const Rect4f faceBox = face.Bounds();
      for (int k = b + 1; k < panel->GetComponentCount(); ++k) {
        iGUIComponent* c = panel->GetComponentAt(k);
        cDrawnQuad q;
        if (dynamic_cast<cButton*>(c) || !Drawn(c, &q)) continue;
        const Rect4f box = q.Bounds();
        const float common = Area(Overlap(box, faceBox));
        if (common <= 0.0f || common >= kSamePlace * std::max(Area(box), Area(faceBox))) continue;
        const cOpacity& image = opacities.Of(q.texture);
        int hidden = 0;
        for (const Vec2& p : opaque) {
          float s = 0, t = 0;
          hidden += q.Local(p, &s, &t) && float(image.At(q.UvAt(s, t), q.added)) * q.alpha >= float(kDrawnAlpha);
        }
        const float share = float(hidden) / float(opaque.size());
        if (share <= kMostHidden) continue;
        const std::string name = KitPictureName(q.texture), under = KitPictureName(face.texture);
        Note("data/" + name + " over the panel's button data/" + under,
             where + ": data/" + name + " hides " + std::to_string(int(share * 100)) + "% of the panel's button data/" +
                 under + " (" + std::to_string(button->GetId()) + "), drawn from " + PixelBox(box),
             box);
      }
    }
  }

  void Note(const std::string& key, const std::string& message, const Rect4f& drawn) {
    auto& [first, places] = faults[key];
    if (first.empty()) first = message;
    places.insert(PixelBox(drawn));
  }

  cOpacities opacities;
  std::unordered_map<std::string, cSpills> measured;
  // By picture and what it spills over ("data/<picture> past the frame of
  // menu <id>", "... over the bottom panel"): the first step it shows at.
  std::map<std::string, std::pair<std::string, std::set<std::string>>> faults;
  // Pictures turned about their middle past their round: the first sight,
  // and the angles (hundredths of a radian) they were seen at about each
  // place (design pixels).
  std::map<std::string, std::pair<std::string, std::map<std::pair<int, int>, std::set<int>>>> turned;
};

}  // namespace roadlook
