// The bottom panel's slide. In inventory mode the panel goes down out of
// most of the picture 0.35 s after the pointer left it and comes back up as
// soon as the pointer is over it again (and input is free); in
// hidden-object mode it stays up. While a scene locks it (the reward tip and
// the fly-in after it) it is fully up in inventory mode and out of sight in
// hidden-object mode.
#include <algorithm>

#include "engine/core/GlobalTimers.h"
#include "engine/core/Utils.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cWindow.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIInventoryBar.h"
#include "game/ui/UIInventoryIds.h"
#include "game/ui/UIPanelSlide.h"
#include "game/ui/cUICartridge.h"

namespace {

constexpr int kLockFree = -1;
constexpr int kLocked = 0;

using uihelp::Panel;

// The components that move with the panel, in the order they are placed.
std::vector<int> SlideComponentIds() {
  std::vector<int> ids = {uislide::kPanelPicture, uislide::kHoverArea};
  for (int id = 110; id <= 121; ++id) ids.push_back(id);  // hidden-object list entries
  for (int id = 130; id <= 141; ++id) ids.push_back(id);  // their crossout strips
  ids.push_back(uiinvbar::kFrame);
  ids.push_back(uislide::kModeIndicator);
  for (int i = 0; i < uiinvbar::kSlotCount; ++i) {
    ids.push_back(uiinvbar::kSlotFirst + i);
    ids.push_back(uiinvbar::kAmountFirst + i);
  }
  ids.push_back(uiinvbar::kScrollLeft);
  ids.push_back(uiinvbar::kScrollRight);
  return ids;
}

}  // namespace

// Called by Load right after the panel is built, so every base centre is
// the centre of creation. A component the panel lacks is left out.
void cUICartridge::RegisterSlideComponents() {
  slideComponents.clear();
  cGUIMenu* panel = cGUIManager::GetInstance()->GetMenu(MENU_UI_PANEL);
  if (panel == nullptr) return;
  for (int id : SlideComponentIds()) {
    iGUIComponent* component = panel->GetComponent(id);
    if (component == nullptr) continue;
    Vec2 center;
    component->GetCenter(&center);
    slideComponents.push_back({component, center});
  }
  // The interface keeps one picture for the pointer over the panel and one
  // for elsewhere in each mode; they are the same file.
  panelPictures[0] = panelPictures[1] = panelModePictures[0];
  panelPictures[2] = panelPictures[3] = panelModePictures[1];
}

bool cUICartridge::OnPanelSlideEvent(int id) {
  switch (id) {
    case EV_LOCK_PANEL: panelLock = kLocked; return true;
    case EV_RELEASE_PANEL: panelLock = kLockFree; return true;
    default: return false;
  }
}

// A scene start frees the panel and counts its delay from now; the offset
// keeps its value.
void cUICartridge::ResetPanelSlide() { slideTimer.Reset(); }

// Every registered component at its base centre moved by the offset; the
// slots react where they are drawn.
void cUICartridge::PlaceSlideComponents() {
  slideOffset = std::clamp(slideOffset, uislide::kDownOffset, 0.0f);
  for (const cSlideEntry& entry : slideComponents)
    entry.component->SetCenter(Vec2(entry.baseCenter.x, entry.baseCenter.y + slideOffset));
  for (int i = 0; i < uiinvbar::kSlotCount; ++i) {
    iGUIComponent* slot = Panel(uiinvbar::kSlotFirst + i);
    if (slot == nullptr) continue;
    Vec2 center;
    slot->GetCenter(&center);
    slot->SetClipRect(uiinvbar::SlotHitRect(center), false);
  }
}

void cUICartridge::UpdatePanelSlide() {
  if (panelLock != kLockFree && panelLock != kLocked) return;
  cGUIManager* gui = cGUIManager::GetInstance();
  if (!slideBottomKnown) {
    Vec2 origin, screen;
    GetVirtualOriginWorld(&origin);
    GetWorldScreenSize(&screen);
    slideBottomEdge = origin.y - screen.y;
    slideBottomKnown = true;
  }
  Vec2 p;
  GetMouseWorldPos(&p);
  // The letterbox below the design area counts as far below the panel.
  if (p.y < slideBottomEdge) p.y = -2.0f;

  cGUIMenu* panel = gui->GetMenu(MENU_UI_PANEL);
  float up = 1.0f;
  if (panel == nullptr || !panel->IsEnabled() || !gui->MenuReceivesInput(MENU_UI_PANEL) ||
      !gui->IsInsideInputRect(0, 0))
    up = 0.0f;
  iGUIComponent* hoverArea = Panel(uislide::kHoverArea);
  const bool over = hoverArea != nullptr && hoverArea->HitTestPixel(p.x, p.y);
  cWindow* indicator = nullptr;
  if (iGUIComponent* c = Panel(uislide::kModeIndicator)) indicator = c->AsWindow();
  auto showIndicator = [&](int picture) {
    if (indicator != nullptr && panelPictures[picture] != nullptr) indicator->SetTexture(panelPictures[picture]);
  };
  const float delta = GetInterfaceTimer().GetDelta();

  if (panelMode == 0 && panelLock == kLockFree) {
    if (over) {
      showIndicator(0);
      slideMoving = slideOffset < 0.0f;
      if (slideMoving) slideOffset += delta * uislide::kSpeed * up;
      if (slideOffset >= 0.0f) {
        slideTimer.Reset();
        slideOffset = 0.0f;
      }
    } else {
      showIndicator(1);
      // Before the delay the panel keeps doing what it did.
      if (slideTimer.GetTime() > uislide::kDelay) {
        slideMoving = slideOffset > uislide::kDownOffset;
        if (slideMoving) slideOffset -= delta * uislide::kSpeed;
        if (slideOffset <= uislide::kDownOffset) slideOffset = uislide::kDownOffset;
      }
    }
    if (slideMoving) PlaceSlideComponents();
    slideTimer.Update();
  } else if (panelMode == 0) {
    showIndicator(0);
    if (slideOffset < 0.0f) slideOffset += delta * uislide::kSpeed * uislide::kLockedSpeedFactor;
    if (slideOffset >= 0.0f) {
      slideTimer.Reset();
      slideOffset = 0.0f;
    }
    PlaceSlideComponents();
  } else if (panelLock == kLockFree) {
    slideOffset = 0.0f;
    slideMoving = true;
    PlaceSlideComponents();
    showIndicator(over ? 2 : 3);
  } else {
    if (slideOffset > uislide::kDownOffset)
      slideOffset -= delta * uislide::kSpeed * uislide::kLockedSpeedFactor;
    PlaceSlideComponents();
  }
}
