/*
 * Keeps one player's progress: items, scene states, map flags, saved component states, and the
 * recordings and journal entries discovered. Items are pointers to objects owned by
 * cInventoryObjectManager; recordings and journal entries are ids looked up in the global tables
 * on request. An item's standing is spread over heldItems, barItems and the found and used ids,
 * and SyncInventory derives the bar from the others. SelectInvObjectByIcon takes an item out of
 * the bar, and RestoreHeldLists can put it back from the backup made at that moment.
 */
#include "game/state/cPlayerProfile.h"

#include "engine/gui/cGUIMenu.h"
#include "engine/gui/iGUIComponent.h"

#include <algorithm>

#include "engine/core/cLog.h"
#include "game/state/cInventoryObject.h"
#include "game/state/cInventoryObjectManager.h"
#include "game/state/cJournalTable.h"
#include "game/state/cMapTable.h"
#include "game/state/cRecordingTable.h"
#include "game/state/iWorldItems.h"
#include "platform/system/Text.h"

namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Keeps the order of first discovery, which GetRecording and GetJournalEntry use as their index.
void AddUnique(std::vector<int>& ids, int id) {
  if (!Contains(ids, id)) ids.push_back(id);
}

// Erases the first object with that id.
void EraseFirst(std::vector<cInventoryObject*>& objects, int id) {
  const auto found =
      std::find_if(objects.begin(), objects.end(), [id](const cInventoryObject* o) { return o->GetId() == id; });
  // Drops the pointer only; the object itself stays with its manager. An id that is not in the
  // list changes nothing.
  if (found != objects.end()) objects.erase(found);
}

}  // namespace

cPlayerProfile::cPlayerProfile() {
  // Reset needs the map table, so the first profile built may be what loads the map file.
  Reset();
  ResetHintRecharge();
  skipLockTime.fill(1000.0f);
}

// Valid numbers run from 0 to kSceneCount - 1. Any other is logged and gives null, which callers
// must test for, as SetScenePassed and IsScenePassed do.
cSceneState* cPlayerProfile::GetSceneState(int sceneNumber) {
  if (sceneNumber < 0 || sceneNumber >= kSceneCount) {
    LOG_ERROR_EVENTS();
    return nullptr;
  }
  return &sceneStates[static_cast<size_t>(sceneNumber)];
}

void cPlayerProfile::SetScenePassed(int sceneNumber) {
  if (cSceneState* state = GetSceneState(sceneNumber)) state->passed = true;
}

bool cPlayerProfile::IsScenePassed(int sceneNumber) {
  const cSceneState* state = GetSceneState(sceneNumber);
  return state != nullptr && state->passed;
}

bool cPlayerProfile::IsInvObjectFound(int id) const { return Contains(foundInvObjects, id); }

void cPlayerProfile::AddFoundInvObject(int id) { AddUnique(foundInvObjects, id); }

bool cPlayerProfile::IsInvObjectUsed(int id) const { return Contains(usedInvObjects, id); }

// The first use drops the item's whole amount record, so GetInvAmount then gives -1. Repeated
// calls return early and leave any amount collected since untouched.
void cPlayerProfile::AddUsedInvObject(int id) {
  if (IsInvObjectUsed(id)) return;
  usedInvObjects.push_back(id);
  RemoveInvAmount(id);
}

void cPlayerProfile::AddInvAmount(int id, int delta) {
  // Amounts only grow here; zero and negative deltas are ignored.
  if (delta < 1) return;
  for (cInvAmount& record : invAmount) {
    if (record.itemId == id) {
      // A negative amount counts as nothing held: -1 plus 3 gives 3, not 2.
      if (record.amount < 0) record.amount = 0;
      record.amount += delta;
      return;
    }
  }
  invAmount.push_back({id, delta});
}

// Gives -1, not 0, when there is no record for the item.
int cPlayerProfile::GetInvAmount(int id) const {
  for (const cInvAmount& record : invAmount) {
    if (record.itemId == id) return record.amount;
  }
  return -1;
}

void cPlayerProfile::RemoveInvAmount(int id) {
  const auto found =
      std::find_if(invAmount.begin(), invAmount.end(), [id](const cInvAmount& r) { return r.itemId == id; });
  if (found != invAmount.end()) invAmount.erase(found);
}

