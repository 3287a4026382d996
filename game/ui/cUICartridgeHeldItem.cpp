// The held item: an object picked from its slot is carried on the pointer
// while the mouse only reaches the places that accept objects (the GUI's
// channel filter). A place that takes it tells the interface in the same
// frame; otherwise the release that follows refuses it, and the object
// wiggles and flies back to the slot kept for it.
//
// Scenes see only the profile's selected object and these events: a place
// that accepts objects has the input channel CHAN_HELD_ITEM; on its click it
// compares the selected object's id and posts EV_HELD_ITEM_USED (or
// EV_USE_HELD_ITEM) to take it, or EV_RETURN_HELD_ITEM to hand it back
// without a text.
#include <string>

#include "engine/core/Ease.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/core/cTextTable.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cComponentRef.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/state/cInventoryObject.h"
#include "game/state/cInventoryObjectManager.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIHintIds.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIInventoryBar.h"
#include "game/ui/UIInventoryIds.h"
#include "game/ui/UIItemEffect.h"
#include "game/ui/cUICartridge.h"
#include "game/ui/UIHelpers.h"
#include "platform/system/Random.h"

namespace {

constexpr int kRefusalTexts = 6;           // "cantusetip0" .. "cantusetip5"
constexpr float kUseScale = 1.25f;
constexpr float kUseSeconds = 0.35f;
constexpr int kEaseUseScale = kEaseGentleThereAndBack;
constexpr int kEaseUseFade = kEaseQuadIn;
// The wiggle of a refused object: angles in radians and step times.
struct cWiggleStep {
  float from, to, seconds;
  int endEvent;
};
constexpr cWiggleStep kWiggle[] = {
    {0.0f, -0.15f, 0.05f, EV_HELD_WIGGLE_2},
    {-0.15f, 0.11f, 0.1f, EV_HELD_WIGGLE_3},
    {0.11f, -0.07f, 0.1f, EV_HELD_WIGGLE_4},
    {-0.07f, 0.0f, 0.05f, EV_HELD_WIGGLE_DONE},
};
// Where the held sparks sit relative to the pointer.
constexpr Vec2 kHeldSparksOffset{0.014f, 0.013f};

iGUIComponent* Effect(int id) { return FindKept(MENU_ITEM_EFFECT, id); }
using uihelp::Panel;

bool IsAnimating(iGUIComponent* c) {
  cGUITransform* tweens = c != nullptr ? c->PeekTransform() : nullptr;
  return tweens != nullptr && tweens->IsBusy();
}

cPlayerProfile* Profile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }
cInventoryObject* Selected() {
  cPlayerProfile* profile = Profile();
  return profile != nullptr ? profile->GetSelectedInvObject() : nullptr;
}


// The layer on top of the shown menus, letting input through.
void ShowEffectLayerOnTop() {
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->HideMenu(MENU_ITEM_EFFECT);
  gui->ShowMenu(MENU_ITEM_EFFECT, false, true);
}

// The input lock: no menu below it gets the mouse.
void ShowInputLock() { cGUIManager::GetInstance()->ShowMenu(MENU_FLAG_ITEM_EFFECT, false, false); }

void StopHeldSparks() {
  iGUIComponent* c = Effect(uiitemfx::kHeldSparks);
  if (iParticleEmitter* sparks = c != nullptr ? c->AsParticleEmitter() : nullptr) sparks->Stop();
}

Vec2 Pointer() {
  Vec2 p;
  GetMouseWorldPos(&p);
  return p;
}

}  // namespace

bool cUICartridge::OnHeldItemEvent(int id, void* extraData) {
  switch (id) {
    case EV_INVENTORY_SLOT_PRESSED: OnPickUp(static_cast<iGUIComponent*>(extraData)); return true;
    case EV_PICKUP_SOUND: OnPickupSound(); return true;
    case EV_HOLD_ITEM: OnHoldItem(static_cast<cInventoryObject*>(extraData)); return true;
    case EV_HELD_ITEM_REJECTED: OnEvent(EV_REFUSE_HELD_ITEM, nullptr, -1); return true;
    case EV_REFUSE_HELD_ITEM: OnWiggleHeldItem(true); return true;
    case EV_RETURN_HELD_ITEM: OnWiggleHeldItem(false); return true;
    case EV_HELD_WIGGLE_2: OnHeldWiggleStep(1, extraData); return true;
    case EV_HELD_WIGGLE_3: OnHeldWiggleStep(2, extraData); return true;
    case EV_HELD_WIGGLE_4: OnHeldWiggleStep(3, extraData); return true;
    case EV_HELD_WIGGLE_DONE: Post(EV_RELEASE_HELD_ITEM); return true;
    case EV_RELEASE_HELD_ITEM: OnReleaseHeldItem(); return true;
    case EV_HIDE_HELD_ITEM_COPY: OnHideHeldItemCopy(); return true;
    case EV_FLY_HELD_ITEM_BACK: OnFlyHeldItemBack(); return true;
    case EV_HELD_ITEM_USED: OnHeldItemUsed(); return true;
    case EV_USE_HELD_ITEM: Post(EV_HELD_ITEM_USED); return true;
    case EV_USE_EFFECT_DONE: OnUseEffectDone(); return true;
    case EV_CLEAR_HELD_ITEM_FILTER: cGUIMenu::ClearChannelFilter(); return true;
    default: return false;
  }
}

