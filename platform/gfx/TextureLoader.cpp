#include "platform/gfx/TextureLoader.h"

#include <png.h>
// jpeglib.h needs size_t and FILE first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>

#include "platform/gfx/DeviceCommon.h"
#include "platform/system/Files.h"

namespace plat {
namespace {

// Pictures larger than this in either direction are refused rather than
// decoded into an allocation a damaged header could make huge.
constexpr int kMaxImageSide = 16384;

bool DecodePng(const void* data, size_t size, Image* out) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, data, size) == 0) return false;
  if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide || image.height > kMaxImageSide) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_BGRA;  // memory B, G, R, A: 0xAARRGGBB words
  out->width = int(image.width);
  out->height = int(image.height);
  out->pixels.assign(size_t(out->width) * size_t(out->height), 0);
  if (png_image_finish_read(&image, nullptr, out->pixels.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    *out = Image{};
    return false;
  }
  return true;
}

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr) {}

// Kept apart from DecodeJpeg so that no object with a destructor lives in
// the frame that longjmp leaves.
bool ReadJpeg(jpeg_decompress_struct* info, const void* data, size_t size, Image* out) {
  jpeg_mem_src(info, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
  if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
  info->out_color_space = JCS_RGB;
  jpeg_start_decompress(info);
  if (info->output_width == 0 || info->output_height == 0 || info->output_width > kMaxImageSide ||
      info->output_height > kMaxImageSide || info->output_components != 3) {
    return false;
  }
  out->width = int(info->output_width);
  out->height = int(info->output_height);
  out->pixels.assign(size_t(out->width) * size_t(out->height), 0);
  std::vector<unsigned char> row(size_t(out->width) * 3);
  while (info->output_scanline < info->output_height) {
    unsigned char* rows[1] = {row.data()};
    const int y = int(info->output_scanline);
    if (jpeg_read_scanlines(info, rows, 1) != 1) return false;
    uint32_t* dst = out->pixels.data() + size_t(y) * size_t(out->width);
    for (int x = 0; x < out->width; ++x) dst[x] = ColorARGB(255, row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
  }
  jpeg_finish_decompress(info);
  return true;
}

bool DecodeJpeg(const void* data, size_t size, Image* out) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.manager.output_message = JpegQuiet;
  jpeg_create_decompress(&info);
  bool ok = false;
  if (setjmp(error.jump) == 0) ok = ReadJpeg(&info, data, size, out);
  jpeg_destroy_decompress(&info);
  if (!ok) *out = Image{};
  return ok;
}

// --- DDS ---

uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

uint32_t Expand565(uint16_t c) {
  const int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  return ColorARGB(255, (r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
}

uint32_t Mix(uint32_t a, uint32_t b, int wa, int wb) {
  const int total = wa + wb;
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
    out |= uint32_t((ca * wa + cb * wb) / total) << shift;
  }
  return out | 0xFF000000u;
}

// One 4x4 colour block: 8 bytes. `alwaysFour` for DXT3 and DXT5, where the
// three-colour mode with transparency does not exist.
void DecodeColourBlock(const uint8_t* block, bool alwaysFour, uint32_t colours[16]) {
  const uint16_t c0 = Read16(block), c1 = Read16(block + 2);
  uint32_t palette[4] = {Expand565(c0), Expand565(c1), 0, 0};
  if (c0 > c1 || alwaysFour) {
    palette[2] = Mix(palette[0], palette[1], 2, 1);
    palette[3] = Mix(palette[0], palette[1], 1, 2);
  } else {
    palette[2] = Mix(palette[0], palette[1], 1, 1);
    palette[3] = 0;  // transparent black
  }
  const uint32_t indices = Read32(block + 4);
  for (int i = 0; i < 16; ++i) colours[i] = palette[(indices >> (2 * i)) & 3];
}

void DecodeDxt5Alpha(const uint8_t* block, uint8_t alpha[16]) {
  const int a0 = block[0], a1 = block[1];
  int table[8] = {a0, a1};
  if (a0 > a1) {
    for (int i = 1; i < 7; ++i) table[i + 1] = ((7 - i) * a0 + i * a1) / 7;
  } else {
    for (int i = 1; i < 5; ++i) table[i + 1] = ((5 - i) * a0 + i * a1) / 5;
    table[6] = 0;
    table[7] = 255;
  }
  uint64_t bits = 0;
  for (int i = 0; i < 6; ++i) bits |= uint64_t(block[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) alpha[i] = uint8_t(table[(bits >> (3 * i)) & 7]);
}

bool DecodeDds(const uint8_t* data, size_t size, Image* out) {
  if (size < 128 || std::memcmp(data, "DDS ", 4) != 0 || Read32(data + 4) != 124) return false;
  const int height = int(Read32(data + 12)), width = int(Read32(data + 16));
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) return false;
  const uint8_t* format = data + 76;
  const uint32_t flags = Read32(format + 4), fourCC = Read32(format + 8);
  const uint8_t* body = data + 128;
  const size_t available = size - 128;
  const size_t blocksX = size_t(width + 3) / 4, blocksY = size_t(height + 3) / 4;
  out->width = width;
  out->height = height;
  out->pixels.assign(size_t(width) * size_t(height), 0);

  if ((flags & 0x4) != 0) {  // compressed
    size_t blockBytes;
    if (fourCC == uint32_t(FMT_DXT1)) {
      blockBytes = 8;
    } else if (fourCC == uint32_t(FMT_DXT3) || fourCC == uint32_t(FMT_DXT5)) {
      blockBytes = 16;
    } else {
      return false;
    }
    if (available < blocksX * blocksY * blockBytes) return false;
    for (size_t by = 0; by < blocksY; ++by) {
      for (size_t bx = 0; bx < blocksX; ++bx) {
        const uint8_t* block = body + (by * blocksX + bx) * blockBytes;
        uint32_t colours[16];
        uint8_t alpha[16];
        if (fourCC == uint32_t(FMT_DXT1)) {
          DecodeColourBlock(block, false, colours);
          for (int i = 0; i < 16; ++i) alpha[i] = uint8_t(colours[i] >> 24);
        } else {
          DecodeColourBlock(block + 8, true, colours);
          if (fourCC == uint32_t(FMT_DXT3)) {
            for (int i = 0; i < 16; ++i) alpha[i] = uint8_t(((block[i / 2] >> (4 * (i & 1))) & 15) * 17);
          } else {
            DecodeDxt5Alpha(block, alpha);
          }
        }
        for (int i = 0; i < 16; ++i) {
          const size_t x = bx * 4 + size_t(i % 4), y = by * 4 + size_t(i / 4);
          if (x < size_t(width) && y < size_t(height)) {
            out->pixels[y * size_t(width) + x] = (colours[i] & 0x00FFFFFFu) | (uint32_t(alpha[i]) << 24);
          }
        }
      }
    }
    return true;
  }

  // Uncompressed 32-bit with masks.
  if ((flags & 0x40) == 0 || Read32(format + 12) != 32) return false;
  const uint32_t masks[4] = {Read32(format + 16), Read32(format + 20), Read32(format + 24),
                             (flags & 0x1) != 0 ? Read32(format + 28) : 0};
  if (available < size_t(width) * size_t(height) * 4) return false;
  const auto extract = [](uint32_t v, uint32_t mask) -> uint32_t {
    if (mask == 0) return 255;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const uint32_t bits = mask >> shift;
    return bits == 0 ? 0 : ((v & mask) >> shift) * 255 / bits;
  };
  for (size_t i = 0; i < out->pixels.size(); ++i) {
    const uint32_t v = Read32(body + i * 4);
    out->pixels[i] = ColorARGB(int(extract(v, masks[3])), int(extract(v, masks[0])), int(extract(v, masks[1])),
                               int(extract(v, masks[2])));
  }
  return true;
}

// Resamples one axis: enlarging interpolates linearly between pixel
// centres, reducing averages the covered source pixels.
std::vector<uint32_t> ResampleAxis(const std::vector<uint32_t>& src, int sw, int sh, int dw, bool horizontal) {
  const int srcLen = horizontal ? sw : sh;
  const int lines = horizontal ? sh : sw;
  std::vector<uint32_t> dst(size_t(dw) * size_t(lines));
  const auto at = [&](int line, int i) { return horizontal ? src[size_t(line) * size_t(sw) + size_t(i)] : src[size_t(i) * size_t(sw) + size_t(line)]; };
  const auto put = [&](int line, int i, uint32_t v) {
    if (horizontal) {
      dst[size_t(line) * size_t(dw) + size_t(i)] = v;
    } else {
      dst[size_t(i) * size_t(sw) + size_t(line)] = v;
    }
  };
  const double scale = double(srcLen) / double(dw);
  for (int line = 0; line < lines; ++line) {
    for (int i = 0; i < dw; ++i) {
      double acc[4] = {0, 0, 0, 0};
      if (dw >= srcLen) {
        const double pos = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(srcLen - 1));
        const int i0 = int(pos);
        const int i1 = std::min(i0 + 1, srcLen - 1);
        const double f = pos - i0;
        const uint32_t a = at(line, i0), b = at(line, i1);
        for (int c = 0; c < 4; ++c) acc[c] = ((a >> (8 * c)) & 0xFF) * (1 - f) + ((b >> (8 * c)) & 0xFF) * f;
      } else {
        const int from = int(i * scale), to = std::max(from + 1, int((i + 1) * scale));
        for (int k = from; k < to; ++k) {
          const uint32_t v = at(line, k);
          for (int c = 0; c < 4; ++c) acc[c] += (v >> (8 * c)) & 0xFF;
        }
        for (double& a : acc) a /= (to - from);
      }
      uint32_t v = 0;
      for (int c = 0; c < 4; ++c) v |= uint32_t(std::clamp(int(acc[c] + 0.5), 0, 255)) << (8 * c);
      put(line, i, v);
    }
  }
  return dst;
}

}  // namespace

