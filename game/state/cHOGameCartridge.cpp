#include "game/state/cHOGameCartridge.h"

#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/gui/iGUIComponent.h"

void cHOGameCartridge::PostHintObject(cHiddenObject* object) {
  if (object) cEventManager::GetInstance().PostEvent(EV_HO_HINT_OBJECT, object, -1);
}

int cHOGameCartridge::HandleHOEvent(int id, void* extraData, int /*extraDesc*/) {
  switch (id) {
    case EV_HO_HINT_TARGET: {
      auto* component = static_cast<iGUIComponent*>(extraData);
      if (!component) {
        LOG_ERROR();  // a hint request that names no component
        break;
      }
      if (component->GetId() < kFirstListEntryId) {
        // The hint button: with one set left the interface points at it,
        // else the player chooses an entry of the list.
        int masterId = -1;
        if (hoManager.GetActiveCount() == 1) masterId = hoManager.GetActive(0)->GetMasterId();
        cEventManager::GetInstance().PostEvent(EV_HO_HINT_PICK, nullptr, masterId);
      } else {
        PostHintObject(hoManager.FindActiveByMaster(component->GetInputChannel()));
      }
      break;
    }
    case EV_HO_HINT_NEXT:
    case EV_HO_HINT_CYCLE:
      PostHintObject(hoManager.PickHintObject(-1));
      break;
    case EV_HO_HINT_AT:
      PostHintObject(static_cast<cHiddenObject*>(extraData));
      break;
    case EV_HO_HINT_AT_CHECKED:
    case EV_HO_HINT_AT_CHECKED2:
      if (!extraData) LOG_ERROR_EVENTS();
      PostHintObject(static_cast<cHiddenObject*>(extraData));
      break;
    default:
      break;
  }
  return id;
}
