// Building a scene's menus: the rows of its tables, and the single helpers
// for scenes that add a component by hand.
#include <algorithm>
#include <cwchar>
#include <string>
#include <type_traits>

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cEmitterB.h"
#include "engine/gui/cEmitterP.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cMesh.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/state/SceneEvents.h"
#include "game/scenes/common/SceneAtlasStrips.h"
#include "game/scenes/common/cRoomMotion.h"
#include "game/scenes/common/cSceneCartridge.h"

namespace {

// Compares only the first five characters, case-sensitively: L"data/ui/x" is a full path, while
// L"Data/ui/x" counts as a name in the scene's folder. The pointer must not be null, which is why
// RowTexture tests for null first.
bool IsFullPath(const wchar_t* picture) { return std::wcsncmp(picture, L"data/", 5) == 0; }

}  // namespace

// ---------------------------------------------------------------- rows

// A row's picture of the scene's folder, or one the main menu keeps loaded
// for the whole game, named by its full path ("data/ui/...").
cTexture* cSceneCartridge::RowTexture(const wchar_t* picture) const {
  // Many rows leave a picture out, so null is ordinary input here and gives the null texture
  // without a look-up.
  if (!picture) return GetNullTexture();
  return IsFullPath(picture) ? FindTexture(picture) : Tex(picture);
}

// A size is read in three ways. Pixels are cut to whole numbers and converted, a world size is
// taken as it stands, and otherwise the value is a scale for each axis of a picture's world size:
// (0.5, 1) on a picture of 2 x 3 gives 1 x 3.
Vec2 cSceneCartridge::RowSize(const cSize& size, const wchar_t* picture) const {
  if (size.from == cSize::eFrom::Pixels) return PixelsToWorldSize(int(size.value.x), int(size.value.y));
  if (size.from == cSize::eFrom::World) return size.value;
  // The size's own picture, when given, is only measured; the component still draws the row's
  // picture.
  const Vec2 own = GetTextureWorldSize(RowTexture(size.picture ? size.picture : picture));
  return Vec2(own.x * size.value.x, own.y * size.value.y);
}

// The rows create their component at (0, 0) and call this once its size is settled, because a
// centre can be turned into a place only when the size is known.
void cSceneCartridge::PlaceRow(iGUIComponent* component, const cPlace& at) {
  switch (at.from) {
    case cPlace::eFrom::TopLeft:
      component->SetPosition(at.at);
      break;
    case cPlace::eFrom::Centre:
      component->SetCenter(at.at);
      break;
    case cPlace::eFrom::Pixel: {
      Vec2 centre;
      VirtualToWorld(&centre, int(at.at.x), int(at.at.y));
      component->SetCenter(centre);
      break;
    }
    // Here the value is a distance in pixels from the top-left corner of the design area, and it
    // places the component's top-left corner, not its centre as Pixel does.
    case cPlace::eFrom::Origin: {
      Vec2 topLeft;
      GetVirtualOriginWorld(&topLeft);
      const Vec2 shift = PixelsToWorldSize(int(at.at.x), int(at.at.y));
      topLeft.x += shift.x;
      // World y grows upwards while the row counts pixels downwards, so the shift is subtracted:
      // (100, 50) moves the corner 100 pixels right and 50 down.
      topLeft.y -= shift.y;
      component->SetPosition(topLeft);
      break;
    }
  }
}

// A flag only ever switches something on; a flag that is not set leaves the component as it was
// created. The three render flags go through the same setter, so a row should carry at most one of
// them; with several, kWrap's call comes last.
void cSceneCartridge::ApplyFlags(iGUIComponent* c, unsigned flags) {
  if (flags & kAdditive) c->SetRenderStates(kRenderAdditive);
  if (flags & kNormalBlend) c->SetRenderStates(kRenderBlend);
  if (flags & kWrap) c->SetRenderStates(kRenderWrapBlend);
  if (flags & kLinear) c->SetTextureFilter(kFilterLinear);
  if (flags & kPixelHit) c->SetPixelHitTest(true, 0.0f);
  // The empty rectangle replaces a hit rectangle set earlier. Finish relies on this by applying
  // the flags after the row's own rectangle.
  if (flags & kNoHit) c->SetClipRect(Rect4f{0.0f, 0.0f, 0.0f, 0.0f}, false);
  if (flags & kHidden) c->SetVisible(false);
  if (flags & kDisabled) c->SetEnabled(false);
}

