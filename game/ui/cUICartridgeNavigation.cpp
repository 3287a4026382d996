// Moving around: what a scene tells the interface when it starts, the back
// zone that takes the player to the previous location, and close-ups with
// the modal shade behind them. Scenes own their close-up menus and their
// exits; the interface owns the back target, the stacking of a close-up
// under the bottom panel and the rule that a click beside it closes it.
#include "engine/core/Utils.h"
#include "engine/core/cPost.h"
#include "game/state/cIntPair.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/state/cSceneState.h"
#include "game/state/SceneEvents.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/UINavigation.h"
#include "game/ui/UITopBarIds.h"  // EV_STOP_RADIO_LINE
#include "game/ui/UIPanelLayout.h"
#include "game/ui/cUICartridge.h"

namespace {

// The lines the interface reports its navigation errors with.

constexpr int kLastLocation = 99;
// How long a close-up request waits for the open close-up to be gone.
constexpr float kCloseupRetrySeconds = 0.01f;
// Components of the close-up at this opacity or below do not count as part of it.
constexpr float kCloseupSolidAlpha = 0.01f;

// The inventory bar's pieces that make way for the hidden-object list:
// frame, scroll arrows, the eight slots and their amounts.
constexpr int kInventoryPieces[] = {6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 810, 811, 812, 813, 814, 815, 816, 817};

Vec2 Pointer() {
  Vec2 p;
  GetMouseWorldPos(&p);
  return p;
}

void PostBackTarget(int target) {
  if (target >= 0) Post(target);
}

}  // namespace

bool cUICartridge::OnNavigationEvent(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_SCENE_BACK_TARGET: OnBackTarget(extraDesc, 0); break;
    case EV_HO_BACK_TARGET: OnBackTarget(extraDesc, 1); break;
    case EV_SCENE_VISITED: OnSceneVisited(extraDesc); break;
    case EV_SET_BACK_TARGET: uinav::SetBackTarget(extraDesc); break;
    case EV_CLEAR_BACK_TARGET: uinav::SetBackTarget(-1); break;
    case EV_GO_BACK: OnGoBack(); break;
    case EV_BACK_ZONE_CLICKED: OnBackZoneClicked(); break;
    case EV_BACK_ZONE_HOVER: OnBackZoneHover(); break;
    case EV_BLOCK_BACK_ZONE: OnBlockBackZone(extraData); break;
    case EV_CLEAR_BACK_ZONE_BLOCKS: backZoneBlocks.clear(); break;
    case EV_OPEN_CLOSEUP: OnOpenCloseup(extraData); break;
    case EV_ARM_MODAL_SHADE: OnArmModalShade(); break;
    case EV_CLOSE_CLOSEUP: OnCloseCloseup(); break;
    case EV_CLOSEUP_CLOSED: OnCloseupClosed(); break;
    case EV_MODAL_SHADE_CLICKED: OnModalShadeClicked(); break;
    default: return false;
  }
  return true;
}

// ---------------------------------------------------------------- arrival

// A location scene (mode 0) has the inventory bar in place and forgets the
// last scene's block rectangles; a hidden-object scene (mode 1) moves the
// bar one world unit down, out of sight, for the list that takes its
// place, and keeps them.
void cUICartridge::OnBackTarget(int target, int mode) {
  panelMode = mode;
  const Vec2 offset = mode == 0 ? Vec2(0.0f, 0.0f) : Vec2(0.0f, -1.0f);
  for (int piece : kInventoryPieces) {
    if (iGUIComponent* c = uihelp::Find(MENU_UI_PANEL, piece)) c->SetOffset(offset, false);
  }
  if (mode == 0) {
    UpdateScrollArrows();
    backZoneBlocks.clear();
  }
  uinav::SetBackZoneRect(mode);
  uinav::SetBackTarget(target);
}

// The first visit of a location puts it on the map's timeline.
void cUICartridge::OnSceneVisited(int location) {
  if (location < 0 || location > kLastLocation) {
    uihelp::LogError(uicartridge_log::kBadLocation);
    return;
  }
  cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  cSceneState* state = profile != nullptr ? profile->GetSceneState(location) : nullptr;
  if (state == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  if (state->Discover()) profile->map_discoveredScenesTimeline.push_back(location);
}

void cUICartridge::OnGoBack() { PostBackTarget(uinav::BackTarget()); }

// ---------------------------------------------------------------- back zone

// Edges included.
bool cUICartridge::BackZoneBlocked(const Vec2& p) const {
  for (const Rect4f& r : backZoneBlocks) {
    if (r.left <= p.x && p.x <= r.right && r.bottom <= p.y && p.y <= r.top) return true;
  }
  return false;
}

void cUICartridge::OnBackZoneClicked() {
  const Vec2 p = Pointer();
  if (BackZoneBlocked(p) || uinav::PanelTakesPoint(p, panelMode)) return;
  PostBackTarget(uinav::BackTarget());
}

// The pointer shows the back arrow where a click would go back.
void cUICartridge::OnBackZoneHover() {
  if (uinav::BackTarget() < 0) return;
  const Vec2 p = Pointer();
  if (BackZoneBlocked(p) || uinav::PanelTakesPoint(p, panelMode)) return;
  Post(EV_CURSOR_SOUTH);
}

void cUICartridge::OnBlockBackZone(void* extraData) {
  if (extraData == nullptr) {
    uihelp::LogError(uicartridge_log::kNoBlockRect);
    return;
  }
  backZoneBlocks.push_back(*static_cast<const Rect4f*>(extraData));
}

// ---------------------------------------------------------------- close-ups

// The close-up goes directly under the bottom panel, above the shade, and
// passes the clicks that hit nothing of it down to the shade, which lets
// nothing through to the scene. The shade only takes clicks one event pass
// later, so the click that opened the close-up cannot also close it. A
// request while another close-up is open closes that one first and asks
// again shortly after, until the old one is gone.
void cUICartridge::OnOpenCloseup(void* extraData) {
  if (extraData == nullptr) {
    uihelp::LogError(uicartridge_log::kNoCloseup);
    return;
  }
  const cIntPair request = *static_cast<const cIntPair*>(extraData);
  if (openCloseup.first != -1) {
    if (!closeupClosing) Post(EV_CLOSE_CLOSEUP);
    pendingCloseup = request;
    Post(EV_OPEN_CLOSEUP).Data(&pendingCloseup).After(kCloseupRetrySeconds);
    return;
  }
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui->GetMenu(request.first) == nullptr) {
    uihelp::LogError(uicartridge_log::kMissingCloseupMenu);
    return;
  }
  openCloseup = request;
  if (cGUIMenu* shade = gui->GetMenu(MENU_MODAL_SHADE)) shade->RestoreAllStates();
  gui->ShowMenuBelow(MENU_MODAL_SHADE, MENU_UI_PANEL, false, false);
  Post(EV_ARM_MODAL_SHADE).NextPass();
  gui->ShowMenuBelow(request.first, MENU_UI_PANEL, false, true);
  // The back zone does nothing while a close-up is open.
  if (uinav::BackTarget() >= 0) {
    savedBackTarget = uinav::BackTarget();
    OnEvent(EV_CLEAR_BACK_TARGET, nullptr, -1);
  }
}

