// The item effect layer's flights: an object drawn by the layer's image
// (component 0) flies from wherever the image stands to its slot of the
// inventory bar, either the slot reserved for it when it was picked up or
// the first empty one; a full bar first scrolls to its end. While a flight
// runs the flag menu under the layer blocks the mouse below it.
#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "game/state/cInventoryObject.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIInventoryBar.h"
#include "game/ui/UIInventoryIds.h"
#include "game/ui/UIItemEffect.h"
#include "game/ui/cUICartridge.h"

namespace {

using namespace uiinvbar;

constexpr float kFlightPerUnit = 0.2f;  // seconds per world unit
constexpr float kFlightBase = 0.2f;     // seconds every flight takes at least
constexpr int kEaseFlight = kEaseCubicInOut;

// Lines the flight's errors are reported with.

using uihelp::Find;
iGUIComponent* SlotComponent(int i) { return Find(MENU_UI_PANEL, kSlotFirst + i); }

cPlayerProfile* Profile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }

// The object added last to the held list: the one on its way into the bar.
cInventoryObject* LastHeldItem() {
  cPlayerProfile* profile = Profile();
  return profile != nullptr && !profile->heldItems.empty() ? profile->heldItems.back() : nullptr;
}

bool IsEmptySlot(iGUIComponent* slot) {
  cWindow* window = slot != nullptr ? slot->AsWindow() : nullptr;
  return window != nullptr && (window->GetTexture() == nullptr || window->GetTexture() == GetNullTexture());
}

// The first slot whose input channel holds the item id, -1 none.
int ReservedSlot(int itemId) {
  for (int i = 0; i < kSlotCount; ++i) {
    iGUIComponent* slot = SlotComponent(i);
    if (slot != nullptr && slot->GetInputChannel() == itemId) return i;
  }
  return -1;
}

int FirstEmptySlot() {
  for (int i = 0; i < kSlotCount; ++i)
    if (IsEmptySlot(SlotComponent(i))) return i;
  return -1;
}


}  // namespace

float cUICartridge::FlightTime(const Vec2& from, const Vec2& to, float k) {
  const Vec2 d(to.x - from.x, to.y - from.y);
  return Vec2Length(&d) * k;
}

bool cUICartridge::OnItemEffectEvent(int id, void*) {
  switch (id) {
    case EV_FLY_ITEM_TO_BAR: OnFlyItemToBar(); return true;
    case EV_ITEM_BACK_IN_SLOT: OnItemBackInSlot(); return true;
    case EV_ITEM_IN_NEW_SLOT: OnItemInNewSlot(); return true;
    case EV_ITEM_EFFECT_DONE: OnItemEffectDone(); return true;
    default: return false;
  }
}

// Moves the image by its centre to the slot's centre.
bool cUICartridge::StartFlight(int slot, int endEvent) {
  iGUIComponent* image = Find(MENU_ITEM_EFFECT, uiitemfx::kImage);
  iGUIComponent* target = SlotComponent(slot);
  if (image == nullptr || target == nullptr) return false;
  Vec2 from, to;
  image->GetCenter(&from);
  target->GetCenter(&to);
  image->GetTransform()->MoveTo(from, to, FlightTime(from, to, kFlightPerUnit) + kFlightBase, endEvent, kEaseFlight,
                                true, 0.0f);
  return true;
}

// The sender has shown the flag menu and the layer, placed the image at the
// start and added the object at the back of the held list.
void cUICartridge::OnFlyItemToBar() {
  cInventoryObject* object = LastHeldItem();
  if (object == nullptr) {
    AbandonFlight(uicartridge_log::kNoObjectNewSlot);
    return;
  }
  const int reserved = ReservedSlot(object->GetId());
  if (reserved >= 0) {
    if (!StartFlight(reserved, EV_ITEM_BACK_IN_SLOT)) AbandonFlight({uicartridge_log::kSource, __LINE__});
    return;
  }
  int empty = FirstEmptySlot();
  cLogLine errorLine = uicartridge_log::kReservedEmptySlot;
  if (empty < 0) {
    // A full bar shows its end, where the object is the last item, and
    // clears the last slot for it.
    Post(EV_SCROLL_INVENTORY_TO_END);
    Post(EV_REFRESH_INVENTORY_BAR);
    if (iGUIComponent* last = SlotComponent(kSlotCount - 1)) {
      if (cWindow* window = last->AsWindow()) window->SetTexture(GetNullTexture());
      last->SetVisible(false);
    }
    if (iGUIComponent* amount = Find(MENU_UI_PANEL, kAmountFirst + kSlotCount - 1)) amount->SetVisible(false);
    empty = FirstEmptySlot();
    errorLine = uicartridge_log::kReservedAfterScroll;
  }
  if (empty < 0) {
    AbandonFlight(uicartridge_log::kNoEmptySlot);
    return;
  }
  iGUIComponent* slot = SlotComponent(empty);
  if (slot->GetInputChannel() >= 0) uihelp::LogError(errorLine);
  slot->SetInputChannel(object->GetId());
  if (!StartFlight(empty, EV_ITEM_IN_NEW_SLOT)) AbandonFlight({uicartridge_log::kSource, __LINE__});
}