// One overload per kind of row; each builds its component into the current
// menu and tells the frame what the kit owns of it.
class cSceneCartridge::cRowBuilder {
 public:
  // The menu is copied when the builder is made, so a menu row does not change it for its own
  // builder. Build makes a new builder for each row, and that is how the next row sees the new
  // menu.
  cRowBuilder(cSceneCartridge& scene, cGUIManager& gui) : s(scene), gui(gui), menu(scene.buildMenu) {}

  // The rows that follow go into this menu and layer until another menu row names different ones.
  // The choice is kept in the scene, not in the builder.
  void operator()(const cMenuRow& r) {
    s.CreateSceneMenu(r.menu);
    s.buildMenu = r.menu;
    s.buildGroup = r.group;
  }
  // Only redirects the rows that follow. Nothing is created, and the menu is not added to the
  // scene's list of menus it made.
  void operator()(const cInMenuRow& r) {
    s.buildMenu = r.menu;
    s.buildGroup = r.group;
  }
  void operator()(const cPictureRow& r) {
    cWindow* w = gui.AddWindow(menu);
    if (!w) return;
    Named(r.picture);
    // The picture that is only measured is listed too, since RowSize looks it up just as it does
    // the drawn one.
    Named(r.size.picture);
    w->Create(s.buildGroup, r.id, s.RowTexture(r.picture), Vec2(0.0f, 0.0f),
              WindowSize(r.size, r.picture, r.id, r.textureRect));
    s.PlaceRow(w, r.at);
    if (r.colour.red != 1.0f || r.colour.green != 1.0f || r.colour.blue != 1.0f)
      w->SetColor(r.colour.red, r.colour.green, r.colour.blue);
    if (r.alpha != 1.0f) w->SetAlpha(r.alpha);
    if (r.opacity != 1.0f) w->PushAlphaModifier(r.opacity);
    // A group of 0 means "keep the layer of the menu row", so a row cannot use it to ask for layer
    // 0 inside a menu with another layer.
    if (r.group != 0) w->SetGroup(r.group);
    Finish(w, r.click, r.hover, r.hit, r.flags);
    if (r.channel >= 0) w->SetInputChannel(r.channel);
    ShowPart(w, r.textureRect);
  }
  // The picture overload returns nothing, so the window is looked up again by its id. With
  // alreadyBuilt an earlier row must have made it in this menu; if it is not found, the row is
  // dropped without a log entry.
  void operator()(const cHOObjectRow& r) {
    if (!r.alreadyBuilt) (*this)(r.window);
    iGUIComponent* window = s.FindComponent(menu, r.window.id);
    if (!window) return;
    // Unlike in a picture row, a group of 0 is applied here as well, because the window may have
    // been built in another layer.
    if (r.alreadyBuilt) window->SetGroup(r.window.group);
    for (const Vec2& p : r.polygon) window->AddHitPoint(p, true);
    s.OnObjectBuilt(r, window);
  }
  // AddHotspot creates the spot in group 0 whatever layer the menu row named; only the row's own
  // group moves it from there.
  void operator()(const cHotspotRow& r) {
    cHotlink* spot = s.AddHotspot(menu, r.id, r.hit, r.click, r.hover, r.channel);
    if (!spot) return;
    if (r.held >= 0) spot->SetHeldEvent(r.held);
    if (r.group != 0) spot->SetGroup(r.group);
    if (!r.polygon.empty()) HitPolygon(spot, r.polygon);
    s.ApplyFlags(spot, r.flags);
  }
  void operator()(const cFlipbookRow& r) {
    cAnimatedWindow* book = gui.AddAnimatedWindow(menu);
    if (!book || r.frames.empty()) return;
    // Without a size of its own the book is measured by its first frame, and the other frames are
    // shown at that same size.
    book->Create(s.buildGroup, r.id, Vec2(0.0f, 0.0f), WindowSize(r.size, r.frames.front(), r.id, r.textureRect),
                 r.duration, 0);
    AddFrames(book, r.frames);
    s.PlaceRow(book, r.at);
    if (r.group != 0) book->SetGroup(r.group);
    Finish(book, r.click, r.hover, r.hit, r.flags);
    ShowPart(book, r.textureRect);
  }
  void operator()(const cGridFlipbookRow& r) {
    cAnimatedWindowUV2* book = gui.AddAnimatedWindowUV2(menu);
    if (!book) return;
    Named(r.picture);
    cTexture* strip = s.RowTexture(r.picture);
    book->CreateFromGrid(s.buildGroup, r.id, strip, r.count, Vec2(0.0f, 0.0f), r.cellWidth, r.cellHeight, r.duration, 0);
    // A picture that is missing or smaller than one cell (logged by the
    // grid) still leaves the component, one cell large, without frames.
    if (book->GetTexture() != strip)
      book->Create(s.buildGroup, r.id, strip, Vec2(0.0f, 0.0f), PixelsToWorldSize(r.cellWidth, r.cellHeight));
    book->SetLoop(false);
    book->SetReverse(r.reverse);
    // A pixel or world size counts only when its x is above 0; otherwise the book keeps the size
    // it was created with.
    if (r.size.from != cSize::eFrom::Picture && r.size.value.x > 0.0f) {
      book->SetSize(s.RowSize(r.size, r.picture));
    } else if (r.size.from == cSize::eFrom::Picture) {  // a scale of one cell
      // RowSize would measure the whole strip, so the scale is applied to one cell here. For cells
      // of 100 x 80 pixels a scale of 0.5 gives 50 x 40, however many cells the strip holds.
      const Vec2 cell = PixelsToWorldSize(r.cellWidth, r.cellHeight);
      book->SetSize(Vec2(cell.x * r.size.value.x, cell.y * r.size.value.y));
    }
    s.PlaceRow(book, r.at);
    Finish(book, r.click, r.hover, r.hit, r.flags);
  }
  void operator()(const cMeshRow& r) {
    cMesh* mesh = gui.AddMesh(menu);
    if (!mesh) return;
    Named(r.picture);
    mesh->Create(s.buildGroup, r.id, s.RowTexture(r.picture), Vec2(0.0f, 0.0f), s.RowSize(r.size, r.picture), r.grid);
    s.PlaceRow(mesh, r.at);
    s.ApplyFlags(mesh, r.flags);
  }
  void operator()(const cButtonRow& r) {
    cButton* button = gui.AddButton(menu);
    if (!button) return;
    for (const wchar_t* picture : {r.normal, r.hovered, r.pressed}) Named(picture);
    // The size comes from the normal picture alone, so the hovered and pressed pictures are shown
    // at that size too.
    button->Create(s.buildGroup, r.id, s.RowTexture(r.normal), s.RowTexture(r.hovered), s.RowTexture(r.pressed),
                   Vec2(0.0f, 0.0f), s.RowSize(r.size, r.normal));
    s.PlaceRow(button, r.at);
    if (r.held >= 0) button->SetHeldEvent(r.held);
    Finish(button, r.click, r.hover, r.hit, r.flags);
  }
  void operator()(const cEmitterRow& r);
  void operator()(const cSparkleRow& r) {
    const int targetMenu = r.targetMenu >= 0 ? r.targetMenu : menu;
    s.AddSparkle(menu, r.window, s.Component(targetMenu, r.target), r.at, r.postNow, r.period, r.keepWhile, r.scale,
                 r.alpha);
  }
  void operator()(const cFrameRow& r) {
    // Works on a copy, so that the row's overrides do not leak into the look shared by the scene's
    // other frames. A negative override keeps the look's value.
    cFrameLook look = r.look ? *r.look : s.values.frame;
    if (r.firstId >= 0) look.firstComponentId = r.firstId;
    if (r.centreY >= 0) look.centerY = r.centreY;
    PostDialogFrame(menu, r.width, r.height, look);
  }
  void operator()(const cDoorRow& r) {
    cHotlink* spot = s.AddHotspot(menu, r.id, r.hit, r.click, r.hover);
    if (!spot) return;
    if (!r.polygon.empty()) HitPolygon(spot, r.polygon);
    // The address of the row is kept, not a copy. The table must therefore outlive the visit; rows
    // built in a temporary container would leave dangling pointers here. The same holds for slots,
    // pick-ups, journal pages and started emitters.
    s.doors.push_back({menu, &r});
    // Without an exit bit the spot has its final role from the start, and its held event is the
    // same id as its hover event.
    if (r.exitBit < 0) {
      spot->SetHeldEvent(r.hover);
    } else {
      // A close-up opener until the exit bit is set (the bit rules of
      // Activate turn it into the exit).
      spot->SetHoverEvent(EV_CURSOR_ZOOM);
      spot->SetInputChannel(CHAN_HELD_ITEM);
    }
  }
  void operator()(const cSlotRow& r) {
    iGUIComponent* target = nullptr;
    // A slot on a picture takes over a component built earlier in the same menu: the picture's
    // click and hover events are replaced, and the row's hit rectangle and polygon are not used.
    // If the picture is missing, no slot is registered.
    if (r.onPicture) {
      target = s.FindComponent(menu, r.id);
      if (!target) {
        s.Component(menu, r.id);  // logs the missing picture
        return;
      }
      target->SetClickEvent(r.click)->SetHoverEvent(r.hover)->SetInputChannel(CHAN_HELD_ITEM);
    } else {
      cHotlink* spot = s.AddHotspot(menu, r.id, r.hit, r.click, r.hover, CHAN_HELD_ITEM);
      if (!spot) return;
      if (!r.polygon.empty()) HitPolygon(spot, r.polygon);
      target = spot;
    }
    if (r.held >= 0) target->SetHeldEvent(r.held);
    s.slots.push_back({menu, &r});
  }
  void operator()(const cPickupRow& r);
  void operator()(const cJournalPageRow& r);
  // The motion rows create no component; they are handed to the room's motion with the current
  // menu. The motion object must exist before any such row is built, as it is used without a
  // check.
  void operator()(const cFlickerRow& r) { s.motion->Add(r, menu); }
  void operator()(const cPulseRow& r) { s.motion->Add(r, menu); }
  void operator()(const cSwingRow& r) { s.motion->Add(r, menu); }
  void operator()(const cScrollRow& r) { s.motion->Add(r, menu); }
  void operator()(const cMeshWaveRow& r) { s.motion->Add(r, menu); }
  void operator()(const cStripRow& r) {
    Named(r.picture);
    // The table's row is constant, so the defaults are filled into a copy: a negative menu becomes
    // the current one, and group 0 the current layer.
    cStripRow placed = r;
    if (placed.menu < 0) placed.menu = menu;
    if (placed.group == 0) placed.group = s.buildGroup;
    BuildAtlasStrip(placed, s.RowTexture(r.picture));
  }

