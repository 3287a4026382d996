// The inventory bar: eight slots showing the items the current profile
// holds and has not used, in the order obtained, from a scroll offset on;
// the arrows, the amounts, the name label under a resting pointer and the
// slot's hover wiggle. The bar keeps nothing worth saving: it is rebuilt
// from the profile's bar list and the scroll offset whenever asked.
#include <algorithm>
#include <cwchar>
#include <string>

#include "engine/core/Ease.h"
#include "engine/core/GlobalTimers.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/state/cInventoryObject.h"
#include "game/state/cInventoryObjectManager.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIInventoryBar.h"
#include "game/ui/UIInventoryIds.h"
#include "game/ui/cUICartridge.h"
#include "game/ui/UIHelpers.h"

namespace {

using namespace uiinvbar;

constexpr float kLabelDelay = 0.35f;      // seconds of rest before the name shows
constexpr float kLabelFade = 0.1f;
constexpr int kLabelCountdownFrames = 2;  // the label closes this many frames after the last hover
constexpr float kWiggleAngle = 0.04f;     // radians

using uihelp::Panel;

cPlayerProfile* Profile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }

int BarItemCount() {
  cPlayerProfile* profile = Profile();
  return profile != nullptr ? int(profile->barItems.size()) : 0;
}

// A slot is filled exactly when it shows a picture; an empty slot may still
// be reserved for an item on its way (its input channel holds the item id).
bool IsFilled(iGUIComponent* slot) {
  cWindow* window = slot != nullptr ? slot->AsWindow() : nullptr;
  return window != nullptr && window->GetTexture() != nullptr && window->GetTexture() != GetNullTexture();
}

Vec2 PointerPlusPixels(int dxPx, int dyPx) {
  Vec2 p, d;
  GetMouseWorldPos(&p);
  PixelsToWorldSize(&d, dxPx, dyPx);
  return Vec2(p.x + d.x, p.y + d.y);
}

bool TransformIdle(iGUIComponent* component) {
  cGUITransform* tweens = component->PeekTransform();
  return tweens == nullptr || !tweens->IsBusy();
}

void PlayScrollSound() { uihelp::RestartSound(SND_UI_SCROLL); }

}  // namespace

bool cUICartridge::OnInventoryEvent(int id, void* extraData) {
  switch (id) {
    case EV_REFRESH_INVENTORY_BAR: OnRefreshInventoryBar(); return true;
    case EV_SCROLL_INVENTORY_LEFT: OnScrollInventory(-1); return true;
    case EV_SCROLL_INVENTORY_RIGHT: OnScrollInventory(1); return true;
    case EV_SCROLL_INVENTORY_TO_END: OnScrollInventoryToEnd(); return true;
    case EV_INVENTORY_SLOT_HOVER: OnInventorySlotHover(static_cast<iGUIComponent*>(extraData)); return true;
    case EV_SLOT_WIGGLE_2: StartSlotWiggle(2, extraData); return true;
    case EV_SLOT_WIGGLE_3: StartSlotWiggle(3, extraData); return true;
    case EV_SLOT_WIGGLE_DONE: wigglingSlot = -1; return true;
    default: return false;
  }
}

// The recordings page resets with its own feature.
void cUICartridge::ResetForGame() {
  // The recordings page starts at its first row with nothing selected.
  recordingsFirstRow = 0;
  recordingSpinForward = 0;
  selectedRecording = -1;
  OnEvent(EV_SCROLL_INVENTORY_TO_END, nullptr, -1);
}

void cUICartridge::ResetInventoryMembers() {
  hoverSlotId = -1;
  wigglingSlot = -1;
  hoverTime = 0;
  effectFirstFrame = 1;
  pickupReleaseCount = 0;
}

