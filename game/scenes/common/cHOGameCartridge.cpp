#include "game/scenes/common/cHOGameCartridge.h"

#include <algorithm>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/iGUIComponent.h"
#include "game/scenes/common/HODrawSeed.h"
#include "game/scenes/common/HOGameCartridgeLog.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/state/CursorEvents.h"
#include "game/state/SceneEvents.h"
#include "game/state/SceneItemHelpers.h"
#include "game/state/SharedIds.h"
#include "game/state/cHOPanelDesc.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cRewardDesc.h"
#include "platform/system/Random.h"

namespace {

ho::DrawSeed g_drawSeed = nullptr;

// A game ends only once the interface's found-object effects have (nearly)
// all come to rest.
constexpr int kIdleEffectsToEnd = 9;
// The interface's back zone: a click that reaches it in the same frame
// finds nothing.
constexpr int kBackZoneClicked = 107035;

bool IsShown(int menuId) {
  cGUIManager* gui = Gui();
  return gui && gui->IsMenuShown(menuId);
}

}  // namespace

void ho::SetDrawSeed(DrawSeed seed) { g_drawSeed = seed; }
ho::DrawSeed ho::GetDrawSeed() { return g_drawSeed; }

cHOGameCartridge::cHOGameCartridge(const cSceneValues& values, const cHOValues& h,
                                   std::span<const cHandlerRow> handlers)
    : cSceneCartridge(values, handlers), ho(h), router(*this) {
  for (const cCarriedPieceRow& row : ho.pieces) pieces.emplace_back(*this, row);
}

// Sees every event before the scene's handlers: the base's own, and its
// pieces' pick-ups and releases (which the scene may answer as well).
bool cHOGameCartridge::cRouter::OnEvent(const cEvent& e) { return base.Route(e); }

// ---------------------------------------------------------------- Load

void cHOGameCartridge::OnObjectBuilt(const cHOObjectRow& row, iGUIComponent* window) {
  // Without a found picture the object keeps showing its own.
  const wchar_t* found = row.found ? row.found : row.window.picture;
  hoManager.AddObject(window, row.key ? Text(row.key) : nullptr, nullptr, found ? Tex(found) : nullptr);
  cHiddenObject* object = hoManager.FindObject(row.window.id);
  if (!object) return;
  if (row.highlight) object->SetHighlightColour();
  if (row.hasHint) object->SetHintPoint(row.hint);
}

// ---------------------------------------------------------------- Activate

void cHOGameCartridge::ResetVisitState() {
  pendingFinds.clear();
  handCursorsQuiet = false;
  if (ho.owedGames)
    ChooseOwedGame();
  else
    ChooseGame();
  LoadGame();
  ForgetUntakenFinds();
  ResetGameVisit();
}

void cHOGameCartridge::ChooseGame() {
  const int reward = Record()->rewardid;
  game = -1;
  for (size_t i = 0; i < ho.games.size() && game < 0; ++i)
    if (ho.games[i].reward == reward) game = int(i);
  for (size_t i = 0; i < ho.games.size() && game < 0; ++i)
    if (ho.games[i].reward == kAnyReward) game = int(i);
}

// The game under way, else the first one due whose reward the player does
// not have yet; none: nothing to find, and the scene is passed. The record
// then names the game's reward, whatever a script wrote there since.
void cHOGameCartridge::ChooseOwedGame() {
  cSceneState* record = Record();
  game = GameUnderWay();
  if (game < 0) {
    record->ClearHiddenObjectLists();  // a list of no game of the scene: drawn afresh
    game = NextOwedGame(-1);
  }
  record->passed = game < 0;
  if (game >= 0) record->rewardid = ho.games[size_t(game)].reward;
}

// The game whose objects the record lists as still to find (-1: none).
int cHOGameCartridge::GameUnderWay() {
  for (int id : Record()->activeItems) {
    const cHiddenObject* object = hoManager.FindObject(id);
    if (!object) continue;
    for (size_t i = 0; i < ho.games.size(); ++i)
      if (ho.games[i].group == object->GetGroup()) return int(i);
  }
  return -1;
}