// A slot posts this both when the button goes down and when it is released
// over it; the first one picks the object up. A press and its release in
// the same frame reach the slot only as the release (the frame routes the
// release alone).
void cUICartridge::OnPickUp(iGUIComponent* slot) {
  cWindow* window = slot != nullptr ? slot->AsWindow() : nullptr;
  if (window == nullptr) return;
  if (IsAnimating(Effect(uiitemfx::kImage)) || IsAnimating(Effect(uiitemfx::kShadowCopy))) return;
  if (sHeldObject != nullptr) return;
  cTexture* texture = window->GetTexture();
  if (texture == nullptr || texture == GetNullTexture()) return;
  cPlayerProfile* profile = Profile();
  if (profile == nullptr) return;
  // The release of the press that picks the object up uses up the count.
  // A pick-up that comes from a release (the press and its release in one
  // frame, or a release over the slot) comes after that release was
  // counted with nothing held, so the next release already refuses: without
  // this the first click on a place would be spent silently.
  pickupReleaseCount = cEventManager::GetInstance().WasPostedThisFrame(EV_MOUSE_LEFT_UP) ? 0 : 1;
  Post(EV_PICKUP_SOUND).NextPass();
  profile->SelectInvObjectByIcon(texture->GetFileName());
  cInventoryObject* object = profile->GetSelectedInvObject();
  if (object == nullptr) {
    uihelp::LogError(__LINE__);  // a slot showing a picture of no bar item
    return;
  }
  Post(EV_CURSOR_DEFAULT);
  Post(EV_SET_CURSOR_OPACITY_B).Desc(0);
  Post(EV_HOLD_ITEM).Data(object);
  cGUIMenu::SetChannelFilter(cGUIMenu::CHAN_HELD_ITEM);
  // The slot stays empty, kept for the object's return.
  window->SetTexture(GetNullTexture());
  window->SetInputChannel(object->GetId());
  window->SetVisible(false);
  if (iGUIComponent* amount = Panel(slot->GetId() + 800)) amount->SetVisible(false);
  if (iGUIComponent* label = Panel(uiinvbar::kLabel)) {
    label->SetAlpha(0.0f);
    if (cGUITransform* tweens = label->PeekTransform()) tweens->StopAll();
  }
}

void cUICartridge::OnPickupSound() {
  if (Selected() != nullptr) uihelp::RestartSound(SND_UI_PICKUP);
}

