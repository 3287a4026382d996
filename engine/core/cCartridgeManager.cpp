/*
 * Holds a list of cartridges and passes updates and events to the active ones. Adding loads a
 * cartridge, and removing it deactivates and unloads it, but the objects themselves are never
 * deleted here. Handlers may call back into the manager, so each pass that calls them raises
 * walkDepth, and removals meanwhile leave nulls that Compact drops once the outermost pass is
 * over. Snapshots store ids rather than pointers, so they may outlive the cartridges they
 * describe.
 */
#include "engine/core/cCartridgeManager.h"

#include <algorithm>

namespace {
cCartridgeManager* g_instance = nullptr;
}

cCartridgeManager& cCartridgeManager::GetInstance() {
  if (g_instance == nullptr) g_instance = new cCartridgeManager();
  return *g_instance;
}

void cCartridgeManager::DestroyInstance() {
  // The pointer is cleared only after the destructor, so an Unload that calls GetInstance still
  // gets this manager. A later GetInstance builds a new, empty one.
  delete g_instance;
  g_instance = nullptr;
}

cCartridgeManager::~cCartridgeManager() {
  // By index and as a walk: an Unload may remove another cartridge.
  ++walkDepth;
  for (size_t i = 0; i < cartridges.size(); ++i) {
    iFrameworkCartridge* cartridge = cartridges[i];
    if (cartridge == nullptr) continue;
    cartridge->SetActive(false);
    cartridge->Unload();
  }
}

void cCartridgeManager::Compact() {
  // In a nested walk the depth is still above 0 here, and erasing would shift entries under the
  // outer walk's index.
  if (walkDepth == 0) std::erase(cartridges, nullptr);
}

void cCartridgeManager::Add(iFrameworkCartridge* cartridge, int id) {
  if (cartridge == nullptr) return;
  if (std::find(cartridges.begin(), cartridges.end(), cartridge) != cartridges.end()) return;
  // Listed and given its id before Load, so that Load can already find the cartridge by id.
  cartridges.push_back(cartridge);
  cartridge->SetId(id);
  cartridge->Load();
}

bool cCartridgeManager::Activate(int id) {
  iFrameworkCartridge* cartridge = Find(id);
  if (cartridge == nullptr) return false;
  // The flag is set before the handler runs, so an event broadcast from Activate reaches this
  // cartridge too.
  cartridge->SetActive(true);
  cartridge->Activate();
  return true;
}

bool cCartridgeManager::Deactivate(int id) {
  iFrameworkCartridge* cartridge = Find(id);
  if (cartridge == nullptr) return false;
  cartridge->SetActive(false);
  cartridge->Deactivate();
  return true;
}

void cCartridgeManager::DeactivateAll() {
  ++walkDepth;
  // The size is read again on each step, and push_back may move the storage, which an index
  // survives and an iterator would not.
  for (size_t i = 0; i < cartridges.size(); ++i) {
    iFrameworkCartridge* cartridge = cartridges[i];
    if (cartridge == nullptr) continue;
    cartridge->SetActive(false);
    cartridge->Deactivate();
  }
  --walkDepth;
  Compact();
}

void cCartridgeManager::Remove(int id) {
  auto it = std::find_if(cartridges.begin(), cartridges.end(),
                         [id](const iFrameworkCartridge* c) { return c != nullptr && c->GetId() == id; });
  if (it == cartridges.end()) return;
  iFrameworkCartridge* cartridge = *it;
  cartridge->SetActive(false);
  cartridge->Deactivate();
  cartridge->Unload();
  // Look again: Deactivate or Unload may have changed the list.
  it = std::find(cartridges.begin(), cartridges.end(), cartridge);
  if (it == cartridges.end()) return;
  // With entries A, B, C and a walk at B, erasing B would move C into its place and the walk would
  // skip C.
  if (walkDepth > 0)
    *it = nullptr;
  else
    cartridges.erase(it);
}

void cCartridgeManager::Update() {
  ++walkDepth;
  for (size_t i = 0; i < cartridges.size(); ++i) {
    iFrameworkCartridge* cartridge = cartridges[i];
    if (cartridge != nullptr && cartridge->IsActive()) cartridge->Update();
  }
  --walkDepth;
  Compact();
}

void cCartridgeManager::BroadcastEvent(int id, void* extraData, int extraDesc) {
  ++walkDepth;
  for (size_t i = 0; i < cartridges.size(); ++i) {
    iFrameworkCartridge* cartridge = cartridges[i];
    if (cartridge != nullptr && cartridge->IsActive()) cartridge->OnEvent(id, extraData, extraDesc);
  }
  --walkDepth;
  Compact();
}

iFrameworkCartridge* cCartridgeManager::Find(int id) const {
  for (iFrameworkCartridge* cartridge : cartridges)
    if (cartridge != nullptr && cartridge->GetId() == id) return cartridge;
  return nullptr;
}

int cCartridgeManager::CountActive() const {
  return static_cast<int>(
      std::count_if(cartridges.begin(), cartridges.end(), [](const iFrameworkCartridge* c) { return c != nullptr && c->IsActive(); }));
}

int cCartridgeManager::GetCount() const {
  return static_cast<int>(std::count_if(cartridges.begin(), cartridges.end(), [](const iFrameworkCartridge* c) { return c != nullptr; }));
}

void cCartridgeManager::SaveActiveSet(int tag) {
  // With no cartridges nothing is stored, so a later restore finds no new snapshot for this tag.
  if (GetCount() == 0) return;
  cCartridgeSnapshot snapshot;
  snapshot.tag = tag;
  for (const iFrameworkCartridge* cartridge : cartridges) {
    if (cartridge == nullptr) continue;
    (cartridge->IsActive() ? snapshot.activeIds : snapshot.inactiveIds).push_back(cartridge->GetId());
  }
  snapshots.push_back(std::move(snapshot));
}

void cCartridgeManager::RestoreActiveSet(int tag) {
  // Takes the oldest snapshot with this tag; it is erased after use, so a second save under the
  // same tag serves the next restore.
  auto it = std::find_if(snapshots.begin(), snapshots.end(), [tag](const cCartridgeSnapshot& s) { return s.tag == tag; });
  if (it == snapshots.end()) return;
  // Ids no longer in the list are skipped, and cartridges added since the save keep their flags.
  for (int id : it->activeIds)
    if (iFrameworkCartridge* cartridge = Find(id)) cartridge->SetActive(true);
  for (int id : it->inactiveIds)
    if (iFrameworkCartridge* cartridge = Find(id)) cartridge->SetActive(false);
  snapshots.erase(it);
}
