// The quick PNG path against the general decoder.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/gfx/PngRows.h"
#include "platform/gfx/TextureLoader.h"

using namespace plat;

namespace {

// A PNG of width x height RGBA (or RGB) pixels written by libpng with one
// filter (or PNG_ALL_FILTERS) on every row.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba, int filters, bool alpha = true) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t size) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), size);
      },
      nullptr);
  png_set_compression_level(png, 1);
  png_set_filter(png, 0, filters);
  // Small IDAT chunks, so that the rows span several.
  png_set_compression_buffer_size(png, 64);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int channels = alpha ? 4 : 3;
  std::vector<uint8_t> row(size_t(width) * size_t(channels));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::memcpy(&row[size_t(x) * size_t(channels)], &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4],
                  size_t(channels));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Noise with runs and smooth stretches, so that every filter meets carries,
// ties and wrap-around.
std::vector<uint8_t> SomePixels(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
  for (size_t i = 0; i < rgba.size(); ++i) {
    const size_t pixel = i / 4;
    switch ((pixel / 7) % 3) {
      case 0: rgba[i] = uint8_t(random()); break;
      case 1: rgba[i] = uint8_t(pixel * 3 + i % 4 * 60); break;
      default: rgba[i] = i % 4 == 3 ? 255 : 0; break;
    }
  }
  return rgba;
}

// Decodes by DecodeImage (which takes the quick path where it can) and by the
// general decoder alone: the same answer and the same pixels.
void ExpectAsGeneral(const std::string& png, const std::string& what) {
  Image quick, general;
  const PictureProblem quickProblem = DecodeImage(png.data(), png.size(), kMaxPictureSide, &quick);
  const PictureProblem generalProblem = DecodePngGeneral(png.data(), png.size(), &general);
  EXPECT_EQ(quickProblem, generalProblem) << what;
  EXPECT_EQ(quick.width, general.width) << what;
  EXPECT_EQ(quick.height, general.height) << what;
  EXPECT_TRUE(quick.pixels == general.pixels) << what;
}

uint32_t Crc(const std::string& bytes, size_t from, size_t count) {
  return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + from), uInt(count)));
}

void PutBigEndian(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char(v >> (24 - 8 * i));
}

// A chunk of `name` and `data`, with its length and CRC.
std::string Chunk(const char* name, const std::string& data) {
  std::string chunk(4, '\0');
  PutBigEndian(chunk, 0, uint32_t(data.size()));
  chunk += std::string(name, 4) + data + std::string(4, '\0');
  PutBigEndian(chunk, chunk.size() - 4, Crc(chunk, 4, data.size() + 4));
  return chunk;
}

constexpr size_t kFirstChunkAfterHeader = 8 + 25;

}  // namespace

TEST(PngRows, EveryFilterAndWidthGivesTheGeneralDecodersPixels) {
  const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH,
                         PNG_ALL_FILTERS};
  // Widths around the 16-byte blocks of the row loops.
  for (int width : {1, 2, 3, 4, 5, 7, 8, 9, 17, 64, 67}) {
    for (int filter : filters) {
      const int height = 5;
      const std::vector<uint8_t> rgba = SomePixels(width, height, unsigned(width * 31 + filter));
      const std::string png = EncodePng(width, height, rgba, filter);
      ASSERT_FALSE(png.empty());
      const std::string what = "width " + std::to_string(width) + " filters " + std::to_string(filter);
      std::vector<uint8_t> quick(size_t(width) * height * 4 + PngRowsSpare(height));
      ASSERT_TRUE(DecodePngRgba8(reinterpret_cast<const uint8_t*>(png.data()), png.size(), width, height,
                                 quick.data()))
          << what;
      Image general;
      ASSERT_EQ(DecodePngGeneral(png.data(), png.size(), &general), PictureProblem::None) << what;
      EXPECT_EQ(std::memcmp(quick.data(), general.pixels.data(), general.pixels.size() * 4), 0) << what;
      // And as B, G, R, A from the source values.
      EXPECT_EQ(quick[0], rgba[2]) << what;
      EXPECT_EQ(quick[2], rgba[0]) << what;
      EXPECT_EQ(quick[3], rgba[3]) << what;
    }
  }
}

TEST(PngRows, WhatTheQuickPathDoesNotTakeDecodesAsBefore) {
  const int width = 9, height = 4;
  const std::vector<uint8_t> rgba = SomePixels(width, height, 7);
  const std::string png = EncodePng(width, height, rgba, PNG_ALL_FILTERS);
  const size_t idat = png.find("IDAT") - 4;
  const size_t iend = png.rfind("IEND") - 4;

  std::string badCrc = png;
  badCrc[idat + 8] = char(badCrc[idat + 8] ^ 0x01);  // first data byte; the CRC no longer holds

  std::string badSum = png;  // the zlib stream's own sum, with the chunk's CRC made again
  const size_t lastIdat = png.rfind("IDAT") - 4;
  const uint32_t lastLength = uint32_t(uint8_t(png[lastIdat])) << 24 | uint32_t(uint8_t(png[lastIdat + 1])) << 16 |
                              uint32_t(uint8_t(png[lastIdat + 2])) << 8 | uint32_t(uint8_t(png[lastIdat + 3]));
  badSum[lastIdat + 8 + lastLength - 1] = char(badSum[lastIdat + 8 + lastLength - 1] ^ 0x40);
  PutBigEndian(badSum, lastIdat + 8 + lastLength, Crc(badSum, lastIdat + 4, lastLength + 4));

  const std::string noEnd = png.substr(0, iend);
  const std::string cutInData = png.substr(0, idat + 20);
  const std::string withText = png.substr(0, kFirstChunkAfterHeader) + Chunk("tEXt", std::string("a\0b", 3)) +
                               png.substr(kFirstChunkAfterHeader);
  const std::string unknownCritical =
      png.substr(0, kFirstChunkAfterHeader) + Chunk("QUIT", "x") + png.substr(kFirstChunkAfterHeader);
  const std::string rgb = EncodePng(width, height, rgba, PNG_ALL_FILTERS, false);
  std::string extraRows = png;  // a header that claims one row fewer than the data holds
  PutBigEndian(extraRows, 20, uint32_t(height - 1));
  PutBigEndian(extraRows, 29, Crc(extraRows, 12, 17));

  const std::pair<const char*, const std::string*> cases[] = {
      {"plain", &png},           {"IDAT CRC wrong", &badCrc},  {"zlib sum wrong", &badSum},
      {"no IEND", &noEnd},       {"cut in IDAT", &cutInData},  {"text chunk", &withText},
      {"unknown critical chunk", &unknownCritical}, {"RGB", &rgb}, {"more rows than the header", &extraRows}};
  for (const auto& [what, bytes] : cases) ExpectAsGeneral(*bytes, what);
}