 private:
  // Keeps the pointer, not the text, and does not look for duplicates: a picture named by two rows
  // is listed twice.
  void Named(const wchar_t* picture) {
    if (picture) s.rowPictures.push_back(picture);
  }
  // A window that shows a pixel rectangle of its picture is made at the
  // whole picture's size (times the row's scale): the rectangle is read
  // against the window's size at the call. A pixel size would shift and
  // smear the part shown; the picture's own size stands in for it.
  Vec2 WindowSize(const cSize& size, const wchar_t* picture, int id, const std::array<int, 4>& rect) {
    // A world size is turned down just like a pixel size when a part of the picture is shown; only
    // a scale of the picture passes.
    if (!HasTextureRect(rect) || size.from == cSize::eFrom::Picture) return s.RowSize(size, picture);
    LOG_ERROR();
    s.LogDetail(s.sourceName + ": menu " + std::to_string(menu) + " component " + std::to_string(id) +
                " shows a part of its picture at a pixel size; made at the picture's size");
    return s.RowSize(Scaled(1.0f), picture);
  }
  // The part shown, unless the picture is missing (a window of no size
  // has nothing to cut the part from).
  void ShowPart(iGUIComponent* c, const std::array<int, 4>& rect) {
    if (!HasTextureRect(rect)) return;
    const Vec2 whole = *c->GetSize();
    if (whole.x <= 0.0f || whole.y <= 0.0f) {
      LOG_ERROR();
      s.LogDetail(s.sourceName + ": menu " + std::to_string(menu) + " component " + std::to_string(c->GetId()) +
                  " has no picture to show a part of");
      return;
    }
    SetTextureRect(c, rect.data());
  }
  void AddFrames(cAnimatedWindow* book, std::span<const wchar_t* const> frames) {
    for (const wchar_t* frame : frames) {
      Named(frame);
      book->AddFrame(s.RowTexture(frame), 1);
    }
  }
  // A negative event is skipped, so the component keeps what it has. The flags come last so that
  // kNoHit can override the hit rectangle.
  void Finish(iGUIComponent* c, int click, int hover, const Rect4f& hit, unsigned flags) {
    if (click >= 0) c->SetClickEvent(click);
    if (hover >= 0) c->SetHoverEvent(hover);
    if (HasHitRect(hit)) c->SetClipRect(hit, false);
    s.ApplyFlags(c, flags);
  }
  // The polygon's box is the hot spot's place, so that its centre lies
  // among the points (where a pointer is put to click it).
  static void HitPolygon(cHotlink* spot, std::span<const Vec2> polygon) {
    // The box starts from the first point, so callers must check that the polygon is not empty.
    // Since y grows upwards, top is the largest y: the points (1, 1), (3, 1) and (2, 4) give the
    // position (1, 4) and the size 2 x 3.
    Rect4f box{polygon[0].x, polygon[0].y, polygon[0].x, polygon[0].y};
    for (const Vec2& p : polygon) {
      box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
      box.top = std::max(box.top, p.y), box.bottom = std::min(box.bottom, p.y);
    }
    spot->SetPosition(Vec2(box.left, box.top));
    spot->SetSize(Vec2(box.right - box.left, box.top - box.bottom));
    for (const Vec2& p : polygon) spot->AddHitPoint(p, false);
  }
  cEmitter* MakeEmitter(const cEmitterRow& r);

