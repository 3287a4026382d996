#include "engine/gui/GuiRenderSeam.h"

#include <cwchar>

#include "engine/core/cLog.h"
#include "engine/gui/cText.h"

namespace guiseam {

void cTexture::SetPixels(int w, int h, std::vector<uint32_t> argb) {
  if (w < 1 || h < 1 || argb.size() != size_t(w) * size_t(h)) {
    LOG_ERROR();
    return;
  }
  width = w;
  height = h;
  pixels = std::move(argb);
}

Vec2* cTexture::GetPixelSize(Vec2* out) const {
  *out = Vec2(float(width), float(height));
  return out;
}

Vec2* cTexture::GetWorldSize(Vec2* out) const { return GetTextureWorldSize(out, this); }

float cTexture::GetAlphaAt(int x, int y) const {
  if (pixels.empty() || x < 0 || y < 0 || x >= width || y >= height) return 1;
  return float(pixels[size_t(y) * size_t(width) + size_t(x)] >> 24) / 255.0f;
}

float cTexture::GetAlphaAtUV(float u, float v) const {
  return GetAlphaAt(int(float(width) * u), int(float(height) * v));
}

bool cTexture::IsTransparentAt(float u, float v, float threshold) const {
  if (u < 0 || u > 1 || v < 0 || v > 1) return true;
  return GetAlphaAtUV(u, v) <= threshold;
}

D3DXVECTOR3* cTexture::GetPixel(D3DXVECTOR3* out, float u, float v) const {
  *out = D3DXVECTOR3(1, 1, 1);
  if (u < 0 || u > 1 || v < 0 || v > 1 || pixels.empty()) return out;
  int x = int(u * float(width)), y = int(v * float(height));
  if (x >= width || y >= height) return out;
  uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
  // Memory order of an A8R8G8B8 pixel: blue, green, red.
  *out = D3DXVECTOR3(float(p & 0xFF) / 255.0f, float((p >> 8) & 0xFF) / 255.0f,
                     float((p >> 16) & 0xFF) / 255.0f);
  return out;
}

void cTexture::SubtractAlpha(const cTexture* source, float u, float v) {
  if (!source || pixels.empty() || source->pixels.empty()) {
    LOG_ERROR();
    return;
  }
  int sw = source->width, sh = source->height;
  if (sw >= width || sh >= height) {
    LOG_ERROR();
    return;
  }
  int cx = int(u * float(width)), cy = int(v * float(height));
  int x0 = cx - sw / 2, y0 = cy - sh / 2;
  for (int i = 0; i < sh; ++i)
    for (int j = 0; j < sw; ++j) {
      int tx = x0 + j, ty = y0 + i;
      if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
      uint32_t& t = pixels[size_t(ty) * size_t(width) + size_t(tx)];
      int a = int(t >> 24) - int(source->pixels[size_t(i) * size_t(sw) + size_t(j)] >> 24);
      t = (t & 0x00FFFFFF) | (uint32_t(a < 0 ? 0 : a) << 24);
    }
}

bool cTexture::Lock() {
  if (locked || pixels.empty()) {
    LOG_ERROR();
    return false;
  }
  lockedRect.pitch = width * 4;
  lockedRect.bits = pixels.data();
  locked = true;
  return true;
}

bool cTexture::Unlock() {
  if (!locked) {
    LOG_ERROR();
    return false;
  }
  locked = false;
  return true;
}

cMultiTexture* cTexture::AsMultiTexture() {
  LOG_ERROR();
  return nullptr;
}

const cAtlasFrame* cMultiTexture::GetFrame(int index) const {
  if (index < 0 || index >= int(frames.size())) return nullptr;
  return &frames[size_t(index)];
}

cTexture* GetNullTexture() {
  static cTexture nullTexture;
  return &nullTexture;
}

Vec2* GetTextureWorldSize(Vec2* out, const cTexture* texture) {
  if (!texture || texture == GetNullTexture()) {
    *out = Vec2(0.1f, 0.1f);
    return out;
  }
  PixelsToWorldSize(out, texture->GetWidth(), texture->GetHeight());
  return out;
}

void cFont::SetNextTransform(const D3DXMATRIX* world, bool aroundPivot, Vec2 pivot) {
  nextTransform = world;
  nextAroundPivot = aroundPivot;
  nextPivot = pivot;
}

void cFont::ResetOneShots() {
  nextTransform = nullptr;
  nextParent = nullptr;
  nextAroundPivot = false;
  nextFilter = 2;
}

// Without a real face the stand-in lays text out on a fixed grid: each
// character half the font height wide, one line high.
RECT cFont::DrawText(const wchar_t* text, float, float, float, float, int, uint32_t, bool) {
  RECT r;
  if (text) {
    r.right = int(std::wcslen(text)) * (height / 2);
    r.bottom = height;
  }
  ResetOneShots();
  return r;
}

void cSpriteRenderEngine::Reserve(int capacity) {
  if (capacity < 1) {
    LOG_ERROR();
    return;
  }
  queue.reserve(size_t(capacity));
  reserved = true;
}

void cSpriteRenderEngine::Add(cSprite* sprite) {
  if (queue.size() == queue.capacity()) queue.reserve(queue.capacity() + 4096);
  queue.push_back(sprite);
}

void cSpriteRenderEngine::Render(const D3DXVECTOR3*, const D3DXMATRIX*) {
  for (cSprite* s : queue)
    if (s->text) s->text->DrawText();
}

void cSpriteRenderEngine::SetDrawRange(int minLayer, int maxLayer, float scale, Vec2 offset) {
  drawMin = minLayer;
  drawMax = maxLayer;
  drawScale = scale;
  drawOffset = offset;
}

}  // namespace guiseam
