/*
 * Turns the bytes of a cursor or icon file into top-down ARGB pixels with a hot spot, and writes
 * such a picture back as a one-entry cursor. LoadCursorFile fetches the bytes for ReadCursorFile,
 * which picks one directory entry, checks its range and hands that slice to ReadPng or ReadBitmap.
 * These fill a local picture that is moved to the caller only once everything succeeded.
 * Multi-byte numbers are little-endian both ways.
 */
#include "platform/window/CursorFile.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/TextureLoader.h"
#include "platform/system/Files.h"

namespace plat {
namespace {

constexpr int kMaxCursorSide = 256;  // the largest picture the format describes

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

bool IsPng(const uint8_t* p, size_t size) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return size >= 8 && std::memcmp(p, kSignature, 8) == 0;
}

// Through the picture loader, which bounds what a damaged file may cost.
bool ReadPng(const uint8_t* p, size_t size, CursorPicture& out) {
  Image image;
  if (DecodeImage(p, size, kMaxCursorSide, &image) != PictureProblem::None) return false;
  out.width = image.width;
  out.height = image.height;
  out.pixels = std::move(image.pixels);
  return true;
}

// A device-independent bitmap: header, palette, colour rows and then the
// one-bit transparency mask, both bottom up with rows padded to 4 bytes.
// The header's height counts both.
bool ReadBitmap(const uint8_t* p, size_t size, CursorPicture& out) {
  // The fixed fields read below end at byte 36, within these 40.
  if (size < 40) return false;
  const uint32_t headerSize = U32(p);
  const int32_t width = static_cast<int32_t>(U32(p + 4));
  const int32_t doubleHeight = static_cast<int32_t>(U32(p + 8));
  const int bits = U16(p + 14);
  const uint32_t compression = U32(p + 16);
  uint32_t colours = U32(p + 32);
  if (headerSize < 40 || headerSize > size || compression != 0) return false;
  // Negative heights are refused too. The limit is doubled because the height counts colour and
  // mask rows.
  if (width <= 0 || width > kMaxCursorSide || doubleHeight <= 0 || doubleHeight > 2 * kMaxCursorSide) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  const int height = doubleHeight / 2;
  if (height == 0) return false;
  if (bits <= 8) {
    // Zero means a full palette, 256 entries at 8 bits; a larger count is cut to that.
    if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
  } else {
    colours = 0;
  }
  const size_t paletteAt = headerSize;
  const size_t colourAt = paletteAt + colours * 4u;
  // Rounds a row up to whole 32-bit units: 17 pixels at 4 bits are 68 bits, so 12 bytes.
  const size_t colourStride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  const size_t maskAt = colourAt + colourStride * height;
  const size_t maskStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  // maskAt is also the end of the colour rows, so this bounds every colour read below.
  if (colourAt > size || maskAt > size) return false;
  // Some 32-bit pictures leave out the mask; their alpha is all there is.
  const bool hasMask = maskAt + maskStride * height <= size;
  if (!hasMask && bits != 32) return false;

  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * height, 0);
  bool anyAlpha = false;
  for (int row = 0; row < height; ++row) {
    const uint8_t* line = p + colourAt + colourStride * (height - 1 - row);
    for (int x = 0; x < width; ++x) {
      uint32_t argb = 0;
      if (bits == 32) {
        argb = U32(line + x * 4);
        anyAlpha = anyAlpha || (argb >> 24) != 0;
      } else if (bits == 24) {
        argb = 0xFF000000u | line[x * 3] | (line[x * 3 + 1] << 8) | (line[x * 3 + 2] << 16);
      } else {
        const int bitIndex = x * bits;
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 1 gives shift 0, the low
        // half of the byte.
        const int shift = 8 - bits - (bitIndex % 8);
        const uint32_t index = (line[bitIndex / 8] >> shift) & ((1u << bits) - 1);
        // A palette shorter than the bit depth allows can be overrun by an index.
        if (index >= colours) return false;
        argb = 0xFF000000u | (U32(p + paletteAt + index * 4) & 0xFFFFFF);
      }
      out.pixels[static_cast<size_t>(row) * width + x] = argb;
    }
  }
  // Without an alpha channel the mask decides: a set bit is transparent.
  if (hasMask && !anyAlpha) {
    for (int row = 0; row < height; ++row) {
      const uint8_t* line = p + maskAt + maskStride * (height - 1 - row);
      for (int x = 0; x < width; ++x) {
        uint32_t& pixel = out.pixels[static_cast<size_t>(row) * width + x];
        const bool transparent = ((line[x / 8] >> (7 - x % 8)) & 1) != 0;
        pixel = transparent ? 0 : (pixel | 0xFF000000u);
      }
    }
  }
  // All-zero alpha with no mask would leave nothing visible, so the picture becomes opaque.
  if (!hasMask && !anyAlpha) {
    for (uint32_t& pixel : out.pixels) pixel |= 0xFF000000u;
  }
  return true;
}

}  // namespace

