// The film grain.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Utils.h"
#include "engine/vfx/cVFXFilmGrain.h"
#include "tests/engine/vfx/VfxFixture.h"

namespace {

class cVFXFilmGrainTest : public VfxFixture {
 protected:
  // The pixels as the texture holds them now.
  static std::vector<uint32_t> Pixels(cTexture* t) {
    std::vector<uint32_t> out;
    if (!t->Lock()) return out;
    Vec2 size;
    t->GetPixelSize(&size);
    const auto* p = static_cast<const uint32_t*>(t->GetLockedRect().bits);
    out.assign(p, p + size_t(size.x * size.y));
    t->Unlock();
    return out;
  }
  cTexture grain, mask;
};

TEST_F(cVFXFilmGrainTest, ModesAreClampedAndANullTextureIsRefused) {
  cVFXFilmGrain g;
  g.Init(GetNullTexture(), 0, 255, 0.04f, nullptr);  // logged, nothing stored
  g.SetEnabled(true, 5);                              // logged: no texture
  EXPECT_EQ(g.GetMode(), 1);
  g.SetEnabled(true, -2);
  EXPECT_EQ(g.GetMode(), 0);
  Advance(1);
  g.Update();  // enabled without a texture: nothing to rewrite
}

TEST_F(cVFXFilmGrainTest, RewritesGreyNoiseOnEveryThirdFrame) {
  Filled(&grain, 4, 3, 0x80123456u);
  cVFXFilmGrain g;
  g.Init(&grain, 200, 255, 0.04f, nullptr);
  g.Update();  // disabled: nothing
  EXPECT_EQ(Pixels(&grain)[0], 0x80123456u);
  g.SetEnabled(true, 0);
  std::vector<int> rewrites;
  std::vector<uint32_t> last = Pixels(&grain);
  for (int frame = 1; frame <= 9; ++frame) {
    Advance(0.016);
    g.Update();
    std::vector<uint32_t> now = Pixels(&grain);
    if (now != last) rewrites.push_back(frame);
    last = now;
  }
  EXPECT_EQ(rewrites, (std::vector<int>{3, 6, 9}));
  for (uint32_t p : last) {
    uint32_t b = p & 0xFF, gr = (p >> 8) & 0xFF, r = (p >> 16) & 0xFF;
    EXPECT_EQ(b, gr);
    EXPECT_EQ(b, r);
    EXPECT_GE(b, 200u);
    EXPECT_EQ(p >> 24, 0x80u);  // no mask: the alpha stays
  }
}

TEST_F(cVFXFilmGrainTest, SpecksAreShapedByTheMask) {
  Filled(&grain, 64, 64, 0xFFFFFFFFu);
  Filled(&mask, 32, 32, 0x80000000u);  // smaller than the grain: read only where it is
  cVFXFilmGrain g;
  g.Init(&grain, 0, 255, 0.04f, &mask);
  g.SetEnabled(true, 1);
  Advance(0.05);
  g.Update();
  std::vector<uint32_t> px = Pixels(&grain);
  int specks = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      uint32_t p = px[size_t(y * 64 + x)];
      bool dark = (p & 0xFF) == 0;
      if (!dark) {
        EXPECT_EQ(p & 0xFF, 250u);
      }
      specks += dark;
      uint32_t alpha = p >> 24;
      bool masked = x < 32 && y < 32;
      EXPECT_EQ(alpha, dark ? (masked ? 128u : 255u) : (masked ? 2u : 5u));
    }
  // About one pixel in 21 is a speck.
  EXPECT_GT(specks, 4096 / 21 / 2);
  EXPECT_LT(specks, 4096 / 21 * 2);
  EXPECT_FALSE(mask.IsLocked());
  EXPECT_FALSE(grain.IsLocked());
}

// Every byte as a pixel-by-pixel rewrite through RandomFloat gives it: one
// grey drawn a pixel in reading order, the alpha shaped where the mask is.
// Pixels of varied alpha, a mask narrower and shorter than the grain.
TEST_F(cVFXFilmGrainTest, RewritesEveryByteAsOnePixelAtATime) {
  constexpr int kW = 300, kH = 5, kMaskW = 200, kMaskH = 3;
  for (const int mode : {0, 1}) {
    std::vector<uint32_t> start(size_t(kW) * kH), shape(size_t(kMaskW) * kMaskH);
    for (size_t i = 0; i < start.size(); ++i) start[i] = uint32_t((i * 37) % 256) << 24 | 0x123456u;
    for (size_t i = 0; i < shape.size(); ++i) shape[i] = uint32_t((i * 91) % 256) << 24;
    grain.SetPixels(kW, kH, start);
    mask.SetPixels(kMaskW, kMaskH, shape);
    const float minGrey = 3, maxGrey = 251;
    std::vector<uint32_t> expected = start;
    plat::SeedRand(77);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        uint32_t& p = expected[size_t(y) * kW + size_t(x)];
        const bool inMask = x < kMaskW && y < kMaskH;
        const float maskAlpha = inMask ? float(shape[size_t(y) * kMaskW + size_t(x)] >> 24) : 255.0f;
        const float present = float(p >> 24);
        const float drawn = RandomFloat(minGrey, maxGrey);
        float grey = drawn, alpha = inMask ? present * maskAlpha / 255 : present;
        if (mode == 1) {
          grey = drawn < 12 ? 0.0f : 250.0f;
          alpha = 255 - grey;
          if (inMask) alpha = alpha * maskAlpha / 255;
        }
        const uint32_t g = uint32_t(std::clamp(int(grey), 0, 255)), a = uint32_t(std::clamp(int(alpha), 0, 255));
        p = a << 24 | g << 16 | g << 8 | g;
      }
    const int nextAfter = plat::Rand();
    cVFXFilmGrain g;
    g.Init(&grain, minGrey, maxGrey, 0.04f, &mask);
    g.SetEnabled(true, mode);
    plat::SeedRand(77);
    Advance(0.05);
    g.Update();
    EXPECT_EQ(Pixels(&grain), expected) << mode;
    EXPECT_EQ(plat::Rand(), nextAfter) << mode;
  }
}

}  // namespace
