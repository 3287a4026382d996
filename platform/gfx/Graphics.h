#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/Math.h"

namespace plat {

class cRecorder;

// A two-dimensional picture on the device: a render target's or a texture's
// level 0, or the back buffer. Keeps its texture alive.
class iSurface {
 public:
  virtual ~iSurface() = default;
  virtual SurfaceDesc GetDesc() const = 0;
};

// A texture with one level. Managed and dynamic textures keep their pixels
// on the CPU side too, so locking reads what was written last (the pixel
// hit tests of the interface rely on it); render targets cannot be locked.
class iTexture {
 public:
  virtual ~iTexture() = default;
  virtual int GetLevelCount() const = 0;
  virtual Result GetLevelDesc(int level, SurfaceDesc* out) const = 0;
  // `rect` null: the whole level. LOCK_DISCARD leaves the content undefined.
  virtual Result LockRect(int level, LockedRect* out, const Rect* rect, unsigned flags) = 0;
  virtual Result UnlockRect(int level) = 0;
  virtual Result GetSurfaceLevel(int level, std::shared_ptr<iSurface>* out) = 0;
};

// One vertex buffer of a fixed byte length.
class iVertexBuffer {
 public:
  virtual ~iVertexBuffer() = default;
  virtual int GetLength() const = 0;
  // size 0: from offset to the end.
  virtual Result Lock(int offset, int size, void** data, unsigned flags) = 0;
  virtual Result Unlock() = 0;
};

// The rendering device of one window. Every state keeps its value until it
// is set again; Reset restores the defaults listed in DefaultRenderState and
// friends. Drawing happens between BeginScene and EndScene.
class iDevice {
 public:
  virtual ~iDevice() = default;

  // GFX_OK, GFX_E_DEVICELOST (wait) or GFX_E_DEVICENOTRESET (Reset now).
  virtual Result TestCooperativeLevel() = 0;
  // Everything in POOL_DEFAULT must have been released first, as when the
  // device is lost; states, transforms, texture and stream bindings return
  // to their defaults, render target 0 to the back buffer.
  virtual Result Reset(const PresentParams& params) = 0;
  virtual PresentParams GetPresentParams() const = 0;
  virtual DeviceCaps GetDeviceCaps() const = 0;
  virtual int64_t GetAvailableTextureMem() const = 0;

  virtual Result BeginScene() = 0;
  virtual Result EndScene() = 0;
  // Clears the whole current render target (CLEAR_TARGET; there is no depth
  // or stencil buffer, so z and stencil are accepted and ignored).
  virtual Result Clear(unsigned flags, uint32_t colour, float z, int stencil) = 0;
  // Shows the whole back buffer in the window.
  virtual Result Present() = 0;

  virtual Result GetBackBuffer(std::shared_ptr<iSurface>* out) = 0;
  virtual Result GetRenderTarget(int index, std::shared_ptr<iSurface>* out) = 0;
  // Only index 0. A surface that is not a render target is refused.
  virtual Result SetRenderTarget(int index, const std::shared_ptr<iSurface>& surface) = 0;
  // Copies (and scales) between render-target surfaces and the back buffer;
  // null rectangles mean the whole surface.
  virtual Result StretchRect(iSurface* source, const Rect* sourceRect, iSurface* dest, const Rect* destRect,
                             TextureFilter filter) = 0;
  virtual Result ColorFill(iSurface* surface, const Rect* rect, uint32_t colour) = 0;

  // levels 0 and 1 both give one level (the program uses no mip maps).
  virtual Result CreateTexture(int width, int height, int levels, unsigned usage, Format format, Pool pool,
                               std::shared_ptr<iTexture>* out) = 0;
  virtual Result CreateVertexBuffer(int length, unsigned usage, uint32_t fvf, Pool pool,
                                    std::shared_ptr<iVertexBuffer>* out) = 0;