// The first game besides `except` that is due and whose reward the player
// has neither found, used nor still waiting in a reward tip (-1: none).
int cHOGameCartridge::NextOwedGame(int except) {
  const cPlayerProfile* profile = Profile();
  for (size_t i = 0; i < ho.games.size(); ++i) {
    const cHOGameRow& g = ho.games[i];
    if (int(i) == except || !Holds(g.opens)) continue;
    const bool had = !profile || profile->IsInvObjectFound(g.reward) || profile->IsInvObjectUsed(g.reward) ||
                     profile->waitingInvItem == g.reward;
    if (!had) return int(i);
  }
  return -1;
}

// The game in progress, or a new one. A new game goes into the record with
// its first find only: leaving before that draws afresh.
void cHOGameCartridge::LoadGame() {
  hoManager.LoadFromSceneState(Record());
  if (hoManager.GetActiveCount() > 0 || game < 0) return;
  if (const ho::DrawSeed seed = ho::GetDrawSeed()) plat::SeedRand(seed(GetValues().scene, Record()->rewardid));
  const cHOGameRow& g = ho.games[size_t(game)];
  hoManager.SelectActiveItems(g.count, g.group, g.forced[0], g.forced[1], g.forced[2], true);
  if (g.moreCount > 0)
    hoManager.SelectActiveItems(g.moreCount, g.group, g.moreForced[0], g.moreForced[1], g.moreForced[2], false);
}

// A taken object's doneBit stands only while the record agrees that it was
// found: the last find of a game is recorded when its flight lands, so a
// visit left in between finds the object listed again, and shows it.
void cHOGameCartridge::ForgetUntakenFinds() {
  for (const cHOStepRow& step : ho.steps)
    if (step.doneBit >= 0 && Bit(step.doneBit) && hoManager.IsActive(step.object)) SetOwnBit(step.doneBit, false);
}

void cHOGameCartridge::ActivateScene() {
  HideFound();
  for (const cHOStepRow& step : ho.steps)
    if (step.selfFind && step.readyBit >= 0 && Bit(step.readyBit) && hoManager.IsActive(step.object))
      pendingFinds.emplace_back(step.object, -1);
  ActivateGame();
  Post(EV_HO_LIST_REQUEST).Desc(0);
}

// After the bit rules: what was found stays away whatever a rule shows.
void cHOGameCartridge::HideFound() {
  for (int n = 0; n < hoManager.GetFoundCount(); ++n)
    if (cHiddenObject* found = hoManager.GetFoundObject(n))
      if (iGUIComponent* c = found->GetComponent()) c->SetVisible(false)->SetEnabled(false);
}

bool cHOGameCartridge::HoldsCondition(int id) {
  if (id >= kListedCondition) return hoManager.IsActive(id - kListedCondition);
  return id == game;
}

// ---------------------------------------------------------------- Update

void cHOGameCartridge::UpdateScene(float t) {
  UpdateGame(t);
  OfferPendingFinds();
  SyncHandCursors();
}

void cHOGameCartridge::OfferPendingFinds() {
  std::vector<std::pair<int, int>> waiting;
  waiting.swap(pendingFinds);
  for (const auto& [id, desc] : waiting) {
    if (!hoManager.IsActive(id)) continue;  // found meanwhile, or no longer to find
    if (!OfferFind(id, desc)) pendingFinds.emplace_back(id, desc);
  }
}

// ---------------------------------------------------------------- events