  cSceneCartridge& s;
  cGUIManager& gui;
  int menu;
};

// The row's data choose the kind of emitter: a points file comes first, then paths written in the
// row or read from a file, and otherwise a plain emitter over an area. Fields of the other kinds
// are ignored; a row with a points file, for instance, never uses its paths or its polygon. Null
// means the GUI made no emitter.
cEmitter* cSceneCartridge::cRowBuilder::MakeEmitter(const cEmitterRow& r) {
  cTexture* picture = s.RowTexture(r.picture);
  const cColour& c = r.colour;
  // The emitters take each colour channel as a pair of values; the same value twice gives one
  // fixed colour.
  const Vec2 red(c.red, c.red), green(c.green, c.green), blue(c.blue, c.blue);
  Vec2 startSize = r.startSize, endSize = r.endSize;
  // The row's sizes are scales here: a start size of 0.5 on a picture 0.4 wide gives particles 0.2
  // wide.
  if (r.sizesOfPicture) {
    const Vec2 size = GetTextureWorldSize(picture);
    startSize = Vec2(size.x * r.startSize.x, size.y * r.startSize.y);
    endSize = Vec2(size.x * r.endSize.x, size.y * r.endSize.y);
  }
  if (r.points.file) {
    cEmitterP* e = gui.AddEmitterP(menu);
    if (!e) return nullptr;
    e->Create(s.buildGroup, r.id, picture, r.life, startSize, endSize, r.speedMin, r.speedMax, r.fade,
              r.burstPeriod, r.rate, r.burst, r.copies, red, green, blue, r.maxParticles);
    e->LoadPoints(s.Path(r.points.file).c_str(), r.points.begin, r.points.end);
    e->SetSequential(r.sequential);
    return e;
  }
  if (!r.paths.empty() || r.pathSection.file) {
    cEmitterB* e = gui.AddEmitterB(menu);
    if (!e) return nullptr;
    e->Create(s.buildGroup, r.id, picture, r.pathEase, r.life, startSize, endSize, r.fade, r.burstPeriod, r.rate,
              r.burst, r.copies, red, green, blue, r.maxParticles);
    // Each path takes four points in a row, and an incomplete group at the end is left out: of 10
    // points, two paths are made and the last 2 are unused. Written as k + 3 because size() - 3
    // would wrap round for an empty list.
    for (size_t k = 0; k + 3 < r.paths.size(); k += 4) e->AddPath(r.paths[k], r.paths[k + 1], r.paths[k + 2], r.paths[k + 3]);
    if (r.pathSection.file) e->LoadPaths(s.Path(r.pathSection.file).c_str(), r.pathSection.begin, r.pathSection.end);
    return e;
  }
  cEmitter* e = gui.AddEmitter(menu);
  if (!e) return nullptr;
  e->Create(s.buildGroup, r.id, r.area, r.centre, picture, r.life, startSize, endSize, r.speedMin, r.speedMax,
            r.fade, r.burstPeriod, r.rate, r.burst, r.copies, red, green, blue, r.maxParticles);
  for (const Vec2& point : r.polygon) e->AddSpawnPolygonPoint(point);
  return e;
}

