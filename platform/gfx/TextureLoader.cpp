#include "platform/gfx/TextureLoader.h"

#include <png.h>
// jpeglib.h needs size_t and FILE first.
#include <cstdio>
#include <jpeglib.h>

#include <sys/stat.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>

#include "platform/gfx/DeviceCommon.h"
#include "platform/gfx/PngRows.h"
#include "platform/system/Files.h"

namespace plat {
namespace {

// How many bytes of filtered rows one byte of a PNG can unpack to: deflate
// cannot do better than 258 bytes for 2 bits, plus a little for its headers.
constexpr uint64_t kPngMaxRatio = 1032;
// How many pixels one byte of a JPEG can stand for: every 8 x 8 block of the
// component with the finest sampling costs its DC code, at least one bit.
constexpr uint64_t kJpegPixelsPerByte = 64 * 8;

enum class Kind { Png, Jpeg, Dds };

struct Header {
  Kind kind = Kind::Png;
  int width = 0;
  int height = 0;
};

uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint32_t Read32BigEndian(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// --- what a file claims, checked before anything is allocated ---

PictureProblem CheckSides(uint64_t width, uint64_t height, int maxSide, Header* out) {
  if (width < 1 || height < 1) return PictureProblem::Unreadable;
  if (width > uint64_t(maxSide) || height > uint64_t(maxSide)) return PictureProblem::TooLarge;
  out->width = int(width);
  out->height = int(height);
  return PictureProblem::None;
}

// Each reader looks at the first `size` bytes of a file of `fileSize` bytes
// (the same, but where only the head of the file was read): what the file
// can hold is judged by its whole length.
PictureProblem ReadPngHeader(const uint8_t* data, size_t size, uint64_t fileSize, int maxSide, Header* out) {
  // The signature, then IHDR: length, name, width, height, depth, colour type.
  if (size < 8 + 8 + 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return PictureProblem::Unreadable;
  const uint64_t width = Read32BigEndian(data + 16), height = Read32BigEndian(data + 20);
  const int depth = data[24], colourType = data[25];
  int channels = 0;
  switch (colourType) {
    case 0: channels = 1; break;  // grey
    case 2: channels = 3; break;  // RGB
    case 3: channels = 1; break;  // palette
    case 4: channels = 2; break;  // grey and alpha
    case 6: channels = 4; break;  // RGBA
    default: return PictureProblem::Unreadable;
  }
  if (depth < 1 || depth > 16) return PictureProblem::Unreadable;
  const PictureProblem sides = CheckSides(width, height, maxSide, out);
  if (sides != PictureProblem::None) return sides;
  // The filtered rows the compressed data must unpack to.
  const uint64_t rowBytes = 1 + (width * uint64_t(channels * depth) + 7) / 8;
  if (height * rowBytes > kPngMaxRatio * fileSize) return PictureProblem::TooLarge;
  return PictureProblem::None;
}

PictureProblem ReadJpegHeader(const uint8_t* data, size_t size, uint64_t fileSize, int maxSide, Header* out) {
  // Walks the marker segments up to the frame header (SOF0..SOF15 but for
  // DHT, JPG and DAC).
  size_t at = 2;
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return PictureProblem::Unreadable;
    const uint8_t marker = data[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    const size_t length = size_t(data[at + 2]) << 8 | data[at + 3];
    if (length < 2) return PictureProblem::Unreadable;
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (length < 7 || at + 9 > size) return PictureProblem::Unreadable;
      const uint64_t height = uint64_t(data[at + 5]) << 8 | data[at + 6];
      const uint64_t width = uint64_t(data[at + 7]) << 8 | data[at + 8];
      const PictureProblem sides = CheckSides(width, height, maxSide, out);
      if (sides != PictureProblem::None) return sides;
      if (width * height > kJpegPixelsPerByte * fileSize) return PictureProblem::TooLarge;
      return PictureProblem::None;
    }
    if (marker == 0xD9 || marker == 0xDA) return PictureProblem::Unreadable;  // end or data before any frame
    at += 2 + length;
  }
  return PictureProblem::Unreadable;
}

PictureProblem ReadDdsHeader(const uint8_t* data, size_t size, uint64_t fileSize, int maxSide, Header* out) {
  if (size < 128 || Read32(data + 4) != 124) return PictureProblem::Unreadable;
  const PictureProblem sides = CheckSides(Read32(data + 16), Read32(data + 12), maxSide, out);
  if (sides != PictureProblem::None) return sides;
  const uint32_t flags = Read32(data + 80), fourCC = Read32(data + 84);
  const uint64_t blocks = uint64_t(out->width + 3) / 4 * (uint64_t(out->height + 3) / 4);
  uint64_t needed = 0;
  if ((flags & 0x4) != 0) {  // compressed
    if (fourCC == uint32_t(FMT_DXT1)) {
      needed = blocks * 8;
    } else if (fourCC == uint32_t(FMT_DXT3) || fourCC == uint32_t(FMT_DXT5)) {
      needed = blocks * 16;
    } else {
      return PictureProblem::Unreadable;
    }
  } else {
    if ((flags & 0x40) == 0 || Read32(data + 88) != 32) return PictureProblem::Unreadable;
    needed = uint64_t(out->width) * uint64_t(out->height) * 4;
  }
  // The data of the first level is exactly this long.
  return needed > fileSize - 128 ? PictureProblem::TooLarge : PictureProblem::None;
}

PictureProblem ReadHeader(const uint8_t* data, size_t size, uint64_t fileSize, int maxSide, Header* out) {
  if (data == nullptr || size < 4 || fileSize < size) return PictureProblem::Unreadable;
  if (data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') {
    out->kind = Kind::Png;
    return ReadPngHeader(data, size, fileSize, maxSide, out);
  }
  if (data[0] == 0xFF && data[1] == 0xD8) {
    out->kind = Kind::Jpeg;
    return ReadJpegHeader(data, size, fileSize, maxSide, out);
  }
  if (std::memcmp(data, "DDS ", 4) == 0) {
    out->kind = Kind::Dds;
    return ReadDdsHeader(data, size, fileSize, maxSide, out);
  }
  return PictureProblem::Unreadable;
}

PictureProblem ReadHeader(const uint8_t* data, size_t size, int maxSide, Header* out) {
  return ReadHeader(data, size, size, maxSide, out);
}

// --- PNG ---

struct PngSource {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void PngRead(png_structp png, png_bytep into, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source->size - source->at) png_error(png, "truncated");
  std::memcpy(into, source->data + source->at, count);
  source->at += count;
}

void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngQuiet(png_structp, png_const_charp) {}

// Rows go straight into `pixels` as B, G, R, A bytes. Only plain values live
// in the frame that the error jump leaves; libpng frees its own memory.
bool DecodePngGeneral(const Header& header, const uint8_t* data, size_t size, uint32_t* pixels) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngQuiet);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngSource source{data, size, 0};
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &source, PngRead);
#if defined(PNG_IGNORE_ADLER32) && defined(PNG_SET_OPTION_SUPPORTED)
    // Every chunk's CRC is still checked over the same bytes: the compressed
    // stream's own sum adds only time (a sixth of the decoding).
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    // Only the pixels are wanted: every ancillary chunk but the transparency
    // is read past in small pieces and dropped. Handed to libpng's own
    // handlers, a text or profile chunk is allocated whole at the length it
    // claims first, and a damaged length claims up to 2 GB (libpng only
    // warns about it); read past, it costs nothing, and a length that runs
    // beyond the file just ends the file early.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    if (png_get_image_width(png, info) == png_uint_32(header.width) &&
        png_get_image_height(png, info) == png_uint_32(header.height)) {
      const int colourType = png_get_color_type(png, info);
      png_set_expand(png);  // palettes, small greys and tRNS to 8-bit channels with alpha
      png_set_scale_16(png);
      if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
      png_set_bgr(png);
      png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // opaque where the file has no alpha
      const int passes = png_set_interlace_handling(png);
      png_read_update_info(png, info);
      if (png_get_rowbytes(png, info) == size_t(header.width) * 4) {
        for (int pass = 0; pass < passes; ++pass) {
          for (int y = 0; y < header.height; ++y) {
            png_read_row(png, reinterpret_cast<png_bytep>(pixels + size_t(y) * size_t(header.width)), nullptr);
          }
        }
        ok = true;
      }
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

// The kit's own layout takes the quick path where the buffer has room for
// its filtered rows; anything it does not take goes the general way.
bool DecodePng(const Header& header, const uint8_t* data, size_t size, uint32_t* pixels, bool roomForRows) {
  if (roomForRows &&
      DecodePngRgba8(data, size, header.width, header.height, reinterpret_cast<uint8_t*>(pixels))) {
    return true;
  }
  return DecodePngGeneral(header, data, size, pixels);
}

// --- JPEG ---

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr) {}