void cUICartridge::OnArmModalShade() {
  if (iGUIComponent* shade = uihelp::Find(MENU_MODAL_SHADE, uinav::kModalShade)) shade->SetEnabled(true);
}

// The scene gets this event too (after the interface) and resets its own
// close-up state; the close ends in EV_CLOSEUP_CLOSED. A close-up menu the
// scene already hid (or deleted) still ends the close, so that the shade
// never stays over the scene.
void cUICartridge::OnCloseCloseup() {
  if (closeupClosing || openCloseup.first == -1) return;
  if (iGUIComponent* shade = uihelp::Find(MENU_MODAL_SHADE, uinav::kModalShade)) shade->SetEnabled(false);
  closeupClosing = true;
  cGUIManager* gui = cGUIManager::GetInstance();
  if (cGUIMenu* shadeMenu = gui->GetMenu(MENU_MODAL_SHADE)) shadeMenu->SetEnabled(false);
  Post(EV_CLOSEUP_CLOSED);
  if (savedBackTarget >= 0) {
    uinav::SetBackTarget(savedBackTarget);
    savedBackTarget = -1;
  }
  gui->HideMenu(MENU_HELP);
}

void cUICartridge::OnCloseupClosed() {
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->HideMenu(MENU_MODAL_SHADE);
  if (openCloseup.first != -1) gui->HideMenu(openCloseup.first);
  if (cGUIMenu* shadeMenu = gui->GetMenu(MENU_MODAL_SHADE)) shadeMenu->SetEnabled(true);
  openCloseup.first = -1;
  closeupClosing = false;
}

// A click that reached the shade closes the close-up unless it was on the
// help button, on the panel, or on a visible part of the close-up. A click
// on the radio speech bar (which stops the line in the same frame) does
// not close it either, nor does the release of a press on the close-up
// (a ball dragged off its track and let go beside it).
void cUICartridge::OnModalShadeClicked() {
  if (pressOnCloseup) return;
  const Vec2 p = Pointer();
  cGUIManager* gui = cGUIManager::GetInstance();
  iGUIComponent* help = uihelp::Find(MENU_HELP, uinav::kHelpButton);
  if (help != nullptr && help->HitTest(p.x, p.y) && gui->IsMenuShown(MENU_HELP)) return;
  iGUIComponent* mask = uihelp::Find(MENU_UI_PANEL, uinav::kPanelMask);
  if (mask != nullptr && mask->HitTestPixel(p.x, p.y)) return;
  iGUIComponent* outline = uihelp::Find(MENU_UI_PANEL, uipanel::kLeftEnd);
  if (outline != nullptr && outline->HitTest(p.x, p.y)) return;
  if (CloseupTakesPoint(p)) return;
  if (!uihelp::PostedThisFrame(EV_STOP_RADIO_LINE)) Post(EV_CLOSE_CLOSEUP);
}

// EV_MOUSE_LEFT_PRESSED: whether this press lands on the open close-up.
void cUICartridge::OnMouseLeftPressed() { pressOnCloseup = openCloseup.first != -1 && CloseupTakesPoint(Pointer()); }

// A piece of the close-up without a hit rectangle or polygon counts only
// where its picture is not fully transparent; its own pixel test setting
// is put back after the test.
bool cUICartridge::CloseupTakesPoint(const Vec2& p) const {
  cGUIMenu* menu = cGUIManager::GetInstance()->GetMenu(openCloseup.first);
  if (menu == nullptr) return false;
  for (int i = 0; i < menu->GetComponentCount(); ++i) {
    iGUIComponent* c = menu->GetComponentAt(i);
    if (c->GetGroup() == openCloseup.second || !c->IsVisible() || c->GetEffectiveAlpha() <= kCloseupSolidAlpha)
      continue;
    bool hit;
    if (!c->IsClipOn() && !c->HasHitPolygon()) {
      const bool pixelTest = c->IsPixelHitTest();
      const float threshold = c->GetState().alphaThreshold;
      c->SetPixelHitTest(true, 0.0f);
      hit = c->HitTest(p.x, p.y);
      c->SetPixelHitTest(pixelTest, threshold);
    } else {
      hit = c->HitTest(p.x, p.y);
    }
    if (hit) return true;
  }
  return false;
}
