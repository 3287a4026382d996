/*
 * Keeps one list of resources, through which device loss, reset, pause and resume reach them in
 * the order they were registered. The Create calls allocate a resource and put it on that list;
 * Remove or the manager's own destruction takes it off and deletes it. ResetDevice only resets the
 * device: telling the resources before and after is left to separate calls.
 */
#include "engine/render/cResourceManager.h"

#include <algorithm>

#include "engine/core/cLog.h"
#include "engine/core/cPointListFile.h"
#include "engine/render/cD3DXSprite.h"
#include "engine/render/cFont.h"
#include "engine/render/cLibtheoraPlayer.h"
#include "engine/render/cMultiTexture.h"
#include "engine/render/cRenderTargetTexture.h"
#include "engine/render/cSpriteRenderEngine.h"

namespace {
cResourceManager* instance = nullptr;
}

cResourceManager* cResourceManager::GetInstance() {
  if (instance == nullptr) instance = new cResourceManager();
  return instance;
}

void cResourceManager::DestroyInstance() {
  // `instance` stays set while the destructor runs, so a GetInstance call made then still reaches
  // this manager. A later call makes a new, empty one.
  delete instance;
  instance = nullptr;
}

cResourceManager::~cResourceManager() {
  // Each destructor may not touch the list, so it is emptied first.
  std::list<iResource*> all;
  all.swap(resources);
  for (iResource* r : all) delete r;
}

// Made at the first request and kept, so the reference holds until the manager goes. `Count` is no
// reader: with four readers the slots are 0 to 3, and it would index 4.
cPointListFile& cResourceManager::GetPointListFile(ePointListReader reader) {
  std::unique_ptr<cPointListFile>& file = pointLists[size_t(reader)];
  if (!file) file = std::make_unique<cPointListFile>();
  return *file;
}

// Both pointers are borrowed, and must stay valid while they are set here.
void cResourceManager::SetDevice(plat::iDevice* d, plat::PresentParams* params) {
  device = d;
  presentParams = params;
}

int cResourceManager::TestCooperativeLevel() { return device ? device->TestCooperativeLevel() : plat::GFX_E_FAIL; }

int cResourceManager::ResetDevice() {
  if (device == nullptr || presentParams == nullptr) {
    LOG_ERROR();
    return plat::GFX_E_FAIL;
  }
  const int result = device->Reset(*presentParams);
  // Writes the parameters the device now reports back into the caller's struct, so the next reset
  // starts from them.
  if (plat::Succeeded(result)) *presentParams = device->GetPresentParams();
  return result;
}

void cResourceManager::Register(iResource* r) { resources.push_back(r); }

void cResourceManager::Unregister(iResource* r) {
  auto it = std::find(resources.begin(), resources.end(), r);
  if (it != resources.end()) resources.erase(it);
}

// Searches by address alone, so null or a resource already removed is ignored without being read.
void cResourceManager::Remove(iResource* r) {
  auto it = std::find(resources.begin(), resources.end(), r);
  if (it == resources.end()) return;
  resources.erase(it);
  delete r;
}

// In this and the walks below, a callback must not remove its own resource: erasing the current
// node breaks the loop's iterator.
void cResourceManager::OnLostDeviceAll() {
  for (iResource* r : resources) r->OnLostDevice();
}
void cResourceManager::ReleaseAll() {
  for (iResource* r : resources) r->ReleaseDeviceObjects();
}
void cResourceManager::OnResetDeviceAll() {
  for (iResource* r : resources) r->OnResetDevice();
}
void cResourceManager::PauseAll() {
  for (iResource* r : resources) r->Pause();
}
void cResourceManager::ResumeAll() {
  for (iResource* r : resources) r->Resume();
}

template <class T>
T* cResourceManager::Make() {
  T* r = new T();
  Register(r);
  return r;
}

cTexture* cResourceManager::CreateTexture() { return Make<cTexture>(); }
cMultiTexture* cResourceManager::CreateMultiTexture() { return Make<cMultiTexture>(); }
cRenderTargetTexture* cResourceManager::CreateRenderTargetTexture() { return Make<cRenderTargetTexture>(); }
cD3DXSprite* cResourceManager::CreateD3DXSprite() { return Make<cD3DXSprite>(); }
cSpriteRenderEngine* cResourceManager::CreateSpriteRenderEngine() { return Make<cSpriteRenderEngine>(); }
cFont* cResourceManager::CreateFont() { return Make<cFont>(); }
cLibtheoraPlayer* cResourceManager::CreateVideoPlayer() { return Make<cLibtheoraPlayer>(); }
