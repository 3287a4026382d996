/*
 * Keeps the findable objects of a scene and the round being played with them. Registration fills
 * two deques, one for the first object of each name and for unnamed objects, one for further
 * copies. Four pointer lists describe the round: what was drawn and what is still to find, each
 * split into list entries and waiting copies. FoundObject takes objects out of the active pair
 * only, so what has been found is the difference between the pairs. The lists point into the
 * deques, which may grow at the end without moving their elements, but must not be emptied while
 * the lists are in use.
 */
#include "game/state/cHiddenObjectManager.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

#include "engine/core/cLog.h"
#include "engine/gui/iGUIComponent.h"
#include "game/state/HiddenObjectLog.h"
#include "game/state/HiddenObjectManagerLog.h"
#include "game/state/cSceneState.h"
#include "platform/system/Random.h"
#include "platform/system/Text.h"

namespace {

// The part of a name that the object's name field keeps.
std::wstring_view StoredPart(const wchar_t* name) {
  // A 40-character name is compared by its first 31, as Init stored it. Compared whole it would
  // never match, and its duplicates would not join the set.
  std::wstring_view view(name);
  return view.substr(0, cHiddenObject::kNameChars - 1);
}

cHiddenObject* FindById(std::deque<cHiddenObject>& list, int id) {
  for (cHiddenObject& object : list) {
    if (object.GetId() == id) return &object;
  }
  return nullptr;
}

cHiddenObject* At(const std::vector<cHiddenObject*>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(i)];
}

}  // namespace

bool cHiddenObjectManager::Contains(const List& list, const cHiddenObject* object) {
  return std::find(list.begin(), list.end(), object) != list.end();
}

// ---- registration ----

cHiddenObject* cHiddenObjectManager::FindPrimaryByName(const wchar_t* name) {
  for (cHiddenObject& object : objects) {
    // HasName is needed because an unnamed object's name field still holds its initial text, which
    // a real name could equal.
    if (object.HasName() && object.IsPrimary() && plat::EqualNoCase(object.GetName(), StoredPart(name))) {
      return &object;
    }
  }
  return nullptr;
}

void cHiddenObjectManager::AddObject(iGUIComponent* component, const wchar_t* text, const wchar_t* name,
                                     cTexture* silhouette) {
  if (!component) {
    LogError(hiddenobject_log::kNullComponent);  // nothing to show or find: not registered
    return;
  }
  if (!text) text = L"Err";
  cHiddenObject* first = name ? FindPrimaryByName(name) : nullptr;
  if (!first) {
    objects.emplace_back();
    objects.back().Init(component->GetId(), component->GetGroup(), component, text, name, silhouette);
    return;
  }
  // A second object of the same name: the first becomes the set's master
  // and the new one a copy that joins rounds only through it, in the
  // master's group.
  first->SetDuplicate(first->GetId());
  duplicates.emplace_back();
  cHiddenObject& copy = duplicates.back();
  // Init sets masterId to the copy's own id, so SetDuplicate has to come after it. With master 10,
  // a copy 11 ends with masterId 10 and the group of 10.
  copy.Init(component->GetId(), first->GetGroup(), component, text, name, silhouette);
  copy.SetDuplicate(first->GetId());
  copy.SetPrimary(false);
}

cHiddenObject* cHiddenObjectManager::FindObject(int id) {
  if (cHiddenObject* object = FindById(objects, id)) return object;
  return FindById(duplicates, id);
}

// ---- rounds ----

void cHiddenObjectManager::Activate(cHiddenObject* object) {
  // A master brings all its copies along. For master 10 with copies 11 and 12, the entry lists get
  // 10 and the duplicate lists 11 and 12: one line in the list, three objects to find. The copies
  // are matched by the object's own id, so this has to be given a master or a single object, never
  // a copy.
  drawn.push_back(object);
  active.push_back(object);
  if (!object->IsDuplicate()) return;
  for (cHiddenObject& copy : duplicates) {
    if (copy.GetMasterId() != object->GetId()) continue;
    activeDuplicates.push_back(&copy);
    drawnDuplicates.push_back(&copy);
  }
}

void cHiddenObjectManager::PlaceForced(int id, int group) {
  for (cHiddenObject& object : objects) {
    // IsActive is asked again for each object, so an id enters the round once at most. An id that
    // is unknown or in another group adds nothing. Selectable is not tested: a forced object may
    // be one the random draw leaves out.
    if (object.GetId() == id && object.GetGroup() == group && !IsActive(id)) Activate(&object);
  }
}

