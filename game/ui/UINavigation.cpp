#include "game/state/SceneEvents.h"
#include "game/ui/UINavigation.h"

#include "engine/core/Rect4f.h"
#include "engine/core/Utils.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTextureList.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIPanelLayout.h"

namespace uinav {

namespace {

constexpr float kShadeAlpha = 0.85f;
// In a hidden-object scene the back zone lies over the list of things to
// find: its band is drawn faint there so that the list still reads.
constexpr float kBackZoneMarkOverListAlpha = 0.3f;
// Nothing can hit this rectangle.
constexpr Rect4f kNoRect{-1.0f, -1.0f, -1.0f, -1.0f};
// The strip along the bottom of the screen, by panel mode (left, top,
// right, bottom in world units, y up).
constexpr Rect4f kBackZoneRects[2] = {
    {-0.5721f, -0.4026f, 0.5766f, -0.5751f},  // inventory mode
    {-0.5901f, -0.4443f, 0.5841f, -0.5751f},  // hidden-object mode
};

iGUIComponent* BackZone() { return uihelp::Find(MENU_UI_PANEL, kBackZone); }
iGUIComponent* BackZoneMark() { return uihelp::Find(MENU_UI_PANEL, kBackZoneMark); }

void ShowBackZoneMark(bool on) {
  if (iGUIComponent* mark = BackZoneMark()) mark->SetVisible(on);
}

}  // namespace

void BuildModalShade() {
  cWindow* shade = cGUIManager::GetInstance()->AddWindow(MENU_MODAL_SHADE);
  if (shade == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  Vec2 topLeft, size;
  GetVirtualOriginWorld(&topLeft);
  GetWorldScreenSize(&size);
  shade->Create(0, kModalShade, GetNullTexture(), topLeft, size);
  shade->SetColor(0.0f, 0.0f, 0.0f);
  shade->PushAlphaModifier(kShadeAlpha);
  shade->SetClickEvent(EV_MODAL_SHADE_CLICKED);
  shade->SetEnabled(false);
}

void BuildBackZone() {
  cHotlink* zone = cGUIManager::GetInstance()->AddHotlink(MENU_UI_PANEL);
  if (zone == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  zone->Create(0, kBackZone, Vec2(-1.0f, -1.0f), Vec2(0.0f, 0.0f));
  zone->SetClipRect(kNoRect, false);
  zone->SetClickEvent(EV_BACK_ZONE_CLICKED);
  zone->SetHoverEvent(EV_BACK_ZONE_HOVER);
}

void BuildBackZoneMark() {
  cTexture* picture = FindTexture(kBackZoneMarkFile);
  if (picture == GetNullTexture()) return;
  cWindow* mark = cGUIManager::GetInstance()->AddWindow(MENU_UI_PANEL);
  if (mark == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  mark->Create(0, kBackZoneMark, picture, Vec2(-1.0f, -1.0f), Vec2(0.0f, 0.0f));
  mark->SetVisible(false);
}

int BackTarget() {
  iGUIComponent* zone = BackZone();
  return zone != nullptr ? zone->GetInputChannel() : -1;
}

void SetBackTarget(int target) {
  if (iGUIComponent* zone = BackZone()) zone->SetInputChannel(target);
  ShowBackZoneMark(target >= 0);
}

// Absolute: the rectangle does not move with the component.
void SetBackZoneRect(int panelMode) {
  const Rect4f& rect = kBackZoneRects[panelMode == 1 ? 1 : 0];
  if (iGUIComponent* zone = BackZone()) zone->SetClipRect(rect, false);
  if (iGUIComponent* mark = BackZoneMark()) {
    mark->SetPosition(Vec2(rect.left, rect.top));
    mark->SetSize(Vec2(rect.right - rect.left, rect.top - rect.bottom));
    mark->SetAlpha(panelMode == 1 ? kBackZoneMarkOverListAlpha : 1.0f);
  }
}

bool PanelTakesPoint(const Vec2& p, int panelMode) {
  if (panelMode == 0) {
    iGUIComponent* mask = uihelp::Find(MENU_UI_PANEL, kPanelMask);
    if (mask != nullptr && mask->HitTestPixel(p.x, p.y)) return true;
  }
  for (int id : {int(kMapButton), int(uipanel::kGuideButton)}) {
    iGUIComponent* button = uihelp::Find(MENU_UI_PANEL, id);
    if (button != nullptr && button->HitTest(p.x, p.y)) return true;
  }
  return false;
}

}  // namespace uinav
