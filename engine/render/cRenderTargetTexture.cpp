/*
 * Keeps a texture that can be rendered to, together with the settings needed to make it again
 * after a device reset. Create stores them before it asks the device, and GetSurface fetches the
 * surface on demand.
 */
#include "engine/render/cRenderTargetTexture.h"

#include "engine/core/cLog.h"
#include "engine/render/cResourceManager.h"

void cRenderTargetTexture::Release() {
  surface.reset();
  texture.reset();
}

bool cRenderTargetTexture::Create(int w, int h, int fmt, int type, int quality) {
  Release();
  if (w < 1 || h < 1) return false;
  width = w;
  height = h;
  rtFormat = fmt;
  multisampleType = type;
  multisampleQuality = quality;
  // Set before the attempt, so a creation that fails is tried again at the next reset; Release
  // does not clear it.
  created = true;
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  const int result = device == nullptr ? plat::GFX_E_FAIL
                                       : device->CreateTexture(w, h, 1, plat::USAGE_RENDERTARGET, plat::Format(fmt),
                                                               plat::POOL_DEFAULT, &texture);
  if (result == plat::GFX_E_OUTOFVIDEOMEMORY) {
    cLog::GetInstance().Log(L"cRenderTargetTexture - D3DERR_OUTOFVIDEOMEMORY");
    cLog::GetInstance().LogInt(L"width", w);
    cLog::GetInstance().LogInt(L"height", h);
    LOG_ERROR();
    return false;
  }
  if (plat::Failed(result)) {
    cLog::GetInstance().Log(L"cRenderTargetTexture - FAILED/UNSPECIFIED REASON");
    LOG_ERROR();
    return false;
  }
  // The new target is filled with opaque black; a failure here is logged but the texture is kept.
  std::shared_ptr<plat::iSurface> level;
  if (plat::Failed(texture->GetSurfaceLevel(0, &level)) ||
      plat::Failed(device->ColorFill(level.get(), nullptr, 0xFF000000u))) {
    LOG_ERROR();
  }
  return true;
}

const std::shared_ptr<plat::iSurface>& cRenderTargetTexture::GetSurface() {
  // Once fetched, the surface is kept until Release; without a texture the result is a null
  // pointer.
  if (!surface && texture) texture->GetSurfaceLevel(0, &surface);
  return surface;
}

void cRenderTargetTexture::OnResetDevice() {
  if (created) Create(width, height, rtFormat, multisampleType, multisampleQuality);
}