void cHiddenObjectManager::SelectActiveItems(int count, int group, int forcedId1, int forcedId2,
                                             int forcedId3, bool clearFirst) {
  if (objects.empty()) return;
  List candidates;
  for (cHiddenObject& object : objects) {
    if (object.GetGroup() == group && object.IsSelectable()) candidates.push_back(&object);
  }
  // Leaves before the clearing, so a group that is too small keeps the earlier round as it was.
  // The count here still includes the forced ids.
  if (static_cast<int>(candidates.size()) < count) return;
  if (clearFirst) ClearSelection();

  int forced[3] = {forcedId1, forcedId2, forcedId3};
  for (int id : forced) {
    // From here on count is the number of random picks: 12 objects with two forced ids leave 10.
    // Zero is a valid forced id; a negative one means none.
    if (id >= 0) --count;
  }
  // Three objects with three forced ids come to 0 and end here, before the modulo below would
  // divide by zero. With clearFirst the old round is already gone by now.
  if (count <= 0) {
    LogError(hiddenobjectmanager_log::kNoRandomPick);
    return;
  }
  // One place per forced id, drawn whether the id is used or not, so that
  // the dice are thrown the same number of times for every round.
  int place[3];
  // A place is the index of the random pick after which the forced object joins, from 0 to count -
  // 1.
  for (int& p : place) p = plat::Rand() % count;

  int picks = 0;
  List available;
  while (count != 0) {
    // Draw only among the candidates not yet in the round: a round added
    // onto an existing selection, or a forced id that took a candidate's
    // place, can leave fewer of them than picks owed.
    available.clear();
    for (cHiddenObject* candidate : candidates) {
      if (!IsActive(candidate->GetId())) available.push_back(candidate);
    }
    if (available.empty()) {
      LOG_ERROR();  // the round stays short of the picks still owed
      break;
    }
    // With count 4 and a place of 1, two random objects go in, then the forced one, then the other
    // two: five in all. Only the random picks advance the place counter.
    Activate(available[static_cast<size_t>(plat::Rand()) % available.size()]);
    --count;
    for (int i = 0; i < 3; ++i) {
      if (forced[i] < 0 || picks != place[i]) continue;
      if (IsActive(forced[i])) {
        // This works on the last pick too: count has just reached 0 and goes back to 1, so the
        // loop runs once more.
        ++count;  // already in the round: one more random pick takes its place
      } else {
        PlaceForced(forced[i], group);
      }
      // Marks the id as dealt with, so that the loop after the draw handles only the ones still
      // waiting.
      forced[i] = -1;
    }
    ++picks;
  }
  // Forced ids still waiting when the candidates ran out join at the end.
  for (int id : forced) {
    if (id >= 0) PlaceForced(id, group);
  }
  hintPool = active;
}

// An id can belong to a list entry or to a waiting copy. Take entry 10 with copies 11 and 12:
// finding 10 puts 11 in its place and leaves 12 waiting, finding 12 then changes only the waiting
// list, and finding 11 last takes the set out of the list. An id in neither list changes nothing,
// lastFound included.
void cHiddenObjectManager::FoundObject(int id) {
  if (active.empty()) return;
  auto hasId = [id](const cHiddenObject* object) { return object->GetId() == id; };
  auto entry = std::find_if(active.begin(), active.end(), hasId);
  if (entry != active.end()) {
    cHiddenObject* object = *entry;
    active.erase(entry);
    if (object->IsDuplicate() && CountActiveDuplicates(object->GetMasterId()) > 0) {
      // The set stays in the list: its next copy stands for it now.
      auto next = std::find_if(activeDuplicates.begin(), activeDuplicates.end(),
                               [object](const cHiddenObject* copy) {
                                 return copy->GetMasterId() == object->GetMasterId();
                               });
      // The copy joins at the end, so indexes given to GetActive earlier may now name other
      // objects.
      active.push_back(*next);
      activeDuplicates.erase(next);
    }
    lastFound = object;
    return;
  }
  entry = std::find_if(activeDuplicates.begin(), activeDuplicates.end(), hasId);
  if (entry == activeDuplicates.end()) return;
  lastFound = *entry;
  activeDuplicates.erase(entry);
}

// ---- queries ----

