#include "engine/vfx/cVFXFilmGrain.h"

#include <algorithm>

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"

void cVFXFilmGrain::Init(cTexture* newGrain, float minG, float maxG, float seconds, cTexture* newMask) {
  if (!newGrain || newGrain == GetNullTexture()) {
    LOG_ERROR();
    return;
  }
  grain = newGrain;
  minGrey = minG;
  maxGrey = maxG;
  interval = seconds;
  mask = newMask;
  Vec2 size;
  grain->GetPixelSize(&size);
  height = size.y;
  width = size.x;
}

void cVFXFilmGrain::SetEnabled(bool on, int newMode) {
  if (!grain) LOG_ERROR();  // goes on: Update has nothing to rewrite then
  mode = std::clamp(newMode, 0, 1);
  enabled = on;
}

void cVFXFilmGrain::GetPixelRGBA(const plat::LockedRect& rect, int x, int y, float out[4]) {
  const auto* p = static_cast<const unsigned char*>(rect.bits) + size_t(y) * size_t(rect.pitch) + size_t(x) * 4;
  for (int i = 0; i < 4; ++i) out[i] = float(p[i]);
}

void cVFXFilmGrain::SetPixelRGBA(const plat::LockedRect& rect, int x, int y, float c0, float c1, float c2,
                                 float c3) {
  auto* p = static_cast<unsigned char*>(rect.bits) + size_t(y) * size_t(rect.pitch) + size_t(x) * 4;
  const float c[4] = {c0, c1, c2, c3};
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(std::clamp(int(c[i]), 0, 255));
}

void cVFXFilmGrain::Update() {
  if (!enabled) return;
  timer.Update();
  if (!(timer.GetTime() > interval)) return;
  timer.Reset();
  if (grain) Rewrite();
}

void cVFXFilmGrain::Rewrite() {
  if (!grain->Lock()) return;  // logged by the texture
  bool masked = mask && mask->Lock();
  // Walk no further than the pictures really are, whatever size they had
  // at Init: a smaller picture or mask is never read past its end.
  Vec2 grainSize, maskSize;
  grain->GetPixelSize(&grainSize);
  if (masked) mask->GetPixelSize(&maskSize);
  const int h = std::min(int(height), int(grainSize.y));
  const int w = std::min(int(width), int(grainSize.x));
  const plat::LockedRect& out = grain->GetLockedRect();
  const plat::LockedRect* shape = masked ? &mask->GetLockedRect() : nullptr;
  const auto byte = [](float c) { return static_cast<unsigned char>(std::clamp(int(c), 0, 255)); };
  // Row by row through the pictures' memory: each pixel's value is worked
  // out as GetPixelRGBA and SetPixelRGBA would read and write it.
  for (int y = 0; y < h; ++y) {
    unsigned char* row = static_cast<unsigned char*>(out.bits) + size_t(y) * size_t(out.pitch);
    // Outside a smaller mask the grain is not shaped.
    const unsigned char* maskRow = nullptr;
    int shapedWidth = 0;
    if (masked && y < int(maskSize.y)) {
      maskRow = static_cast<const unsigned char*>(shape->bits) + size_t(y) * size_t(shape->pitch);
      shapedWidth = std::min(w, int(maskSize.x));
    }
    for (int x = 0; x < w; ++x) {
      unsigned char* p = row + size_t(x) * 4;
      const bool inMask = x < shapedWidth;
      const float maskAlpha = inMask ? float(maskRow[size_t(x) * 4 + 3]) : 255.0f;
      float grey, alpha;
      if (mode == 0) {
        grey = RandomFloat(minGrey, maxGrey);
        // (present / 255) x (mask / 255) x 255, in the order that keeps whole
        // numbers whole.
        alpha = inMask ? float(p[3]) * maskAlpha / 255 : float(p[3]);
      } else {
        float g = RandomFloat(minGrey, maxGrey);
        grey = g < 12 ? 0.0f : 250.0f;
        alpha = 255 - grey;
        if (inMask) alpha = alpha * maskAlpha / 255;
      }
      p[0] = p[1] = p[2] = byte(grey);
      p[3] = byte(alpha);
    }
  }
  if (masked) mask->Unlock();
  grain->Unlock();
}
