#pragma once

#include <memory>

#include "engine/render/iResource.h"
#include "platform/gfx/cScreenSprite.h"

// The one screen sprite the fonts draw their glyphs through.
class cD3DXSprite : public iResource {
 public:
  cD3DXSprite();
  ~cD3DXSprite() override;
  void OnLostDevice() override;
  void ReleaseDeviceObjects() override { sprite.reset(); }
  void OnResetDevice() override;
  plat::cScreenSprite* GetObject() const { return sprite.get(); }

 private:
  std::unique_ptr<plat::cScreenSprite> sprite;
};