void cPlayerProfile::AddInventoryItem(cInventoryObject* object, bool showInBar) {
  if (object == nullptr) return;
  // Removing by id first prevents a double entry and moves an item already held to the end. With
  // showInBar false, it also takes the item out of the bar.
  RemoveInventoryItem(object->GetId());
  heldItems.push_back(object);
  if (showInBar) barItems.push_back(object);
  AddFoundInvObject(object->GetId());
}

// The found and used ids stay, so the profile still knows the item was once picked up.
void cPlayerProfile::RemoveInventoryItem(int id) {
  EraseFirst(heldItems, id);
  EraseFirst(barItems, id);
}

// The item stays held, so the next SyncInventory brings it back into the bar unless it has been
// used.
void cPlayerProfile::RemoveFromInventoryBar(int id) { EraseFirst(barItems, id); }

bool cPlayerProfile::IsInInventoryBar(int id) const {
  // With nothing held the answer is false, whatever barItems contains.
  if (heldItems.empty()) return false;
  const bool inBar =
      std::any_of(barItems.begin(), barItems.end(), [id](const cInventoryObject* o) { return o->GetId() == id; });
  return inBar && IsInvObjectFound(id);
}

bool cPlayerProfile::IsIconInInventoryBar(const wchar_t* iconPath) const {
  if (heldItems.empty() || iconPath == nullptr) return false;
  for (const cInventoryObject* object : barItems) {
    // The first object with this icon decides the answer; later ones sharing the icon are not
    // looked at.
    if (plat::EqualNoCase(object->GetIconPath(), iconPath)) return IsInvObjectFound(object->GetId());
  }
  return false;
}

cInventoryObject* cPlayerProfile::GetFirstHeldItem() const { return heldItems.empty() ? nullptr : heldItems.front(); }

void cPlayerProfile::HideInWorld(const cInventoryObject* object) const {
  // Does nothing while there is no world. The item's menu id and own id together name the
  // component to hide.
  if (iWorldItems* world = GetWorldItems()) world->HideWorldComponent(object->GetWindowId(), object->GetId());
}

// Rebuilds the bar from heldItems in their order, leaving out used items: with 4, 7 and 9 held and
// 7 used, the bar shows 4 and 9. Items added with showInBar false appear too. Found or used items
// are hidden in the world, so that they don't lie there as well.
void cPlayerProfile::SyncInventory() {
  barItems.clear();
  for (cInventoryObject* object : heldItems) {
    if (!IsInvObjectUsed(object->GetId())) {
      barItems.push_back(object);
      if (IsInvObjectFound(object->GetId())) HideInWorld(object);
    } else {
      HideInWorld(object);
    }
  }
}

void cPlayerProfile::SelectInvObjectByIcon(const wchar_t* iconPath) {
  selectedInvObject = nullptr;
  // Both backups are made before the early return and the search, so RestoreHeldLists gives back
  // the lists of this call even when no icon matched.
  barItemsBackup = barItems;
  heldItemsBackup = heldItems;
  if (barItems.empty() || iconPath == nullptr) return;
  for (cInventoryObject* object : barItems) {
    if (plat::EqualNoCase(object->GetIconPath(), iconPath)) {
      selectedInvObject = object;
      RemoveFromInventoryBar(object->GetId());
      // Must leave the loop at once, since the removal has changed the vector being iterated.
      return;
    }
  }
}

// Undoes every change to the two lists since the last SelectInvObjectByIcon, including items added
// meanwhile. The selected object and the found and used ids stay as they are.
void cPlayerProfile::RestoreHeldLists() {
  barItems = barItemsBackup;
  heldItems = heldItemsBackup;
}

void cPlayerProfile::SetObjectState(int menuId, int componentId, bool visible, bool enabled, float alpha) {
  for (cObjectState& state : objectState) {
    // Both ids form the key, so equal component ids in two menus get separate records.
    if (state.componentId == componentId && state.menuId == menuId) {
      state.visible = visible;
      state.enabled = enabled;
      state.alpha = alpha;
      return;
    }
  }
  // The record starts with the component id, the reverse of the parameter order.
  objectState.push_back({componentId, menuId, visible, enabled, alpha});
}

void cPlayerProfile::StoreObjectState(iGUIComponent* component) {
  if (component == nullptr) return;
  const cGUIMenu* menu = component->GetMenu();
  // A component without a menu is stored under menu -1.
  SetObjectState(menu != nullptr ? menu->GetId() : -1, component->GetId(), component->IsVisible(),
                 component->IsEnabled(), component->GetAlpha());
}

void cPlayerProfile::AddRecording(int id) { AddUnique(discoveredRecordings, id); }

