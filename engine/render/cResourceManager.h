#pragma once

#include <array>
#include <list>
#include <memory>

#include "engine/render/iResource.h"
#include "platform/gfx/Graphics.h"

class cTexture;
class cMultiTexture;
class cRenderTargetTexture;
class cD3DXSprite;
class cSpriteRenderEngine;
class cFont;
class cLibtheoraPlayer;
class cPointListFile;

// Creates, registers, tells and finally deletes every resource. Nothing
// else deletes a resource: users give them back with Remove. Also holds the
// device and its present parameters for the cooperative-level test and the
// reset.
class cResourceManager {
 public:
  static cResourceManager* GetInstance();
  static void DestroyInstance();

  void SetDevice(plat::iDevice* device, plat::PresentParams* presentParams);
  plat::iDevice* GetDevice() const { return device; }
  int TestCooperativeLevel();
  int ResetDevice();

  void Register(iResource* resource);
  void Unregister(iResource* resource);
  void Remove(iResource* resource);
  void OnLostDeviceAll();
  void ReleaseAll();
  void OnResetDeviceAll();
  void PauseAll();
  void ResumeAll();
  size_t GetCount() const { return resources.size(); }

  cTexture* CreateTexture();
  cMultiTexture* CreateMultiTexture();
  cRenderTargetTexture* CreateRenderTargetTexture();
  cD3DXSprite* CreateD3DXSprite();
  cSpriteRenderEngine* CreateSpriteRenderEngine();
  cFont* CreateFont();
  cLibtheoraPlayer* CreateVideoPlayer();

  // The point-list files the particle emitters and the effects read their
  // points from, one per kind of reader. Each remembers the last file it read
  // (see cPointListFile); they go with the resource manager.
  enum class ePointListReader { EmitterPoints, EmitterPaths, RainSplashes, LeafPath, Count };
  cPointListFile& GetPointListFile(ePointListReader reader);

 private:
  cResourceManager() = default;
  ~cResourceManager();
  template <class T>
  T* Make();

  std::list<iResource*> resources;
  std::array<std::unique_ptr<cPointListFile>, size_t(ePointListReader::Count)> pointLists;
  plat::iDevice* device = nullptr;
  plat::PresentParams* presentParams = nullptr;
};
