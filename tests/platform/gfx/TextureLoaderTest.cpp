/*
 * Decodes, scales, plans and prepares pictures built in memory, and checks both the pixels and the
 * refusals. The helpers make DDS, JPEG and PNG bytes, some of them honest and some with headers
 * that claim far more than the data holds. The tests pass these bytes to DecodeImage, or further
 * on to PrepareTexture and PlanTextureFromFile, and look at the reported problem as well as at
 * what is left in the output. Scaling is compared with a plain reference written out here, and
 * pixel memory is tried on both sides of a size limit.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <jpeglib.h>

#include <cstring>
#include <cmath>
#include <random>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gfx/TextureLoader.h"
#include "platform/gfx/cRecorder.h"
#include "tests/support/LargestAllocation.h"
#include "tests/support/PngChunks.h"
#include "tests/support/TempFolder.h"

using namespace plat;

namespace {

// Gives the 4 magic bytes and the 124 byte header with just the fields set below; the rest stays
// zero. The caller appends the compressed blocks, so the sizes announced here and the data that
// follows can be made to disagree.
std::vector<uint8_t> DdsHeader(int width, int height, uint32_t fourCC) {
  std::vector<uint8_t> d(128, 0);
  // Copies in the machine's own byte order, which is the little-endian order of DDS only on a
  // little-endian machine.
  auto put = [&d](size_t at, uint32_t v) { std::memcpy(&d[at], &v, 4); };
  std::memcpy(d.data(), "DDS ", 4);
  put(4, 124);
  // Height comes before width in this header.
  put(12, uint32_t(height));
  put(16, uint32_t(width));
  put(76, 32);
  put(80, 0x4);  // compressed
  put(84, fourCC);
  return d;
}

// Compresses a picture of one colour. JPEG is lossy, so tests that look at the decoded colour
// allow a small difference.
std::string JpegOf(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  // The error handler has to be in place before jpeg_create_compress, which already reports
  // through it. The standard one ends the process on a fatal error.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer of size 0 makes the library allocate the output itself; it must be
  // released with free once copied.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(size_t(width) * 3);
  for (int x = 0; x < width; ++x) {
    row[size_t(x) * 3] = r;
    row[size_t(x) * 3 + 1] = g;
    row[size_t(x) * 3 + 2] = b;
  }
  // All rows are alike, so the same one is handed over each time. The library advances
  // next_scanline, which ends the loop.
  while (info.next_scanline < info.image_height) {
    unsigned char* rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  // Buffer and size are final only after this call, so the copy into the string has to come later.
  jpeg_finish_compress(&info);
  std::string out(reinterpret_cast<char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

// Writes the most significant byte first, as PNG wants it: 4000 becomes 00 00 0F A0. The string
// must already hold four bytes from the given offset on.
void PutBigEndian(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char(v >> (24 - 8 * i));
}

// A PNG whose header says width x height, with a correct checksum, and
// whose data (a little zlib stream) holds almost nothing.
std::string PngClaiming(uint32_t width, uint32_t height) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  // The length field counts the data alone, while the checksum covers the name and the data. A
  // wrong checksum could get the picture refused for that reason and hide what the test is after.
  const auto chunk = [&png](const char* name, const std::string& data) {
    std::string body = std::string(name, 4) + data;
    std::string length(4, '\0'), crc(4, '\0');
    PutBigEndian(length, 0, uint32_t(data.size()));
    PutBigEndian(crc, 0, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    png += length + body + crc;
  };
  std::string header(13, '\0');
  PutBigEndian(header, 0, width);
  PutBigEndian(header, 4, height);
  header[8] = 8;  // depth
  header[9] = 6;  // RGBA
  chunk("IHDR", header);
  // The length is given because the stream contains zero bytes, at the first of which a plain C
  // string would end.
  chunk("IDAT", std::string("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9));
  chunk("IEND", "");
  return png;
}

// A small JPEG whose frame header says width x height instead.
std::string JpegClaiming(const std::string& jpeg, uint16_t width, uint16_t height) {
  // Works on a copy, which comes back unchanged if no baseline frame header (0xC0) is found.
  std::string out = jpeg;
  // Starts behind the two byte start marker and goes from segment to segment. The bound keeps the
  // size bytes written below, up to offset 8, inside the string.
  for (size_t at = 2; at + 9 < out.size();) {
    const uint8_t marker = uint8_t(out[at + 1]);
    const size_t length = size_t(uint8_t(out[at + 2])) << 8 | uint8_t(out[at + 3]);
    if (marker == 0xC0) {
      // Behind the marker come two bytes of length and one of precision, then height and width,
      // high byte first. A width of 11017 is 0x2B09 and is stored as 2B 09.
      out[at + 5] = char(height >> 8);
      out[at + 6] = char(height & 0xFF);
      out[at + 7] = char(width >> 8);
      out[at + 8] = char(width & 0xFF);
      break;
    }
    // The stored length includes its own two bytes but not the two of the marker.
    at += 2 + length;
  }
  return out;
}

}  // namespace

TEST(TextureLoader, DecodesDxt1WithItsTransparentMode) {
  auto dds = DdsHeader(4, 4, FMT_DXT1);
  // Four-colour block: red, blue; pixels 0..3 use indices 0, 1, 2, 3.
  const uint8_t fourColour[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
  // Both colours are 5:6:5 values stored low byte first: 0xF800 is red, 0x001F blue. The first
  // being the greater selects the four colour mode. Indices are read from the low bits up, so
  // 0xE4, binary 11 10 01 00, gives 0, 1, 2, 3.
  dds.insert(dds.end(), fourColour, fourColour + 8);
  Image image;
  ASSERT_TRUE(DecodeImage(dds.data(), dds.size(), &image));
  ASSERT_EQ(image.width, 4);
  EXPECT_EQ(image.pixels[0], 0xFFFF0000u);
  EXPECT_EQ(image.pixels[1], 0xFF0000FFu);
  EXPECT_EQ(image.pixels[2], ColorARGB(255, 170, 0, 85));  // two thirds red
  // Pixel 4 opens the second row, whose index byte is 0, so it is red again. This shows that rows
  // are taken from separate bytes.
  EXPECT_EQ(image.pixels[4], 0xFFFF0000u);

  // Colours swapped: three colours and transparent black at index 3.
  auto three = DdsHeader(4, 4, FMT_DXT1);
  const uint8_t threeColour[8] = {0x1F, 0x00, 0x00, 0xF8, 0xC0, 0, 0, 0};
  // Now 0x001F comes first and is the smaller, which selects the three colour mode. 0xC0 gives
  // pixels 0 to 2 index 0, blue, and pixel 3 index 3.
  three.insert(three.end(), threeColour, threeColour + 8);
  // The image still holds the picture decoded above, so this also checks that old pixels are
  // replaced and not added to.
  ASSERT_TRUE(DecodeImage(three.data(), three.size(), &image));
  EXPECT_EQ(image.pixels[3], 0x00000000u);
  EXPECT_EQ(image.pixels[0], 0xFF0000FFu);
}

TEST(TextureLoader, DecodesDxt3AndDxt5Alpha) {
  auto dxt5 = DdsHeader(4, 4, FMT_DXT5);
  // alpha 255 and 0, eight-step table; pixels 0, 1, 2 use indices 0, 1, 2.
  const uint8_t block[16] = {255, 0, 0x88, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  // Alpha indices are three bits wide and run across byte borders: 0x88 followed by a zero byte
  // reads, from the low end, 000, 001, 010.
  dxt5.insert(dxt5.end(), block, block + 16);
  Image image;
  ASSERT_TRUE(DecodeImage(dxt5.data(), dxt5.size(), &image));
  EXPECT_EQ(image.pixels[0] >> 24, 255u);
  EXPECT_EQ(image.pixels[1] >> 24, 0u);
  // Index 2 lies one seventh of the way from 255 to 0: 6 * 255 / 7 = 218.57, cut to 218.
  EXPECT_EQ(image.pixels[2] >> 24, 218u);
  EXPECT_EQ(image.pixels[0] & 0xFFFFFF, 0xFFFFFFu);

  auto dxt3 = DdsHeader(4, 4, FMT_DXT3);
  const uint8_t block3[16] = {0x0F, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  // DXT3 stores four bits of alpha for each pixel, low half first. 0x0F gives pixel 0 the value
  // 15, widened to 255, and pixel 1 the value 0.
  dxt3.insert(dxt3.end(), block3, block3 + 16);
  ASSERT_TRUE(DecodeImage(dxt3.data(), dxt3.size(), &image));
  EXPECT_EQ(image.pixels[0] >> 24, 255u);
  EXPECT_EQ(image.pixels[1] >> 24, 0u);
}

TEST(TextureLoader, RefusesDamagedPictures) {
  std::vector<uint32_t> pixels(64, 0xFF336699);
  testsupport::TempFolder folder;
  ASSERT_TRUE(WritePng(folder.File("a.png"), pixels.data(), 8, 8));
  const std::string png = testsupport::ReadFileBytes(folder.File("a.png"));
  // Its first 40 bytes end inside the tables, before any frame header, so nothing can be decoded
  // from them. A cut within the picture's data is another matter, tested further down.
  const std::string jpeg = JpegOf(16, 8, 200, 100, 50);
  auto shortDds = DdsHeader(8, 8, FMT_DXT1);  // four blocks announced, one given
  // An 8 x 8 DXT1 picture needs four blocks of 8 bytes; this adds 8 bytes.
  shortDds.resize(shortDds.size() + 8);
  auto hugeDds = DdsHeader(1 << 20, 4, FMT_DXT1);
  const std::string garbage = "not a picture at all";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"truncated png", png.substr(0, png.size() / 2)},
      {"truncated jpeg", jpeg.substr(0, 40)},
      {"short dds", std::string(shortDds.begin(), shortDds.end())},
      {"huge dds", std::string(hugeDds.begin(), hugeDds.end())},
      {"garbage", garbage},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    // A new image for each case, so that the check for empty pixels sees only what this decode
    // left behind.
    Image image;
    EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), &image)) << c.name;
    EXPECT_TRUE(image.pixels.empty()) << c.name;
  }
  Image image;
  // The undamaged originals must load, or the refusals above would prove nothing about the damage.
  // PNG has to return the exact pixels, JPEG only nearly the same colour.
  ASSERT_TRUE(DecodeImage(png.data(), png.size(), &image));
  EXPECT_EQ(image.pixels, pixels);
  ASSERT_TRUE(DecodeImage(jpeg.data(), jpeg.size(), &image));
  EXPECT_EQ(image.width, 16);
  EXPECT_EQ(image.pixels[5] >> 24, 255u);
  EXPECT_NEAR(int((image.pixels[5] >> 16) & 0xFF), 200, 3);
  EXPECT_NEAR(int(image.pixels[5] & 0xFF), 50, 3);
}

// An ancillary chunk whose length field is damaged claims up to 2 GB: the
// picture is refused without the loader taking that memory (a whole one
// is passed over).
TEST(TextureLoader, AnAncillaryChunksLengthNeverSizesAnAllocation) {
  std::vector<uint32_t> pixels(64, 0xFF336699);
  testsupport::TempFolder folder;
  ASSERT_TRUE(WritePng(folder.File("a.png"), pixels.data(), 8, 8));
  const std::string png = testsupport::ReadFileBytes(folder.File("a.png"));
  // The explicit 8 keeps the zero byte that separates a tEXt chunk's keyword from its text.
  const std::string text = std::string("Comment\0", 8) + "a line of text";
  // 22 bytes: 8 for the keyword with its zero and 14 of text. With bit 30 set, the same length
  // claims a little over 1 GB.
  const uint32_t length = uint32_t(text.size());
  const struct {
    const char* name;
    const char* chunk;
    uint32_t claimed;
    bool loads;
  } cases[] = {
      {"text of its own length", "tEXt", length, true},
      {"text claiming 2 GB", "tEXt", 0x7FFFFFFFu, false},
      {"one bit flipped in a text's length", "tEXt", length | 0x40000000u, false},
      {"colour profile claiming 2 GB", "iCCP", 0x7FFFFFFFu, false},
      {"unknown chunk claiming 2 GB", "stUf", 0x7FFFFFFFu, false},
  };
  for (const auto& c : cases) {
    const std::string file = testsupport::WithChunkAfterHeader(png, c.chunk, text, c.claimed);
    // Both PNG decoders have to hold to this, so each damaged file goes through DecodeImage and
    // DecodePngGeneral.
    for (const bool general : {false, true}) {
      Image image;
      PictureProblem problem = PictureProblem::None;
      const long long largest = testsupport::LargestAllocationDuring([&] {
        problem = general ? DecodePngGeneral(file.data(), file.size(), &image)
                          : DecodeImage(file.data(), file.size(), kMaxPictureSide, &image);
      });
      const std::string what = std::string(c.name) + (general ? " (general way)" : "");
      EXPECT_EQ(problem, c.loads ? PictureProblem::None : PictureProblem::Unreadable) << what;
      // A refused picture must leave no pixels, not even some of them.
      EXPECT_EQ(image.pixels, c.loads ? pixels : std::vector<uint32_t>()) << what;
      // The picture itself needs 8 * 8 * 4 = 256 bytes, so 1 MB leaves ample room for the
      // decoder's working memory and still catches an allocation sized by the claim.
      EXPECT_LT(largest, 1 << 20) << what;
    }
  }
}

TEST(TextureLoader, ScalesUpBetweenPixelCentresAndDownByAverage) {
  // Going from 2 to 4, target pixel 1 has its centre at 1.5 / 2 - 0.5 = 0.25 in source terms, so
  // it gets 0.25 * 255 = 63.75, rounded to 64. Pixels 0 and 3 fall outside the source centres and
  // take the end colours. Going down to 1 averages both: 127.5 becomes 128.
  Image two{2, 1, {0xFF000000, 0xFFFFFFFF}};
  const Image four = ScaleImage(two, 4, 1);
  ASSERT_EQ(four.pixels.size(), 4u);
  EXPECT_EQ(four.pixels[0], 0xFF000000u);
  EXPECT_EQ(four.pixels[3], 0xFFFFFFFFu);
  EXPECT_EQ(four.pixels[1] & 0xFF, 64u);  // a quarter of the way
  const Image one = ScaleImage(two, 1, 1);
  EXPECT_EQ(one.pixels[0] & 0xFF, 128u);
  EXPECT_EQ(NextPowerOfTwo(1), 1);
  EXPECT_EQ(NextPowerOfTwo(600), 1024);
  EXPECT_EQ(NextPowerOfTwo(1024), 1024);
  // Zero gives 1, so the result can serve as a texture side even for an empty size.
  EXPECT_EQ(NextPowerOfTwo(0), 1);
}

// Asks for a size and format that differ from the picture's own, so the 16 x 8 JPEG has to be
// stretched to 32 x 32 and packed into 16 bits.
TEST(TextureLoader, TexturesFromMemoryTakeExplicitSizesAndFormats) {
  ResetRecordingConfig();
  auto graphics = CreateRecordingGraphics();
  PresentParams params;
  params.backBufferWidth = 64;
  params.backBufferHeight = 64;
  std::unique_ptr<iDevice> device;
  ASSERT_EQ(graphics->CreateDevice(nullptr, 0, &params, &device), GFX_OK);
  const std::string jpeg = JpegOf(16, 8, 255, 0, 0);
  std::shared_ptr<iTexture> texture;
  ASSERT_EQ(CreateTextureFromMemory(*device, jpeg.data(), jpeg.size(), 32, 32, 1, USAGE_NONE, FMT_R5G6B5,
                                    POOL_MANAGED, &texture),
            GFX_OK);
  SurfaceDesc desc;
  texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.width, 32);
  EXPECT_EQ(desc.format, FMT_R5G6B5);
  LockedRect locked;
  texture->LockRect(0, &locked, nullptr, LOCK_READONLY);
  uint16_t first = 0;
  // The pointer in locked is good only until UnlockRect, hence the copy first.
  std::memcpy(&first, locked.bits, 2);
  texture->UnlockRect(0);
  // In 5:6:5 the top five bits are red and the low five blue. Red has to be full, while blue may
  // be off by one step because of the JPEG.
  EXPECT_EQ(first >> 11, 31);  // red
  EXPECT_LT(first & 0x1F, 2);
}

// A picture claiming more pixels than its file can hold is refused before
// anything is allocated for it, whatever its kind.
TEST(TextureLoader, RefusesPicturesThatClaimMoreThanTheirFileHolds) {
  const std::string smallJpeg = JpegOf(16, 16, 10, 20, 30);
  // This size would take 4000 x 3250 blocks, or 104,000,000 bytes of data; the file is cut to 156,
  // which leaves 28 behind the header.
  auto dds = DdsHeader(16000, 13000, FMT_DXT1);
  dds.resize(156);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"png of 16384 x 16384", PngClaiming(16384, 16384)},
      {"png of 4000 x 4000", PngClaiming(4000, 4000)},
      {"jpeg of 11017 x 8448", JpegClaiming(smallJpeg, 11017, 8448)},
      {"dds of 16000 x 13000", std::string(dds.begin(), dds.end())},
  };
  for (const auto& c : cases) {
    // Guards the cases themselves: each file must be tiny for its claim to be absurd.
    ASSERT_LT(c.bytes.size(), 1000u) << c.name;
    Image image;
    EXPECT_EQ(DecodeImage(c.bytes.data(), c.bytes.size(), kMaxPictureSide, &image), PictureProblem::TooLarge) << c.name;
    EXPECT_TRUE(image.pixels.empty()) << c.name;
  }
  // Sides above the device's largest texture are refused too.
  DeviceCaps caps;
  caps.maxTextureWidth = caps.maxTextureHeight = 64;
  // This JPEG is honest about its size, so only the limit of 64 can be the cause of the refusal.
  const std::string wide = JpegOf(128, 8, 1, 2, 3);
  PreparedTexture prepared;
  EXPECT_FALSE(PrepareTexture(wide.data(), wide.size(), SIZE_DEFAULT, SIZE_DEFAULT, FMT_A8R8G8B8, caps, &prepared));
  EXPECT_EQ(prepared.info.problem, PictureProblem::TooLarge);
}

// The limits are the formats' own best compression: pictures compressed as
// far as the encoders go still load.
TEST(TextureLoader, PicturesOfOneColourStillLoad) {
  // The counterpart of the test before it: a limit on pixels per byte set too tight would refuse
  // these, since a plain white square of over a million pixels shrinks to very little.
  testsupport::TempFolder folder;
  const std::vector<uint32_t> white(1024 * 1024, 0xFFFFFFFFu);
  ASSERT_TRUE(WritePng(folder.File("white.png"), white.data(), 1024, 1024));
  const std::string png = testsupport::ReadFileBytes(folder.File("white.png"));
  const std::string jpeg = JpegOf(1024, 1024, 255, 255, 255);
  for (const std::string* bytes : {&png, &jpeg}) {
    Image image;
    EXPECT_EQ(DecodeImage(bytes->data(), bytes->size(), kMaxPictureSide, &image), PictureProblem::None);
    EXPECT_EQ(image.width, 1024);
  }
}

// A JPEG whose error comes after its rows were read (a second frame header
// before the end) fails and leaves nothing allocated behind.
TEST(TextureLoader, AJpegThatFailsPartWayLeaksNothing) {
  std::string jpeg = JpegOf(64, 32, 90, 90, 90);
  // The insertion below counts on the end marker being the last two bytes.
  ASSERT_EQ(jpeg.substr(jpeg.size() - 2), "\xFF\xD9");
  // A whole baseline header for 64 x 32 with three components: 2 bytes of marker and 17 of
  // segment, the latter as its length field says. The explicit 19 is needed because of the zero
  // bytes.
  const std::string secondFrame("\xFF\xC0\x00\x11\x08\x00\x20\x00\x40\x03\x01\x11\x00\x02\x11\x01\x03\x11\x01", 19);
  jpeg.insert(jpeg.size() - 2, secondFrame);
  Image image;
  EXPECT_EQ(DecodeImage(jpeg.data(), jpeg.size(), kMaxPictureSide, &image), PictureProblem::Unreadable);
  DeviceCaps caps;
  PreparedTexture prepared;
  EXPECT_FALSE(PrepareTexture(jpeg.data(), jpeg.size(), SIZE_DEFAULT, SIZE_DEFAULT, FMT_A8R8G8B8, caps, &prepared));
  // A failed preparation hands out no pixels, so a caller has nothing to release.
  EXPECT_EQ(prepared.pixels, nullptr);
}

// A JPEG cut short decodes (the library fills in the missing rows) and says
// it is incomplete, so that the loader can name the file; a whole one does not.
TEST(TextureLoader, AJpegCutShortDecodesAndSaysSo) {
  const std::string whole = JpegOf(256, 256, 200, 100, 50);
  // Makes sure that taking 200 bytes off the end leaves the headers at the front alone.
  ASSERT_GT(whole.size(), 1000u);
  const std::string cut = whole.substr(0, whole.size() - 200);  // within the picture's data
  Image image;
  // The same image is used for both decodes, the whole file first, so the flag has to go from
  // false to true.
  ASSERT_EQ(DecodeImage(whole.data(), whole.size(), kMaxPictureSide, &image), PictureProblem::None);
  EXPECT_FALSE(image.incomplete);
  ASSERT_EQ(DecodeImage(cut.data(), cut.size(), kMaxPictureSide, &image), PictureProblem::None);
  EXPECT_TRUE(image.incomplete);
  EXPECT_EQ(image.width, 256);
  PreparedTexture prepared;
  // The flag must survive into the prepared texture's info, where a caller of PrepareTexture finds
  // it.
  ASSERT_TRUE(PrepareTexture(cut.data(), cut.size(), SIZE_DEFAULT, SIZE_DEFAULT, FMT_A8R8G8B8, DeviceCaps{}, &prepared));
  EXPECT_TRUE(prepared.info.incomplete);
}

namespace {

// The stretch as it was: double sums per axis, each axis rounded.
std::vector<uint32_t> ResampleAxisPlain(const std::vector<uint32_t>& src, int sw, int sh, int dw, bool horizontal) {
  const int srcLen = horizontal ? sw : sh;
  const int lines = horizontal ? sh : sw;
  std::vector<uint32_t> dst(size_t(dw) * size_t(lines));
  const auto at = [&](int line, int i) {
    return horizontal ? src[size_t(line) * size_t(sw) + size_t(i)] : src[size_t(i) * size_t(sw) + size_t(line)];
  };
  // The row stride differs by axis: a horizontal pass makes rows of dw pixels, a vertical one
  // keeps rows of sw.
  const auto put = [&](int line, int i, uint32_t v) {
    if (horizontal) dst[size_t(line) * size_t(dw) + size_t(i)] = v;
    else dst[size_t(i) * size_t(sw) + size_t(line)] = v;
  };
  const double scale = double(srcLen) / double(dw);
  for (int line = 0; line < lines; ++line) {
    for (int i = 0; i < dw; ++i) {
      double acc[4] = {0, 0, 0, 0};
      // Equal lengths come this way too: scale is 1, the fraction 0, and the pixels are copied.
      if (dw >= srcLen) {
        // Pixel centres are matched and positions beyond the outer centres are clamped to them.
        // From 3 to 4 the scale is 0.75, so target 1 lies at 1.5 * 0.75 - 0.5 = 0.625 and takes
        // 3/8 of source 0 and 5/8 of source 1.
        const double pos = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(srcLen - 1));
        const int i0 = int(pos);
        const int i1 = std::min(i0 + 1, srcLen - 1);
        const double f = pos - i0;
        const uint32_t a = at(line, i0), b = at(line, i1);
        for (int c = 0; c < 4; ++c) acc[c] = ((a >> (8 * c)) & 0xFF) * (1 - f) + ((b >> (8 * c)) & 0xFF) * f;
      } else {
        // Averages whole source pixels without weighting those on a border. From 7 to 2 the scale
        // is 3.5, so target 0 takes pixels 0 to 2 and target 1 pixels 3 to 6. The max keeps at
        // least one pixel in the range, so the division below is not by zero.
        const int from = int(i * scale), to = std::max(from + 1, int((i + 1) * scale));
        for (int k = from; k < to; ++k) {
          const uint32_t v = at(line, k);
          for (int c = 0; c < 4; ++c) acc[c] += (v >> (8 * c)) & 0xFF;
        }
        for (double& a : acc) a /= (to - from);
      }
      uint32_t v = 0;
      // Adding a half before the cut rounds to the nearest level, for each of the four bytes on
      // its own.
      for (int c = 0; c < 4; ++c) v |= uint32_t(std::clamp(int(acc[c] + 0.5), 0, 255)) << (8 * c);
      put(line, i, v);
    }
  }
  return dst;
}

}  // namespace

// The sizes cover growing, shrinking, one of each at once (7 x 13 to 2 x 32), an unchanged axis
// and sides of a single pixel.
TEST(TextureLoader, StretchingStaysWithinOneLevelOfThePlainSums) {
  struct Case {
    int sw, sh, dw, dh;
  } const cases[] = {{600, 5, 1024, 8},  {5, 600, 8, 1024}, {3, 3, 4, 4},    {1, 1, 16, 16}, {300, 200, 128, 64},
                     {7, 13, 2, 32},     {100, 1, 33, 1},   {1, 100, 1, 256}, {17, 9, 17, 16}};
  for (const Case& c : cases) {
    Image source;
    source.width = c.sw;
    source.height = c.sh;
    // Seeded from the size, so a failing case brings the same pixels on the next run.
    std::mt19937 random(unsigned(c.sw * 1000 + c.sh));
    for (int i = 0; i < c.sw * c.sh; ++i) source.pixels.push_back(i % 5 == 0 ? 0xFFFFFFFFu : uint32_t(random()));
    const Image stretched = ScaleImage(source, c.dw, c.dh);
    // Width first, then height. The second pass is given c.dw as its width because the first has
    // already changed it.
    const std::vector<uint32_t> plain =
        ResampleAxisPlain(ResampleAxisPlain(source.pixels, c.sw, c.sh, c.dw, true), c.dw, c.sh, c.dh, false);
    ASSERT_EQ(stretched.pixels.size(), plain.size());
    int worst = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
      for (int k = 0; k < 4; ++k) {
        worst = std::max(worst, std::abs(int((stretched.pixels[i] >> (8 * k)) & 0xFF) - int((plain[i] >> (8 * k)) & 0xFF)));
      }
    }
    EXPECT_LE(worst, 1) << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh;
  }
}

// Planning a texture from the head of its file gives what preparing it from
// the whole file gives, without decoding: a JPEG whose frame header lies
// past the head is read further, and a header's claims are judged by the
// whole file's length.
TEST(TextureLoader, PlansFromTheHeaderWhatPreparingMakes) {
  testsupport::TempFolder folder;
  std::string farJpeg = JpegOf(100, 20, 1, 2, 3);
  // The length 0x9C42 is 40,002: its own two bytes and 40,000 of filler. A segment's length has 16
  // bits, so going further takes a second segment; the two push the frame header back by 80,008
  // bytes.
  const std::string metadata = std::string("\xFF\xE1\x9C\x42", 4) + std::string(0x9C40, 'x');  // 40,002 bytes
  farJpeg.insert(2, metadata + metadata);
  std::vector<uint32_t> pixels(3 * 5, 0xFF102030);
  ASSERT_TRUE(WritePng(folder.File("small.png"), pixels.data(), 3, 5));
  auto dds = DdsHeader(8, 4, FMT_DXT1);
  // 8 x 4 pixels are two blocks of 8 bytes, so this file holds just what it announces.
  dds.resize(128 + 2 * 8);
  const struct {
    const char* name;
    std::string bytes;  // empty: the file is written by the test above
    DeviceCaps caps;
  } cases[] = {
      {"small.png", "", {}},
      {"far.jpg", farJpeg, {}},
      {"small.dds", std::string(dds.begin(), dds.end()), {}},
      {"claims.png", PngClaiming(4000, 4000), {}},
      {"wide.jpg", JpegOf(128, 8, 1, 2, 3), [] {
         DeviceCaps caps;
         caps.maxTextureWidth = caps.maxTextureHeight = 64;
         return caps;
       }()},
      {"text.png", "not a picture at all", {}},
      {"empty.png", " ", {}},
  };
  for (const auto& c : cases) {
    // Since an empty string means that the file is already there, the case named empty.png holds a
    // single blank.
    if (!c.bytes.empty()) testsupport::WriteFileBytes(folder.File(c.name), c.bytes);
    const std::string whole = testsupport::ReadFileBytes(folder.File(c.name));
    PreparedTexture plan, prepared;
    const bool planned = PlanTextureFromFile(folder.WFile(c.name), SIZE_DEFAULT, SIZE_DEFAULT, FMT_A8R8G8B8, c.caps, &plan);
    const bool made =
        PrepareTexture(whole.data(), whole.size(), SIZE_DEFAULT, SIZE_DEFAULT, FMT_A8R8G8B8, c.caps, &prepared);
    // Planning has to agree with preparing on failures as well, down to the kind of problem, or a
    // texture could be planned that cannot be made.
    EXPECT_EQ(planned, made) << c.name;
    EXPECT_EQ(plan.info.problem, prepared.info.problem) << c.name;
    EXPECT_EQ(plan.pixels, nullptr) << c.name;
    // After a failure the sizes and the format are not compared.
    if (made) {
      EXPECT_EQ(plan.width, prepared.width) << c.name;
      EXPECT_EQ(plan.height, prepared.height) << c.name;
      EXPECT_EQ(plan.format, prepared.format) << c.name;
      EXPECT_EQ(plan.info.width, prepared.info.width) << c.name;
      EXPECT_EQ(plan.info.height, prepared.info.height) << c.name;
    }
  }
  PreparedTexture plan;
  // A missing file is reported like an unreadable one.
  EXPECT_FALSE(PlanTextureFromFile(folder.WFile("none.png"), SIZE_DEFAULT, SIZE_DEFAULT, FMT_A8R8G8B8, {}, &plan));
  EXPECT_EQ(plan.info.problem, PictureProblem::Unreadable);
}

// Pixel memory on either side of the size that gets a mapping of its own:
// every byte usable, zeros where asked, and freed the way it was taken
// (the sanitizers check the last).
TEST(TextureLoader, PixelMemoryOfAnySizeIsUsableAndClearedWhereAsked) {
  constexpr size_t kMapped = size_t{2} << 20;
  // One byte, two pages' worth of small sizes, then just below, at and well above 2 MiB. The last
  // is no multiple of it, so the odd tail must be usable too.
  for (const size_t bytes : {size_t{1}, size_t{4096}, kMapped - 1, kMapped, 5 * kMapped + 3}) {
    PixelMemory cleared = AllocateClearedPixels(bytes);
    ASSERT_NE(cleared, nullptr) << bytes;
    EXPECT_EQ(std::count(cleared.get(), cleared.get() + bytes, uint8_t{0}), std::ptrdiff_t(bytes)) << bytes;
    PixelMemory any = AllocatePixels(bytes);
    ASSERT_NE(any, nullptr) << bytes;
    std::memset(any.get(), 0xA5, bytes);
    EXPECT_EQ(any[bytes - 1], 0xA5) << bytes;
    // Ownership passes on here, so the memory has to stay readable through the new holder and be
    // freed just once.
    PixelMemory moved = std::move(any);
    EXPECT_EQ(moved[0], 0xA5) << bytes;
  }
}