// Takes a position in the discovery order, not a recording id: with ids 5 and 2 discovered,
// position 1 looks up id 2. Null can also mean that the table has no such id.
const cRecordingEntry* cPlayerProfile::GetRecording(int i) const {
  if (i < 0 || i >= GetRecordingCount()) {
    LOG_ERROR_EVENTS();
    return nullptr;
  }
  return cRecordingTable::GetInstance().FindByIndex(discoveredRecordings[static_cast<size_t>(i)]);
}

void cPlayerProfile::AddJournalEntry(int id) { AddUnique(discoveredJournalEntries, id); }

bool cPlayerProfile::HasJournalEntry(int id) const { return Contains(discoveredJournalEntries, id); }

const cJournalEntry* cPlayerProfile::GetJournalEntry(int i) const {
  if (i < 0 || i >= GetJournalEntryCount()) return nullptr;
  return cJournalTable::GetInstance().FindByIndex(discoveredJournalEntries[static_cast<size_t>(i)]);
}

void cPlayerProfile::Reset() {
  // May stop early on a missing or bad map; the rest of the reset runs all the same. It also
  // clears the scenes' map flags, which the loop at the end therefore leaves out.
  RebuildMapMarkers();
  lastScene = prevLastScene = lastSceneEvent = prevLastSceneEvent = lastChapter = -1;
  chapterExtraDesc = 0;
  chapterindex = 0;
  collapseSpeech = false;
  tutbits = 0;
  invAmount.clear();
  objectState.clear();
  foundInvObjects.clear();
  usedInvObjects.clear();
  currentJournalPagePair = 0;
  strategyGuidePage = 0;
  unreadJournalEntryFlag = 0;
  discoveredJournalEntries.clear();
  discoveredRecordings.clear();
  heldItems.clear();
  selectedInvObject = nullptr;
  hints = 1;
  skipLockTime.fill(1000.0f);
  for (cSceneState& state : sceneStates) {
    state.passed = false;
    state.bits = 0;
    state.ClearHiddenObjectLists();
  }
}

// Sizes each scene's flag vectors to the map's markers, all flags 0. An entry for scene 12 with
// two lockpos and one hopos gives that scene two lock flags and one ho flag. The old vectors are
// emptied first because the inserts below append.
void cPlayerProfile::RebuildMapMarkers() {
  map_discoveredScenesTimeline.clear();
  for (cSceneState& state : sceneStates) {
    state.map_sceneDiscoveredFlag = 0;
    state.map_lock.clear();
    state.map_dir.clear();
    state.map_puzzle.clear();
    state.map_ho.clear();
    state.map_minigame.clear();
  }
  const cMapTable& map = cMapTable::GetInstance();
  if (map.IsEmpty()) {
    LOG_ERROR_EVENTS();
    return;
  }
  for (const cMapEntry& entry : map.GetEntries()) {
    if (entry.index < 0 || entry.index >= kSceneCount) {
      LOG_ERROR_EVENTS();
      // Scenes handled before the bad entry keep their new flags; those that would follow are left
      // with empty vectors. An entry without an index has -1 and ends up here.
      return;
    }
    cSceneState& state = sceneStates[static_cast<size_t>(entry.index)];
    state.map_ho.insert(state.map_ho.end(), entry.hopos.size(), 0);
    state.map_puzzle.insert(state.map_puzzle.end(), entry.puzzlepos.size(), 0);
    state.map_dir.insert(state.map_dir.end(), entry.dirpos.size(), 0);
    state.map_lock.insert(state.map_lock.end(), entry.lockpos.size(), 0);
    state.map_minigame.insert(state.map_minigame.end(), entry.minigamepos.size(), 0);
  }
}

void cPlayerProfile::DeliverItem(int id) {
  cInventoryObjectManager& manager = cInventoryObjectManager::GetInstance();
  manager.AddById(id);
  // The lookup cannot fail after the append, but it returns the first object with the id, which
  // may be an older, completed one. The item is held and found, yet stays out of the bar until
  // SyncInventory runs.
  AddInventoryItem(manager.FindById(id), false);
}

void cPlayerProfile::SetPlayerName(const wchar_t* name) {
  // Null becomes an empty name, because std::wstring cannot be assigned a null pointer.
  playerName = name != nullptr ? name : L"";
  if (playerName.size() > kMaxNameChars) {
    LOG_ERROR();
    playerName.resize(kMaxNameChars);
  }
}
