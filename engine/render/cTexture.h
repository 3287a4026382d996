#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/iResource.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/TextureLoader.h"

class cMultiTexture;

// A picture on the device, loaded from an image file (stretched to powers
// of two, as the texture then reports), with its file name and the pixel
// operations the interface needs: fill, colour and alpha reads, the
// transparency hit test, alpha subtraction and direct locking. The null
// texture (GetNullTexture) stands for "no picture" everywhere.
class cTexture : public iResource {
 public:
  cTexture() = default;
  ~cTexture() override { ReleaseDeviceObjects(); }

  void OnLostDevice() override {}
  void ReleaseDeviceObjects() override;
  void OnResetDevice() override {}

  // Reports true also when the picture could not be loaded (callers rely on
  // it); the failure is logged and the texture stays empty.
  virtual bool Load(const wchar_t* file, int format, bool keepName);
  // As Load, from a picture already read and decoded (on another thread):
  // the texture takes the prepared pixels. A prepared picture with a
  // problem fails as the file would.
  bool LoadPrepared(const wchar_t* file, int format, bool keepName, plat::PreparedTexture& prepared);
  virtual cMultiTexture* AsMultiTexture();
  // Makes the texture a managed A8R8G8B8 picture of exactly these pixels
  // (0xAARRGGBB, top row first) on the resource manager's device. False,
  // logged and the texture unchanged, without a device or when the pixels
  // do not fill the size.
  bool SetPixels(int width, int height, const std::vector<uint32_t>& argb);

  plat::iTexture* GetD3DTexture() const { return texture.get(); }
  const std::shared_ptr<plat::iTexture>& GetD3DTextureRef() const { return texture; }
  // The video player writes its own texture into its target.
  void SetD3DTexture(std::shared_ptr<plat::iTexture> t) { texture = std::move(t); }
  const wchar_t* GetFileName() const { return hasName ? fileName.c_str() : nullptr; }
  bool SetFileName(const wchar_t* name);
  plat::SurfaceDesc* GetDesc(int level);
  Vec2* GetPixelSize(Vec2* out);
  Vec2* GetWorldSize(Vec2* out);
  int GetWidth() { return GetDesc(0)->width; }
  int GetHeight() { return GetDesc(0)->height; }

  bool Lock();
  bool Unlock();
  bool IsLocked() const { return locked; }
  const plat::LockedRect& GetLockedRect() const { return lockedRect; }
  void Fill(float alpha, float c1, float c2, float c3);
  Vec3* GetPixel(Vec3* out, float u, float v);
  float GetAlphaAt(int x, int y);
  float GetAlphaAtUV(float u, float v);
  bool IsTransparentAt(float u, float v, float threshold);
  void SubtractAlpha(cTexture* source, float u, float v);

 protected:
  std::shared_ptr<plat::iTexture> texture;
  std::wstring fileName;
  bool hasName = false;
  int format = 0;
  plat::SurfaceDesc desc;
  bool locked = false;
  int lockedWidth = -1;
  int lockedHeight = -1;
  plat::LockedRect lockedRect;
};

cTexture* GetNullTexture();
