// Building a scene's menus: the rows of its tables, and the single helpers
// for scenes that add a component by hand.
#include <algorithm>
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
#include "engine/gui/cEmitterP.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cMesh.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "game/state/SceneEvents.h"
#include "game/scenes/common/cSceneCartridge.h"

namespace {

constexpr int kLinearFilter = 2;

cGUIManager* Gui() { return cGUIManager::GetInstance(); }

void SetAdditive(iGUIComponent* c) { c->SetRenderStates(3, 5, 2, 4, 2, 0); }
void SetNormalBlend(iGUIComponent* c) { c->SetRenderStates(3, 5, 6, 4, 2, 0); }

void SetHit(iGUIComponent* c, const Rect4f& hit) {
  if (HasHitRect(hit)) c->SetClipRect(hit, false);
}

}  // namespace

// ---------------------------------------------------------------- rows

void cSceneCartridge::Build(std::span<const cBuildRow> rows) {
  for (const cBuildRow& row : rows) BuildRow(row);
}

cTexture* cSceneCartridge::RowTexture(const wchar_t* picture) const {
  return picture ? Tex(picture) : GetNullTexture();
}

Vec2 cSceneCartridge::RowSize(const cSize& size, const wchar_t* picture) const {
  if (size.from == cSize::eFrom::Pixels) return PixelsToWorldSize(int(size.value.x), int(size.value.y));
  const Vec2 own = GetTextureWorldSize(RowTexture(size.picture ? size.picture : picture));
  return Vec2(own.x * size.value.x, own.y * size.value.y);
}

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
    case cPlace::eFrom::Origin: {
      Vec2 topLeft;
      GetVirtualOriginWorld(&topLeft);
      topLeft.y -= PixelsToWorldSize(0, int(at.at.y)).y;
      component->SetPosition(topLeft);
      break;
    }
  }
}

void cSceneCartridge::ApplyFlags(iGUIComponent* c, unsigned flags) {
  if (flags & kAdditive) SetAdditive(c);
  if (flags & kNormalBlend) SetNormalBlend(c);
  if (flags & kLinear) c->SetTextureFilter(kLinearFilter);
  if (flags & kPixelHit) c->SetPixelHitTest(true, 0.0f);
  if (flags & kNoHit) c->SetClipRect(Rect4f{0.0f, 0.0f, 0.0f, 0.0f}, false);
  if (flags & kHidden) c->SetVisible(false);
  if (flags & kDisabled) c->SetEnabled(false);
}