void cSceneCartridge::cRowBuilder::operator()(const cEmitterRow& r) {
  Named(r.picture);
  cEmitter* e = MakeEmitter(r);
  if (!e) return;
  // Curve 0 is a valid choice; only a negative number keeps the emitter's own curve.
  if (r.sizeEase >= 0) e->SetSizeEaseCurve(r.sizeEase);
  s.ApplyFlags(e, r.flags);
  if (r.alpha != 1.0f) e->SetAlpha(r.alpha);
  if (r.opacity != 1.0f) e->PushAlphaModifier(r.opacity);
  if (r.randomStartAge) e->SetRandomStartAge(true);
  if (r.updateInterval > 0.0f) e->SetUpdateInterval(r.updateInterval);
  // Only noted here, since the rows are built during Load and the emitters are started on
  // Activate.
  if (r.start) s.startedEmitters.push_back({menu, &r});
}

void cSceneCartridge::cRowBuilder::operator()(const cPickupRow& r) {
  iGUIComponent* item = nullptr;
  // Decides which of three forms the item takes: a bare spot without any picture, a flipbook when
  // there are frames, else a still window. When both a picture and frames are given, the picture
  // is only measured and the frames are drawn.
  const wchar_t* first = r.picture ? r.picture : (r.frames.empty() ? nullptr : r.frames.front());
  if (!first) {
    // No picture of its own: the item is drawn by the room (a block pushed
    // aside uncovers it), and the row is a bare spot over it, drawn nowhere.
    cHotlink* spot = s.AddHotspot(menu, r.item, r.hit, r.click, EV_CURSOR_HAND, -1);
    if (!spot) return;
    // AddHotspot works in group 0, so the layer of the menu row has to be set by hand.
    if (s.buildGroup != 0) spot->SetGroup(s.buildGroup);
    s.ApplyFlags(spot, r.flags);
    s.pickups.push_back({menu, &r});
    return;
  }
  const Vec2 size = s.RowSize(r.size, first);
  if (!r.frames.empty()) {
    cAnimatedWindow* book = gui.AddAnimatedWindow(menu);
    if (!book) return;
    book->Create(s.buildGroup, r.item, Vec2(0.0f, 0.0f), size, r.duration, 0);
    AddFrames(book, r.frames);
    item = book;
  } else {
    cWindow* w = gui.AddWindow(menu);
    if (!w) return;
    Named(r.picture);
    item = w->Create(s.buildGroup, r.item, s.RowTexture(r.picture), Vec2(0.0f, 0.0f), size);
  }
  s.PlaceRow(item, r.at);
  item->SetTextureFilter(kFilterLinear);
  // Only one way of hit testing is chosen: the rectangle wins over the polygon, and the polygon
  // over the pixel test.
  if (HasHitRect(r.hit))
    item->SetClipRect(r.hit, false);
  else if (!r.polygon.empty())
    for (const Vec2& p : r.polygon) item->AddHitPoint(p, false);
  else if (r.pixelHit)
    item->SetPixelHitTest(true, 0.0f);
  item->SetClickEvent(r.click);
  item->SetHoverEvent(EV_CURSOR_HAND);
  s.ApplyFlags(item, r.flags);
  // Reached only when the component was made, so a registered pick-up has a component with its
  // item's id in this menu.
  s.pickups.push_back({menu, &r});
}

