/*
 * Fills small request records from a scene's arguments and posts them as events, mostly from the
 * stack with no delay. The held-item functions work on the event manager's log and queue as well:
 * a rejection of the held item may sit in either, so both are cleared before a close-up opens or
 * the item goes back. The current profile supplies the held item and the rain state, and a missing
 * profile is treated as nothing held and no rain. Sounds and anchor windows go straight to their
 * engines instead of through events.
 */
#include "game/scenes/common/ScenePayloads.h"

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "engine/sound/cSoundEngine.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/state/SceneEvents.h"
#include "game/state/cDialogueRequest.h"
#include "game/state/cIntPair.h"
#include "game/state/cInventoryObject.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cRemarkDesc.h"

cSparkleDesc MakeSparkle(iGUIComponent* target, iGUIComponent* window, Vec2 position, const cSparkleLook& look) {
  cSparkleDesc desc;
  desc.period = look.period;
  desc.offset = position;
  desc.keepWhile = look.keepWhile;
  desc.target = target;
  desc.sparkleImage = window;
  desc.alpha = look.alpha;
  desc.scale = look.scale;
  return desc;
}

// The record must name both components before it is posted; with either one null the request is
// logged and dropped.
void PostSparkle(cSparkleDesc& desc) {
  if (!desc.target || !desc.sparkleImage) {
    LOG_ERROR();  // a sparkle names its target and its window
    return;
  }
  Events().PostEvent(EV_ADD_SPARKLE, &desc, -1);
}

cDialogFrameDesc MakeDialogFrame(int menuId, int width, int height, const cFrameLook& look) {
  cDialogFrameDesc desc;
  desc.width = width;
  desc.height = height;
  desc.menuId = menuId;
  desc.firstComponentId = look.firstComponentId;
  desc.centerX = look.centerX;
  desc.centerY = look.centerY;
  desc.closeButton = look.closeButton;
  desc.closeEvent = EV_CLOSE_CLOSEUP;
  desc.decorUpper = look.decorUpper;
  desc.decorTopLeft = look.decorTopLeft;
  desc.decorTopRight = look.decorTopRight;
  desc.decorBottomLeft = look.decorBottomLeft;
  desc.decorBottomRight = look.decorBottomRight;
  desc.title = look.title;
  return desc;
}

void PostDialogFrame(int menuId, int width, int height, const cFrameLook& look) {
  cDialogFrameDesc desc = MakeDialogFrame(menuId, width, height, look);
  Events().PostEvent(EV_BUILD_DIALOG_FRAME, &desc, -1);
}

namespace {

cInventoryObject* HeldItem() {
  cPlayerProfile* profile = CurrentProfile();
  return profile ? profile->GetSelectedInvObject() : nullptr;
}

}  // namespace

// With nothing held it returns early and leaves log and queue untouched.
void KeepHeldItemHeld() {
  if (!HeldItem()) return;
  cEventManager& events = Events();
  events.ConsumeFromLog(EV_HELD_ITEM_REJECTED);
  events.CancelQueued(EV_HELD_ITEM_REJECTED);
}

// Does not test for a held item itself, so the return event is posted even with an empty cursor;
// CheckHeldItem tells the caller beforehand.
void ReturnHeldItem() {
  cEventManager& events = Events();
  events.CancelQueued(EV_HELD_ITEM_REJECTED);
  events.ConsumeFromLog(EV_HELD_ITEM_REJECTED);
  events.PostEvent(EV_RETURN_HELD_ITEM, nullptr, -1);
}

void OpenCloseUp(int menuId) {
  KeepHeldItemHeld();
  cIntPair request;
  request.first = menuId;
  request.second = -1;
  Events().PostEvent(EV_OPEN_CLOSEUP, &request, -1);
}

eHeldItem CheckHeldItem(int acceptedItemId) {
  const cInventoryObject* held = HeldItem();
  if (!held) return eHeldItem::Nothing;
  return held->GetId() == acceptedItemId ? eHeldItem::Accepted : eHeldItem::Other;
}

void PostRadioLine(int lineId, int lightComponentId, int lightMenuId, int journalEntry) {
  cDialogueRequest request;
  request.lineId = lineId;
  request.lightComponentId = lightComponentId;
  request.lightMenuId = lightMenuId;
  request.journalEntry = journalEntry;
  Events().PostEvent(EV_PLAY_RADIO_LINE, &request, -1);
}

// The sound id travels in the extra desc with a null record, while PostRemarks sends a record and
// -1 there.
void PostRemark(int soundId, float delaySeconds) {
  Events().PostEvent(EV_PLAY_REMARK, nullptr, soundId, delaySeconds);
}

void PostRemarks(std::initializer_list<int> soundIds) {
  cRemarkDesc desc;
  int n = 0;
  for (int id : soundIds) {
    // Guards the record's array: of four ids, the first three are stored and still posted, and the
    // fourth is logged and dropped.
    if (n == 3) {
      LOG_ERROR();  // a remark record plays at most three sounds
      break;
    }
    desc.soundIds[n++] = id;
  }
  Events().PostEvent(EV_PLAY_REMARK, &desc, -1);
}

void RestartSound(int soundId, float volume) {
  cSoundEngine& sound = Sound();
  sound.StopSound(soundId, 0.0f);
  sound.PlaySound(soundId, volume, 0.0f, 0.0f, 0, false);
}

// Null when the GUI or the menu's window cannot be had, so check the result before naming it in a
// sparkle.
cWindow* AddZeroWindow(int menuId, int componentId) {
  cGUIManager* gui = Gui();
  cWindow* window = gui ? gui->AddWindow(menuId) : nullptr;
  if (!window) {
    LOG_ERROR();
    return nullptr;
  }
  return window->Create(0, componentId, GetNullTexture(), Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f));
}

void StoreComponentState(iGUIComponent* component) {
  cPlayerProfile* profile = CurrentProfile();
  // A component that belongs to no menu is not stored.
  if (profile && component && component->GetMenu()) profile->StoreObjectState(component);
}

void AnswerIdleTick() {
  constexpr int kIdleRemarkLow = 61, kIdleRemarkHigh = 62;
  PostRemark(RandomInt(kIdleRemarkLow, kIdleRemarkHigh));
}

// Without a profile or the record it counts as dry and takes the delayed branch, where descNow is
// not passed on.
void RequestRain(int descNow) {
  constexpr int kRainRecord = 26, kRainingBit = 20;
  cPlayerProfile* profile = CurrentProfile();
  const cSceneState* record = profile ? profile->GetSceneState(kRainRecord) : nullptr;
  if (record && TestBit(record->bits, kRainingBit))
    Post(EV_RAIN_START).Desc(descNow);
  else
    Post(EV_RAIN_START).After(RandomFloat(20.0f, 22.0f));
}

void AnswerRainStart(int rainOnEvent, int soundVariant, int volumeDesc) {
  Post(rainOnEvent);
  // Variant 0 is a real variant; only negative values skip this event.
  if (soundVariant >= 0) Post(EV_SET_RAIN_SOUND_VARIANT).Desc(soundVariant);
  // Cancelled before the new post, so that a request still waiting with an older volume goes and
  // the one made here stays.
  Events().CancelQueued(EV_PLAY_RAIN_SOUND);
  Post(EV_PLAY_RAIN_SOUND).Desc(volumeDesc);
}
