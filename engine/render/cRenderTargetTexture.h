#pragma once

#include <memory>

#include "engine/render/cTexture.h"

// A texture that can be drawn into. It lives in the device's own memory, so
// it is released before a reset and made again, black, afterwards.
class cRenderTargetTexture : public cTexture {
 public:
  bool Create(int width, int height, int format, int multisampleType, int multisampleQuality);
  bool IsValid() const { return texture != nullptr; }
  const std::shared_ptr<plat::iSurface>& GetSurface();

  void OnLostDevice() override { Release(); }
  void ReleaseDeviceObjects() override { Release(); }
  void OnResetDevice() override;

 private:
  void Release();
  std::shared_ptr<plat::iSurface> surface;
  int width = 0, height = 0, rtFormat = 0, multisampleType = 0, multisampleQuality = 0;
  bool created = false;
};