#if !defined(JCS_ALPHA_EXTENSIONS)
// Without the library's B, G, R, A output, rows come as R, G, B into a row
// of the library's own pool, which it frees however decoding ends.
void RgbToArgb(const JSAMPLE* rgb, uint32_t* out, int width) {
  for (int x = 0; x < width; ++x) out[x] = ColorARGB(255, rgb[x * 3], rgb[x * 3 + 1], rgb[x * 3 + 2]);
}
#endif

// Kept apart from DecodeJpeg so that no object with a destructor lives in
// the frame that longjmp leaves: the rows are the caller's, any work row is
// the library's.
bool ReadJpeg(jpeg_decompress_struct* info, const Header& header, const uint8_t* data, size_t size,
              uint32_t* pixels) {
  jpeg_mem_src(info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
  if (info->image_width != JDIMENSION(header.width) || info->image_height != JDIMENSION(header.height)) return false;
#if defined(JCS_ALPHA_EXTENSIONS)
  info->out_color_space = JCS_EXT_BGRA;  // 0xAARRGGBB words, alpha 255
#else
  info->out_color_space = JCS_RGB;
#endif
  jpeg_start_decompress(info);
  if (info->output_width != JDIMENSION(header.width) || info->output_height != JDIMENSION(header.height)) {
    return false;
  }
#if defined(JCS_ALPHA_EXTENSIONS)
  if (info->output_components != 4) return false;
  while (info->output_scanline < info->output_height) {
    JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(pixels + size_t(info->output_scanline) * size_t(header.width))};
    if (jpeg_read_scanlines(info, rows, 1) != 1) return false;
  }
#else
  if (info->output_components != 3) return false;
  JSAMPARRAY row = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                              JDIMENSION(header.width) * 3, 1);
  while (info->output_scanline < info->output_height) {
    const size_t y = info->output_scanline;
    if (jpeg_read_scanlines(info, row, 1) != 1) return false;
    RgbToArgb(row[0], pixels + y * size_t(header.width), header.width);
  }
