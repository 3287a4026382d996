#pragma once

#include <cstdint>
#include <string>

#include "platform/window/Geometry.h"

namespace plat {

class iWindow;

// Results of device calls: 0 is success, every failure is negative.
enum Result : int {
  GFX_OK = 0,
  GFX_E_FAIL = -1,
  GFX_E_DEVICELOST = -2,      // the device is lost and cannot be reset yet
  GFX_E_DEVICENOTRESET = -3,  // the device is lost and can be reset now
  GFX_E_OUTOFVIDEOMEMORY = -4,
  GFX_E_INVALIDCALL = -5,
  GFX_E_NOTAVAILABLE = -6,  // a format or mode the adapter does not offer
};
inline bool Failed(int result) { return result < 0; }
inline bool Succeeded(int result) { return result >= 0; }

// Pixel formats. The numbers are the ones the program passes around (21 is
// the 32-bit format with alpha that nearly every picture uses).
enum Format : int {
  FMT_UNKNOWN = 0,
  FMT_A8R8G8B8 = 21,  // memory order B, G, R, A
  FMT_X8R8G8B8 = 22,  // as above, alpha ignored (reads 255)
  FMT_R5G6B5 = 23,    // 16 bits: 5 red, 6 green, 5 blue
  // Block-compressed formats of DDS files; pictures in them are decoded to
  // A8R8G8B8 when loaded.
  FMT_DXT1 = 0x31545844,
  FMT_DXT3 = 0x33545844,
  FMT_DXT5 = 0x35545844,
};
int BytesPerPixel(Format format);  // 0 for block formats and UNKNOWN

enum Pool : int {
  POOL_DEFAULT = 0,  // lost with the device (render targets, dynamic textures)
  POOL_MANAGED = 1,  // survives device loss
};

enum Usage : unsigned {
  USAGE_NONE = 0,
  USAGE_RENDERTARGET = 0x1,
  USAGE_DYNAMIC = 0x200,
};

enum LockFlags : unsigned {
  LOCK_NONE = 0,
  LOCK_READONLY = 0x10,
  LOCK_DISCARD = 0x2000,
};

enum ClearFlags : unsigned {
  CLEAR_TARGET = 0x1,
  CLEAR_ZBUFFER = 0x2,
  CLEAR_STENCIL = 0x4,
};

enum SwapEffect : int {
  SWAP_DISCARD = 1,
  SWAP_FLIP = 2,
  SWAP_COPY = 3,
};

// Presentation intervals (also the bits of DeviceCaps::presentationIntervals).
enum : uint32_t {
  PRESENT_INTERVAL_DEFAULT = 0x0,
  PRESENT_INTERVAL_ONE = 0x1,
  PRESENT_INTERVAL_IMMEDIATE = 0x80000000u,
};

// CreateDevice behaviour flags.
enum : uint32_t {
  CREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
  CREATE_HARDWARE_VERTEXPROCESSING = 0x40,
};

// Blend factors (values of RS_SRCBLEND and RS_DESTBLEND).
enum Blend : int {
  BLEND_ZERO = 1,
  BLEND_ONE = 2,
  BLEND_SRCCOLOR = 3,
  BLEND_INVSRCCOLOR = 4,
  BLEND_SRCALPHA = 5,
  BLEND_INVSRCALPHA = 6,
  BLEND_DESTALPHA = 7,
  BLEND_INVDESTALPHA = 8,
  BLEND_DESTCOLOR = 9,
  BLEND_INVDESTCOLOR = 10,
};

// Colour and alpha operations of a texture stage.
enum TextureOp : int {
  TOP_DISABLE = 1,
  TOP_SELECTARG1 = 2,
  TOP_SELECTARG2 = 3,
  TOP_MODULATE = 4,
};

// Texture-stage arguments.
enum TextureArg : int {
  TA_DIFFUSE = 0,
  TA_CURRENT = 1,
  TA_TEXTURE = 2,
};

enum TextureAddress : int {
  TADDRESS_WRAP = 1,
  TADDRESS_MIRROR = 2,
  TADDRESS_CLAMP = 3,
};

enum TextureFilter : int {
  TEXF_NONE = 0,
  TEXF_POINT = 1,
  TEXF_LINEAR = 2,
};

enum CullMode : int {
  CULL_NONE = 1,
  CULL_CW = 2,
  CULL_CCW = 3,
};

enum CompareFunc : int {
  CMP_NEVER = 1,
  CMP_LESS = 2,
  CMP_EQUAL = 3,
  CMP_LESSEQUAL = 4,
  CMP_GREATER = 5,
  CMP_NOTEQUAL = 6,
  CMP_GREATEREQUAL = 7,
  CMP_ALWAYS = 8,
};

// The render states the program sets. Values are ints (bools as 0 / 1).
enum RenderState : int {
  RS_ZENABLE,
  RS_LIGHTING,
  RS_CULLMODE,
  RS_ALPHABLENDENABLE,
  RS_SRCBLEND,
  RS_DESTBLEND,
  RS_SCISSORTESTENABLE,
  RS_ALPHATESTENABLE,
  RS_ALPHAREF,
  RS_ALPHAFUNC,
  RS_COUNT
};

enum SamplerState : int {
  SAMP_ADDRESSU,
  SAMP_ADDRESSV,
  SAMP_MAGFILTER,
  SAMP_MINFILTER,
  SAMP_MIPFILTER,
  SAMP_COUNT
};

enum TextureStageState : int {
  TSS_COLOROP,
  TSS_COLORARG1,
  TSS_COLORARG2,
  TSS_ALPHAOP,
  TSS_ALPHAARG1,
  TSS_ALPHAARG2,
  TSS_COUNT
};

enum TransformType : int {
  TS_WORLD,
  TS_VIEW,
  TS_PROJECTION,
  TS_COUNT
};

enum PrimitiveType : int {
  PT_TRIANGLELIST = 4,
  PT_TRIANGLESTRIP = 5,
};

// Vertex layout flags; the program draws one layout only, position +
// diffuse colour + one texture coordinate pair (0x142).
enum : uint32_t {
  FVF_XYZ = 0x002,
  FVF_DIFFUSE = 0x040,
  FVF_TEX1 = 0x100,
  FVF_XYZ_DIFFUSE_TEX1 = FVF_XYZ | FVF_DIFFUSE | FVF_TEX1,
};

// One vertex of that layout: 24 bytes.
struct Vertex {
  float x, y, z;
  uint32_t colour;  // 0xAARRGGBB
  float u, v;
};
static_assert(sizeof(Vertex) == 24);

// Colour as 0xAARRGGBB.
constexpr uint32_t ColorARGB(int a, int r, int g, int b) {
  return (uint32_t(a & 0xFF) << 24) | (uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) | uint32_t(b & 0xFF);
}

// Capability bits.
enum : uint32_t {
  // stretchRectFilterCaps
  FILTERCAP_MINFPOINT = 0x00000100,
  FILTERCAP_MINFLINEAR = 0x00000200,
  FILTERCAP_MAGFPOINT = 0x01000000,
  FILTERCAP_MAGFLINEAR = 0x02000000,
  // alphaCmpCaps: one bit per CompareFunc, bit (func - 1)
  CMPCAP_GREATEREQUAL = 1u << (CMP_GREATEREQUAL - 1),
  CMPCAP_ALL = 0xFF,
};

struct DeviceCaps {
  uint32_t presentationIntervals = 0;  // PRESENT_INTERVAL_* bits
  uint32_t vertexProcessingCaps = 0;   // non-zero: hardware vertex processing
  bool dynamicTextures = false;
  bool canStretchRectFromTextures = false;
  uint32_t stretchRectFilterCaps = 0;  // FILTERCAP_* bits
  uint32_t alphaCmpCaps = 0;           // CMPCAP_* bits
  int maxTextureWidth = 0;
  int maxTextureHeight = 0;
};

struct DisplayMode {
  int width = 0;
  int height = 0;
  int refreshRate = 0;  // Hz; 0 = the adapter's default
  Format format = FMT_UNKNOWN;
  bool operator==(const DisplayMode&) const = default;
};

struct AdapterIdentifier {
  std::string driver;
  std::string description;
  std::string deviceName;
};

struct PresentParams {
  int backBufferWidth = 0;
  int backBufferHeight = 0;
  Format backBufferFormat = FMT_UNKNOWN;  // UNKNOWN in a window: the desktop's
  int backBufferCount = 0;
  int multiSampleType = 0;
  int multiSampleQuality = 0;
  SwapEffect swapEffect = SWAP_DISCARD;
  iWindow* deviceWindow = nullptr;
  bool windowed = true;
  bool enableAutoDepthStencil = false;
  int fullScreenRefreshRate = 0;
  uint32_t presentationInterval = PRESENT_INTERVAL_DEFAULT;
};

struct SurfaceDesc {
  Format format = FMT_UNKNOWN;
  unsigned usage = USAGE_NONE;
  Pool pool = POOL_MANAGED;
  int multiSampleType = 0;
  int multiSampleQuality = 0;
  int width = 0;
  int height = 0;
};

// A locked area: `bits` points at its first row, rows are `pitch` bytes apart.
struct LockedRect {
  int pitch = 0;
  void* bits = nullptr;
};

}  // namespace plat