bool cHOGameCartridge::Route(const cEvent& e) {
  switch (e.id) {
    case EV_HO_LIST_REQUEST:
      if (e.desc == 0) {
        cHOPanelDesc panel;
        panel.showList = true;
        panel.manager = &hoManager;
        Post(EV_SHOW_HO_LIST).Data(&panel);
      }
      return true;
    case EV_HO_OBJECT_CLICKED:
      Shield(e.Sender());
      OfferFind(e.Sender(), e.desc);
      return true;
    case EV_HO_OBJECT_ARRIVED:
      OnObjectArrived(e.Data<cGUITransform>());
      return true;
    default:
      break;
  }
  if (e.id == ho.unshieldEvent && e.id >= 0) {
    Component(GetValues().mainMenu, e.desc)->SetEnabled(true);
    return true;
  }
  RoutePieces(e.id);
  return false;
}

// An event no row of the scene's handler table names.
void cHOGameCartridge::HandleEvent(int id, void* extraData, int extraDesc) {
  HandleGameEvent(id, extraData, extraDesc);
}

// A piece's pick-up while none is busy, and its release.
void cHOGameCartridge::RoutePieces(int id) {
  for (cCarriedPiece& piece : pieces) {
    const cCarriedPieceRow& row = piece.Row();
    if (id == row.pickEvent && !IsBusy()) piece.Pick();
    if (id == row.releaseEvent && piece.IsCarried()) piece.Release(MayPlace(piece));
  }
  SyncHandCursors();
}

bool cHOGameCartridge::IsBusy() const {
  return std::any_of(pieces.begin(), pieces.end(), [](const cCarriedPiece& p) { return p.IsBusy(); });
}

// The hand cursor of the scene's hot spots goes while a piece is carried.
void cHOGameCartridge::SyncHandCursors() {
  const bool quiet = std::any_of(pieces.begin(), pieces.end(), [](const cCarriedPiece& p) { return p.IsCarried(); });
  if (quiet == handCursorsQuiet) return;
  handCursorsQuiet = quiet;
  for (int id : ho.handCursors) Component(GetValues().mainMenu, id)->SetHoverEvent(quiet ? 0 : EV_CURSOR_HAND);
}

void cHOGameCartridge::UnloadScene() {
  UnloadGame();
  pendingFinds.clear();
  if (ho.unshieldEvent >= 0) Events().CancelQueued(ho.unshieldEvent);
  hoManager.Clear();
}

// ---------------------------------------------------------------- the find

void cHOGameCartridge::Shield(iGUIComponent* clicked) {
  if (!clicked) return;
  const int menu = GetValues().mainMenu;
  for (const cHOShieldRow& row : ho.shields) {
    if (clicked != FindComponent(menu, row.component)) continue;
    for (int id : row.shields) {
      iGUIComponent* below = id >= 0 ? FindComponent(menu, id) : nullptr;
      if (!below || !below->IsEnabled()) continue;  // one disabled already stays so
      below->SetEnabled(false);
      Post(ho.unshieldEvent).Desc(id).NextPass();
    }
  }
}

bool cHOGameCartridge::MayFindNow(iGUIComponent* object) {
  if (!object || !hoManager.IsActive(object->GetId())) return false;
  if (Events().WasPostedThisFrame(kBackZoneClicked)) return false;
  if (IsShown(MENU_FLAG_FOUND_EFFECT) || IsShown(MENU_FLAG_HO_FIND)) return false;
  return !IsBusy() && MayFind(object);
}

bool cHOGameCartridge::OfferFind(iGUIComponent* object, int extraDesc) {
  if (!MayFindNow(object)) return false;
  BeforeFind(object->GetId());
  if (cGUIManager* gui = Gui()) gui->ShowMenu(MENU_FLAG_HO_FIND, false, false);
  return FindObject(object, extraDesc);
}

bool cHOGameCartridge::OfferFind(int objectId, int extraDesc) {
  cHiddenObject* object = hoManager.FindObject(objectId);
  return object && OfferFind(object->GetComponent(), extraDesc);
}

const cHOStepRow* cHOGameCartridge::StepOf(int objectId) const {
  for (const cHOStepRow& step : ho.steps)
    if (step.object == objectId) return &step;
  return nullptr;
}