void cUICartridge::OnRefreshInventoryBar() {
  for (int i = 0; i < kSlotCount; ++i) {
    if (iGUIComponent* slot = Panel(kSlotFirst + i)) {
      slot->SetVisible(false);
      slot->SetInputChannel(-1);
      if (cWindow* window = slot->AsWindow()) window->SetTexture(GetNullTexture());
    }
    if (iGUIComponent* amount = Panel(kAmountFirst + i)) amount->SetVisible(false);
  }
  cPlayerProfile* profile = Profile();
  if (profile == nullptr) return;
  profile->SyncInventory();
  int skip = invScrollOffset;
  int slotIndex = 0;
  for (cInventoryObject* object : profile->barItems) {
    if (--skip >= 0) continue;
    if (slotIndex >= kSlotCount) break;
    const int i = slotIndex++;
    iGUIComponent* slot = Panel(kSlotFirst + i);
    cWindow* window = slot != nullptr ? slot->AsWindow() : nullptr;
    if (window == nullptr) continue;
    // The slot keeps its place (the panel may be on its way down).
    Vec2 center;
    window->GetCenter(&center);
    window->SetTexture(FindTexture(object->GetIconPath()));
    window->SetSize(*object->GetIconSize());
    window->SetCenter(center);
    if (iGUIComponent* amount = Panel(kAmountFirst + i)) {
      const Vec2* offset = object->GetAmountTextOffset();
      amount->SetCenter(Vec2(center.x + offset->x, center.y + offset->y));
    }
    window->SetClipRect(SlotHitRect(center), false);
    window->SetVisible(true);
    SetSlotAmountText(object->GetId(), i);
  }
}

void cUICartridge::SetSlotAmountText(int itemId, int slot) {
  iGUIComponent* component = Panel(kAmountFirst + slot);
  cText* amount = component != nullptr ? component->AsText() : nullptr;
  cPlayerProfile* profile = Profile();
  if (amount == nullptr || profile == nullptr) return;
  const int value = profile->GetInvAmount(itemId);
  if (value >= 0) {
    amount->SetText(std::to_wstring(value).c_str());
    amount->SetVisible(true);
  } else {
    amount->SetText(L"-1");
    amount->SetVisible(false);
  }
}

int cUICartridge::CountFilledSlots() const {
  int filled = 0;
  for (int i = 0; i < kSlotCount; ++i) filled += IsFilled(Panel(kSlotFirst + i)) ? 1 : 0;
  return filled;
}

bool cUICartridge::CanScrollInventoryLeft() const { return invScrollOffset > 0; }

bool cUICartridge::CanScrollInventoryRight() const {
  iGUIComponent* flying = nullptr;
  if (cGUIMenu* effects = cGUIManager::GetInstance()->GetMenu(MENU_ITEM_EFFECT)) flying = effects->GetComponent(0);
  const int incoming = flying != nullptr && flying->IsVisible() ? 1 : 0;
  return invScrollOffset + CountFilledSlots() + incoming < BarItemCount();
}

void cUICartridge::UpdateScrollArrows() {
  auto update = [](int id, bool canScroll) {
    iGUIComponent* arrow = Panel(id);
    if (arrow == nullptr) return;
    arrow->SetVisible(true);
    arrow->SetEnabled(canScroll);
    arrow->ClearAlphaModifiers();
    if (!canScroll) arrow->PushAlphaModifier(0.5f);
  };
  update(kScrollLeft, CanScrollInventoryLeft());
  update(kScrollRight, CanScrollInventoryRight());
}

// One item left (-1) or right (+1). Going right stops when the last item
// is in view; unlike CanScrollInventoryRight this does not count an item
// still on its way into the bar.
void cUICartridge::OnScrollInventory(int step) {
  PlayScrollSound();
  wigglingSlot = -1;
  if (step < 0) {
    invScrollOffset = std::max(invScrollOffset - 1, 0);
  } else if (invScrollOffset + CountFilledSlots() < BarItemCount()) {
    ++invScrollOffset;
  }
  Post(EV_REFRESH_INVENTORY_BAR);
  UpdateScrollArrows();
}

void cUICartridge::OnScrollInventoryToEnd() {
  invScrollOffset = std::max(BarItemCount() - kSlotCount, 0);
  UpdateScrollArrows();
}