void cSceneCartridge::cRowBuilder::operator()(const cJournalPageRow& r) {
  iGUIComponent* page = nullptr;
  if (!r.frames.empty()) {
    cAnimatedWindow* book = gui.AddAnimatedWindow(menu);
    if (!book) return;
    book->Create(s.buildGroup, r.id, Vec2(0.0f, 0.0f), s.RowSize({}, r.frames.front()), r.duration, 0);
    AddFrames(book, r.frames);
    // A page with several frames runs from the moment it is built and repeats, unlike a grid
    // flipbook, whose loop is switched off.
    book->SetLoop(true);
    book->Restart();
    page = book;
  } else if (cWindow* still = gui.AddWindow(menu)) {
    Named(r.picture);
    cTexture* texture = s.RowTexture(r.picture);
    still->Create(s.buildGroup, r.id, texture, Vec2(0.0f, 0.0f), GetTextureWorldSize(texture));
    page = still;
  }
  if (!page) return;
  s.PlaceRow(page, r.at);
  Finish(page, EV_TAKE_JOURNAL_PAGE, EV_CURSOR_ZOOM, r.hit, r.flags);
  // The negative period and keepWhile leave those two to the scene's own sparkle look; only scale
  // and alpha come from the row.
  if (r.glint >= 0) s.AddSparkle(menu, r.glint, page, r.glintAt, r.glintNow, -1.0f, -1, r.glintScale, r.glintAlpha);
  s.journalPages.push_back({menu, &r});
}

