// One-time popups: a scene's menu flashed full screen once in a game (the
// victim views). The interface remembers it in a bit of the scene's saved
// state, blocks every click while it plays (5.01 s), plays sound 43, lets
// it throb like a heartbeat when asked, fades it out and queues a frightened
// remark of the hero.
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/sound/cSoundEngine.h"
#include "game/state/SceneEvents.h"  // EV_SHOW_POPUP_ONCE, EV_POPUP_CLOSING, EV_PLAY_REMARK
#include "game/ui/UICartridgeLog.h"
#include "game/ui/UIIds.h"
#include "game/ui/UITopBarIds.h"
#include "game/ui/cUICartridge.h"
#include "game/ui/UIHelpers.h"

namespace {

constexpr float kShownTime = 3.0f;     // from showing to the fade-out
constexpr float kFadeTime = 2.0f;
constexpr float kClosedAfter = 2.01f;  // from the fade-out's start to the input coming back
constexpr float kFirstBeat = 0.1f;
constexpr float kRemarkAfter = 4.0f;
constexpr int kLinearFilter = 2;

cEventManager& Events() { return cEventManager::GetInstance(); }

// Beats alternate weak (even) and strong (odd): the scale they start from,
// how long they shrink back, and when the next one comes.
struct cBeat {
  float scale;
  float duration;
  float nextAfter;
};
constexpr cBeat kWeakBeat{1.006f, 0.2f, 0.25f};
constexpr cBeat kStrongBeat{1.016f, 0.35f, 0.45f};

template <typename F>
void ForEachComponent(cGUIMenu* menu, F&& f) {
  if (menu == nullptr) return;
  for (int i = 0; i < menu->GetComponentCount(); ++i) {
    if (iGUIComponent* c = menu->GetComponentAt(i)) f(c);
  }
}

}  // namespace

bool cUICartridge::OnPopupEvent(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_SHOW_POPUP_ONCE:
      OnShowPopupOnce(static_cast<const cFlagBinding*>(extraData));
      return true;
    case EV_POPUP_SHOW:
      OnPopupShow();
      return true;
    case EV_POPUP_BEAT:
      OnPopupBeat(extraDesc);
      return true;
    case EV_POPUP_NEXT_BEAT:
      Post(EV_POPUP_BEAT).Desc(extraDesc + 1);
      return true;
    case EV_POPUP_CLOSING:
      OnPopupClosing();
      return true;
    case EV_POPUP_CLOSED:
      OnPopupClosed();
      return true;
    default:
      return false;
  }
}

// The decision comes first: a request that shows nothing (its bit is set,
// or its menu is missing) leaves a running popup alone, so that the running
// one still fades out and gives the mouse back. Only a popup that really
// starts cancels the steps of the one before it.
void cUICartridge::OnShowPopupOnce(const cFlagBinding* request) {
  if (request == nullptr) {
    LogErrorWithEvents(uicartridge_log::kNoPopupData);
    return;
  }
  if (request->flags != nullptr) {
    if (TestBit(*request->flags, request->bit)) return;  // seen in this game
    SetBit(request->flags, request->bit, true);
  }
  cGUIMenu* menu = cGUIManager::GetInstance()->GetMenu(request->menuId);
  if (menu == nullptr) {
    LogErrorWithEvents(uicartridge_log::kNoPopupMenu);
    return;
  }
  for (int id : {int(EV_SHOW_POPUP_ONCE), int(EV_POPUP_SHOW), int(EV_POPUP_CLOSING), int(EV_POPUP_CLOSED),
                 int(EV_POPUP_STEP_UNUSED_1), int(EV_POPUP_BEAT), int(EV_POPUP_NEXT_BEAT),
                 int(EV_POPUP_STEP_UNUSED_2), int(EV_POPUP_STEP_UNUSED_3)})
    Events().CancelQueued(id);
  // The copy outlives the scene's record; the bits pointer is not used again.
  popupBinding = *request;
  ForEachComponent(menu, [](iGUIComponent* c) {
    c->SetTextureFilter(kLinearFilter);
    c->SaveState();
  });
  // No point lies strictly inside this rectangle: no click anywhere.
  cGUIManager::GetInstance()->SetInputRect(-1, -1, -1, -1);
  Post(EV_POPUP_SHOW);
  popupRemark = cRemarkDesc{};
  popupRemark.soundIds[0] = RandomInt(SND_REMARK_FRIGHT_1, SND_REMARK_FRIGHT_2 + 1);
  popupRemark.soundIds[1] = SND_REMARK_AGITATION;
  Post(EV_PLAY_REMARK).Data(&popupRemark).After(kRemarkAfter);
}

// Shown under the bottom panel, taking no input of its own.
void cUICartridge::OnPopupShow() {
  cGUIManager::GetInstance()->ShowMenuBelow(popupBinding.menuId, MENU_UI_PANEL, false, false);
  uihelp::RestartSound(SND_POPUP);
  Post(EV_POPUP_CLOSING).After(kShownTime);
  if (popupBinding.pulse) Post(EV_POPUP_BEAT).Desc(0).After(kFirstBeat);
}

// A double heartbeat about the screen centre: weak, 0.25 s later strong,
// 0.45 s later the next weak one, until the popup closes.
void cUICartridge::OnPopupBeat(int beat) {
  cGUIMenu* menu = cGUIManager::GetInstance()->GetMenu(popupBinding.menuId);
  if (menu == nullptr || menu->GetComponentCount() == 0) return;
  const cBeat& b = beat % 2 == 0 ? kWeakBeat : kStrongBeat;
  ForEachComponent(menu, [&b](iGUIComponent* c) {
    c->GetTransform()->ResizeAbout(Vec2(0, 0), Vec2(b.scale, b.scale), Vec2(1, 1), b.duration, -1, 0, 0);
  });
  Post(EV_POPUP_NEXT_BEAT).Desc(beat).After(b.nextAfter);
}

void cUICartridge::OnPopupClosing() {
  ForEachComponent(cGUIManager::GetInstance()->GetMenu(popupBinding.menuId), [](iGUIComponent* c) {
    cGUITransform* tweens = c->GetTransform();
    tweens->Fade(-1, 0, kFadeTime, -1, 0, 0);
    tweens->UpdateFade();
  });
  Post(EV_POPUP_CLOSED).After(kClosedAfter);
}

// The components keep their faded state; the scene that owns the menu
// restores the saved one if it shows the menu again.
void cUICartridge::OnPopupClosed() {
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->HideMenu(popupBinding.menuId);
  gui->SetInputRect(-1, 1, 1, -1);
  ForEachComponent(gui->GetMenu(popupBinding.menuId), [](iGUIComponent* c) {
    if (cGUITransform* tweens = c->PeekTransform()) tweens->StopAll();
  });
  for (int id : {EV_POPUP_BEAT, EV_POPUP_NEXT_BEAT, EV_POPUP_STEP_UNUSED_2, EV_POPUP_STEP_UNUSED_3})
    Events().CancelQueued(id);
}