bool DecodeImage(const void* data, size_t size, Image* out) {
  *out = Image{};
  if (data == nullptr || size < 4) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G') return DecodePng(data, size, out);
  if (bytes[0] == 0xFF && bytes[1] == 0xD8) return DecodeJpeg(data, size, out);
  if (std::memcmp(bytes, "DDS ", 4) == 0) {
    const bool ok = DecodeDds(bytes, size, out);
    if (!ok) *out = Image{};
    return ok;
  }
  return false;
}

Image ScaleImage(const Image& source, int width, int height) {
  if (source.width < 1 || source.height < 1 || width < 1 || height < 1) return Image{};
  if (width == source.width && height == source.height) return source;
  Image out;
  out.width = width;
  out.height = height;
  std::vector<uint32_t> wide = ResampleAxis(source.pixels, source.width, source.height, width, true);
  out.pixels = ResampleAxis(wide, width, source.height, height, false);
  return out;
}

int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

Result CreateTextureFromMemory(iDevice& device, const void* data, size_t size, int width, int height, int levels,
                               unsigned usage, Format format, Pool pool, std::shared_ptr<iTexture>* out,
                               ImageInfo* info) {
  if (out == nullptr) return GFX_E_INVALIDCALL;
  out->reset();
  if ((usage & USAGE_RENDERTARGET) != 0) return GFX_E_INVALIDCALL;
  Image image;
  if (!DecodeImage(data, size, &image)) return GFX_E_FAIL;
  if (info != nullptr) *info = {image.width, image.height};
  if (width <= 0) width = NextPowerOfTwo(image.width);
  if (height <= 0) height = NextPowerOfTwo(image.height);
  const DeviceCaps caps = device.GetDeviceCaps();
  while (caps.maxTextureWidth > 0 && width > caps.maxTextureWidth) width /= 2;
  while (caps.maxTextureHeight > 0 && height > caps.maxTextureHeight) height /= 2;
  if (format == FMT_UNKNOWN) format = FMT_A8R8G8B8;
  std::shared_ptr<iTexture> texture;
  const Result created = device.CreateTexture(width, height, levels, usage, format, pool, &texture);
  if (Failed(created)) return created;
  // A picture of the texture's size goes in as it is, without a copy.
  const bool sameSize = width == image.width && height == image.height;
  Image resized;
  if (!sameSize) resized = ScaleImage(image, width, height);
  const Image& scaled = sameSize ? image : resized;
  LockedRect locked;
  if (Failed(texture->LockRect(0, &locked, nullptr, LOCK_NONE))) return GFX_E_FAIL;
  const int bpp = BytesPerPixel(format);
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<uint8_t*>(locked.bits) + size_t(y) * size_t(locked.pitch);
    const uint32_t* src = scaled.pixels.data() + size_t(y) * size_t(width);
    if (format == FMT_A8R8G8B8 || format == FMT_X8R8G8B8) {
      std::memcpy(row, src, size_t(width) * 4);
    } else {
      for (int x = 0; x < width; ++x) WriteArgb(format, row + x * bpp, src[x]);
    }
  }
  texture->UnlockRect(0);
  *out = std::move(texture);
  return GFX_OK;
}

Result CreateTextureFromFile(iDevice& device, std::wstring_view path, int width, int height, int levels,
                             unsigned usage, Format format, Pool pool, std::shared_ptr<iTexture>* out,
                             ImageInfo* info) {
  if (out != nullptr) out->reset();
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(path, bytes) || bytes.empty()) return GFX_E_FAIL;
  return CreateTextureFromMemory(device, bytes.data(), bytes.size(), width, height, levels, usage, format, pool,
                                 out, info);
}

bool WritePng(std::string_view utf8Path, const uint32_t* pixels, int width, int height) {
  if (pixels == nullptr || width < 1 || height < 1) return false;
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_BGRA;
  const std::string path(utf8Path);
  return png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr) != 0;
}

}  // namespace plat
