// Fuzzes the way a picture becomes a texture: the resampling to other sizes
// and the preparation of a texture (powers of two, a device's largest
// texture, 32- and 16-bit formats) from any picture file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzPicture.h"

namespace {

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// A picture of up to 64 x 64 from the bytes, resampled to up to 96 x 96:
// every pixel is made, and a picture of one colour stays that colour.
void Resample(const uint8_t* data, size_t size) {
  if (size < 5) return;
  plat::Image source;
  source.width = 1 + data[0] % 64;
  source.height = 1 + data[1] % 64;
  const int width = 1 + data[2] % 96, height = 1 + data[3] % 96;
  const size_t count = size_t(source.width) * size_t(source.height);
  bool oneColour = true;
  for (size_t i = 0; i < count; ++i) {
    uint32_t pixel = 0;
    for (size_t k = 0; k < 4; ++k) pixel |= uint32_t(data[4 + (i * 4 + k) % (size - 4)]) << (8 * k);
    source.pixels.push_back(pixel);
    oneColour = oneColour && pixel == source.pixels[0];
  }
  const plat::Image scaled = plat::ScaleImage(source, width, height);
  if (scaled.width != width || scaled.height != height || scaled.pixels.size() != size_t(width) * size_t(height)) {
    __builtin_trap();
  }
  if (oneColour) {
    for (uint32_t pixel : scaled.pixels) {
      if (pixel != source.pixels[0]) __builtin_trap();
    }
  }
}

// The bytes as a picture file, made ready for a small device's textures.
void Prepare(const uint8_t* data, size_t size) {
  plat::DeviceCaps caps;
  caps.maxTextureWidth = caps.maxTextureHeight = 256;
  const plat::Format format = size > 0 && (data[size - 1] & 1) != 0 ? plat::FMT_R5G6B5 : plat::FMT_A8R8G8B8;
  plat::PreparedTexture prepared;
  if (!plat::PrepareTexture(data, size, plat::SIZE_DEFAULT, plat::SIZE_DEFAULT, format, caps, &prepared)) {
    if (prepared.pixels || prepared.info.problem == plat::PictureProblem::None) __builtin_trap();
    return;
  }
  if (!IsPowerOfTwo(prepared.width) || !IsPowerOfTwo(prepared.height) || prepared.width > 256 ||
      prepared.height > 256 || !prepared.pixels) {
    __builtin_trap();
  }
  const size_t bytes = size_t(prepared.width) * size_t(prepared.height) * size_t(plat::BytesPerPixel(format));
  volatile uint8_t last = prepared.pixels[bytes - 1];
  (void)last;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Resample(data, size);
  Prepare(data, size);
  return 0;
}
