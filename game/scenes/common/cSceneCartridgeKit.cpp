// The scene kit's behaviour: doors, held-item slots, pick-ups, radio
// lines, bit rules and timed sequences, all driven by the scene's tables.
#include <algorithm>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUIManager.h"
#include "engine/sound/cSoundEngine.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/scenes/common/ScenePayloads.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/SceneEvents.h"

namespace {

constexpr float kMusicUnderRadio = 0.1f;

}  // namespace

// ---------------------------------------------------------------- events of the tables

bool cSceneCartridge::AnswerKitEvent(const cEvent& e) {
  for (const cPlaced<cDoorRow>& door : doors) {
    if (e.id == door.row->hover) {
      DoorLooks(door, true, e.desc != kDoorShownByScene);
      return true;
    }
    if (e.id == door.row->click) {
      AnswerDoorClick(door, e);
      return true;
    }
  }
  // Slots that share one click event (two sockets of one box) are told
  // apart by the component that sent the click; otherwise the first answers.
  const cPlaced<cSlotRow>* clicked = nullptr;
  for (const cPlaced<cSlotRow>& slot : slots) {
    if (e.id != slot.row->click) continue;
    if (!clicked) clicked = &slot;
    if (e.data && FindComponent(slot.menu, slot.row->id) == e.Sender()) {
      clicked = &slot;
      break;
    }
  }
  if (clicked) {
    AnswerSlot(*clicked, e);
    return true;
  }
  for (const cPlaced<cPickupRow>& pickup : pickups) {
    // An item whose click is EV_TAKE_ITEM hands itself to the interface.
    if (e.id != pickup.row->click || e.id == EV_TAKE_ITEM) continue;
    AnswerPickup(pickup, e);
    return true;
  }
  for (const cRadioRow& radio : values.radio) {
    if (e.id != radio.event) continue;
    AnswerRadio(radio, e);
    return true;
  }
  for (const cCloseUpRow& closeUp : values.closeUps) {
    if (e.id != closeUp.event) continue;
    AnswerCloseUp(closeUp, e);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- close-ups

void cSceneCartridge::AnswerCloseUp(const cCloseUpRow& closeUp, const cEvent& e) {
  OpenCloseUp(closeUp.menu);
  bool done = false;
  for (int bit : closeUp.doneBits) {
    if (bit < 0) continue;
    if (!Bit(bit)) {
      done = false;
      break;
    }
    done = true;
  }
  if (closeUp.minigame >= 0 && !done) Record()->SetMapMinigame(closeUp.minigame);
  Dispatch(e);
}

// ---------------------------------------------------------------- doors

bool cSceneCartridge::IsExit(const cDoorRow& door) { return door.exitBit < 0 || Bit(door.exitBit); }

void cSceneCartridge::MakeExit(const cPlaced<cDoorRow>& door) {
  Component(door.menu, door.row->id)->SetHoverEvent(door.row->hover)->SetHeldEvent(door.row->hover)->SetInputChannel(-1);
}

void cSceneCartridge::DoorLooks(const cPlaced<cDoorRow>& door, bool shown, bool cursor) {
  const cDoorRow& d = *door.row;
  if (shown && d.sound >= 0) {
    iGUIComponent* first = FindComponent(door.menu, d.pictures[0]);
    // A door drawn only shut (no picture of it open) sounds as the shut one goes.
    iGUIComponent* shut = d.pictures[0] < 0 && d.closed >= 0 ? FindComponent(door.menu, d.closed) : nullptr;
    if ((first && !first->IsVisible()) || (shut && shut->IsVisible())) RestartSound(d.sound, d.volume);
  }
  for (int picture : d.pictures)
    if (picture >= 0) Component(door.menu, picture)->SetVisible(shown);
  if (d.closed >= 0) Component(door.menu, d.closed)->SetVisible(!shown);
  if (d.light >= 0) {
    const bool due = d.lightOf.bit >= 0 ? Bit(d.lightOf) : d.lightBit < 0 || Bit(d.lightBit);
    Component(door.menu, d.light)->SetVisible(shown && due);
  }
  if (shown && cursor && d.cursor >= 0) Post(d.cursor);
}

void cSceneCartridge::ShowDoor(const cDoorRow& door) {
  for (const cPlaced<cDoorRow>& d : doors)
    if (d.row->hover == door.hover) DoorLooks(d, true);
}

void cSceneCartridge::HideDoor(const cDoorRow& door) {
  for (const cPlaced<cDoorRow>& d : doors)
    if (d.row->hover == door.hover) DoorLooks(d, false);
}

void cSceneCartridge::HideDoorsNotHovered() {
  for (const cPlaced<cDoorRow>& door : doors) {
    if (IsDoorHeldOpen(*door.row) || Events().WasPostedThisFrame(door.row->hover)) continue;
    DoorLooks(door, false);
  }
}

void cSceneCartridge::AnswerDoorClick(const cPlaced<cDoorRow>& door, const cEvent& e) {
  const cDoorRow& d = *door.row;
  Dispatch(e);
  if (IsExit(d)) {
    Post(d.hover);  // the door shows open as the scene goes
    Post(d.gotoEvent);
    leaving = true;
  } else if (d.closeUp >= 0) {
    OpenCloseUp(d.closeUp);
  }
}

// ---------------------------------------------------------------- held-item slots

// The item of the slot that is held now and still wanted, or -1.
int cSceneCartridge::AcceptedItem(const cSlotRow& slot) {
  if (slot.items.empty()) {
    if (slot.item >= 0 && CheckHeldItem(slot.item) == eHeldItem::Accepted) return slot.item;
    for (int item : slot.orItems)
      if (CheckHeldItem(item) == eHeldItem::Accepted) return item;
    return -1;
  }
  if (slot.bitsInOrder && IsSlotFull(slot)) return -1;
  for (const cSlotItem& wanted : slot.items) {
    const bool open = slot.bitsInOrder || wanted.bit < 0 || !Bit(wanted.bit);
    if (open && CheckHeldItem(wanted.item) == eHeldItem::Accepted) return wanted.item;
  }
  return -1;
}

// The bit an accepted item of a slot sets: its own, or with bits in order
// the first still clear.
int cSceneCartridge::SlotBitFor(const cSlotRow& slot, int item) {
  for (const cSlotItem& wanted : slot.items) {
    if (slot.bitsInOrder && wanted.bit >= 0 && !Bit(wanted.bit)) return wanted.bit;
    if (!slot.bitsInOrder && wanted.item == item) return wanted.bit;
  }
  return -1;
}

void cSceneCartridge::AnswerSlot(const cPlaced<cSlotRow>& slot, const cEvent& e) {
  const cSlotRow& s = *slot.row;
  if (HasChangedRole(s)) {
    Dispatch(e);  // no longer a target: a plain click, whatever is held
    return;
  }
  const int item = AcceptedItem(s);
  if (item < 0) {
    const wchar_t* hint = s.foundHint && s.item >= 0 && Found(s.item) ? s.foundHint : s.hint;
    if (CheckHeldItem(-1) == eHeldItem::Nothing) {
      if (hint) ShowMessage(hint);
      if (s.actEmpty) Dispatch(e);
    } else if (IsReturned(s)) {
      ReturnHeldItem();  // with the scene's own text, not the interface's refusal
      if (s.returnHint) ShowMessage(s.returnHint);
    } else {
      if (s.hintOnWrongItem && hint) ShowMessage(hint);  // the interface puts the item back with its refusal
      if (s.actOnWrongItem) Dispatch(e);
    }
    return;
  }
  if (const wchar_t* refusal = SlotRefusal(s, item)) {
    ReturnHeldItem();
    ShowMessage(refusal);
    OnSlotRefused(s, item);
    return;
  }
  iGUIComponent* target = e.data ? e.Sender() : Component(slot.menu, s.id);
  if (s.sound >= 0) RestartSound(s.sound);
  if (s.mapLock >= 0) Record()->ClearMapLock(s.mapLock);
  if (s.bit >= 0) SetOwnBit(s.bit);
  if (const int bit = SlotBitFor(s, item); bit >= 0) SetOwnBit(bit);
  if (!s.keepEnabled && s.fullHover < 0 && IsSlotFull(s)) target->SetEnabled(false);
  if (s.use != eItemUse::Keep) Post(s.use == eItemUse::Use ? int(EV_USE_HELD_ITEM) : int(EV_HELD_ITEM_USED));
  cEvent used = e;
  used.item = item;
  Dispatch(used);
  OnSlotUsed(s, target);
}

// Whether the held item is one the slot hands back itself.
bool cSceneCartridge::IsReturned(const cSlotRow& slot) {
  if (slot.returnItem >= 0 && CheckHeldItem(slot.returnItem) == eHeldItem::Accepted) return true;
  for (int item : slot.returnItems)
    if (CheckHeldItem(item) == eHeldItem::Accepted) return true;
  return false;
}

// Whether a slot takes nothing more: a slot of one item once it is used, a
// slot of several once every item's bit is set.
bool cSceneCartridge::IsSlotFull(const cSlotRow& slot) {
  for (const cSlotItem& wanted : slot.items)
    if (wanted.bit >= 0 && !Bit(wanted.bit)) return false;
  return true;
}

// Whether a slot that changes role once full has done so: a slot of one
// item by its bit, a slot of several once every item's bit is set.
bool cSceneCartridge::HasChangedRole(const cSlotRow& slot) {
  if (slot.fullHover < 0) return false;
  if (slot.items.empty()) return slot.bit >= 0 && Bit(slot.bit);
  return IsSlotFull(slot);
}

void cSceneCartridge::ChangeRole(const cPlaced<cSlotRow>& slot) {
  Component(slot.menu, slot.row->id)
      ->SetVisible(true)
      ->SetInputChannel(-1)
      ->SetHoverEvent(slot.row->fullHover);
}

// ---------------------------------------------------------------- pick-ups

void cSceneCartridge::AnswerPickup(const cPlaced<cPickupRow>& pickup, const cEvent& e) {
  const cPickupRow& p = *pickup.row;
  if (!e.data) {
    LOG_ERROR_EVENTS();  // a take names the item's component
    return;
  }
  if (p.clearMinigame >= 0) Record()->ClearMapMinigame(p.clearMinigame);
  if (p.takenBit >= 0) SetOwnBit(p.takenBit);
  if (p.closeCloseUp) Post(EV_CLOSE_CLOSEUP);
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
  cEvent taken = e;
  taken.item = p.item;
  Dispatch(taken);
  OnPickedUp(p, e.Sender());
}

// ---------------------------------------------------------------- radio lines

void cSceneCartridge::AnswerRadio(const cRadioRow& radio, const cEvent& e) {
  const bool played = Holds(IsSet(radio.needBit)) && Holds(IsSet(radio.alsoBit)) && Holds(IsSet(radio.needOf)) &&
                      !(radio.playedBit >= 0 && Bit(radio.playedBit));
  if (played) {
    if (radio.lowerMusic) {
      Sound().PushMusicVolumeFactor(kMusicUnderRadio);
      musicLowered = true;
    }
    if (radio.light >= 0) {
      if (radio.playedBit >= 0) SetOwnBit(radio.playedBit);
      PostRadioLine(radio.line, radio.light, radio.lightMenu, radio.journal);
    } else if (radio.playedBit >= 0) {
      PlayRadioLineOnce(radio.playedBit, radio.line, radio.journal);
    } else {
      PostRadioLine(radio.line, values.radioLightComponent, RadioLightMenu(), radio.journal);
    }
    if (radio.remark >= 0) PostRemark(radio.remark, radio.remarkDelay);
    if (radio.lineRemark[0] >= 0) {
      // A member: the record is read when the delayed post fires.
      std::copy(radio.lineRemark.begin(), radio.lineRemark.end(), radioRemark.soundIds);
      Post(EV_PLAY_REMARK).Data(&radioRemark).Desc(0).After(radio.lineRemarkDelay);
    }
  }
  cEvent checked = e;
  checked.played = played;
  Dispatch(checked);
}

void cSceneCartridge::AnswerRadioEnded(int line) {
  for (const cRadioRow& radio : values.radio) {
    if (radio.line != line) continue;
    if (radio.lowerMusic) {
      Sound().ClearMusicVolumeFactors();
      musicLowered = false;
    }
    if (radio.lineRemark[0] >= 0) Events().CancelQueued(EV_PLAY_REMARK);
  }
}

void cSceneCartridge::PostRadioChecks() {
  for (const cRadioRow& radio : values.radio) {
    if (radio.onActivate == 0.0f)
      Post(radio.event).NextPass();
    else if (radio.onActivate > 0.0f)
      Post(radio.event).After(radio.onActivate);
  }
}

// ---------------------------------------------------------------- bit rules

bool cSceneCartridge::Holds(const cBitTest& test) {
  if (test.bit < 0) return true;
  if (test.record == kOwnCondition) return HoldsCondition(test.bit) == test.set;
  const bool set = test.record >= 0 ? Bit(cSceneBit{test.record, test.bit}) : Bit(test.bit);
  return set == test.set;
}

void cSceneCartridge::SetOwnBit(int bit, bool on) {
  SetBit(&Record()->bits, bit, on);
  if (!on) return;
  // The rules that come true with this bit take effect now, as the next
  // Activate will show them.
  auto names = [this, bit](const cBitTest& t) { return t.bit == bit && t.record < 0 && t.set; };
  for (const cBitRule& rule : values.rules)
    if ((names(rule.when) || names(rule.also)) && Holds(rule.when) && Holds(rule.also)) ApplyEffects(rule, false);
  ApplyBitOfKit(bit);
}

void cSceneCartridge::SetOwnBitWithSound(int bit, int soundId) {
  RestartSound(soundId);
  SetOwnBit(bit);
}

void cSceneCartridge::ApplyRules() {
  for (const cBitRule& rule : values.rules)
    if (Holds(rule.when) && Holds(rule.also)) ApplyEffects(rule, true);
  for (int bit = 0; bit < 32; ++bit)
    if (Bit(bit)) ApplyBitOfKit(bit);
}

void cSceneCartridge::ApplyEffects(const cBitRule& rule, bool restoring) {
  for (const cEffect& e : rule.effects) {
    if (e.apply == eApply::OnRestore && !restoring) continue;
    switch (e.kind) {
      case eEffect::Show:
        Component(e.menu, e.id)->SetVisible(true);
        break;
      case eEffect::Hide:
        Component(e.menu, e.id)->SetVisible(false);
        break;
      case eEffect::Enable:
        Component(e.menu, e.id)->SetEnabled(true);
        break;
      case eEffect::Disable:
        Component(e.menu, e.id)->SetEnabled(false);
        break;
      case eEffect::Sparkle:
        PostSparkleOf(e.menu, e.id);
        break;
      case eEffect::Step:
        RunStep(e.id);
        break;
      case eEffect::Post:
        Post(e.id);
        break;
    }
  }
}

// What the kit's own tables say about a set bit: a door's exit bit makes it
// an exit, a slot's bit leaves it used (a slot of several items once all
// are in), a pick-up's taken bit keeps the item away.
void cSceneCartridge::ApplyBitOfKit(int bit) {
  for (const cPlaced<cDoorRow>& door : doors)
    if (door.row->exitBit == bit) MakeExit(door);
  for (const cPlaced<cSlotRow>& slot : slots) {
    const cSlotRow& s = *slot.row;
    const bool names = s.bit == bit || std::any_of(s.items.begin(), s.items.end(),
                                                   [bit](const cSlotItem& w) { return w.bit == bit; });
    if (!names) continue;
    if (HasChangedRole(s))
      ChangeRole(slot);
    else if (!s.keepEnabled && s.fullHover < 0 && IsSlotFull(s))
      Component(slot.menu, s.id)->SetEnabled(false);
  }
  for (const cPlaced<cPickupRow>& pickup : pickups)
    if (pickup.row->takenBit == bit) Component(pickup.menu, pickup.row->item)->SetVisible(false)->SetEnabled(false);
}

// ---------------------------------------------------------------- timed sequences

bool cSceneCartridge::IsSequenceRunning(const cSequenceRow& sequence) const {
  return std::any_of(running.begin(), running.end(), [&](const cRunning& r) { return r.sequence == &sequence; });
}

void cSceneCartridge::PostStep(const cStep& step) {
  if (step.delay == kByTween) return;  // the previous handler's tween posts it
  Post(step.event).Desc(step.desc).After(step.delay);
}

void cSceneCartridge::Start(const cSequenceRow& sequence) {
  if (sequence.steps.empty()) return;
  auto it = std::find_if(running.begin(), running.end(), [&](const cRunning& r) { return r.sequence == &sequence; });
  if (it != running.end()) {
    // Started over: the old run's queued step goes.
    Events().CancelQueued(sequence.steps[it->next].event);
    if (sequence.lockInput) --lockedSequences;
    running.erase(it);
  }
  running.push_back({&sequence, 0});
  if (sequence.lockInput && lockedSequences++ == 0 && !inputLocked) LockInput(sequence.dimPointer);
  PostStep(sequence.steps.front());
}

void cSceneCartridge::AdvanceSequences(int id, int extraDesc) {
  for (size_t i = 0; i < running.size(); ++i) {
    const cStep& awaited = running[i].sequence->steps[running[i].next];
    if (awaited.event != id || (awaited.delay != kByTween && awaited.desc != extraDesc)) continue;
    const cRunning current{running[i].sequence, running[i].next + 1};
    if (current.next < current.sequence->steps.size()) {
      running[i] = current;
      PostStep(current.sequence->steps[current.next]);  // may come back here at once
    } else {
      running.erase(running.begin() + std::ptrdiff_t(i));
      EndSequence(current);
    }
    return;
  }
}

void cSceneCartridge::EndSequence(const cRunning& ended) {
  if (!ended.sequence->lockInput) return;
  if (--lockedSequences <= 0) {
    lockedSequences = 0;
    if (inputLocked) UnlockInput();
  }
}

void cSceneCartridge::CancelSequences() {
  for (const cSequenceRow* sequence : values.sequences) {
    for (const cStep& step : sequence->steps) Events().CancelQueued(step.event);
    for (int id : sequence->sideEvents) Events().CancelQueued(id);
  }
  running.clear();
}
