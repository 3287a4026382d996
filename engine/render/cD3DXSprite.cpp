/*
 * Creates the shared sprite and glyph pages on the manager's device and passes device loss and
 * reset to the sprite, with null checks because both pointers stay empty when there is no device.
 */
#include "engine/render/cD3DXSprite.h"

#include "engine/core/cLog.h"
#include "engine/render/cFont.h"
#include "engine/render/cResourceManager.h"

cD3DXSprite::cD3DXSprite() {
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  if (device == nullptr) {
    LOG_ERROR();
    return;
  }
  sprite = std::make_unique<plat::cScreenSprite>(device);
  glyphPages = std::make_shared<plat::cGlyphPages>(device);
}

void cD3DXSprite::OnLostDevice() {
  if (sprite) sprite->OnLostDevice();
}

void cD3DXSprite::OnResetDevice() {
  if (sprite) sprite->OnResetDevice();
}

cD3DXSprite::~cD3DXSprite() {
  ReleaseDeviceObjects();
  ForgetSharedSprite(this);
}