#endif
  jpeg_finish_decompress(info);
  return true;
}

// A file cut short or with damaged data still decodes (the library fills
// in what is missing) but is reported through `incomplete`.
bool DecodeJpeg(const Header& header, const uint8_t* data, size_t size, uint32_t* pixels, bool* incomplete) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.manager.output_message = JpegQuiet;
  jpeg_create_decompress(&info);
  bool ok = false;
  if (setjmp(error.jump) == 0) ok = ReadJpeg(&info, header, data, size, pixels);
  *incomplete = ok && error.manager.num_warnings > 0;
  jpeg_destroy_decompress(&info);
  return ok;
}

// --- DDS ---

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

// ReadDdsHeader has checked the format and that the file holds the data.
bool DecodeDds(const Header& header, const uint8_t* data, uint32_t* pixels) {
  const int width = header.width, height = header.height;
  const uint8_t* format = data + 76;
  const uint32_t flags = Read32(format + 4), fourCC = Read32(format + 8);
  const uint8_t* body = data + 128;
  const size_t blocksX = size_t(width + 3) / 4, blocksY = size_t(height + 3) / 4;

  if ((flags & 0x4) != 0) {  // compressed
    const size_t blockBytes = fourCC == uint32_t(FMT_DXT1) ? 8 : 16;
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
            pixels[y * size_t(width) + x] = (colours[i] & 0x00FFFFFFu) | (uint32_t(alpha[i]) << 24);
          }
        }
      }
    }
    return true;
  }

  // Uncompressed 32-bit with masks.
  const uint32_t masks[4] = {Read32(format + 16), Read32(format + 20), Read32(format + 24),
                             (flags & 0x1) != 0 ? Read32(format + 28) : 0};
  const auto extract = [](uint32_t v, uint32_t mask) -> uint32_t {
    if (mask == 0) return 255;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const uint32_t bits = mask >> shift;
    return bits == 0 ? 0 : ((v & mask) >> shift) * 255 / bits;
  };
  const size_t count = size_t(width) * size_t(height);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t v = Read32(body + i * 4);
    pixels[i] = ColorARGB(int(extract(v, masks[3])), int(extract(v, masks[0])), int(extract(v, masks[1])),
                          int(extract(v, masks[2])));
  }
  return true;
}