void cSceneCartridge::BuildRow(const cBuildRow& row) {
  cGUIManager* gui = Gui();
  if (!gui) return;
  const int menu = buildMenu;
  std::visit(
      [&](const auto& r) {
        using T = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<T, cMenuRow>) {
          CreateSceneMenu(r.menu);
          buildMenu = r.menu;
          buildGroup = r.group;
        } else if constexpr (std::is_same_v<T, cInMenuRow>) {
          buildMenu = r.menu;
          buildGroup = r.group;
        } else if constexpr (std::is_same_v<T, cPictureRow>) {
          cWindow* w = gui->AddWindow(menu);
          if (!w) return;
          const Vec2 size = RowSize(r.size, r.picture);
          w->Create(buildGroup, r.id, RowTexture(r.picture), Vec2(0.0f, 0.0f), size);
          PlaceRow(w, r.at);
          if (r.colour.red != 1.0f || r.colour.green != 1.0f || r.colour.blue != 1.0f)
            w->SetColor(r.colour.red, r.colour.green, r.colour.blue);
          if (r.alpha != 1.0f) w->SetAlpha(r.alpha);
          if (r.opacity != 1.0f) w->PushAlphaModifier(r.opacity);
          if (r.click >= 0) w->SetClickEvent(r.click);
          if (r.hover >= 0) w->SetHoverEvent(r.hover);
          if (r.group != 0) w->SetGroup(r.group);
          SetHit(w, r.hit);
          ApplyFlags(w, r.flags);
        } else if constexpr (std::is_same_v<T, cHOObjectRow>) {
          if (!r.alreadyBuilt) BuildRow(r.window);
          iGUIComponent* window = FindComponent(menu, r.window.id);
          if (!window) return;
          if (r.alreadyBuilt) window->SetGroup(r.window.group);
          for (const Vec2& p : r.polygon) window->AddHitPoint(p, true);
          OnObjectBuilt(r, window);
        } else if constexpr (std::is_same_v<T, cHotspotRow>) {
          cHotlink* spot = AddHotspot(menu, r.id, r.hit, r.click, r.hover, r.channel);
          if (!spot) return;
          if (r.held >= 0) spot->SetHeldEvent(r.held);
          if (r.group != 0) spot->SetGroup(r.group);
          if (!r.polygon.empty()) {
            // The polygon's box is the hot spot's place, so that its centre
            // lies among the points (where a pointer is put to click it).
            Rect4f box{r.polygon[0].x, r.polygon[0].y, r.polygon[0].x, r.polygon[0].y};
            for (const Vec2& p : r.polygon) {
              box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
              box.top = std::max(box.top, p.y), box.bottom = std::min(box.bottom, p.y);
            }
            spot->SetPosition(Vec2(box.left, box.top));
            spot->SetSize(Vec2(box.right - box.left, box.top - box.bottom));
            for (const Vec2& p : r.polygon) spot->AddHitPoint(p, false);
          }
          ApplyFlags(spot, r.flags);
        } else if constexpr (std::is_same_v<T, cFlipbookRow>) {
          cAnimatedWindow* book = gui->AddAnimatedWindow(menu);
          if (!book || r.frames.empty()) return;
          const Vec2 size = RowSize(r.size, r.frames.front());
          book->Create(buildGroup, r.id, Vec2(0.0f, 0.0f), size, r.duration, 0);
          for (const wchar_t* frame : r.frames) book->AddFrame(Tex(frame), 1);
          PlaceRow(book, r.at);
          if (r.click >= 0) book->SetClickEvent(r.click);
          if (r.hover >= 0) book->SetHoverEvent(r.hover);
          if (r.group != 0) book->SetGroup(r.group);
          SetHit(book, r.hit);
          ApplyFlags(book, r.flags);
        } else if constexpr (std::is_same_v<T, cGridFlipbookRow>) {
          cAnimatedWindowUV2* book = gui->AddAnimatedWindowUV2(menu);
          if (!book) return;
          cTexture* strip = RowTexture(r.picture);
          book->CreateFromGrid(buildGroup, r.id, strip, r.count, Vec2(0.0f, 0.0f), r.cellWidth, r.cellHeight, r.duration, 0);
          // A picture that is missing or smaller than one cell (logged by the
          // grid) still leaves the component, one cell large, without frames.
          if (book->GetTexture() != strip)
            book->Create(buildGroup, r.id, strip, Vec2(0.0f, 0.0f), PixelsToWorldSize(r.cellWidth, r.cellHeight));
          book->SetLoop(false);
          book->SetReverse(r.reverse);
          if (r.size.from == cSize::eFrom::Pixels && r.size.value.x > 0.0f) {
            book->SetSize(RowSize(r.size, r.picture));
          } else if (r.size.from == cSize::eFrom::Picture) {  // a scale of one cell
            const Vec2 cell = PixelsToWorldSize(r.cellWidth, r.cellHeight);
            book->SetSize(Vec2(cell.x * r.size.value.x, cell.y * r.size.value.y));
          }
          PlaceRow(book, r.at);
          if (r.click >= 0) book->SetClickEvent(r.click);
          if (r.hover >= 0) book->SetHoverEvent(r.hover);
          SetHit(book, r.hit);
          ApplyFlags(book, r.flags);
        } else if constexpr (std::is_same_v<T, cMeshRow>) {
          cMesh* mesh = gui->AddMesh(menu);
          if (!mesh) return;
          mesh->Create(buildGroup, r.id, RowTexture(r.picture), Vec2(0.0f, 0.0f), RowSize(r.size, r.picture), r.grid);
          PlaceRow(mesh, r.at);
          ApplyFlags(mesh, r.flags);
        } else if constexpr (std::is_same_v<T, cButtonRow>) {
          cButton* button = gui->AddButton(menu);
          if (!button) return;
          button->Create(buildGroup, r.id, RowTexture(r.normal), RowTexture(r.hovered), RowTexture(r.pressed), Vec2(0.0f, 0.0f),
                         RowSize(r.size, r.normal));
          PlaceRow(button, r.at);
          if (r.click >= 0) button->SetClickEvent(r.click);
          if (r.hover >= 0) button->SetHoverEvent(r.hover);
          SetHit(button, r.hit);
          ApplyFlags(button, r.flags);
        } else if constexpr (std::is_same_v<T, cEmitterRow>) {
          const cColour& c = r.colour;
          cEmitter* e = nullptr;
          if (r.points) {
            cEmitterP* p = gui->AddEmitterP(menu);
            if (!p) return;
            p->Create(buildGroup, r.id, RowTexture(r.picture), r.life, r.startSize, r.endSize, r.speedMin, r.speedMax,
                      r.fade, r.burstPeriod, r.rate, r.burst, r.copies, Vec2(c.red, c.red), Vec2(c.green, c.green),
                      Vec2(c.blue, c.blue), r.maxParticles);
            p->LoadPoints(Path(L"emitter.txt").c_str(), r.points, L"<end>");
            e = p;
          } else {
            e = gui->AddEmitter(menu);
            if (!e) return;
            e->Create(buildGroup, r.id, r.area, r.centre, RowTexture(r.picture), r.life, r.startSize, r.endSize,
                      r.speedMin, r.speedMax, r.fade, r.burstPeriod, r.rate, r.burst, r.copies, Vec2(c.red, c.red),
                      Vec2(c.green, c.green), Vec2(c.blue, c.blue), r.maxParticles);
          }
          if (r.sizeEase >= 0) e->SetSizeEaseCurve(r.sizeEase);
          ApplyFlags(e, r.flags);
          if (r.alpha != 1.0f) e->SetAlpha(r.alpha);
        } else if constexpr (std::is_same_v<T, cSparkleRow>) {
          const int targetMenu = r.targetMenu >= 0 ? r.targetMenu : menu;
          AddSparkle(menu, r.window, Component(targetMenu, r.target), r.at, r.postNow, r.period, r.keepWhile,
                     r.scale);
        } else if constexpr (std::is_same_v<T, cFrameRow>) {
          cFrameLook look = r.look ? *r.look : values.frame;
          if (r.firstId >= 0) look.firstComponentId = r.firstId;
          if (r.centreY >= 0) look.centerY = r.centreY;
          PostDialogFrame(menu, r.width, r.height, look);
        } else if constexpr (std::is_same_v<T, cDoorRow>) {
          cHotlink* spot = AddHotspot(menu, r.id, r.hit, r.click, r.hover);
          if (!spot) return;
          doors.push_back({menu, &r});
          if (r.exitBit < 0) {
            spot->SetHeldEvent(r.hover);
          } else {
            // A close-up opener until the exit bit is set (the bit rules of
            // Activate turn it into the exit).
            spot->SetHoverEvent(EV_CURSOR_ZOOM);
            spot->SetInputChannel(CHAN_HELD_ITEM);
          }
        } else if constexpr (std::is_same_v<T, cSlotRow>) {
          if (!AddHotspot(menu, r.id, r.hit, r.click, r.hover, CHAN_HELD_ITEM)) return;
          slots.push_back({menu, &r});
        } else if constexpr (std::is_same_v<T, cPickupRow>) {
          iGUIComponent* item = nullptr;
          const wchar_t* first = r.picture ? r.picture : (r.frames.empty() ? nullptr : r.frames.front());
          const Vec2 size = RowSize(r.size, first);
          if (!r.frames.empty()) {
            cAnimatedWindow* book = gui->AddAnimatedWindow(menu);
            if (!book) return;
            book->Create(buildGroup, r.item, Vec2(0.0f, 0.0f), size, r.duration, 0);
            for (const wchar_t* frame : r.frames) book->AddFrame(Tex(frame), 1);
            item = book;
          } else {
            cWindow* w = gui->AddWindow(menu);
            if (!w) return;
            item = w->Create(buildGroup, r.item, RowTexture(r.picture), Vec2(0.0f, 0.0f), size);
          }
          PlaceRow(item, r.at);
          item->SetTextureFilter(kLinearFilter);
          if (HasHitRect(r.hit))
            SetHit(item, r.hit);
          else
            item->SetPixelHitTest(true, 0.0f);
          item->SetClickEvent(r.click);
          item->SetHoverEvent(EV_CURSOR_HAND);
          ApplyFlags(item, r.flags);
          pickups.push_back({menu, &r});
        }
      },
      row);
}

