#pragma once

// What both device backends share: the state a device keeps, textures with
// their CPU-side pixels and lock rules, vertex buffers with their bytes.
// Each backend adds how it draws (OpenGL) or what it records.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/gfx/Graphics.h"

namespace plat {

// Memory for a picture's pixels. A block of 2 MB or more is a mapping of
// its own, aligned to and advised for the system's huge pages where it has
// them: a picture's pages then fault in a few at a time rather than 4 KB at
// a time (thousands of faults a start), and go back to the system as soon
// as the block is freed. Smaller blocks, and every block where the system
// gives no huge pages, come from the heap.
struct PixelMemoryFree {
  size_t mapped = 0;  // the mapping's length; 0: from the heap
  void operator()(uint8_t* bytes) const;
};
using PixelMemory = std::unique_ptr<uint8_t[], PixelMemoryFree>;
// `bytes` of pixel memory, its contents undefined.
PixelMemory AllocatePixels(size_t bytes);
// `bytes` of pixel memory, all zeros (a fresh mapping is zeros already).
PixelMemory AllocateClearedPixels(size_t bytes);

class cTextureBase;

class cSurfaceBase : public iSurface {
 public:
  explicit cSurfaceBase(std::shared_ptr<cTextureBase> owner) : owner_(std::move(owner)) {}
  SurfaceDesc GetDesc() const override;
  cTextureBase* Owner() const { return owner_.get(); }

 private:
  std::shared_ptr<cTextureBase> owner_;
};

class cTextureBase : public iTexture, public std::enable_shared_from_this<cTextureBase> {
 public:
  cTextureBase(const SurfaceDesc& desc);
  ~cTextureBase() override = default;

  int GetLevelCount() const override { return 1; }
  Result GetLevelDesc(int level, SurfaceDesc* out) const override;
  Result LockRect(int level, LockedRect* out, const Rect* rect, unsigned flags) override;
  Result UnlockRect(int level) override;
  Result GetSurfaceLevel(int level, std::shared_ptr<iSurface>* out) override;

  const SurfaceDesc& Desc() const { return desc_; }
  bool IsRenderTarget() const { return (desc_.usage & USAGE_RENDERTARGET) != 0; }
  // Every texture but a render target keeps its pixels on the CPU side. They
  // are made (cleared) when first needed, so that a texture the loader fills
  // is never cleared first.
  bool HasCpuPixels() const { return !IsRenderTarget() && Pitch() > 0; }
  const uint8_t* Pixels();
  int Pitch() const { return desc_.width * BytesPerPixel(desc_.format); }
  size_t PixelBytes() const { return size_t(Pitch()) * size_t(desc_.height); }
  // Replaces the whole level from 0xAARRGGBB pixels.
  void SetFromArgb(const uint32_t* argb);
  // Takes `pixels` (PixelBytes() bytes in the texture's format, rows without
  // gaps) as the whole level, without a copy; the loaders decode into them.
  // False, `pixels` untouched, for a render target or a locked texture.
  bool AdoptPixels(PixelMemory& pixels);
  // The backend holds the pixels now: the CPU copy goes, unless the texture
  // was ever locked to be written (whoever writes a texture may well write
  // it again). A later lock reads the pixels back through ReadBack; a lock
  // that only reads (LOCK_READONLY) leaves the texture unchanged, so the
  // copy it read stays for the next read. True when the copy went now.
  bool ReleasePixels();
  // Whether the CPU copy is there (false after ReleasePixels until a lock).
  bool HoldsCpuCopy() const { return pixels_ != nullptr; }
  // For a texture whose owner keeps what it is made from and writes it
  // anew (whole, through AdoptPixels) once the backend alone holds it: a
  // lock that writes then leaves the copy free to go like a loaded one.
  void SetWrittenFromSource() { writtenFromSource_ = true; }
  // Whether the pixels changed since the backend last took them.
  bool IsDirty() const { return dirty_; }
  bool TakeDirty() {
    const bool dirty = dirty_;
    dirty_ = false;
    return dirty;
  }

 protected:
  virtual void OnUnlocked() {}
  // Fills `into` (PixelBytes() bytes) with the pixels the backend holds
  // after ReleasePixels; false when it cannot.
  virtual bool ReadBack(uint8_t* /*into*/) { return false; }

 private:
  // The CPU copy, made when first needed: cleared, or read back after
  // ReleasePixels unless `keep` is false (the whole level is written next).
  uint8_t* EnsurePixels(bool keep = true);

