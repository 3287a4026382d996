/*
 * Keeps opened archives in a list that owns them and lends out raw pointers to them. Archives are
 * identified by path, letter case ignored, and the selection is a pointer into the same list, so
 * removing the selected archive or clearing the list must also reset it.
 */
#include "engine/core/cPAKFileManager.h"

#include "engine/core/PAKFileManagerLog.h"
#include "engine/core/cLog.h"
#include "platform/system/Text.h"

cPAKFileManager& cPAKFileManager::GetInstance() {
  static cPAKFileManager instance;
  return instance;
}

void cPAKFileManager::Add(const wchar_t* path) {
  if (path == nullptr) {
    LOG_ERROR();
    return;
  }
  if (Has(path)) {
    LogError(pakfilemanager_log::kAlreadyAdded);
    return;
  }
  archives.push_back(std::make_unique<cPAKFile>());
  // A failed archive stays in the list (with its path), as it always has.
  if (!archives.back()->Open(path)) {
    cLog::GetInstance().LogText(L"error in pak file:", path);
    LogError(pakfilemanager_log::kOpenFailed);
  }
}

void cPAKFileManager::Remove(const wchar_t* path) {
  if (path == nullptr) return;
  for (auto it = archives.begin(); it != archives.end(); ++it) {
    if (plat::EqualNoCase((*it)->GetPathW(), path)) {
      if (current == it->get()) current = nullptr;  // never leave the selection dangling
      archives.erase(it);
      return;
    }
  }
}

void cPAKFileManager::Clear() {
  current = nullptr;
  archives.clear();
}

bool cPAKFileManager::Has(const wchar_t* path) const { return Find(path) != nullptr; }

cPAKFile* cPAKFileManager::Find(const wchar_t* path) const {
  if (path == nullptr) return nullptr;
  for (const auto& archive : archives) {
    if (plat::EqualNoCase(archive->GetPathW(), path)) return archive.get();
  }
  return nullptr;
}

void cPAKFileManager::Select(const wchar_t* path, bool preload) {
  if (path == nullptr) {
    // Deselecting frees the archive's entry and preloaded bytes but leaves it in the list, so a
    // later Select can find it again.
    if (current != nullptr) {
      current->FreeEntry();
      current->FreePreload();
    }
    current = nullptr;
    return;
  }
  current = Find(path);
  if (current == nullptr) {
    LogError(pakfilemanager_log::kNotFound);
    return;
  }
  // Preload returns a byte count, so 0 means failure; the archive stays selected even then.
  if (preload && current->Preload() == 0) LogError(pakfilemanager_log::kPreloadFailed);
}
