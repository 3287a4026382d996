/*
 * Runs each find as a chain of tweens on one slot's copy: the end event of a step comes back to
 * OnEvent, which starts the next, from growing and shrinking through the flight and the landing to
 * the last fade. With a flight of t seconds the steps add up to 0.2 + 0.2 + t + 0.45 + 0.25
 * seconds, so 1.8 for t = 0.7. Build has to fill the menu first, since the later code only looks
 * the slots' parts up by id. The panel's input and the trail timer are shared by the slots: a find
 * switches the input off and starts the timer, and the last copy to go undoes both.
 */
#include "game/ui/cFoundEffects.h"

#include <cmath>
#include <numbers>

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
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/state/cHOPanelDesc.h"
#include "game/state/cHiddenObject.h"
#include "game/state/cHiddenObjectManager.h"
#include "game/ui/UIHOIds.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIHelpers.h"

namespace {

constexpr int kFoundSound = 37;
constexpr int kFoundSoundAlternate = 48;
constexpr int kTrailSlots = 5;   // only the first five slots leave a trail
constexpr float kStep = 0.01f;   // tween step interval
// The inverse of the 1.2 growth in OnFound: 1.2 x 0.8333 is about 1, so the copy returns to the
// size it was found at. The flight applies it once more, so the copy lands at about 0.83 of that
// size.
constexpr float kShrink = 0.8333f;

cGUIMenu* Effects() { return cGUIManager::GetInstance()->GetMenu(MENU_FOUND_EFFECTS); }
// A slot's part has the id base + stride x slot, so slot 2's glow is CMP_FOUND_GLOW_BASE plus two
// strides. Null when the menu or the part is missing; the callers test for it.
iGUIComponent* SlotPart(int slot, int base) {
  cGUIMenu* menu = Effects();
  return menu != nullptr ? menu->GetComponent(base + FOUND_EFFECT_SLOT_STRIDE * slot) : nullptr;
}
// A copy's id is the bare slot number, without base or stride, which lets OnFaded read the slot
// back from GetId.
iGUIComponent* Copy(int slot) {
  cGUIMenu* menu = Effects();
  return menu != nullptr ? menu->GetComponent(slot) : nullptr;
}
cEmitter* Emitter(int slot, int base) {
  iGUIComponent* c = SlotPart(slot, base);
  return c != nullptr ? c->AsEmitter() : nullptr;
}
Vec2 CentreOf(iGUIComponent* c) {
  Vec2 centre;
  c->GetCenter(&centre);
  return centre;
}

// The copy of a step's transform, when it is one of the slots' copies.
iGUIComponent* CopyOf(void* extraData) {
  auto* tween = static_cast<cGUITransform*>(extraData);
  iGUIComponent* copy = tween != nullptr ? tween->GetComponent() : nullptr;
  // The menu also holds the emitters and glows, so the id range is checked as well as the menu:
  // only ids from 0 to FOUND_EFFECT_SLOTS - 1 are copies.
  if (copy == nullptr || copy->GetMenu() != Effects() || copy->GetId() < 0 || copy->GetId() >= FOUND_EFFECT_SLOTS) {
    uihelp::LogError(__LINE__);
    return nullptr;
  }
  return copy;
}

// The list entry of an object: the first whose channel holds its master id.
iGUIComponent* EntryOf(const cHiddenObject* object) {
  cGUIMenu* panel = cGUIManager::GetInstance()->GetMenu(MENU_UI_PANEL);
  for (int i = 0; panel != nullptr && i < HO_LIST_ENTRIES; ++i) {
    iGUIComponent* entry = panel->GetComponent(CMP_HO_ENTRY_BASE + i);
    if (entry != nullptr && entry->GetInputChannel() == object->GetMasterId()) return entry;
  }
  return nullptr;
}

// A plain switch, not a count: overlapping finds each turn it off, so it may be turned on again
// only once no copy is busy.
void SetPanelInput(bool on) {
  if (cGUIMenu* panel = cGUIManager::GetInstance()->GetMenu(MENU_UI_PANEL)) panel->SetEnabled(on);
}

void Pulse(iGUIComponent* c, int endEvent) {
  c->GetTransform()->ScaleFromTo(Vec2(1, 1), Vec2(0.7f, 0.7f), 0.45f, endEvent, kEaseThereAndBack, kStep);
}

cEmitter* AddEmitter(int id, const Vec2& area, cTexture* sparkle, const Vec2& speed, float burstPeriod,
                     int burstCount) {
  cEmitter* e = cGUIManager::GetInstance()->AddEmitter(MENU_FOUND_EFFECTS);
  if (e == nullptr) return nullptr;
  e->Create(0, id, area, Vec2(0.497f, -0.531f), sparkle, Vec2(0.5f, 1.0f), Vec2(0.02f, 0.03f), Vec2(0.03f, 0.04f),
            Vec2(-speed.x, -speed.y), speed, Vec2(0.4f, 0.4f), burstPeriod, 20, burstCount, 0, Vec2(255, 255),
            Vec2(255, 255), Vec2(255, 255), 256);
  e->SetRenderStates(kRenderBlend);
  return e;
}

}  // namespace

