#pragma once

// The drawing side of the GUI's view of the engine: the sprite record the
// widgets fill, the textures they show and test, the fonts the labels
// draw with, and the batcher that takes the queued records. These are
// small stand-ins with exactly the calls the widgets make; the renderer's
// own classes replace them here without changes to the widgets.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/GuiSeam.h"
#include "platform/gfx/GfxTypes.h"

class cText;

namespace guiseam {

struct RECT {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class cMultiTexture;

// A picture. The pixels are kept on the CPU side as 0xAARRGGBB so that hit
// tests and colour reads need no device.
class cTexture {
 public:
  virtual ~cTexture() = default;
  // Gives the texture its pixels (row by row from the top); a texture
  // without pixels has no device texture and draws as flat colour.
  void SetPixels(int width, int height, std::vector<uint32_t> argb);
  // Non-null when the texture holds a picture.
  const void* GetD3DTexture() const { return pixels.empty() ? nullptr : pixels.data(); }
  Vec2* GetPixelSize(Vec2* out) const;
  Vec2* GetWorldSize(Vec2* out) const;
  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  float GetAlphaAt(int x, int y) const;
  float GetAlphaAtUV(float u, float v) const;
  bool IsTransparentAt(float u, float v, float threshold) const;
  D3DXVECTOR3* GetPixel(D3DXVECTOR3* out, float u, float v) const;
  void SubtractAlpha(const cTexture* source, float u, float v);
  virtual cMultiTexture* AsMultiTexture();
  // Direct access to the pixels until Unlock: `lockedRect` holds the first
  // row and the row pitch in bytes (4-byte pixels, blue, green, red, alpha
  // in memory). One lock at a time; false without a picture.
  bool Lock();
  bool Unlock();
  bool IsLocked() const { return locked; }
  const plat::LockedRect& GetLockedRect() const { return lockedRect; }
  plat::LockedRect lockedRect;

 private:
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  bool locked = false;
};

struct cAtlasFrame {
  int rect[4] = {0, 0, 0, 0};  // x, y, width, height in pixels
  int index = -1;
  int origWidth = 1, origHeight = 1;
  int cutOffsetX = 0, cutOffsetY = 0;
};

class cMultiTexture : public cTexture {
 public:
  cMultiTexture* AsMultiTexture() override { return this; }
  const cAtlasFrame* GetFrame(int index) const;
  int GetFrameCount() const { return int(frames.size()); }
  std::vector<cAtlasFrame> frames;
};

// The texture that stands for "no picture".
cTexture* GetNullTexture();
// World size of a texture; (0.1, 0.1) for the null texture.
Vec2* GetTextureWorldSize(Vec2* out, const cTexture* texture);

// The record a component fills and queues; the batcher keeps a pointer
// to it until the frame's queue is drawn.
struct cSprite {
  bool billboard = true;
  D3DXVECTOR3* corners[4] = {nullptr, nullptr, nullptr, nullptr};
  float z = 0;
  D3DXMATRIX* transform3D = nullptr;
  D3DXVECTOR3* anchor3D = nullptr;
  int layer = -1;
  cText* text = nullptr;
  cTexture* texture = nullptr;
  float left = 0, top = 0, right = 0, bottom = 0;
  Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
  uint32_t colour = 0xFFFFFFFF;
  int addressMode = 3, srcBlend = 5, destBlend = 6, colourOp = 4, colourArg1 = 2, colourArg2 = 0;
  D3DXMATRIX* rotation = nullptr;
  Vec2* pivot = nullptr;
  int filter = 1;
};

// Draws text into a box in world units with Windows DrawText flags.
// DT_CALCRECT (0x400) measures instead of drawing.
class cFont {
 public:
  virtual ~cFont() = default;
  explicit cFont(int heightPx = 16) : height(heightPx) {}
  void SetNextTransform(const D3DXMATRIX* world, bool aroundPivot, Vec2 pivot);
  void SetNextParentTransform(const D3DXMATRIX* parent) { nextParent = parent; }
  void SetNextFilter(int filter) { nextFilter = filter; }
  virtual RECT DrawText(const wchar_t* text, float x, float y, float width, float height,
                        int format, uint32_t colour, bool pixelSnap);
  int GetHeight() const { return height; }

 protected:
  void ResetOneShots();
  int height;
  const D3DXMATRIX* nextTransform = nullptr;
  const D3DXMATRIX* nextParent = nullptr;
  bool nextAroundPivot = false;
  Vec2 nextPivot;
  int nextFilter = 2;
};

// The batcher's queue: records in drawing order, drawn at the end of the
// frame; text records call their label back at their place in the order.
class cSpriteRenderEngine {
 public:
  void Reserve(int capacity);
  bool HasVertexBuffer() const { return reserved; }
  void Add(cSprite* sprite);
  void Clear() { queue.clear(); }
  void Render(const D3DXVECTOR3* eye, const D3DXMATRIX* view);
  void SetDrawRange(int minLayer, int maxLayer, float scale, Vec2 offset);
  int GetCount() const { return int(queue.size()); }
  cSprite* GetQueued(int i) const { return queue[size_t(i)]; }

 private:
  std::vector<cSprite*> queue;
  bool reserved = false;
  int drawMin = -100, drawMax = -100;
  float drawScale = 1;
  Vec2 drawOffset;
};

}  // namespace guiseam

using guiseam::cAtlasFrame;
using guiseam::cFont;
using guiseam::cMultiTexture;
using guiseam::cSprite;
using guiseam::cSpriteRenderEngine;
using guiseam::cTexture;
using guiseam::GetNullTexture;
using guiseam::GetTextureWorldSize;