// The pixels DecodeInto writes, and the spare bytes past them that the
// quick PNG path unfilters in.
size_t DecodeBytes(const Header& header) {
  return size_t(header.width) * size_t(header.height) * 4 + PngRowsSpare(header.height);
}

// Decodes a picture whose header was read into width x height pixels,
// rows without gaps; `incomplete` as Image::incomplete. `pixels` holds
// DecodeBytes(header) bytes.
bool DecodeInto(const Header& header, const uint8_t* data, size_t size, uint32_t* pixels, bool* incomplete) {
  *incomplete = false;
  switch (header.kind) {
    case Kind::Png:
      return DecodePng(header, data, size, pixels, true);
    case Kind::Jpeg:
      return DecodeJpeg(header, data, size, pixels, incomplete);
    case Kind::Dds:
      return DecodeDds(header, data, pixels);
  }
  return false;
}

// Which source pixels each pixel of one axis of the stretched picture takes,
// and how much of each: enlarging interpolates linearly between pixel
// centres, reducing averages the covered source pixels.
struct AxisTaps {
  std::vector<int> first;  // per pixel, its first tap; one more at the end
  std::vector<int> source;
  std::vector<float> weight;
};

AxisTaps MakeTaps(int srcLen, int dstLen) {
  AxisTaps taps;
  taps.first.reserve(size_t(dstLen) + 1);
  const double scale = double(srcLen) / double(dstLen);
  for (int i = 0; i < dstLen; ++i) {
    taps.first.push_back(int(taps.source.size()));
    if (dstLen >= srcLen) {
      const double pos = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(srcLen - 1));
      const int i0 = int(pos);
      const double f = pos - i0;
      taps.source.push_back(i0);
      taps.weight.push_back(float(1 - f));
      taps.source.push_back(std::min(i0 + 1, srcLen - 1));
      taps.weight.push_back(float(f));
    } else {
      const int from = int(i * scale), to = std::max(from + 1, int((i + 1) * scale));
      for (int k = from; k < to; ++k) {
        taps.source.push_back(k);
        taps.weight.push_back(float(1.0 / (to - from)));
      }
    }
  }
  taps.first.push_back(int(taps.source.size()));
  return taps;
}

// The four channels of a pixel as lanes of one register.
using Channels = float __attribute__((vector_size(16)));

Channels ToChannels(uint32_t pixel) {
  using Bytes = uint8_t __attribute__((vector_size(4)));
  using Ints = int32_t __attribute__((vector_size(16)));
  Bytes bytes;
  std::memcpy(&bytes, &pixel, 4);
  return __builtin_convertvector(__builtin_convertvector(bytes, Ints), Channels);
}

uint32_t ToPixel(Channels value) {
  using Ints = int32_t __attribute__((vector_size(16)));
  const Ints rounded = __builtin_convertvector(value + 0.5f, Ints);
  uint32_t pixel = 0;
  for (int c = 0; c < 4; ++c) pixel |= uint32_t(std::clamp(rounded[c], 0, 255)) << (8 * c);
  return pixel;
}

