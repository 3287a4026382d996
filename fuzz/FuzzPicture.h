#pragma once

// What every picture fuzz target checks of a decoded picture: it is whole,
// within the side limit, and no larger than its file can hold, so a damaged
// file never costs more than a bounded multiple of its size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gfx/TextureLoader.h"

namespace fuzzsupport {

// The input with the format's magic bytes written over its start, so that
// the fuzzer's mutations stay inside one decoder.
inline std::vector<uint8_t> WithMagic(const uint8_t* data, size_t size, const char* magic, size_t magicSize) {
  std::vector<uint8_t> bytes(data, data + size);
  if (bytes.size() < magicSize) bytes.resize(magicSize);
  std::memcpy(bytes.data(), magic, magicSize);
  return bytes;
}

// Decodes and checks; `pixelsPerByte` is the format's largest ratio of
// pixels to file bytes.
inline void DecodeAndCheck(const std::vector<uint8_t>& bytes, uint64_t pixelsPerByte) {
  constexpr int kSide = 4096;  // keeps each input quick; the limit is the same code at any value
  plat::Image image;
  const plat::PictureProblem problem = plat::DecodeImage(bytes.data(), bytes.size(), kSide, &image);
  if (problem != plat::PictureProblem::None) {
    if (!image.pixels.empty() || image.width != 0) __builtin_trap();
    return;
  }
  const uint64_t pixels = uint64_t(image.width) * uint64_t(image.height);
  if (image.width < 1 || image.height < 1 || image.width > kSide || image.height > kSide) __builtin_trap();
  if (image.pixels.size() != pixels) __builtin_trap();
  if (pixels > pixelsPerByte * bytes.size()) __builtin_trap();
  volatile uint32_t last = image.pixels.back();
  (void)last;
}

}  // namespace fuzzsupport
