#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/video/YuvToBgrx.h"

using namespace plat;

namespace {

struct Planes {
  std::vector<uint8_t> y, u, v;
  YuvPicture picture;
};

// A picture of `width` x `height` pixels at (x, y) of planes one pixel
// larger on every side, filled from `value(plane, column, row)`.
template <class Fill>
Planes MakePlanes(int width, int height, int x, int y, int xShift, int yShift, Fill value) {
  Planes p;
  const int lumaW = x + width + 1, lumaH = y + height + 1;
  const int chromaW = (lumaW >> xShift) + 1, chromaH = (lumaH >> yShift) + 1;
  p.y.resize(size_t(lumaW) * size_t(lumaH));
  p.u.resize(size_t(chromaW) * size_t(chromaH));
  p.v.resize(p.u.size());
  for (int r = 0; r < lumaH; ++r) {
    for (int c = 0; c < lumaW; ++c) p.y[size_t(r * lumaW + c)] = value(0, c, r);
  }
  for (int r = 0; r < chromaH; ++r) {
    for (int c = 0; c < chromaW; ++c) {
      p.u[size_t(r * chromaW + c)] = value(1, c, r);
      p.v[size_t(r * chromaW + c)] = value(2, c, r);
    }
  }
  p.picture.planes[0] = p.y.data();
  p.picture.planes[1] = p.u.data();
  p.picture.planes[2] = p.v.data();
  p.picture.strides[0] = lumaW;
  p.picture.strides[1] = p.picture.strides[2] = chromaW;
  p.picture.xShift = xShift;
  p.picture.yShift = yShift;
  p.picture.x = x;
  p.picture.y = y;
  p.picture.width = width;
  p.picture.height = height;
  return p;
}

std::vector<uint8_t> Convert(const YuvPicture& picture, bool vector) {
  std::vector<uint8_t> out(size_t(picture.width) * size_t(picture.height) * 4, 0xAB);
  const ptrdiff_t stride = ptrdiff_t(picture.width) * 4;
  if (vector) {
    YuvToBgrx(picture, out.data(), stride);
  } else {
    YuvToBgrxPlain(picture, out.data(), stride);
  }
  return out;
}

}  // namespace

// Every Y, Cb, Cr triple: the vector form gives the plain form's bytes.
TEST(YuvToBgrx, VectorFormMatchesThePlainOneForEveryColour) {
  // Full-resolution chroma; for each Cb, a picture whose rows run through
  // every Cr and whose columns through every Y.
  for (int cb = 0; cb < 256; ++cb) {
    const Planes p = MakePlanes(256, 256, 0, 0, 0, 0, [cb](int plane, int c, int r) {
      return uint8_t(plane == 0 ? c : plane == 1 ? cb : r);
    });
    ASSERT_EQ(Convert(p.picture, true), Convert(p.picture, false)) << "Cb " << cb;
  }
}

TEST(YuvToBgrx, KnownColoursAndTheOpaqueFourthByte) {
  const struct {
    uint8_t y, u, v;
    uint8_t b, g, r;
  } cases[] = {
      {16, 128, 128, 0, 0, 0},        // black
      {235, 128, 128, 255, 255, 255},  // white
      {0, 0, 0, 0, 136, 0},           // below the range: clamped
      {255, 255, 255, 255, 125, 255},  // above it
      {81, 90, 240, 0, 0, 255},       // red
  };
  for (const auto& c : cases) {
    const Planes p = MakePlanes(16, 1, 0, 0, 1, 1, [&c](int plane, int, int) {
      return plane == 0 ? c.y : plane == 1 ? c.u : c.v;
    });
    const std::vector<uint8_t> out = Convert(p.picture, true);
    EXPECT_NEAR(out[0], c.b, 1) << int(c.y) << " " << int(c.u) << " " << int(c.v);
    EXPECT_NEAR(out[1], c.g, 1) << int(c.y) << " " << int(c.u) << " " << int(c.v);
    EXPECT_NEAR(out[2], c.r, 1) << int(c.y) << " " << int(c.u) << " " << int(c.v);
    EXPECT_EQ(out[3], 255);
    EXPECT_EQ(out, Convert(p.picture, false));
  }
}

// The layouts Theora gives: 4:2:0, 4:2:2 and 4:4:4, widths that leave a
// tail after the steps of eight, odd and even picture offsets.
TEST(YuvToBgrx, EveryLayoutAndOffsetMatchesThePlainForm) {
  const struct {
    int xShift, yShift, width, height, x, y;
  } layouts[] = {
      {1, 1, 64, 4, 0, 0}, {1, 1, 37, 5, 2, 1}, {1, 1, 21, 3, 1, 3}, {1, 0, 30, 4, 4, 2},
      {0, 0, 19, 3, 3, 1}, {0, 0, 8, 1, 0, 0},  {1, 1, 7, 2, 0, 0},  {1, 1, 1, 1, 5, 5},
  };
  for (const auto& l : layouts) {
    const Planes p = MakePlanes(l.width, l.height, l.x, l.y, l.xShift, l.yShift, [](int plane, int c, int r) {
      return uint8_t((c * 37 + r * 91 + plane * 53) * 2654435761u >> 24);
    });
    EXPECT_EQ(Convert(p.picture, true), Convert(p.picture, false))
        << l.xShift << l.yShift << " " << l.width << "x" << l.height << " at " << l.x << "," << l.y;
  }
}