// Stretches sw x sh pixels into dw x dh pixels of `format` at `out` (rows
// without gaps), across then down, keeping the sums unrounded until the
// end. Only the two source rows last stretched across are kept.
//
// A side that keeps its length takes each source pixel whole (weights 1 and
// 0), so it is copied rather than weighed: the same values, and a picture
// of the texture's size in another format is only converted.
void Stretch(const uint32_t* source, int sw, int sh, uint8_t* out, int dw, int dh, Format format) {
  const int bpp = BytesPerPixel(format);
  if (sw == dw && sh == dh) {
    for (int y = 0; y < dh; ++y) {
      const uint32_t* from = source + size_t(y) * size_t(sw);
      uint8_t* line = out + size_t(y) * size_t(dw) * size_t(bpp);
      if (bpp == 4) {
        std::memcpy(line, from, size_t(dw) * 4);
      } else {
        for (int x = 0; x < dw; ++x) WriteArgb(format, line + size_t(x) * size_t(bpp), from[x]);
      }
    }
    return;
  }
  const AxisTaps across = MakeTaps(sw, dw), down = MakeTaps(sh, dh);
  std::vector<Channels> rows(static_cast<size_t>(dw) * 2), sum(static_cast<size_t>(dw));
  int rowOf[2] = {-1, -1};
  const auto stretchedRow = [&](int y) -> const Channels* {
    Channels* row = rows.data() + size_t(y & 1) * size_t(dw);
    if (rowOf[y & 1] == y) return row;
    rowOf[y & 1] = y;
    const uint32_t* from = source + size_t(y) * size_t(sw);
    if (sw == dw) {
      for (int x = 0; x < dw; ++x) row[x] = ToChannels(from[x]);
      return row;
    }
    for (int x = 0; x < dw; ++x) {
      Channels value{};
      for (int t = across.first[size_t(x)]; t < across.first[size_t(x) + 1]; ++t) {
        value += across.weight[size_t(t)] * ToChannels(from[across.source[size_t(t)]]);
      }
      row[x] = value;
    }
    return row;
  };
  for (int y = 0; y < dh; ++y) {
    std::fill(sum.begin(), sum.end(), Channels{});
    for (int t = down.first[size_t(y)]; t < down.first[size_t(y) + 1]; ++t) {
      const Channels* row = stretchedRow(down.source[size_t(t)]);
      const float weight = down.weight[size_t(t)];
      for (int x = 0; x < dw; ++x) sum[size_t(x)] += weight * row[x];
    }
    uint8_t* line = out + size_t(y) * size_t(dw) * size_t(bpp);
    if (bpp == 4) {
      for (int x = 0; x < dw; ++x) {
        const uint32_t pixel = ToPixel(sum[size_t(x)]);
        std::memcpy(line + size_t(x) * 4, &pixel, 4);
      }
    } else {
      for (int x = 0; x < dw; ++x) WriteArgb(format, line + size_t(x) * size_t(bpp), ToPixel(sum[size_t(x)]));
    }
  }
}

// The buffer a picture is decoded into before it is stretched, one a thread
// and kept from picture to picture so that its pages are not brought in
// again each time; let go of when a picture needed more than `kKeptScratch`.
constexpr size_t kKeptScratch = size_t{16} << 20;

struct DecodeScratch {
  PixelMemory bytes;
  size_t size = 0;
};

uint32_t* TakeDecodeScratch(size_t bytes, DecodeScratch** holder) {
  thread_local DecodeScratch scratch;
  if (scratch.size < bytes) {
    scratch.bytes.reset();
    scratch.bytes = AllocatePixels(bytes);
    scratch.size = bytes;
  }
  *holder = &scratch;
  return reinterpret_cast<uint32_t*>(scratch.bytes.get());
}

void ReleaseLargeScratch(DecodeScratch* scratch) {
  if (scratch->size > kKeptScratch) {
    scratch->bytes.reset();
    scratch->size = 0;
  }
}

// The longest side a texture of this device may get from a picture.
int SideLimit(const DeviceCaps& caps) {
  int limit = kMaxPictureSide;
  if (caps.maxTextureWidth > 0) limit = std::min(limit, caps.maxTextureWidth);
  if (caps.maxTextureHeight > 0) limit = std::min(limit, caps.maxTextureHeight);
  return limit;
}

}  // namespace

PictureProblem DecodeImage(const void* data, size_t size, int maxSide, Image* out) {
  *out = Image{};
  const auto* bytes = static_cast<const uint8_t*>(data);
  Header header;
  const PictureProblem problem = ReadHeader(bytes, size, maxSide, &header);
  if (problem != PictureProblem::None) return problem;
  out->width = header.width;
  out->height = header.height;
  out->pixels.resize((DecodeBytes(header) + 3) / 4);
  if (!DecodeInto(header, bytes, size, out->pixels.data(), &out->incomplete)) {
    *out = Image{};
    return PictureProblem::Unreadable;
  }
  out->pixels.resize(size_t(header.width) * size_t(header.height));
  return PictureProblem::None;
}

