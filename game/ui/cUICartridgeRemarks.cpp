// Voice remarks of the hero: up to three short sounds played one after
// another, each as soon as the previous one has ended. A new request cuts
// the remark that plays; a request without sounds only silences remarks.
// Remarks are effect sounds of the sound engine.
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/sound/cSoundEngine.h"
#include "game/state/SceneEvents.h"  // EV_PLAY_REMARK
#include "game/ui/UICartridgeLog.h"
#include "game/ui/UITopBarIds.h"
#include "game/ui/cUICartridge.h"
#include "game/ui/UIHelpers.h"

namespace {

constexpr float kSilenceFade = 0.35f;  // a silence request fades the voices out

cEventManager& Events() { return cEventManager::GetInstance(); }

}  // namespace

bool cUICartridge::OnRemarkEvent(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_PLAY_REMARK:
      OnPlayRemark(static_cast<const cRemarkDesc*>(extraData), extraDesc);
      return true;
    case EV_REMARK_STEP:
      OnRemarkStep(static_cast<cRemarkDesc*>(extraData));
      return true;
    default:
      return false;
  }
}

void cUICartridge::ResetRemarksForScene() {
  if (Events().WasPostedThisFrame(EV_PLAY_REMARK)) {
    Events().CancelQueued(EV_PLAY_REMARK);
  } else {
    OnEvent(EV_PLAY_REMARK, nullptr, -1);
  }
}

// Null data: `soundId` is one sound, or a silence request when negative.
void cUICartridge::OnPlayRemark(const cRemarkDesc* request, int soundId) {
  // The request may be the interface's own record: read it before the
  // record changes.
  const cRemarkDesc asked = request != nullptr ? *request : cRemarkDesc{};
  cSoundEngine& sound = cSoundEngine::GetInstance();
  Events().CancelQueued(EV_REMARK_STEP);
  // At once, and off the engine's playing list, so that each can play again.
  for (int id : remark.soundIds) {
    if (id >= 0) sound.StopSound(id, 0.0f);
  }
  const bool silence = request == nullptr && soundId < 0;
  // The other remark voices go too; 65 is not a remark of the hero's and plays on.
  for (int id = SND_REMARK_FIRST; id <= SND_REMARK_LAST_STOPPED; ++id) sound.StopSound(id, silence ? kSilenceFade : 0.0f);
  if (silence) return;
  if (request == nullptr) {
    remark = cRemarkDesc{};
    remark.soundIds[0] = soundId;
  } else {
    remark = cRemarkDesc{{asked.soundIds[0], asked.soundIds[1], asked.soundIds[2], -1}};
  }
  if (remark.soundIds[0] >= 0) Post(EV_REMARK_STEP).Data(&remark);
}

// One step of the chain: waits (a queue pass at a time) for the sound that
// plays to end, starts the next and shifts the record. The fourth entry
// keeps the sound started last.
void cUICartridge::OnRemarkStep(cRemarkDesc* r) {
  if (r == nullptr) {
    LogErrorWithEvents(uicartridge_log::kNullRemarkStep);
    Events().CancelQueued(EV_REMARK_STEP);
    return;
  }
  int* ids = r->soundIds;
  if (ids[0] < 0) {
    Events().CancelQueued(EV_REMARK_STEP);
    return;
  }
  cSoundEngine& sound = cSoundEngine::GetInstance();
  if (sound.IsSoundPlaying(ids[0])) return;
  if (ids[3] >= 0 && sound.IsSoundPlaying(ids[3])) {
    Post(EV_REMARK_STEP).Data(r).NextPass();
    return;
  }
  const bool cough = ids[0] == SND_REMARK_COUGH_1 || ids[0] == SND_REMARK_COUGH_2;
  sound.PlaySound(ids[0], RandomFloat(cough ? 0.75f : 0.92f, 1.0f), 0.0f, 0.0f, 0, false);
  ids[3] = ids[0];
  ids[0] = ids[1];
  ids[1] = ids[2];
  ids[2] = -1;
  if (ids[0] <= 0) {
    ids[0] = ids[1];
    ids[1] = -1;
  }
  if (ids[0] <= 0) {
    Events().CancelQueued(EV_REMARK_STEP);
    return;
  }
  Post(EV_REMARK_STEP).Data(r).NextPass();
}
