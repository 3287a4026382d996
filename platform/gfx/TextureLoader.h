#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gfx/DeviceCommon.h"
#include "platform/gfx/Graphics.h"

namespace plat {

// A decoded picture: 0xAARRGGBB pixels, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  // Decoded, but the file ended or was damaged before its last row (a JPEG
  // cut short): what is missing is filled in, and the loader says so.
  bool incomplete = false;
};

// Why a picture was not decoded.
enum class PictureProblem {
  None,
  Unreadable,  // not a PNG, JPEG or DDS picture, or a damaged one
  TooLarge,    // claims more pixels than its file can hold, or a side above the limit
};

// The longest side any picture may have; a device whose largest texture is
// smaller lowers it further.
constexpr int kMaxPictureSide = 16384;

// Decodes PNG, JPEG and DDS (DXT1, DXT3, DXT5 and uncompressed 32-bit)
// pictures by their content, not their name. False, with `out` empty, for
// anything else or anything damaged. Before anything is allocated the size
// a picture claims is checked against what its file can hold (the exact
// data size of a DDS, the largest compression ratio of PNG and of JPEG), so
// a small damaged file never costs more than a bounded multiple of its size.
bool DecodeImage(const void* data, size_t size, Image* out);
PictureProblem DecodeImage(const void* data, size_t size, int maxSide, Image* out);

// Decodes a PNG the general way alone, never by the quick path for the
// kit's own layout: what that path must give the same pixels as.
PictureProblem DecodePngGeneral(const void* data, size_t size, Image* out);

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
  PictureProblem problem = PictureProblem::None;
  bool incomplete = false;  // as Image::incomplete
};

// The half of loading a texture that needs no device: the picture decoded,
// brought to the texture's size and written in the texture's format. It
// touches nothing shared, so pictures can be prepared on worker threads
// while the thread of the device makes the textures from them.
struct PreparedTexture {
  int width = 0;  // of the texture
  int height = 0;
  Format format = FMT_UNKNOWN;
  ImageInfo info;
  PixelMemory pixels;  // width x height x BytesPerPixel(format), rows without gaps
};

// Prepares a texture from the bytes of a picture file for a device with
// these capabilities. False, with `out->info.problem` saying why, when the
// picture cannot be used.
bool PrepareTexture(const void* data, size_t size, int width, int height, Format format, const DeviceCaps& caps,
                    PreparedTexture* out);
// What PrepareTexture would make of a picture, read from its header alone:
// the picture's size and problem in `out->info`, the texture's size and
// format; no pixels. `head` is the first `headSize` bytes of a file of
// `fileSize` bytes, whose whole length bounds what the header may claim.
// False, with the problem, when the header already shows the picture
// cannot be used; a header that lies past `head` reads as Unreadable.
bool PlanTexture(const void* head, size_t headSize, uint64_t fileSize, int width, int height, Format format,
                 const DeviceCaps& caps, PreparedTexture* out);
// As PlanTexture, reading the head of a picture file (the whole file only
// where its header lies further in). Unreadable for a file that is missing,
// empty or refused.
bool PlanTextureFromFile(std::wstring_view path, int width, int height, Format format, const DeviceCaps& caps,
                         PreparedTexture* out);
// The half on the device's thread: makes the texture and hands it the
// prepared pixels, which it keeps without a copy. `prepared` is left empty.
Result CreateTextureFromPrepared(iDevice& device, PreparedTexture& prepared, int levels, unsigned usage, Pool pool,
                                 std::shared_ptr<iTexture>* out);

// Creates a texture from a picture file or from the bytes of one. `format`
// FMT_UNKNOWN keeps the picture's own layout (A8R8G8B8 here); levels 0 and 1
// give one level. Managed textures keep their pixels on the CPU side, so
// alpha tests read the loaded picture. GFX_E_FAIL for a missing or
// unreadable file; `info`, when given, also says what was wrong with the
// picture.
Result CreateTextureFromFile(iDevice& device, std::wstring_view path, int width, int height, int levels,
                             unsigned usage, Format format, Pool pool, std::shared_ptr<iTexture>* out,
                             ImageInfo* info = nullptr);
Result CreateTextureFromMemory(iDevice& device, const void* data, size_t size, int width, int height,
                               int levels, unsigned usage, Format format, Pool pool,
                               std::shared_ptr<iTexture>* out, ImageInfo* info = nullptr);

// Writes 0xAARRGGBB pixels (top row first) as a PNG file with alpha.
bool WritePng(std::string_view utf8Path, const uint32_t* pixels, int width, int height);

}  // namespace plat
