#pragma once

#include <list>

#include "engine/render/iResource.h"
#include "platform/gfx/Graphics.h"

class cTexture;
class cMultiTexture;
class cRenderTargetTexture;
class cD3DXSprite;
class cSpriteRenderEngine;
class cFont;
class cLibtheoraPlayer;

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

 private:
  cResourceManager() = default;
  ~cResourceManager();
  template <class T>
  T* Make();

  std::list<iResource*> resources;
  plat::iDevice* device = nullptr;
  plat::PresentParams* presentParams = nullptr;
};