// ---------------------------------------------------------------- single components

cGUIMenu* cSceneCartridge::CreateSceneMenu(int menuId) {
  cGUIManager* gui = Gui();
  if (!gui) return nullptr;
  menus.push_back(menuId);
  return gui->CreateMenu(menuId);
}

cWindow* cSceneCartridge::AddPicture(int menuId, int id, const wchar_t* name, Vec2 topLeft) {
  cGUIManager* gui = Gui();
  cWindow* window = gui ? gui->AddWindow(menuId) : nullptr;
  if (!window) return nullptr;
  cTexture* texture = Tex(name);
  return window->Create(0, id, texture, topLeft, GetTextureWorldSize(texture));
}

cWindow* cSceneCartridge::AddPictureCentred(int menuId, int id, const wchar_t* name, Vec2 centre) {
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
  topLeft.y -= PixelsToWorldSize(0, pixelsDown).y;
  return AddPicture(menuId, id, name, topLeft);
}

cHotlink* cSceneCartridge::AddHotspot(int menuId, int id, const Rect4f& hit, int clickEvent, int hoverEvent,
                                      int channel) {
  cGUIManager* gui = Gui();
  cHotlink* spot = gui ? gui->AddHotlink(menuId) : nullptr;
  if (!spot) return nullptr;
  spot->Create(0, id, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f));
  spot->SetClipRect(hit, false);
  spot->SetClickEvent(clickEvent);
  spot->SetHoverEvent(hoverEvent);
  spot->SetInputChannel(channel);
  return spot;
}

