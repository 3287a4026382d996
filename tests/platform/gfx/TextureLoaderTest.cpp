#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gfx/TextureLoader.h"
#include "platform/gfx/cRecorder.h"
#include "tests/support/TempFolder.h"

using namespace plat;

namespace {

std::vector<uint8_t> DdsHeader(int width, int height, uint32_t fourCC) {
  std::vector<uint8_t> d(128, 0);
  auto put = [&d](size_t at, uint32_t v) { std::memcpy(&d[at], &v, 4); };
  std::memcpy(d.data(), "DDS ", 4);
  put(4, 124);
  put(12, uint32_t(height));
  put(16, uint32_t(width));
  put(76, 32);
  put(80, 0x4);  // compressed
  put(84, fourCC);
  return d;
}

std::string JpegOf(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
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
  while (info.next_scanline < info.image_height) {
    unsigned char* rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::string out(reinterpret_cast<char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

}  // namespace

TEST(TextureLoader, DecodesDxt1WithItsTransparentMode) {
  auto dds = DdsHeader(4, 4, FMT_DXT1);
  // Four-colour block: red, blue; pixels 0..3 use indices 0, 1, 2, 3.
  const uint8_t fourColour[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
  dds.insert(dds.end(), fourColour, fourColour + 8);
  Image image;
  ASSERT_TRUE(DecodeImage(dds.data(), dds.size(), &image));
  ASSERT_EQ(image.width, 4);
  EXPECT_EQ(image.pixels[0], 0xFFFF0000u);
  EXPECT_EQ(image.pixels[1], 0xFF0000FFu);
  EXPECT_EQ(image.pixels[2], ColorARGB(255, 170, 0, 85));  // two thirds red
  EXPECT_EQ(image.pixels[4], 0xFFFF0000u);

  // Colours swapped: three colours and transparent black at index 3.
  auto three = DdsHeader(4, 4, FMT_DXT1);
  const uint8_t threeColour[8] = {0x1F, 0x00, 0x00, 0xF8, 0xC0, 0, 0, 0};
  three.insert(three.end(), threeColour, threeColour + 8);
  ASSERT_TRUE(DecodeImage(three.data(), three.size(), &image));
  EXPECT_EQ(image.pixels[3], 0x00000000u);
  EXPECT_EQ(image.pixels[0], 0xFF0000FFu);
}

TEST(TextureLoader, DecodesDxt3AndDxt5Alpha) {
  auto dxt5 = DdsHeader(4, 4, FMT_DXT5);
  // alpha 255 and 0, eight-step table; pixels 0, 1, 2 use indices 0, 1, 2.
  const uint8_t block[16] = {255, 0, 0x88, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  dxt5.insert(dxt5.end(), block, block + 16);
  Image image;
  ASSERT_TRUE(DecodeImage(dxt5.data(), dxt5.size(), &image));
  EXPECT_EQ(image.pixels[0] >> 24, 255u);
  EXPECT_EQ(image.pixels[1] >> 24, 0u);
  EXPECT_EQ(image.pixels[2] >> 24, 218u);
  EXPECT_EQ(image.pixels[0] & 0xFFFFFF, 0xFFFFFFu);

  auto dxt3 = DdsHeader(4, 4, FMT_DXT3);
  const uint8_t block3[16] = {0x0F, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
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
  const std::string jpeg = JpegOf(16, 8, 200, 100, 50);
  auto shortDds = DdsHeader(8, 8, FMT_DXT1);  // four blocks announced, one given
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
    Image image;
    EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), &image)) << c.name;
    EXPECT_TRUE(image.pixels.empty()) << c.name;
  }
  Image image;
  ASSERT_TRUE(DecodeImage(png.data(), png.size(), &image));
  EXPECT_EQ(image.pixels, pixels);
  ASSERT_TRUE(DecodeImage(jpeg.data(), jpeg.size(), &image));
  EXPECT_EQ(image.width, 16);
  EXPECT_EQ(image.pixels[5] >> 24, 255u);
  EXPECT_NEAR(int((image.pixels[5] >> 16) & 0xFF), 200, 3);
  EXPECT_NEAR(int(image.pixels[5] & 0xFF), 50, 3);
}

TEST(TextureLoader, ScalesUpBetweenPixelCentresAndDownByAverage) {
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
  EXPECT_EQ(NextPowerOfTwo(0), 1);
}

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
  std::memcpy(&first, locked.bits, 2);
  texture->UnlockRect(0);
  EXPECT_EQ(first >> 11, 31);  // red
  EXPECT_LT(first & 0x1F, 2);
}