void cUICartridge::OnHoldItem(cInventoryObject* object) {
  if (object == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  itemFollow = true;
  ShowEffectLayerOnTop();
  sHeldObject = object;
  cTexture* icon = FindTexture(object->GetIconPath());
  for (int id : {uiitemfx::kImage, uiitemfx::kShadowCopy}) {
    iGUIComponent* c = Effect(id);
    cWindow* window = c != nullptr ? c->AsWindow() : nullptr;
    if (window == nullptr) continue;
    window->RestoreState();
    window->SetVisible(true);
    window->SetTexture(icon);
    window->SetSize(*object->GetIconSize());
  }
}

// EV_MOUSE_LEFT_UP, posted by the window procedure before the frame's input
// routing (OnEvent shares it with the hint pick): every
// release while an object is selected uses up a count, and the one that
// makes it negative refuses unless a scene takes the object this frame.
void cUICartridge::OnMouseLeftUp() {
  if (Selected() == nullptr) return;
  if (--pickupReleaseCount < 0) Post(EV_HELD_ITEM_REJECTED).NextPass();
}

// EV_MOUSE_RIGHT_UP (shared with the hint pick, and the speech bar's).
void cUICartridge::OnMouseRightUp() {
  if (Selected() != nullptr) Post(EV_RETURN_HELD_ITEM).NextPass();
}

// Refused (with a text) or handed back (without): the object wiggles for
// 0.3 s, then flies back. One that still moves ignores a second request.
void cUICartridge::OnWiggleHeldItem(bool refused) {
  iGUIComponent* image = Effect(uiitemfx::kImage);
  if (Selected() == nullptr || image == nullptr || IsAnimating(image)) return;
  ShowInputLock();
  uihelp::RestartSound(SND_UI_REFUSE);
  const cWiggleStep& first = kWiggle[0];
  image->GetTransform()->RotateTo(first.from, first.to, first.seconds, first.endEvent, 0);
  if (refused) {
    // One of the interface texts the main menu loaded ("data/Text/ui.txt").
    const std::wstring key = L"cantusetip" + std::to_wstring(plat::Rand() % kRefusalTexts);
    if (const wchar_t* text = cTextTable::FindInAll(key.c_str()))
      Post(EV_SHOW_MESSAGE).Data(const_cast<wchar_t*>(text)).Desc(0);
    else
      uihelp::LogError(__LINE__);  // the interface texts are not loaded
  }
}

void cUICartridge::OnHeldWiggleStep(int step, void* extraData) {
  auto* tweens = static_cast<cGUITransform*>(extraData);
  if (tweens == nullptr || step < 1 || step > 3) return;
  const cWiggleStep& s = kWiggle[step];
  tweens->RotateTo(s.from, s.to, s.seconds, s.endEvent, 0);
}

void cUICartridge::OnReleaseHeldItem() {
  sHeldObject = nullptr;
  cGUIMenu::ClearChannelFilter();
  if (iGUIComponent* image = Effect(uiitemfx::kImage)) {
    image->SetVisible(true);
    image->SetCenter(Pointer());
  }
  Post(EV_HIDE_HELD_ITEM_COPY);
  cGUIManager::GetInstance()->HideMenu(MENU_FLAG_ITEM_EFFECT);
  Post(EV_FLY_HELD_ITEM_BACK);
  if (cPlayerProfile* profile = Profile()) profile->ClearSelectedInvObject();
}

void cUICartridge::OnHideHeldItemCopy() {
  StopHeldSparks();
  if (iGUIComponent* copy = Effect(uiitemfx::kShadowCopy)) copy->SetVisible(false);
}

void cUICartridge::OnFlyHeldItemBack() {
  itemFollow = false;
  ShowInputLock();
  cPlayerProfile* profile = Profile();
  cInventoryObject* selected = Selected();
  if (selected == nullptr) {
    // Nothing to fly: the lock goes again at once (it would block every
    // click below it until a scene start).
    AbandonFlight(uicartridge_log::kNoSelection);
    return;
  }
  profile->AddInventoryItem(cInventoryObjectManager::GetInstance().FindById(selected->GetId()), true);
  if (profile->heldItems.empty()) return;
  ShowEffectLayerOnTop();
  if (iGUIComponent* image = Effect(uiitemfx::kImage)) {
    image->SetVisible(true);
    image->SetEnabled(false);
  }
  OnEvent(EV_FLY_ITEM_TO_BAR, nullptr, -1);
}

// A scene took the object in the click that released it.
void cUICartridge::OnHeldItemUsed() {
  cPlayerProfile* profile = Profile();
  cInventoryObject* selected = Selected();
  if (selected != nullptr) {
    profile->AddUsedInvObject(selected->GetId());
    cEventManager& events = cEventManager::GetInstance();
    events.CancelQueued(EV_HELD_ITEM_REJECTED);
    profile->ClearSelectedInvObject();
    // The filter holds for the rest of this frame's input.
    Post(EV_CLEAR_HELD_ITEM_FILTER).NextPass();
    sHeldObject = nullptr;
    Post(EV_SCROLL_INVENTORY_TO_END);
    Post(EV_REFRESH_INVENTORY_BAR);
    itemFollow = false;
    for (int id : {uiitemfx::kImage, uiitemfx::kShadowCopy}) {
      iGUIComponent* c = Effect(id);
      if (c == nullptr) continue;
      cGUITransform* tweens = c->GetTransform();
      tweens->ScaleFromTo(Vec2(1, 1), Vec2(kUseScale, kUseScale), kUseSeconds,
                          id == uiitemfx::kImage ? EV_USE_EFFECT_DONE : -1, kEaseUseScale, 0.01f);
      tweens->Fade(1.0f, 0.0f, kUseSeconds, -1, kEaseUseFade);
    }
  }
  Post(EV_SAVE);
}

void cUICartridge::OnUseEffectDone() {
  StopHeldSparks();
  for (int id : {uiitemfx::kImage, uiitemfx::kShadowCopy})
    if (iGUIComponent* c = Effect(id)) c->SetVisible(false);
}

// The held object's picture is centred on the pointer: the icon's centre is
// the hot spot.
void cUICartridge::UpdateHeldItemFollow() {
  if (!itemFollow) return;
  const Vec2 p = Pointer();
  for (int id : {uiitemfx::kImage, uiitemfx::kShadowCopy})
    if (iGUIComponent* c = Effect(id)) c->SetCenter(p);
  iGUIComponent* sparks = Effect(uiitemfx::kHeldSparks);
  if (sparks != nullptr && sparks->IsEnabled())
    sparks->SetCenter(Vec2(p.x + kHeldSparksOffset.x, p.y + kHeldSparksOffset.y));
}
