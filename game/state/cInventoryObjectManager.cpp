/*
 * Owns the items in one list and searches it from the front, so the earliest added wins when
 * several match.
 */
#include "game/state/cInventoryObjectManager.h"

#include "engine/core/cLog.h"
#include "platform/system/Text.h"

cInventoryObjectManager& cInventoryObjectManager::GetInstance() {
  static cInventoryObjectManager instance;
  return instance;
}

void cInventoryObjectManager::AddObject(int menuId, int id, const wchar_t* text) {
  if (cInventoryObject* object = FindById(id)) {
    // An object from AddById has menu -1, so completing it logs nothing. An item of menu 3 given
    // again with menu 4 is logged, yet still takes the new values.
    if (object->GetWindowId() >= 0 && object->GetWindowId() != menuId) LOG_ERROR();
    object->Set(menuId, id, text);
    return;
  }
  objects.emplace_back().Set(menuId, id, text);
}

void cInventoryObjectManager::AddById(int id) { objects.emplace_back().Set(-1, id, L"err"); }

cInventoryObject* cInventoryObjectManager::FindById(int id) {
  for (cInventoryObject& object : objects) {
    if (object.GetId() == id) return &object;
  }
  return nullptr;
}

cInventoryObject* cInventoryObjectManager::FindByIconPath(const wchar_t* path) {
  if (path == nullptr) return nullptr;
  for (cInventoryObject& object : objects) {
    if (plat::EqualNoCase(object.GetIconPath(), path)) return &object;
  }
  return nullptr;
}