// Posted by a slot every frame the pointer rests on it (never while an item
// is held: the channel filter silences the slots then).
void cUICartridge::OnInventorySlotHover(iGUIComponent* slot) {
  iGUIComponent* labelComponent = Panel(kLabel);
  if (slot == nullptr || labelComponent == nullptr) return;
  const int index = slot->GetId() - kSlotFirst;
  if (index < 0 || index >= kSlotCount) return;

  labelComponent->SetCenter(PointerPlusPixels(0, 10));
  // Straight from one slot to the next: the first label closes next frame.
  if (hoverSlotId != -1 && hoverSlotId != slot->GetId()) {
    labelComponent->SetInputChannel(0);
  } else {
    hoverSlotId = slot->GetId();
    labelComponent->SetInputChannel(kLabelCountdownFrames);
  }

  cWindow* window = slot->AsWindow();
  if (hoverTime > kLabelDelay) {
    if (TransformIdle(labelComponent) && labelComponent->GetAlpha() <= 0.01f && window != nullptr) {
      cTexture* texture = window->GetTexture();
      const wchar_t* file = texture != nullptr ? texture->GetFileName() : nullptr;
      cInventoryObject* object = cInventoryObjectManager::GetInstance().FindByIconPath(file);
      cText* label = labelComponent->AsText();
      if (object != nullptr && label != nullptr) {
        const wchar_t* name = object->GetText() != nullptr ? object->GetText() : L"";
        cPlayerProfile* profile = Profile();
        const int amount = profile != nullptr ? profile->GetInvAmount(object->GetId()) : -1;
        if (amount >= 0) {
          std::wstring text = std::wstring(name) + L"(" + std::to_wstring(amount) + L")";
          label->SetText(text.c_str());
        } else {
          label->SetText(name);
        }
        label->GetTransform()->Fade(label->GetAlpha(), 1.0f, kLabelFade, -1);
      }
    }
  } else {
    hoverTime += GetInterfaceTimer().GetDelta();
  }

  if (sHeldObject == nullptr && IsFilled(slot)) {
    Vec2 p;
    GetMouseWorldPos(&p);
    if (slot->HitTest(p.x, p.y)) Post(EV_CURSOR_HAND);
  }

  if (wigglingSlot != index) {
    wigglingSlot = index;
    if (TransformIdle(slot)) slot->GetTransform()->RotateTo(0.0f, -kWiggleAngle, 0.1f, EV_SLOT_WIGGLE_2, kEaseLinear);
  }
}

// The wiggle's later steps find their slot through the transform.
void cUICartridge::StartSlotWiggle(int step, void* extraData) {
  auto* tweens = static_cast<cGUITransform*>(extraData);
  if (tweens == nullptr || tweens->GetComponent() == nullptr) return;
  if (step == 2)
    tweens->RotateTo(-kWiggleAngle, kWiggleAngle, 0.2f, EV_SLOT_WIGGLE_3, kEaseLinear);
  else
    tweens->RotateTo(kWiggleAngle, 0.0f, 0.1f, EV_SLOT_WIGGLE_DONE, kEaseSqrt);
}

// A slot whose wiggle runs stops counting as wiggling once the pointer is
// over no visible slot, so it wiggles again when the pointer comes back.
// Slot 0 included: it is a slot like the others.
void cUICartridge::UpdateSlotWiggleCheck() {
  if (wigglingSlot < 0) return;
  Vec2 p;
  GetMouseWorldPos(&p);
  for (int i = 0; i < kSlotCount; ++i) {
    iGUIComponent* slot = Panel(kSlotFirst + i);
    if (slot != nullptr && slot->IsVisible() && slot->HitTest(p.x, p.y)) return;
  }
  wigglingSlot = -1;
}

// The label's countdown lives in its input channel: -1 when no label is
// due; while it counts the label sits by the pointer, and when it runs out
// the label fades away.
void cUICartridge::UpdateItemLabel() {
  iGUIComponent* label = Panel(kLabel);
  if (label == nullptr) return;
  int countdown = label->GetInputChannel();
  if (countdown < 0) {
    if (!TransformIdle(label)) label->SetCenter(PointerPlusPixels(0, 10));
    return;
  }
  label->SetInputChannel(--countdown);
  if (countdown < 0) {
    hoverTime = 0;
    hoverSlotId = -1;
    label->GetTransform()->Fade(label->GetAlpha(), 0.0f, kLabelFade, -1);
  }
  label->SetCenter(PointerPlusPixels(-9, 32));
}