void cSceneCartridge::Build(std::span<const cBuildRow> rows) {
  cGUIManager* gui = Gui();
  if (!gui) return;
  // The order of the table matters: a row is built into the menu named last before it, and can
  // refer only to components that already exist.
  for (const cBuildRow& row : rows) std::visit(cRowBuilder(*this, *gui), row);
}

// ---------------------------------------------------------------- single components

cGUIMenu* cSceneCartridge::CreateSceneMenu(int menuId) {
  cGUIManager* gui = Gui();
  if (!gui) return nullptr;
  // Only the id is noted for Unload; the menu the rows go into does not change. A scene that
  // creates a menu by hand needs a cInMenuRow before rows can fill it.
  menus.push_back(menuId);
  return gui->CreateMenu(menuId);
}

cWindow* cSceneCartridge::AddPicture(int menuId, int id, const wchar_t* name, Vec2 topLeft) {
  cGUIManager* gui = Gui();
  cWindow* window = gui ? gui->AddWindow(menuId) : nullptr;
  if (!window) return nullptr;
  cTexture* texture = Tex(name);
  // The single helpers build in group 0 and look the name up in the scene's folder only; full
  // paths are understood by the rows alone.
  return window->Create(0, id, texture, topLeft, GetTextureWorldSize(texture));
}

cWindow* cSceneCartridge::AddPictureCentred(int menuId, int id, const wchar_t* name, Vec2 centre) {
  // Created at the origin first, because the picture's size is known only afterwards and the
  // centre depends on it.
  cWindow* window = AddPicture(menuId, id, name, Vec2(0.0f, 0.0f));
  if (window) window->SetCenter(centre);
  return window;
}

cWindow* cSceneCartridge::AddPictureOnPixel(int menuId, int id, const wchar_t* name, int x, int y) {
  Vec2 centre;
  VirtualToWorld(&centre, x, y);
  return AddPictureCentred(menuId, id, name, centre);
}

cWindow* cSceneCartridge::AddBackground(int menuId, int id, const wchar_t* name, int pixelsDown) {
  Vec2 topLeft;
  GetVirtualOriginWorld(&topLeft);
  // Moving down means a smaller world y: with pixelsDown at 96 the top edge lies 96 design pixels
  // below the area's top, and with 0 exactly on it.
  topLeft.y -= PixelsToWorldSize(0, pixelsDown).y;
  return AddPicture(menuId, id, name, topLeft);
}

