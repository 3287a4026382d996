#include "game/scenes/common/cHOGameCartridge.h"

#include "engine/core/FrameworkEvents.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/iGUIComponent.h"
#include "game/scenes/common/HOGameCartridgeLog.h"
#include "game/state/SceneEvents.h"
#include "game/state/SceneItemHelpers.h"
#include "game/state/cHOPanelDesc.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/state/cRewardDesc.h"

namespace {

// A game ends only once the interface's found-object effects have (nearly)
// all come to rest.
constexpr int kIdleEffectsToEnd = 9;

}  // namespace

cHOGameCartridge::cHOGameCartridge(const cSceneValues& values, int host) : cSceneCartridge(values), hostScene(host) {}

// ---------------------------------------------------------------- hints

void cHOGameCartridge::AnswerHintRequest(void* extraData, int /*extraDesc*/) {
  // Every request gets exactly one answer: the interface waits for it. With
  // no charge left, nothing left to find, or nothing the asking component
  // can point at, it is told there is nothing to hint (no charge spent).
  const cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  if (profile && profile->hints > 0 && hoManager.GetActiveCount() > 0 &&
      AnswerHintTarget(static_cast<iGUIComponent*>(extraData)))
    return;
  Post(EV_HINT_ANSWER);
}

bool cHOGameCartridge::AnswerHintTarget(iGUIComponent* component) {
  if (!component) {
    LOG_ERROR();  // a hint request that names no component
    return false;
  }
  if (component->GetId() < kFirstListEntryId) {
    // The hint button: with one set left the interface points at it,
    // else the player chooses an entry of the list.
    int masterId = -1;
    if (hoManager.GetActiveCount() == 1) masterId = hoManager.GetActive(0)->GetMasterId();
    Post(EV_HO_HINT_PICK).Desc(masterId);
    return true;
  }
  cHiddenObject* object = hoManager.FindActiveByMaster(component->GetInputChannel());
  PostHintObject(object);
  return object != nullptr;
}

void cHOGameCartridge::PostHintObject(cHiddenObject* object) {
  if (object) Post(EV_HO_HINT_OBJECT).Data(object);
}

int cHOGameCartridge::HandleHOEvent(int id, void* extraData, int /*extraDesc*/) {
  switch (id) {
    case EV_HO_HINT_TARGET:
      AnswerHintTarget(static_cast<iGUIComponent*>(extraData));
      break;
    case EV_HO_HINT_NEXT:
    case EV_HO_HINT_CYCLE:
      PostHintObject(hoManager.PickHintObject(-1));
      break;
    case EV_HO_HINT_AT:
      PostHintObject(static_cast<cHiddenObject*>(extraData));
      break;
    case EV_HO_HINT_AT_CHECKED:
    case EV_HO_HINT_AT_CHECKED2:
      if (!extraData) LogErrorWithEvents(hogamecartridge_log::kNullObject);
      PostHintObject(static_cast<cHiddenObject*>(extraData));
      break;
    default:
      break;
  }
  return id;
}

// ---------------------------------------------------------------- events

void cHOGameCartridge::HandleEvent(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_HO_LIST_REQUEST:
      if (extraDesc == 0) {
        cHOPanelDesc panel;
        panel.showList = true;
        panel.manager = &hoManager;
        Post(EV_SHOW_HO_LIST).Data(&panel);
      }
      break;
    case EV_HO_OBJECT_ARRIVED:
      OnObjectArrived(static_cast<cGUITransform*>(extraData));
      break;
    default:
      break;
  }
  HandleGameEvent(id, extraData, extraDesc);
}

void cHOGameCartridge::UnloadScene() {
  UnloadGame();
  hoManager.Clear();
}

// ---------------------------------------------------------------- the find and the end

bool cHOGameCartridge::FindObject(iGUIComponent* component, int extraDesc) {
  if (!component || !MayFind() || !hoManager.IsActive(component->GetId())) return false;
  hoManager.FoundObject(component->GetId());
  if (cHiddenObject* found = hoManager.FindObject(component->GetId())) found->ApplySilhouette();
  component->SetEnabled(false)->SetVisible(false);
  Post(EV_SET_HO_MANAGER).Data(&hoManager);
  Post(EV_HO_OBJECT_FOUND).Data(component).Desc(extraDesc);
  if (hoManager.GetActiveCount() > 0) hoManager.SaveToSceneState(Record());
  return true;
}

void cHOGameCartridge::OnObjectArrived(cGUITransform* flight) {
  iGUIComponent* copy = flight ? flight->GetComponent() : nullptr;
  // The interface gives each flight the found object's id as its group.
  if (!copy || !hoManager.FindObject(copy->GetGroup())) return;
  if (CountIdleFoundEffects() < kIdleEffectsToEnd || hoManager.GetActiveCount() > 0) return;
  FinishGame();
}

void cHOGameCartridge::FinishGame() {
  RecordOf(hostScene)->ClearMapHO(0);
  if (cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile())
    profile->SetScenePassed(GetValues().scene);
  hoManager.ClearSelection();
  hoManager.SaveToSceneState(Record());
  Post(EV_SAVE);
  cRewardDesc reward;
  reward.itemId = Record()->rewardid;
  Post(EV_SHOW_REWARD).Data(&reward);
}