  virtual Result SetRenderState(RenderState state, int value) = 0;
  virtual int GetRenderState(RenderState state) const = 0;
  virtual Result SetSamplerState(int sampler, SamplerState state, int value) = 0;
  virtual int GetSamplerState(int sampler, SamplerState state) const = 0;
  virtual Result SetTextureStageState(int stage, TextureStageState state, int value) = 0;
  virtual int GetTextureStageState(int stage, TextureStageState state) const = 0;
  virtual Result SetTransform(TransformType type, const Matrix& matrix) = 0;
  virtual Matrix GetTransform(TransformType type) const = 0;
  virtual Result SetTexture(int stage, const std::shared_ptr<iTexture>& texture) = 0;
  virtual std::shared_ptr<iTexture> GetTexture(int stage) const = 0;

  virtual Result SetStreamSource(int stream, const std::shared_ptr<iVertexBuffer>& buffer, int offset,
                                 int stride) = 0;
  virtual Result SetFVF(uint32_t fvf) = 0;
  // primitiveCount triangles from the stream source, starting at vertex
  // startVertex.
  virtual Result DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) = 0;
  // primitiveCount triangles whose corners are `indices` (three a triangle,
  // in memory, kept by the caller) into the vertexCount vertices of the
  // stream source from vertex baseVertex on: a grid's shared vertices
  // written once. An index at or past vertexCount fails the call.
  virtual Result DrawIndexedPrimitive(PrimitiveType type, int baseVertex, int vertexCount, int primitiveCount,
                                      const uint32_t* indices) = 0;
  // The same from vertices in memory (FVF_XYZ_DIFFUSE_TEX1, stride 24);
  // leaves the stream source unset, as the drivers do.
  virtual Result DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const Vertex* vertices) = 0;

  // The pixels of a surface as 0xAARRGGBB, row by row from the top. Only
  // the OpenGL device has pixels; the recording device answers
  // GFX_E_NOTAVAILABLE.
  virtual Result ReadSurface(iSurface* surface, std::vector<uint32_t>* pixels, int* width, int* height) = 0;

  // Textures of POOL_DEFAULT still alive: none should be at Reset, when the
  // program has given back everything a lost device takes with it.
  virtual int CountDefaultPoolTextures() const = 0;

  // The recording device's log of calls; null on a device that draws.
  virtual cRecorder* GetRecorder() { return nullptr; }
};

// Default values of the states after creation and after Reset.
int DefaultRenderState(RenderState state);
int DefaultSamplerState(SamplerState state);
int DefaultTextureStageState(int stage, TextureStageState state);

// The adapter: display modes, capabilities, and device creation. One is
// made for each use (CreateGraphics) and can be dropped at any time; devices
// it made live on.
class iGraphics {
 public:
  virtual ~iGraphics() = default;

  // Whether a device with this display and back-buffer format can run.
  virtual Result CheckDeviceType(Format displayFormat, Format backBufferFormat, bool windowed) = 0;
  // The desktop's current mode.
  virtual Result GetAdapterDisplayMode(DisplayMode* out) = 0;
  virtual int GetAdapterModeCount(Format format) = 0;
  virtual Result EnumAdapterModes(Format format, int index, DisplayMode* out) = 0;
  virtual Result GetDeviceCaps(DeviceCaps* out) = 0;
  virtual Result GetAdapterIdentifier(AdapterIdentifier* out) = 0;
  // params are read; a windowed device with FMT_UNKNOWN gets the desktop's
  // format, which is written back, as the back-buffer size when 0.
  virtual Result CreateDevice(iWindow* focusWindow, uint32_t behaviourFlags, PresentParams* params,
                              std::unique_ptr<iDevice>* out) = 0;
};

// The graphics of the backend in use: the recording one on the headless
// backend (set up through GetRecordingConfig), else OpenGL through SDL2.
// Null when no graphics can be had. SetGraphicsFactory replaces the choice
// (tests); an empty function restores it.
std::unique_ptr<iGraphics> CreateGraphics();
void SetGraphicsFactory(std::function<std::unique_ptr<iGraphics>()> factory);

// The OpenGL graphics; its devices draw into SDL windows of the SDL window
// system (also under SDL's offscreen driver).
std::unique_ptr<iGraphics> CreateOpenGLGraphics();

// Writes a surface's pixels as a PNG file (OpenGL device only).
bool SaveSurfacePng(iDevice& device, iSurface* surface, std::string_view utf8Path);

}  // namespace plat