bool cHiddenObjectManager::IsActive(int id) const {
  if (active.empty()) return false;
  auto hasId = [id](const cHiddenObject* object) { return object->GetId() == id; };
  return std::any_of(active.begin(), active.end(), hasId) ||
         std::any_of(activeDuplicates.begin(), activeDuplicates.end(), hasId);
}

cHiddenObject* cHiddenObjectManager::GetActive(int i) const { return At(active, i); }

cHiddenObject* cHiddenObjectManager::GetOriginalActive(int i) const {
  if (i < 0) LogError(hiddenobjectmanager_log::kNegativeDrawnIndex);
  return At(drawn, i);
}

int cHiddenObjectManager::GetFoundCount() const {
  // All four lists are counted together because a copy that takes over an entry moves between the
  // active lists. With 2 entries and 2 copies drawn, finding a master leaves 2 and 1 active: 4 - 3
  // = 1 found.
  return static_cast<int>(drawn.size() + drawnDuplicates.size() - active.size() - activeDuplicates.size());
}

// Numbers the found objects in the order they were drawn, entries before copies, not in the order
// they were found. Both active lists are checked, since a drawn copy may by now stand in active.
cHiddenObject* cHiddenObjectManager::GetFoundObject(int n) const {
  if (n < 0) return nullptr;
  for (const List* list : {&drawn, &drawnDuplicates}) {
    for (cHiddenObject* object : *list) {
      if (Contains(active, object) || Contains(activeDuplicates, object)) continue;
      if (n-- == 0) return object;
    }
  }
  return nullptr;
}

cHiddenObject* cHiddenObjectManager::FindActiveByMaster(int masterId) const {
  for (cHiddenObject* object : active) {
    // The entry of a set can be one of its copies, so the master id is compared and not the
    // object's own.
    if (object->GetMasterId() == masterId) return object;
  }
  return nullptr;
}

int cHiddenObjectManager::CountActiveDuplicates(int masterId) const {
  return static_cast<int>(std::count_if(activeDuplicates.begin(), activeDuplicates.end(),
                                        [masterId](const cHiddenObject* copy) {
                                          return copy->GetMasterId() == masterId;
                                        }));
}

// ---- hints ----

cHiddenObject* cHiddenObjectManager::PickHintObject(int menuId) {
  if (active.empty()) {
    LogError(menuId >= 0 ? hiddenobjectmanager_log::kNothingToHintInMenu : hiddenobjectmanager_log::kNothingToHint);
    return nullptr;
  }
  // A menu limits the choice to its own entries and leaves the pool alone, so the same object may
  // be picked twice in a row.
  if (menuId >= 0) {
    List inMenu;
    for (cHiddenObject* object : active) {
      if (object->GetMenuId() == menuId) inMenu.push_back(object);
    }
    if (inMenu.empty()) return nullptr;
    return inMenu[static_cast<size_t>(plat::Rand()) % inMenu.size()];
  }
  // Found objects leave the pool; an empty pool starts a new cycle.
  std::erase_if(hintPool, [this](const cHiddenObject* object) { return !Contains(active, object); });
  // The pool cannot stay empty after this, as an empty active list has already returned, so the
  // modulo below is never by zero. With three entries and none found meanwhile, three calls give
  // three different objects.
  if (hintPool.empty()) hintPool = active;
  auto pick = hintPool.begin() + plat::Rand() % static_cast<int>(hintPool.size());
  cHiddenObject* object = *pick;
  hintPool.erase(pick);
  return object;
}

// ---- saved progress ----

void cHiddenObjectManager::SaveToSceneState(cSceneState* sceneState) const {
  if (!sceneState) {
    LOG_ERROR();
    return;
  }
  // Position k pairs a list with its id vector, and LoadFromSceneState uses the same pairing. Both
  // have to be changed together.
  const List* lists[4] = {&drawn, &drawnDuplicates, &active, &activeDuplicates};
  std::vector<int>* ids[4] = {&sceneState->originalActiveItems, &sceneState->originalActiveDuplicateItems,
                              &sceneState->activeItems, &sceneState->activeDuplicateItems};
  for (int k = 0; k < 4; ++k) {
    ids[k]->clear();
    for (const cHiddenObject* object : *lists[k]) ids[k]->push_back(object->GetId());
  }
}