bool DecodeImage(const void* data, size_t size, Image* out) {
  return DecodeImage(data, size, kMaxPictureSide, out) == PictureProblem::None;
}

PictureProblem DecodePngGeneral(const void* data, size_t size, Image* out) {
  *out = Image{};
  const auto* bytes = static_cast<const uint8_t*>(data);
  Header header;
  const PictureProblem problem = ReadHeader(bytes, size, kMaxPictureSide, &header);
  if (problem != PictureProblem::None) return problem;
  if (header.kind != Kind::Png) return PictureProblem::Unreadable;
  out->width = header.width;
  out->height = header.height;
  out->pixels.resize(size_t(header.width) * size_t(header.height));
  if (!DecodePng(header, bytes, size, out->pixels.data(), false)) {
    *out = Image{};
    return PictureProblem::Unreadable;
  }
  return PictureProblem::None;
}

Image ScaleImage(const Image& source, int width, int height) {
  if (source.width < 1 || source.height < 1 || width < 1 || height < 1) return Image{};
  if (width == source.width && height == source.height) return source;
  if (source.pixels.size() < size_t(source.width) * size_t(source.height)) return Image{};
  Image out;
  out.width = width;
  out.height = height;
  out.pixels.resize(size_t(width) * size_t(height));
  Stretch(source.pixels.data(), source.width, source.height, reinterpret_cast<uint8_t*>(out.pixels.data()), width,
          height, FMT_A8R8G8B8);
  return out;
}

int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

namespace {

// The texture a picture with this header makes: its size and format.
void PlanFromHeader(const Header& header, int width, int height, Format format, const DeviceCaps& caps,
                    PreparedTexture* out) {
  out->info.width = header.width;
  out->info.height = header.height;
  if (width <= 0) width = NextPowerOfTwo(header.width);
  if (height <= 0) height = NextPowerOfTwo(header.height);
  while (caps.maxTextureWidth > 0 && width > caps.maxTextureWidth) width /= 2;
  while (caps.maxTextureHeight > 0 && height > caps.maxTextureHeight) height /= 2;
  out->width = width;
  out->height = height;
  out->format = format == FMT_UNKNOWN ? FMT_A8R8G8B8 : format;
}

}  // namespace

bool PlanTexture(const void* head, size_t headSize, uint64_t fileSize, int width, int height, Format format,
                 const DeviceCaps& caps, PreparedTexture* out) {
  *out = PreparedTexture{};
  Header header;
  out->info.problem =
      ReadHeader(static_cast<const uint8_t*>(head), headSize, fileSize, SideLimit(caps), &header);
  if (out->info.problem != PictureProblem::None) return false;
  PlanFromHeader(header, width, height, format, caps, out);
  return true;
}

bool PlanTextureFromFile(std::wstring_view path, int width, int height, Format format, const DeviceCaps& caps,
                         PreparedTexture* out) {
  *out = PreparedTexture{};
  out->info.problem = PictureProblem::Unreadable;
  FILE* file = OpenForReading(path, FileKind::Picture);
  if (file == nullptr) return false;
  struct stat st {};
  std::vector<unsigned char> head;
  if (::fstat(::fileno(file), &st) == 0 && st.st_size > 0) {
    // PNG and DDS headers sit at the start; a JPEG's frame header follows
    // its tables, which this covers but for unusually large metadata.
    head.resize(size_t(std::min<off_t>(st.st_size, 64 << 10)));
    head.resize(std::fread(head.data(), 1, head.size(), file));
  }
  std::fclose(file);
  if (head.empty()) return false;
  if (PlanTexture(head.data(), head.size(), uint64_t(st.st_size), width, height, format, caps, out)) return true;
  if (head.size() == uint64_t(st.st_size) || out->info.problem != PictureProblem::Unreadable) return false;
  if (!ReadWholeFile(path, head, FileKind::Picture) || head.empty()) return false;
  return PlanTexture(head.data(), head.size(), head.size(), width, height, format, caps, out);
}

