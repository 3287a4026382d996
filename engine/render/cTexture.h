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
  // As Load, but the pixels wait for the picture's first use: only the
  // file's header is read now, so the sizes and GetDesc answer at once, and
  // the picture is decoded, once, when it is first drawn, locked or read.
  // A file that is missing or whose header is bad fails here as in Load; a
  // picture that fails to decode is logged as Load logs it, at that first
  // use, and is from then on a texture without a picture.
  bool LoadDeferred(const wchar_t* file, int format, bool keepName);
  // Whether the picture still waits for its first use (see LoadDeferred).
  bool IsDecodePending() const { return pending; }
  virtual cMultiTexture* AsMultiTexture();
  // Makes the texture a managed A8R8G8B8 picture of exactly these pixels
  // (0xAARRGGBB, top row first) on the resource manager's device. False,
  // logged and the texture unchanged, without a device or when the pixels
  // do not fill the size.
  bool SetPixels(int width, int height, const std::vector<uint32_t>& argb);

  // Whether there is a picture to draw, without decoding one that waits
  // for its first use (which counts as a picture until it fails).
  bool HasPicture() const { return texture != nullptr || pending; }
  // The device's texture: a picture that waits for its first use is
  // decoded here.
  plat::iTexture* GetD3DTexture() { return GetD3DTextureRef().get(); }
  const std::shared_ptr<plat::iTexture>& GetD3DTextureRef() {
    if (pending) DecodePending();
    return texture;
  }
  // The video player writes its own texture into its target.
  void SetD3DTexture(std::shared_ptr<plat::iTexture> t) {
    DropPending();
    texture = std::move(t);
  }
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
  // Decodes the picture that waits for its first use, as Load would have.
  void DecodePending();
  void DropPending() {
    pending = false;
    pendingFile.clear();
  }

  std::shared_ptr<plat::iTexture> texture;
  std::wstring fileName;
  bool hasName = false;
  int format = 0;
  plat::SurfaceDesc desc;
  bool locked = false;
  int lockedWidth = -1;
  int lockedHeight = -1;
  plat::LockedRect lockedRect;
  // A picture loaded by LoadDeferred and not used yet: its file, and
  // whether the load kept the texture's name; `desc` holds its size.
  bool pending = false;
  bool pendingKeepsName = false;
  std::wstring pendingFile;
};

cTexture* GetNullTexture();