// A flight that cannot go on ends as a landing would: the image goes, the
// mouse is free again and the pointer is opaque; the object, already in the
// profile's lists, shows in the bar. (Left shown, the flag menu would block
// every click below it, the in-game menu button included, until a scene
// start the player could not reach.)
void cUICartridge::AbandonFlight(const cLogLine& at) {
  uihelp::LogError(at);
  OnItemEffectDone();
  Post(EV_REFRESH_INVENTORY_BAR);
}

void cUICartridge::OnItemBackInSlot() {
  cInventoryObject* object = LastHeldItem();
  if (object == nullptr) uihelp::LogError(uicartridge_log::kNoObjectBack);
  if (object != nullptr) {
    const int i = ReservedSlot(object->GetId());
    if (iGUIComponent* slot = i >= 0 ? SlotComponent(i) : nullptr) {
      slot->SetInputChannel(-1);
      if (cWindow* window = slot->AsWindow()) window->SetTexture(FindTexture(object->GetIconPath()));
      slot->SetVisible(true);
      SetSlotAmountText(object->GetId(), i);
    }
  }
  // The object goes back to its old place in the lists.
  if (cPlayerProfile* profile = Profile()) profile->RestoreHeldLists();
  Post(EV_ITEM_EFFECT_DONE);
}

void cUICartridge::OnItemInNewSlot() {
  cInventoryObject* object = LastHeldItem();
  if (object == nullptr) uihelp::LogError(uicartridge_log::kNoObjectNewSlot);
  if (object != nullptr) {
    const int i = ReservedSlot(object->GetId());
    if (iGUIComponent* slot = i >= 0 ? SlotComponent(i) : nullptr) {
      slot->SetInputChannel(-1);
      if (cWindow* window = slot->AsWindow()) window->SetTexture(FindTexture(object->GetIconPath()));
      slot->SetSizeKeepCenter(*object->GetIconSize());
      slot->SetVisible(true);
      SetSlotAmountText(object->GetId(), i);
      if (iGUIComponent* amount = Find(MENU_UI_PANEL, kAmountFirst + i)) {
        Vec2 center;
        slot->GetCenter(&center);
        const Vec2* offset = object->GetAmountTextOffset();
        amount->SetCenter(Vec2(center.x + offset->x, center.y + offset->y));
      }
    }
  }
  Post(EV_ITEM_EFFECT_DONE);
}

void cUICartridge::OnItemEffectDone() {
  Post(EV_RESTORE_CURSOR_OPACITY);
  for (int id : {uiitemfx::kImage, uiitemfx::kShadowCopy})
    if (iGUIComponent* c = Find(MENU_ITEM_EFFECT, id)) c->SetVisible(false);
  cGUIManager::GetInstance()->HideMenu(MENU_FLAG_ITEM_EFFECT);
  UpdateScrollArrows();
  if (panelReleasePending) {
    panelReleasePending = false;
    Post(EV_RELEASE_PANEL);
  }
}

// The glow and the micro-particles surround the image while it shows; the
// first frame it shows clears what they held from the last time.
void cUICartridge::UpdateItemEffectEmitters() {
  iGUIComponent* image = Find(MENU_ITEM_EFFECT, uiitemfx::kImage);
  if (image == nullptr || !image->IsVisible()) {
    effectFirstFrame = 1;
    return;
  }
  Vec2 center;
  image->GetCenter(&center);
  for (int id : {uiitemfx::kMicroParticles, uiitemfx::kGlow}) {
    iGUIComponent* c = Find(MENU_ITEM_EFFECT, id);
    cEmitter* emitter = c != nullptr ? c->AsEmitter() : nullptr;
    if (emitter == nullptr) continue;
    if (effectFirstFrame > 0) {
      emitter->ClearParticles();
    } else {
      emitter->SetCenter(center);
      emitter->Simulate();
    }
  }
  if (effectFirstFrame > 0) --effectFirstFrame;
}