bool ReadCursorFile(const uint8_t* bytes, size_t size, CursorPicture& out) {
  out = CursorPicture();
  if (bytes == nullptr || size < 6) return false;
  const int type = U16(bytes + 2);
  const int count = U16(bytes + 4);
  if (U16(bytes) != 0 || (type != 1 && type != 2) || count == 0) return false;
  if (6 + static_cast<size_t>(count) * 16 > size) return false;

  const uint8_t* best = nullptr;
  int bestArea = -1;
  for (int i = 0; i < count; ++i) {
    const uint8_t* entry = bytes + 6 + i * 16;
    // A byte cannot hold 256, so 0 stands for it. These sizes only rank the entries; the final
    // size comes from the picture itself.
    const int w = entry[0] == 0 ? 256 : entry[0];
    const int h = entry[1] == 0 ? 256 : entry[1];
    // Strictly greater, so the first of equal entries wins; starting from -1 guarantees a choice.
    if (w * h > bestArea) {
      bestArea = w * h;
      best = entry;
    }
  }
  const uint32_t length = U32(best + 8);
  const uint32_t offset = U32(best + 12);
  // Subtracting after the offset test avoids the 32-bit wraparound that offset + length could
  // have.
  if (offset >= size || length == 0 || length > size - offset) return false;
  CursorPicture picture;
  const uint8_t* image = bytes + offset;
  const bool ok = IsPng(image, length) ? ReadPng(image, length, picture) : ReadBitmap(image, length, picture);
  if (!ok) return false;
  if (type == 2) {
    // Clamped into the picture: 40 in a 32-pixel width becomes 31. Icons keep 0, 0, as these
    // fields mean something else there.
    picture.hotX = std::min<int>(U16(best + 4), picture.width - 1);
    picture.hotY = std::min<int>(U16(best + 6), picture.height - 1);
  }
  out = std::move(picture);
  return true;
}

bool LoadCursorFile(std::wstring_view path, CursorPicture& out) {
  std::vector<unsigned char> bytes;
  out = CursorPicture();
  if (!ReadWholeFile(path, bytes, FileKind::Picture)) return false;
  return ReadCursorFile(bytes.data(), bytes.size(), out);
}

// Lays out directory, bitmap header, colour rows and mask in file order. The picture must hold
// width * height pixels, which are indexed unchecked.
std::vector<uint8_t> WriteCursorFile(const CursorPicture& picture) {
  std::vector<uint8_t> out;
  const int w = picture.width;
  const int h = picture.height;
  const size_t maskStride = ((static_cast<size_t>(w) + 31) / 32) * 4;
  const uint32_t imageSize = static_cast<uint32_t>(40 + static_cast<size_t>(w) * h * 4 + maskStride * h);
  Put16(out, 0);
  Put16(out, 2);
  Put16(out, 1);
  out.push_back(static_cast<uint8_t>(w >= 256 ? 0 : w));
  out.push_back(static_cast<uint8_t>(h >= 256 ? 0 : h));
  out.push_back(0);
  out.push_back(0);
  Put16(out, static_cast<uint32_t>(picture.hotX));
  Put16(out, static_cast<uint32_t>(picture.hotY));
  Put32(out, imageSize);
  // The picture follows the 6-byte header and its single 16-byte entry, at offset 22.
  Put32(out, 6 + 16);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(w));
  Put32(out, static_cast<uint32_t>(h * 2));
  Put16(out, 1);
  Put16(out, 32);
  // Six zero fields complete the 40-byte header; ReadBitmap takes the first as no compression.
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int row = h - 1; row >= 0; --row) {
    for (int x = 0; x < w; ++x) Put32(out, picture.pixels[static_cast<size_t>(row) * w + x]);
  }
  for (int row = h - 1; row >= 0; --row) {
    std::vector<uint8_t> mask(maskStride, 0);
    for (int x = 0; x < w; ++x) {
      // Only fully transparent pixels set a mask bit, highest bit first: x = 9 sets 0x40 in byte
      // 1.
      if ((picture.pixels[static_cast<size_t>(row) * w + x] >> 24) == 0) mask[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    out.insert(out.end(), mask.begin(), mask.end());
  }
  return out;
}

}  // namespace plat