bool PrepareTexture(const void* data, size_t size, int width, int height, Format format, const DeviceCaps& caps,
                    PreparedTexture* out) {
  *out = PreparedTexture{};
  const auto* bytes = static_cast<const uint8_t*>(data);
  Header header;
  out->info.problem = ReadHeader(bytes, size, SideLimit(caps), &header);
  if (out->info.problem != PictureProblem::None) return false;
  PlanFromHeader(header, width, height, format, caps, out);
  width = out->width;
  height = out->height;
  format = out->format;
  const int bpp = BytesPerPixel(format);
  const size_t count = size_t(width) * size_t(height);
  // A block format or nonsense size: nothing to prepare, the device refuses it.
  if (bpp == 0 || width < 1 || height < 1) return true;
  const bool sameSize = width == header.width && height == header.height;
  if (sameSize && bpp == 4) {
    // The common case: the picture goes straight into the texture's pixels
    // (with room past them for the quick PNG path's filtered rows).
    out->pixels = AllocatePixels(DecodeBytes(header));
    if (DecodeInto(header, bytes, size, reinterpret_cast<uint32_t*>(out->pixels.get()), &out->info.incomplete)) {
      return true;
    }
  } else {
    DecodeScratch* scratch = nullptr;
    uint32_t* decoded = TakeDecodeScratch(DecodeBytes(header), &scratch);
    if (DecodeInto(header, bytes, size, decoded, &out->info.incomplete)) {
      out->pixels = AllocatePixels(count * size_t(bpp));
      Stretch(decoded, header.width, header.height, out->pixels.get(), width, height, format);
      ReleaseLargeScratch(scratch);
      return true;
    }
    ReleaseLargeScratch(scratch);
  }
  out->pixels.reset();
  out->info.problem = PictureProblem::Unreadable;
  return false;
}

Result CreateTextureFromPrepared(iDevice& device, PreparedTexture& prepared, int levels, unsigned usage, Pool pool,
                                 std::shared_ptr<iTexture>* out) {
  if (out == nullptr) return GFX_E_INVALIDCALL;
  out->reset();
  std::shared_ptr<iTexture> texture;
  const Result created =
      device.CreateTexture(prepared.width, prepared.height, levels, usage, prepared.format, pool, &texture);
  if (Failed(created)) return created;
  if (!prepared.pixels) return GFX_E_FAIL;
  if (auto* own = dynamic_cast<cTextureBase*>(texture.get()); own != nullptr && own->AdoptPixels(prepared.pixels)) {
    *out = std::move(texture);
    return GFX_OK;
  }
  // Some other kind of texture: copied in through a lock.
  LockedRect locked;
  if (Failed(texture->LockRect(0, &locked, nullptr, LOCK_NONE))) return GFX_E_FAIL;
  const size_t rowBytes = size_t(prepared.width) * size_t(BytesPerPixel(prepared.format));
  for (int y = 0; y < prepared.height; ++y) {
    std::memcpy(static_cast<uint8_t*>(locked.bits) + size_t(y) * size_t(locked.pitch),
                prepared.pixels.get() + size_t(y) * rowBytes, rowBytes);
  }
  texture->UnlockRect(0);
  prepared.pixels.reset();
  *out = std::move(texture);
  return GFX_OK;
}

Result CreateTextureFromMemory(iDevice& device, const void* data, size_t size, int width, int height, int levels,
                               unsigned usage, Format format, Pool pool, std::shared_ptr<iTexture>* out,
                               ImageInfo* info) {
  if (out == nullptr) return GFX_E_INVALIDCALL;
  out->reset();
  if ((usage & USAGE_RENDERTARGET) != 0) return GFX_E_INVALIDCALL;
  PreparedTexture prepared;
  const bool ok = PrepareTexture(data, size, width, height, format, device.GetDeviceCaps(), &prepared);
  if (info != nullptr) *info = prepared.info;
  if (!ok) return GFX_E_FAIL;
  return CreateTextureFromPrepared(device, prepared, levels, usage, pool, out);
}

Result CreateTextureFromFile(iDevice& device, std::wstring_view path, int width, int height, int levels,
                             unsigned usage, Format format, Pool pool, std::shared_ptr<iTexture>* out,
                             ImageInfo* info) {
  if (out != nullptr) out->reset();
  if (info != nullptr) *info = ImageInfo{};
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(path, bytes, FileKind::Picture) || bytes.empty()) return GFX_E_FAIL;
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