  SurfaceDesc desc_;
  PixelMemory pixels_;  // none yet, or PixelBytes(); render targets keep none
  bool locked_ = false;
  bool readOnly_ = false;  // the lock held now reads only: its unlock changes nothing
  bool dirty_ = true;
  bool everLocked_ = false;
  bool writtenFromSource_ = false;  // see SetWrittenFromSource
  bool released_ = false;  // the backend alone holds the pixels
};

class cVertexBufferBase : public iVertexBuffer {
 public:
  // The bytes start as zeros, taken from calloc: memory fresh from the
  // system is zero already, so a large buffer of which a frame writes only
  // the front costs no clearing and no pages for the rest.
  explicit cVertexBufferBase(int length)
      : bytes_(static_cast<uint8_t*>(std::calloc(size_t(std::max(length, 0)), 1))),
        length_(bytes_ != nullptr ? std::max(length, 0) : 0) {}
  int GetLength() const override { return length_; }
  Result Lock(int offset, int size, void** data, unsigned flags) override;
  Result Unlock() override;
  const uint8_t* Bytes() const { return bytes_.get(); }
  bool IsLocked() const { return locked_; }
  // The byte range written since the backend last took it (empty: none).
  bool IsDirty() const { return dirtyEnd_ > dirtyBegin_; }
  void TakeDirty(int* begin, int* end) {
    *begin = dirtyBegin_;
    *end = dirtyEnd_;
    dirtyBegin_ = dirtyEnd_ = 0;
  }

 private:
  struct Free {
    void operator()(uint8_t* bytes) const { std::free(bytes); }
  };
  std::unique_ptr<uint8_t[], Free> bytes_;
  int length_ = 0;
  bool locked_ = false;
  int lockBegin_ = 0, lockEnd_ = 0;
  int dirtyBegin_ = 0, dirtyEnd_ = 0;
};

// The device state both backends keep and answer queries from.
struct DeviceState {
  std::array<int, RS_COUNT> render{};
  std::array<int, SAMP_COUNT> sampler{};
  std::array<int, TSS_COUNT> stage0{};
  std::array<Matrix, TS_COUNT> transforms{};
  std::shared_ptr<iTexture> texture;
  std::shared_ptr<iVertexBuffer> stream;
  int streamOffset = 0;
  int streamStride = 0;
  uint32_t fvf = 0;
  std::shared_ptr<iSurface> renderTarget;

  void SetDefaults();
};

// Base of both devices: argument checks, state keeping, default-pool
// tracking. Backends override the hooks.
class cDeviceBase : public iDevice {
 public:
  cDeviceBase(const PresentParams& params, const DeviceCaps& caps);

  PresentParams GetPresentParams() const override { return params_; }
  DeviceCaps GetDeviceCaps() const override { return caps_; }

  Result SetRenderState(RenderState state, int value) override;
  int GetRenderState(RenderState state) const override;
  Result SetSamplerState(int sampler, SamplerState state, int value) override;
  int GetSamplerState(int sampler, SamplerState state) const override;
  Result SetTextureStageState(int stage, TextureStageState state, int value) override;
  int GetTextureStageState(int stage, TextureStageState state) const override;
  Result SetTransform(TransformType type, const Matrix& matrix) override;
  Matrix GetTransform(TransformType type) const override;
  Result SetTexture(int stage, const std::shared_ptr<iTexture>& texture) override;
  std::shared_ptr<iTexture> GetTexture(int stage) const override;
  Result SetStreamSource(int stream, const std::shared_ptr<iVertexBuffer>& buffer, int offset, int stride) override;
  Result SetFVF(uint32_t fvf) override;
  Result GetBackBuffer(std::shared_ptr<iSurface>* out) override;
  Result GetRenderTarget(int index, std::shared_ptr<iSurface>* out) override;
  Result SetRenderTarget(int index, const std::shared_ptr<iSurface>& surface) override;
  Result BeginScene() override;
  Result EndScene() override;

  // Textures of POOL_DEFAULT still alive (the loss protocol wants none at
  // Reset; tests check that the engine gave them all back).
  int CountDefaultPoolTextures() const override;

 protected:
  // Checks shared by both backends; GFX_OK when the arguments are usable.
  Result CheckTextureArgs(int width, int height, unsigned usage, Format format, Pool pool) const;
  // The stream's vertex buffer for an indexed draw, with the byte offset of
  // its vertex `baseVertex` in *first, when the call fits the scene, the
  // stream and the buffer's length; null when it does not. The indices
  // themselves are each backend's to check as it reads them.
  cVertexBufferBase* IndexedDrawSource(PrimitiveType type, int baseVertex, int vertexCount, int primitiveCount,
                                       const uint32_t* indices, int64_t* first) const;
  void TrackTexture(const std::shared_ptr<cTextureBase>& texture);
  void ResetState();  // defaults, render target back to the back buffer
  void ClearStream();  // no stream bound (a draw from the caller's memory)
  virtual void OnStateChanged() {}

  PresentParams params_;
  DeviceCaps caps_;
  DeviceState state_;
  // The bound stream as the buffer class the draws read, found when the
  // stream is set rather than at every draw (null: none, or not ours).
  cVertexBufferBase* streamBuffer_ = nullptr;
  std::shared_ptr<cTextureBase> backBuffer_;
  std::shared_ptr<iSurface> backBufferSurface_;
  bool inScene_ = false;
  std::vector<std::weak_ptr<cTextureBase>> defaultPool_;
};

// Bytes per pixel conversion helpers shared by the loaders and backends.
uint32_t ReadArgb(Format format, const uint8_t* pixel);
void WriteArgb(Format format, uint8_t* pixel, uint32_t argb);

}  // namespace plat