void cHiddenObjectManager::LoadFromSceneState(const cSceneState* sceneState) {
  // Comes before the null check, so a null state leaves an empty round. The hint pool stays empty
  // too, and the first PickHintObject fills it.
  ClearSelection();
  if (!sceneState) {
    LOG_ERROR();
    return;
  }
  List* lists[4] = {&drawn, &drawnDuplicates, &active, &activeDuplicates};
  const std::vector<int>* ids[4] = {&sceneState->originalActiveItems,
                                    &sceneState->originalActiveDuplicateItems, &sceneState->activeItems,
                                    &sceneState->activeDuplicateItems};
  using namespace hiddenobjectmanager_log;
  static constexpr const cLogLine* kUnknown[4] = {&kUnknownDrawn, &kUnknownDrawnDuplicate, &kUnknownActive,
                                                  &kUnknownActiveDuplicate};
  for (int k = 0; k < 4; ++k) {
    for (int id : *ids[k]) {
      // Ids are looked up among the registered objects, so AddObject has to have run for the scene
      // before this.
      cHiddenObject* object = FindObject(id);
      if (!object) {
        // A record from another version of the scene: the id is dropped.
        LogError(*kUnknown[k]);
        cLog::GetInstance().LogInt(L"Saved hidden object not registered:", id);
        continue;
      }
      lists[k]->push_back(object);
    }
  }
}

void cHiddenObjectManager::ClearSelection() {
  // Ends the round only: the registered objects and lastFound stay.
  active.clear();
  activeDuplicates.clear();
  drawn.clear();
  drawnDuplicates.clear();
  hintPool.clear();
}

void cHiddenObjectManager::Clear() {
  ClearSelection();
  lastFound = nullptr;  // it pointed into the lists emptied here
  objects.clear();
  duplicates.clear();
}

// ---- hand-made rounds ----

void cHiddenObjectManager::RebuildDrawn() {
  // An empty active list leaves the drawn lists as they were.
  if (active.empty()) return;
  drawn = active;
  drawnDuplicates.clear();
  for (const cHiddenObject* object : active) {
    if (!object->IsDuplicate()) continue;
    for (cHiddenObject& copy : duplicates) {
      // The object that stands in active is already in drawn; leaving it out here keeps it from
      // being counted twice.
      if (copy.GetMasterId() == object->GetMasterId() && &copy != object) drawnDuplicates.push_back(&copy);
    }
  }
}

void cHiddenObjectManager::RemoveFromSelection(int id) {
  cHiddenObject* object = FindObject(id);
  if (!object) return;
  std::erase(active, object);
  std::erase(drawn, object);
  if (object->IsDuplicate()) {
    for (List* list : {&activeDuplicates, &drawnDuplicates}) {
      auto copy = std::find_if(list->begin(), list->end(), [object](const cHiddenObject* c) {
        return c->GetMasterId() == object->GetMasterId();
      });
      if (copy != list->end()) list->erase(copy);
    }
  }
  // The hint cycle starts again from the entries that remain, so the removed object can no longer
  // be hinted at.
  hintPool = active;
}

void cHiddenObjectManager::AddToOriginal(int id) {
  if (cHiddenObject* object = FindObject(id)) {
    // Only drawn grows. An object that is not active therefore counts as found at once, and a
    // second call with the same id counts it again.
    drawn.push_back(object);
  } else {
    LOG_ERROR();
  }
}

cHiddenObject* cHiddenObjectManager::PickRandomActive() const {
  // An empty round gives null without a log line, and the hint pool is not touched, unlike in
  // PickHintObject.
  if (active.empty()) return nullptr;
  return active[static_cast<size_t>(plat::Rand()) % active.size()];
}

void cHiddenObjectManager::CollectOriginalIds(std::vector<int>& out) const {
  // Appends without clearing, in the order GetFoundObject walks: entries first, then copies.
  for (const List* list : {&drawn, &drawnDuplicates}) {
    for (const cHiddenObject* object : *list) out.push_back(object->GetId());
  }
}

void cHiddenObjectManager::CollectActive(std::vector<cHiddenObject*>& out) const {
  // Also appends. The pointers lead into the manager's own objects and end with Clear.
  out.insert(out.end(), active.begin(), active.end());
  out.insert(out.end(), activeDuplicates.begin(), activeDuplicates.end());
}

void cHiddenObjectManager::HideObject(int id) {
  cHiddenObject* object = FindObject(id);
  if (!object || !object->GetComponent()) return;
  // Only the component changes. The object stays in the round's lists and still counts as unfound
  // until FoundObject is called.
  object->GetComponent()->SetEnabled(false);
  object->GetComponent()->SetVisible(false);
}