// ---- building ----

void cFoundEffects::Build() {
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* menu = gui->GetMenu(MENU_FOUND_EFFECTS);
  if (menu == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  cTexture* sparkle = FindTexture(L"data/ui/vane_ho_itemfound_sparkle.png");
  // A missing picture is only logged; the slots are built all the same, because the finds need
  // their copies and glows.
  if (sparkle == GetNullTexture())
    cLog::GetInstance().LogText(L"Interface picture not loaded: ", L"data/ui/vane_ho_itemfound_sparkle.png");
  for (int k = 0; k < FOUND_EFFECT_SLOTS; ++k) {
    const int stride = FOUND_EFFECT_SLOT_STRIDE * k;
    AddEmitter(CMP_FOUND_BURST_BASE + stride, Vec2(0.075f, 0.075f), sparkle, Vec2(0.15f, 0.15f), 1.0f, 20);
    AddEmitter(CMP_FOUND_TRAIL_BASE + stride, Vec2(0.05f, 0.05f), sparkle, Vec2(0.025f, 0.025f), 0.0f, 0);
    if (cWindow* glow = gui->AddWindow(MENU_FOUND_EFFECTS)) {
      // The glow stays without a picture until StartSparkles gives it the copy's texture, size and
      // place. Additive drawing makes it brighten what lies beneath it.
      glow->Create(0, CMP_FOUND_GLOW_BASE + stride, GetNullTexture(), Vec2(-0.497f, 0.031f), Vec2(1, 1));
      glow->SetVisible(false);
      glow->SetRenderStates(kRenderAdditive);
    }
    if (cWindow* copy = gui->AddWindow(MENU_FOUND_EFFECTS)) {
      copy->Create(0, k, GetNullTexture(), Vec2(0, 0), Vec2(0.1f, 0.1f));
      copy->SetVisible(false);
      copy->SaveState();
      copy->SetTextureFilter(kFilterLinear);
    }
  }
  // Restoring a copy returns it to this hidden, empty state.
  menu->SaveAllStates();
}

// ---- events ----

bool cFoundEffects::OnEvent(int id, void* extraData, int extraDesc, cHiddenObjectManager* manager) {
  // The data here is the found component itself, while the steps further down carry the transform
  // of a copy, so this id has to be dealt with before CopyOf.
  if (id == EV_HO_OBJECT_FOUND) {
    OnFound(static_cast<iGUIComponent*>(extraData), extraDesc);
    return true;
  }
  if (id == EV_FOUND_TRAIL_TICK) {
    OnTrailTick();
    return true;
  }
  // Foreign ids must leave before CopyOf, which casts the data to a cGUITransform and would
  // misread what another event carries.
  if (id != EV_FOUND_COPY_GROWN && id != EV_FOUND_FLIGHT_START && id != EV_FOUND_FLIGHT_LANDED &&
      id != EV_FOUND_COPY_SETTLED && id != EV_FOUND_COPY_FADED)
    return false;
  iGUIComponent* copy = CopyOf(extraData);
  // Still true: the id belongs to the flights even when its copy cannot be used.
  if (copy == nullptr) return true;
  switch (id) {
    case EV_FOUND_COPY_GROWN:
      OnCopyGrown(copy);
      break;
    case EV_FOUND_FLIGHT_START:
      OnFlightStart(copy, manager);
      break;
    case EV_FOUND_FLIGHT_LANDED:
      OnLanded(copy, manager);
      break;
    case EV_FOUND_COPY_SETTLED:
      OnSettled(copy);
      break;
    default:
      OnFaded(copy);
      break;
  }
  return true;
}

// The highest idle slot but the last one taken, else the highest idle one.
int cFoundEffects::ChooseSlot(int* counted) const {
  for (bool skipLast : {true, false}) {
    int chosen = -1;
    *counted = 0;
    // The loop runs upwards and overwrites its choice, so the highest candidate wins. With all ten
    // idle and 9 taken last, the first pass returns 8 and counts 9. With only 3 and 9 idle it
    // returns 3 and counts 1. With only 9 idle it finds nothing, and the second pass returns 9,
    // also counting 1.
    for (int k = 0; k < FOUND_EFFECT_SLOTS; ++k) {
      iGUIComponent* copy = Copy(k);
      if (copy == nullptr || copy->IsVisible() || (skipLast && k == lastFoundSlot)) continue;
      chosen = k;
      ++*counted;
    }
    if (chosen >= 0) return chosen;
  }
  return -1;
}

void cFoundEffects::OnFound(iGUIComponent* found, int extraDesc) {
  if (found == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  int counted = 0;
  const int k = ChooseSlot(&counted);
  if (k < 0) {
    uihelp::LogError(uicartridge_log::kNoFoundSlot);  // this find is not animated
    return;
  }
  cGUIManager* gui = cGUIManager::GetInstance();
  // The last free slot: the scenes take no finds until a flight ends.
  if (counted == 1) gui->ShowMenu(MENU_FLAG_FOUND_EFFECT);
  PlaySound();
  lastFoundSlot = k;
  // The panel stays without input until OnFaded or DropAll finds no copy busy any more.
  SetPanelInput(false);
  gui->HideMenu(MENU_FOUND_EFFECTS);
  gui->ShowMenu(MENU_FOUND_EFFECTS, true, true);
  iGUIComponent* copy = Copy(k);
  // The copy is placed before the sparkles start, because they take their centre, size and texture
  // from it.
  PlaceCopy(copy, found, extraDesc);
  StartSparkles(k, copy);
  copy->GetTransform()->ScaleBy(Vec2(1.2f, 1.2f), 0.2f, EV_FOUND_COPY_GROWN, 0, kStep);
  // One timer serves all slots; a find during another flight simply starts it again.
  foundTrailTimer.Start(100.0f, kStep, EV_FOUND_TRAIL_TICK, nullptr, -1, -1);
}

// Finds in quick succession alternate between the two sounds.
void cFoundEffects::PlaySound() const {
  const int id = cSoundEngine::GetInstance().IsSoundPlaying(kFoundSound) ? kFoundSoundAlternate : kFoundSound;
  uihelp::RestartSound(id);
}

// The copy shows the found object where and as it was drawn; its channel
// and group carry the object's id for the flight and for the scene.
void cFoundEffects::PlaceCopy(iGUIComponent* copy, iGUIComponent* found, int extraDesc) const {
  // From here on the slot counts as busy for ChooseSlot, the trail tick and DropAll.
  copy->SetVisible(true);
  copy->SetAlpha(1.0f);
  copy->ClearAlphaModifiers();
  cWindow* foundWindow = found->AsWindow();
  if (cWindow* window = copy->AsWindow())
    window->SetTexture(foundWindow != nullptr ? foundWindow->GetTexture() : GetNullTexture());
  copy->SetSize(*found->GetSize());
  copy->SetInputChannel(found->GetId());
  Vec2 centre = CentreOf(found);
  // With desc 1 the object's offset and rotation are part of where it was drawn: the offset is
  // added to the centre first, then the shifted point is turned in place by RotatePoint. For any
  // other desc the plain centre is enough.
  if (extraDesc == 1) {
    centre.x += found->GetOffset()->x;
    centre.y += found->GetOffset()->y;
    found->RotatePoint(&centre.x, &centre.y, false);
    copy->SetCenter(centre);
    copy->SetRotation(found->GetRotation());
  } else {
    copy->SetCenter(centre);
  }
  copy->SetGroup(found->GetId());
  // The corners' texture coordinates are taken over too, so that the copy shows the same part of
  // the texture as the object did.
  for (int corner = 0; corner < 4; ++corner) copy->SetTexCoord(corner, *found->GetTexCoordRef(corner));
}

void cFoundEffects::StartSparkles(int k, iGUIComponent* copy) const {
  const Vec2 centre = CentreOf(copy);
  for (int base : {CMP_FOUND_BURST_BASE, CMP_FOUND_TRAIL_BASE}) {
    if (cEmitter* e = Emitter(k, base)) {
      if (cGUITransform* tween = e->PeekTransform()) tween->StopAll();
      e->SetAlpha(1.0f);
    }
  }
  // One step of the burst emitter: its burst is due, so it throws its
  // particles once; it is not started, so nothing follows.
  if (cEmitter* burst = Emitter(k, CMP_FOUND_BURST_BASE)) {
    burst->SetCenter(centre);
    burst->Simulate();
  }
  if (iGUIComponent* glow = SlotPart(k, CMP_FOUND_GLOW_BASE)) {
    glow->SetVisible(true);
    glow->SetSize(*copy->GetSize());
    glow->SetCenter(centre);
    // The copy's AsWindow needs no test here, since Build creates the copies as windows.
    if (cWindow* window = glow->AsWindow()) window->SetTexture(copy->AsWindow()->GetTexture());
    cGUITransform* tween = glow->GetTransform();
    // Neither tween has an end event (-1). The glow is transparent after half a second but stays
    // visible as a component until OnFaded or DropAll hides it.
    tween->ScaleBy(Vec2(2, 2), 0.5f, -1, 0, kStep);
    tween->Fade(1.0f, 0.0f, 0.5f, -1, 0);
  }
}

void cFoundEffects::OnCopyGrown(iGUIComponent* copy) {
  copy->GetTransform()->ScaleBy(Vec2(kShrink, kShrink), 0.2f, EV_FOUND_FLIGHT_START, 0, kStep);
}

void cFoundEffects::OnFlightStart(iGUIComponent* copy, cHiddenObjectManager* manager) {
  // The object is looked up again by the id in the copy's channel rather than kept as a pointer
  // between steps. A null manager, an unknown id and an object without an entry all end in
  // Abandon.
  cHiddenObject* found = manager != nullptr ? manager->FindObject(copy->GetInputChannel()) : nullptr;
  iGUIComponent* entry = found != nullptr ? EntryOf(found) : nullptr;
  if (entry == nullptr) {
    uihelp::LogError(__LINE__);
    Abandon(copy);
    return;
  }
  const Vec2 p0 = CentreOf(copy), p3 = CentreOf(entry);
  const Vec2 d(p3.x - p0.x, p3.y - p0.y);
  // A distance of 0.6 gives 0.7 seconds and int(1.4) = 1 turn; 1.5 gives 1 second and 2 turns. The
  // time is at least 0.5, so there is at least one turn and the shorter scale tween below keeps at
  // least 0.3 seconds.
  const float t = FlightTime(std::sqrt(d.x * d.x + d.y * d.y));
  const int turns = int(2.0f * t);
  const float r1 = RandomFloat(-0.2f, 0.2f), r2 = RandomFloat(-0.2f, 0.2f);
  // The inner points lie at a quarter and at half of the straight way, each pushed sideways by up
  // to 0.2, so that flights between the same two places differ.
  const Vec2 p1(p0.x + 0.25f * d.x + r1, p0.y + 0.25f * d.y);
  const Vec2 p2(p0.x + 0.5f * d.x + r2, p0.y + 0.5f * d.y);
  cGUITransform* tween = copy->GetTransform();
  tween->ScaleBy(Vec2(kShrink, kShrink), t - 0.2f, -1, 0, kStep);
  // Whole turns only, so the copy lands at the angle it started with.
  tween->RotateBy(float(turns) * 2.0f * std::numbers::pi_v<float>, t, -1, kEaseQuadInOut);
  // Of the three tweens only the move has an end event, so the landing is reported once.
  tween->MoveAlongCurve(p0, p1, p2, p3, t, EV_FOUND_FLIGHT_LANDED, kEaseQuadInOut, true);
}

void cFoundEffects::OnTrailTick() {
  for (int k = 0; k < kTrailSlots; ++k) {
    iGUIComponent* copy = Copy(k);
    cEmitter* trail = Emitter(k, CMP_FOUND_TRAIL_BASE);
    // Idle slots are skipped here, so the one timer can keep running while just some of the slots
    // fly.
    if (copy == nullptr || trail == nullptr || !copy->IsVisible()) continue;
    trail->SetCenter(CentreOf(copy));
    trail->Simulate();
  }
}

// The strike goes to the list only with a manager to look the object up in.
void cFoundEffects::OnLanded(iGUIComponent* copy, cHiddenObjectManager* manager) {
  if (manager == nullptr) {
    uihelp::LogError(__LINE__);  // the scene is gone: the copy just fades
  } else {
    cHOPanelDesc strike;
    strike.manager = manager;
    strike.foundObject = manager->FindObject(copy->GetInputChannel());
    Post(EV_STRIKE_HO_ENTRY).Data(&strike);
    iGUIComponent* entry = strike.foundObject != nullptr ? EntryOf(strike.foundObject) : nullptr;
    if (entry != nullptr) {
      Pulse(entry, -1);
      // A stroke's id lies as far above CMP_HO_CROSSOUT_BASE as its entry's lies above
      // CMP_HO_ENTRY_BASE, so the difference of the bases leads from one to the other.
      if (cGUIMenu* panel = entry->GetMenu())
        if (iGUIComponent* stroke = panel->GetComponent(entry->GetId() + (CMP_HO_CROSSOUT_BASE - CMP_HO_ENTRY_BASE)))
          Pulse(stroke, -1);
    }
  }
  copy->GetTransform()->Fade(-1.0f, 0.75f, 0.45f, -1, 0);
  // The fade above and this pulse both take 0.45 seconds; only the pulse carries the event, so
  // OnSettled runs once.
  Pulse(copy, EV_FOUND_COPY_SETTLED);
}

void cFoundEffects::OnSettled(iGUIComponent* copy) {
  copy->GetTransform()->Fade(-1.0f, 0.0f, 0.25f, EV_FOUND_COPY_FADED, 0);
}

void cFoundEffects::Abandon(iGUIComponent* copy) { OnSettled(copy); }

void cFoundEffects::DropAll() {
  bool dropped = false;
  for (int k = 0; k < FOUND_EFFECT_SLOTS; ++k) {
    iGUIComponent* copy = Copy(k);
    if (copy == nullptr || !copy->IsVisible()) continue;
    // The tweens are stopped first, so that none of them goes on to the next step with a copy that
    // has been given up.
    if (cGUITransform* tween = copy->GetTransform()) tween->StopAll();
    copy->RestoreState();
    copy->SetVisible(false);
    if (iGUIComponent* glow = SlotPart(k, CMP_FOUND_GLOW_BASE)) glow->SetVisible(false);
    dropped = true;
  }
  // With no copy busy the panel's input is left as it is, since it may be off for a reason that
  // has nothing to do with a flight.
  if (!dropped) return;
  cGUIManager::GetInstance()->HideMenu(MENU_FLAG_FOUND_EFFECT);
  foundTrailTimer.Stop();
  SetPanelInput(true);
}

// The scene hears of the arrival while the slot still counts as busy; the
// last idle slot frees the panel's input again.
void cFoundEffects::OnFaded(iGUIComponent* copy) {
  const int k = copy->GetId();
  Post(EV_HO_OBJECT_ARRIVED).Data(copy->GetTransform());
  // Restoring hides the copy. That is what frees the slot, and the loop below relies on it to
  // leave this copy out.
  copy->RestoreState();
  // One free slot is enough for the scenes to take finds again, so the flag goes down after every
  // flight, even while others are still under way.
  cGUIManager::GetInstance()->HideMenu(MENU_FLAG_FOUND_EFFECT);
  if (iGUIComponent* glow = SlotPart(k, CMP_FOUND_GLOW_BASE)) glow->SetVisible(false);
  for (int slot = 0; slot < FOUND_EFFECT_SLOTS; ++slot) {
    iGUIComponent* c = Copy(slot);
    if (c != nullptr && c->IsVisible()) return;
  }
  foundTrailTimer.Stop();
  SetPanelInput(true);
}
