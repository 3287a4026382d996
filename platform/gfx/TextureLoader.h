#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gfx/Graphics.h"

namespace plat {

// A decoded picture: 0xAARRGGBB pixels, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Decodes PNG, JPEG and DDS (DXT1, DXT3, DXT5 and uncompressed 32-bit)
// pictures by their content, not their name. False, with `out` empty, for
// anything else or anything damaged.
bool DecodeImage(const void* data, size_t size, Image* out);

// Resamples a picture to another size (bilinear when enlarging, an area
// average when reducing).
Image ScaleImage(const Image& source, int width, int height);

// The smallest power of two that is at least n (1 for n <= 1).
int NextPowerOfTwo(int n);

// Sizes passed as SIZE_DEFAULT take the picture's size rounded up to powers
// of two; the picture is stretched over the whole texture, and the texture
// reports that size.
constexpr int SIZE_DEFAULT = -1;

struct ImageInfo {
  int width = 0;  // of the picture in the file
  int height = 0;
};

// Creates a texture from a picture file or from the bytes of one. `format`
// FMT_UNKNOWN keeps the picture's own layout (A8R8G8B8 here); levels 0 and 1
// give one level. Managed textures keep their pixels on the CPU side, so
// alpha tests read the loaded picture. GFX_E_FAIL for a missing or
// unreadable file.
Result CreateTextureFromFile(iDevice& device, std::wstring_view path, int width, int height, int levels,
                             unsigned usage, Format format, Pool pool, std::shared_ptr<iTexture>* out,
                             ImageInfo* info = nullptr);
Result CreateTextureFromMemory(iDevice& device, const void* data, size_t size, int width, int height,
                               int levels, unsigned usage, Format format, Pool pool,
                               std::shared_ptr<iTexture>* out, ImageInfo* info = nullptr);

// Writes 0xAARRGGBB pixels (top row first) as a PNG file with alpha.
bool WritePng(std::string_view utf8Path, const uint32_t* pixels, int width, int height);

}  // namespace plat