cHotlink* cSceneCartridge::AddHotspot(int menuId, int id, const Rect4f& hit, int clickEvent, int hoverEvent,
                                      int channel) {
  cGUIManager* gui = Gui();
  cHotlink* spot = gui ? gui->AddHotlink(menuId) : nullptr;
  if (!spot) return nullptr;
  // The spot has no size or place of its own; the rectangle below alone makes it reachable, until
  // a polygon gives it a box.
  spot->Create(0, id, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f));
  spot->SetClipRect(hit, false);
  // Both events and the channel are passed on as they are, -1 included, whereas Finish skips
  // negative events.
  spot->SetClickEvent(clickEvent);
  spot->SetHoverEvent(hoverEvent);
  spot->SetInputChannel(channel);
  return spot;
}

// The item is not entered among the kit's pick-ups, so answering its click event is left to the
// scene.
cWindow* cSceneCartridge::AddItem(int menuId, int itemId, const wchar_t* name, Vec2 topLeft, int clickEvent) {
  cWindow* item = AddPicture(menuId, itemId, name, topLeft);
  if (!item) return nullptr;
  item->SetTextureFilter(kFilterLinear);
  item->SetPixelHitTest(true, 0.0f);
  item->SetClickEvent(clickEvent);
  item->SetHoverEvent(EV_CURSOR_HAND);
  return item;
}

cAnimatedWindow* cSceneCartridge::AddFlipbook(int menuId, int id, Vec2 topLeft, Vec2 size, float duration,
                                              std::initializer_list<const wchar_t*> frames) {
  cGUIManager* gui = Gui();
  cAnimatedWindow* book = gui ? gui->AddAnimatedWindow(menuId) : nullptr;
  if (!book) return nullptr;
  // The size is the caller's and is not measured from the frames, so frames of different sizes are
  // all shown at this one.
  book->Create(0, id, topLeft, size, duration, 0);
  for (const wchar_t* frame : frames) book->AddFrame(Tex(frame), 1);
  return book;
}

cSparkleDesc cSceneCartridge::AddSparkle(int menuId, int windowId, iGUIComponent* target, Vec2 position,
                                         bool postNow, float period, int keepWhile, float scale, float alpha) {
  // The scene's look is copied and then overridden. The limits differ on purpose of the values: 0
  // is a real alpha and a real keepWhile, but a period or scale of 0 would be meaningless and
  // keeps the scene's.
  cSparkleLook look = values.sparkle;
  if (period > 0.0f) look.period = period;
  if (keepWhile >= 0) look.keepWhile = keepWhile;
  if (scale > 0.0f) look.scale = scale;
  if (alpha >= 0.0f) look.alpha = alpha;
  cSparkleDesc desc = MakeSparkle(target, AddZeroWindow(menuId, windowId), position, look);
  // The kept record is a copy, separate from the returned one: MoveSparkleOf changes what
  // PostSparkleOf posts, not the record the caller holds.
  sparkles.emplace_back(std::pair(menuId, windowId), desc);
  if (postNow) ::PostSparkle(desc);
  return desc;
}

void cSceneCartridge::MoveSparkleOf(int menuId, int windowId, Vec2 position) {
  // An unknown window is passed over silently here, while PostSparkleOf logs it.
  for (auto& [key, desc] : sparkles)
    if (key == std::pair(menuId, windowId)) desc.offset = position;
}

void cSceneCartridge::PostSparkleOf(int menuId, int windowId) {
  for (auto& [key, desc] : sparkles) {
    if (key != std::pair(menuId, windowId)) continue;
    ::PostSparkle(desc);
    // Only the first record of a window is posted, so each sparkle needs a window id of its own
    // within its menu.
    return;
  }
  LOG_ERROR();  // no sparkle of that window was built
  LogDetail(sourceName + ": no sparkle window " + std::to_string(windowId) + " in menu " +
            std::to_string(menuId));
}

void cSceneCartridge::EnableWithSparkle(int menuId, int componentId, int sparkleWindow) {
  // Component never returns null, so the call needs no check; a missing component is logged and
  // the sparkle is still posted.
  Component(menuId, componentId)->SetEnabled(true);
  PostSparkleOf(menuId, sparkleWindow);
}

void cSceneCartridge::FrameCloseUp(int menuId, int width, int height) const {
  // Takes the scene's frame look unchanged; a frame row is the way to override the first component
  // id or the centre.
  PostDialogFrame(menuId, width, height, values.frame);
}
