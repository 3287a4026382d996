#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

// One decoded picture in three planes of limited-range BT.601 Y'CbCr (the
// colour space of Theora), with its chroma planes halved across (xShift 1)
// and down (yShift 1) or not. The area converted starts at (x, y) of the
// luma plane.
struct YuvPicture {
  const uint8_t* planes[3] = {nullptr, nullptr, nullptr};  // Y, Cb, Cr
  ptrdiff_t strides[3] = {0, 0, 0};
  int xShift = 1;
  int yShift = 1;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Converts to B, G, R, X bytes (X is 255), rows `outStride` bytes apart:
// 16.16 fixed point, rounded to nearest and clamped to 0..255. The vector
// form (SSE2) gives exactly the bytes of the plain one, which is used where
// the processor or the picture's layout rules it out.
void YuvToBgrx(const YuvPicture& picture, uint8_t* out, ptrdiff_t outStride);
void YuvToBgrxPlain(const YuvPicture& picture, uint8_t* out, ptrdiff_t outStride);
// Whether YuvToBgrx has a vector form on this build.
bool YuvToBgrxIsVectorised();

}  // namespace plat