cWindow* cSceneCartridge::AddItem(int menuId, int itemId, const wchar_t* name, Vec2 topLeft, int clickEvent) {
  cWindow* item = AddPicture(menuId, itemId, name, topLeft);
  if (!item) return nullptr;
  item->SetTextureFilter(kLinearFilter);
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
  book->Create(0, id, topLeft, size, duration, 0);
  for (const wchar_t* frame : frames) book->AddFrame(Tex(frame), 1);
  return book;
}

cSparkleDesc cSceneCartridge::AddSparkle(int menuId, int windowId, iGUIComponent* target, Vec2 position,
                                         bool postNow, float period, int keepWhile, float scale) {
  cSparkleLook look = values.sparkle;
  if (period > 0.0f) look.period = period;
  if (keepWhile >= 0) look.keepWhile = keepWhile;
  if (scale > 0.0f) look.scale = scale;
  cSparkleDesc desc = MakeSparkle(target, AddZeroWindow(menuId, windowId), position, look);
  sparkles.emplace_back(std::pair(menuId, windowId), desc);
  if (postNow) ::PostSparkle(desc);
  return desc;
}

void cSceneCartridge::PostSparkleOf(int menuId, int windowId) {
  for (auto& [key, desc] : sparkles) {
    if (key != std::pair(menuId, windowId)) continue;
    ::PostSparkle(desc);
    return;
  }
  LOG_ERROR();  // no sparkle of that window was built
  LogDetail(std::string(values.sourceName) + ": no sparkle window " + std::to_string(windowId) + " in menu " +
            std::to_string(menuId));
}

void cSceneCartridge::FrameCloseUp(int menuId, int width, int height) const {
  PostDialogFrame(menuId, width, height, values.frame);
}
