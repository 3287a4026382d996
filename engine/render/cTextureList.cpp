/*
 * Loads pictures into a list and finds them again by file name, either in one list or, through a
 * registry that each list enters on construction, in all of them. The loading calls look the name
 * up first, so a file that is found is not loaded again. The textures come from the resource
 * manager, and ReleaseAll hands them back to it.
 */
#include "engine/render/cTextureList.h"

#include <algorithm>

#include "engine/render/cMultiTexture.h"
#include "engine/render/cResourceManager.h"
#include "platform/system/Text.h"

namespace {

// A function static is built at its first use, so even a list constructed during static
// initialisation can register.
std::vector<cTextureList*>& Registry() {
  static std::vector<cTextureList*> lists;
  return lists;
}

}  // namespace

cTextureList::cTextureList() { Registry().push_back(this); }

// Unregisters the list, or FindTexture would walk into a dead pointer. The textures are not
// released here; that is left to ReleaseAll.
cTextureList::~cTextureList() {
  auto& lists = Registry();
  auto it = std::find(lists.begin(), lists.end(), this);
  if (it != lists.end()) lists.erase(it);
}

bool cTextureList::Load(const wchar_t* file, int format, const wchar_t* atlasDescription) {
  if (file == nullptr) return false;
  if (Find(file) != GetNullTexture()) return true;
  cResourceManager* resources = cResourceManager::GetInstance();
  if (atlasDescription != nullptr) {
    cMultiTexture* texture = resources->CreateMultiTexture();
    // Added before the load, so ReleaseAll also reaches a texture whose load failed.
    textures.push_back(texture);
    return texture->LoadAtlas(file, format, false, atlasDescription);
  }
  cTexture* texture = resources->CreateTexture();
  textures.push_back(texture);
  return texture->Load(file, format, false);
}

bool cTextureList::LoadPrepared(const wchar_t* file, int format, plat::PreparedTexture& prepared,
                                const wchar_t* atlasDescription) {
  if (file == nullptr) return false;
  if (Find(file) != GetNullTexture()) return true;
  cResourceManager* resources = cResourceManager::GetInstance();
  if (atlasDescription != nullptr) {
    cMultiTexture* texture = resources->CreateMultiTexture();
    textures.push_back(texture);
    return texture->LoadAtlasPrepared(file, format, false, atlasDescription, prepared);
  }
  cTexture* texture = resources->CreateTexture();
  textures.push_back(texture);
  return texture->LoadPrepared(file, format, false, prepared);
}

bool cTextureList::LoadDeferred(const wchar_t* file, int format) {
  if (file == nullptr) return false;
  if (Find(file) != GetNullTexture()) return true;
  cTexture* texture = cResourceManager::GetInstance()->CreateTexture();
  textures.push_back(texture);
  return texture->LoadDeferred(file, format, false);
}

bool cTextureList::LoadShared(const wchar_t* file, int format, const wchar_t* atlasDescription) {
  if (file == nullptr) return false;
  // The match may belong to another list. This list then holds nothing, and the picture lasts only
  // until its own list releases it.
  if (FindTexture(file) != GetNullTexture()) return true;
  return Load(file, format, atlasDescription);
}

bool cTextureList::AddVideoTarget(const wchar_t* name) {
  if (name == nullptr) return false;
  cTexture* texture = cResourceManager::GetInstance()->CreateTexture();
  texture->SetFileName(name);
  textures.push_back(texture);
  return true;
}

cTexture* cTextureList::Find(const wchar_t* fileName) const {
  if (fileName == nullptr) return GetNullTexture();
  for (cTexture* t : textures) {
    const wchar_t* name = t->GetFileName();
    if (name != nullptr && plat::EqualNoCase(name, fileName)) return t;
  }
  return GetNullTexture();
}

void cTextureList::ReleaseAll() {
  std::vector<cTexture*> all;
  // The list is emptied first, so a lookup made while textures are being removed cannot return one
  // of them.
  all.swap(textures);
  for (cTexture* t : all) cResourceManager::GetInstance()->Remove(t);
}

int cTextureList::GetMemoryUsage() const {
  int total = 0;
  for (cTexture* t : textures) {
    const plat::SurfaceDesc* d = t->GetDesc(0);
    // Counts top-level pixels only: 256 x 256 gives 131072 bytes in R5G6B5 and 262144 in other
    // formats. A waiting picture counts with its planned size.
    total += d->width * d->height * (d->format == plat::FMT_R5G6B5 ? 2 : 4);
  }
  return total;
}

cTexture* FindTexture(const wchar_t* fileName) {
  for (cTextureList* list : Registry()) {
    cTexture* t = list->Find(fileName);
    if (t != GetNullTexture()) return t;
  }
  return GetNullTexture();
}

int GetTotalMemoryUsage() {
  int total = 0;
  for (cTextureList* list : Registry()) total += list->GetMemoryUsage();
  return total;
}
