#include "engine/vfx/cVFXFilmGrain.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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
  const auto byte = [](float c) { return static_cast<uint32_t>(std::clamp(int(c), 0, 255)); };
  // One pixel's four bytes: the grey three times, then the alpha.
  const auto pixel = [](uint32_t grey, uint32_t alpha) { return grey * 0x010101u | alpha << 24; };
  // Row by row through the pictures' memory: each pixel's value is worked
  // out as GetPixelRGBA and SetPixelRGBA would read and write it, from one
  // random grey a pixel drawn in reading order. Each row is walked in two
  // parts, where the mask shapes the alpha and where it does not, each with
  // a loop of its own for the mode, so that the loops have no branch.
  // Locals, not members, in them: a store could otherwise alias a member.
  const float lowest = minGrey, highest = maxGrey;
  const bool specks = mode != 0;
  greys.resize(size_t(std::max(w, 0)));
  float* const drawn = greys.data();
  const size_t perRow = greys.size();
  for (int y = 0; y < h; ++y) {
    unsigned char* row = static_cast<unsigned char*>(out.bits) + size_t(y) * size_t(out.pitch);
    RandomFloats(lowest, highest, drawn, perRow);
    // Outside a smaller mask the grain is not shaped.
    const unsigned char* maskRow = nullptr;
    size_t shapedWidth = 0;
    if (masked && y < int(maskSize.y)) {
      maskRow = static_cast<const unsigned char*>(shape->bits) + size_t(y) * size_t(shape->pitch);
      shapedWidth = size_t(std::min(w, int(maskSize.x)));
    }
    const auto load = [row](size_t x) {
      uint32_t v;
      std::memcpy(&v, row + x * 4, 4);
      return v;
    };
    const auto store = [row](size_t x, uint32_t v) { std::memcpy(row + x * 4, &v, 4); };
    const auto maskAlpha = [maskRow](size_t x) { return float(maskRow[x * 4 + 3]); };
    if (!specks) {
      // (present / 255) x (mask / 255) x 255, in the order that keeps whole
      // numbers whole; unshaped, the alpha stays what it is.
      for (size_t x = 0; x < shapedWidth; ++x)
        store(x, pixel(byte(drawn[x]), byte(float(load(x) >> 24) * maskAlpha(x) / 255)));
      for (size_t x = shapedWidth; x < perRow; ++x) store(x, pixel(byte(drawn[x]), load(x) >> 24));
    } else {
      // A speck is black and opaque, the rest nearly white and clear.
      const auto grey = [drawn](size_t x) { return drawn[x] < 12 ? 0.0f : 250.0f; };
      for (size_t x = 0; x < shapedWidth; ++x) {
        const float g = grey(x);
        store(x, pixel(byte(g), byte((255 - g) * maskAlpha(x) / 255)));
      }
      for (size_t x = shapedWidth; x < perRow; ++x) {
        const float g = grey(x);
        store(x, pixel(byte(g), byte(255 - g)));
      }
    }
  }
  if (masked) mask->Unlock();
  grain->Unlock();
}