void cHOGameCartridge::ObjectReady(int objectId, int extraDesc) {
  const cHOStepRow* step = StepOf(objectId);
  if (!step) {
    LOG_ERROR();  // an object without a step row
    return;
  }
  if (step->readyBit >= 0) SetOwnBit(step->readyBit);
  if (step->selfFind && !OfferFind(objectId, extraDesc) && hoManager.IsActive(objectId))
    pendingFinds.emplace_back(objectId, extraDesc);
}

bool cHOGameCartridge::FindObject(iGUIComponent* component, int extraDesc) {
  if (!component || !hoManager.IsActive(component->GetId())) return false;
  const int id = component->GetId();
  hoManager.FoundObject(id);
  if (cHiddenObject* found = hoManager.FindObject(id)) found->ApplySilhouette();
  component->SetEnabled(false)->SetVisible(false);
  Post(EV_SET_HO_MANAGER).Data(&hoManager);
  Post(EV_HO_OBJECT_FOUND).Data(component).Desc(extraDesc);
  if (hoManager.GetActiveCount() > 0) hoManager.SaveToSceneState(Record());
  if (const cHOStepRow* step = StepOf(id); step && step->doneBit >= 0) SetOwnBit(step->doneBit);
  OnFound(id);
  return true;
}

void cHOGameCartridge::SetHintPoint(int objectId, Vec2 point) {
  if (cHiddenObject* object = hoManager.FindObject(objectId)) object->SetHintPoint(point);
}

// ---------------------------------------------------------------- the end

void cHOGameCartridge::OnObjectArrived(cGUITransform* flight) {
  iGUIComponent* copy = flight ? flight->GetComponent() : nullptr;
  // The interface gives each flight the found object's id as its group.
  if (!copy || !hoManager.FindObject(copy->GetGroup())) return;
  if (CountIdleFoundEffects() < kIdleEffectsToEnd || hoManager.GetActiveCount() > 0) return;
  FinishGame();
}

void cHOGameCartridge::FinishGame() {
  // A scene that owes a further game stays open, its entrance marked: the
  // next visit plays that game.
  const bool nextOwed = ho.owedGames && NextOwedGame(game) >= 0;
  // The marker first, so that the save below holds it.
  if (ho.clearsHostMarker && ho.host >= 0 && !nextOwed) RecordOf(ho.host)->ClearMapHO(0);
  if (cPlayerProfile* profile = Profile(); profile && !nextOwed)
    profile->SetScenePassed(GetValues().scene);
  hoManager.ClearSelection();
  hoManager.SaveToSceneState(Record());
  pendingFinds.clear();
  const int rewardId = Record()->rewardid;
  AwaitReward(rewardId);
  Post(EV_SAVE);
  cRewardDesc reward;
  reward.itemId = rewardId;
  Post(EV_SHOW_REWARD).Data(&reward);
}

// The reward goes into the save that passes the scene, as the item its tip
// holds: a game that ends while the tip shows (a crash, a kill, the power)
// hands the item over at the next start instead of leaving a passed hunt
// with its reward gone. The tip takes the same item over as it opens.
void cHOGameCartridge::AwaitReward(int itemId) {
  cPlayerProfile* profile = Profile();
  if (!profile || itemId < 0 || profile->IsInvObjectFound(itemId) || profile->IsInvObjectUsed(itemId)) return;
  profile->waitingInvItem = itemId;
}

// ---------------------------------------------------------------- hints

void cHOGameCartridge::AnswerHintRequest(void* extraData, int extraDesc) {
  // No charge left, or nothing left to find: no answer (and no charge spent).
  const cPlayerProfile* profile = Profile();
  if (!profile || profile->hints <= 0 || hoManager.GetActiveCount() == 0) return;
  HandleHOEvent(EV_HO_HINT_TARGET, extraData, extraDesc);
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
