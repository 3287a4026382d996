#include <gtest/gtest.h>

#include <SDL.h>
#include <png.h>

#include <string>

#include "platform/system/Backend.h"
#include "platform/window/Cursor.h"
#include "platform/window/CursorFile.h"
#include "tests/support/LargestAllocation.h"
#include "tests/support/PngChunks.h"
#include "tests/support/TempFolder.h"

namespace {

// A 5 x 3 picture with a transparent corner, a red, a green and a blue
// pixel and a half-transparent one, hot spot at (3, 1).
plat::CursorPicture SmallPicture() {
  plat::CursorPicture picture;
  picture.width = 5;
  picture.height = 3;
  picture.hotX = 3;
  picture.hotY = 1;
  picture.pixels.assign(15, 0xFF202020u);
  picture.pixels[0] = 0x00000000u;
  picture.pixels[1] = 0xFFFF0000u;
  picture.pixels[7] = 0xFF00FF00u;
  picture.pixels[13] = 0xFF0000FFu;
  picture.pixels[14] = 0x80FFFFFFu;
  return picture;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  testsupport::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
}

TEST(CursorFile, ReadsBackWhatWasWritten) {
  const plat::CursorPicture picture = SmallPicture();
  const std::vector<uint8_t> bytes = plat::WriteCursorFile(picture);
  plat::CursorPicture read;
  ASSERT_TRUE(plat::ReadCursorFile(bytes.data(), bytes.size(), read));
  EXPECT_EQ(read.width, 5);
  EXPECT_EQ(read.height, 3);
  EXPECT_EQ(read.hotX, 3);
  EXPECT_EQ(read.hotY, 1);
  EXPECT_EQ(read.pixels, picture.pixels);
}

// An old-style picture: 1 bit a pixel with a two-colour palette, the
// transparency in the mask.
TEST(CursorFile, ReadsPalettePicturesWithTheirMask) {
  std::vector<uint8_t> bytes = {0, 0, 2, 0, 1, 0,                 // cursor, one picture
                                2, 2, 2, 0, 1, 0, 0, 0,           // 2 x 2, hot spot (1, 0)
                                48 + 16, 0, 0, 0, 22, 0, 0, 0};   // size, offset
  const uint8_t header[40] = {40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 1, 0};
  bytes.insert(bytes.end(), header, header + 40);
  const uint8_t palette[8] = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};  // black, white
  bytes.insert(bytes.end(), palette, palette + 8);
  // Colour rows bottom up: bottom row white black, top row black white.
  const uint8_t colour[8] = {0x80, 0, 0, 0, 0x40, 0, 0, 0};
  bytes.insert(bytes.end(), colour, colour + 8);
  // Mask rows bottom up: bottom-right pixel transparent.
  const uint8_t mask[8] = {0x40, 0, 0, 0, 0x00, 0, 0, 0};
  bytes.insert(bytes.end(), mask, mask + 8);
  plat::CursorPicture read;
  ASSERT_TRUE(plat::ReadCursorFile(bytes.data(), bytes.size(), read));
  ASSERT_EQ(read.pixels.size(), 4u);
  EXPECT_EQ(read.pixels[0], 0xFF000000u);
  EXPECT_EQ(read.pixels[1], 0xFFFFFFFFu);
  EXPECT_EQ(read.pixels[2], 0xFFFFFFFFu);
  EXPECT_EQ(read.pixels[3], 0x00000000u);
  EXPECT_EQ(read.hotX, 1);
}

namespace {

// `picture` written as a PNG file.
std::string PngOf(const plat::CursorPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = picture.width;
  image.height = picture.height;
  image.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(image, size, 0, picture.pixels.data(), 0, nullptr)) return {};
  std::string png(size, '\0');
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, picture.pixels.data(), 0, nullptr)) return {};
  png.resize(size);
  return png;
}

// A cursor file of `picture` holding `png` in place of its bitmap.
std::vector<uint8_t> CursorHoldingPng(const plat::CursorPicture& picture, const std::string& png) {
  std::vector<uint8_t> bytes = plat::WriteCursorFile(picture);
  bytes.resize(22);  // directory only, then the PNG
  bytes.insert(bytes.end(), png.begin(), png.end());
  for (int i = 0; i < 4; ++i) bytes[14 + i] = static_cast<uint8_t>(png.size() >> (8 * i));
  return bytes;
}

}  // namespace

// Newer cursor files hold PNG pictures; the hot spot stays in the entry.
TEST(CursorFile, ReadsPngPictures) {
  const plat::CursorPicture picture = SmallPicture();
  const std::string png = PngOf(picture);
  ASSERT_FALSE(png.empty());
  const std::vector<uint8_t> bytes = CursorHoldingPng(picture, png);
  plat::CursorPicture read;
  ASSERT_TRUE(plat::ReadCursorFile(bytes.data(), bytes.size(), read));
  EXPECT_EQ(read.pixels, picture.pixels);
  EXPECT_EQ(read.hotX, 3);
  EXPECT_EQ(read.hotY, 1);
}

// A PNG picture whose text chunk's length is damaged (claiming 2 GB) is
// refused without that memory taken.
TEST(CursorFile, APngPicturesDamagedChunkLengthCostsNothing) {
  const plat::CursorPicture picture = SmallPicture();
  const std::string png = testsupport::WithChunkAfterHeader(PngOf(picture), "tEXt", std::string("Title\0x", 7),
                                                            0x7FFFFFFFu);
  const std::vector<uint8_t> bytes = CursorHoldingPng(picture, png);
  plat::CursorPicture read;
  bool ok = true;
  const long long largest =
      testsupport::LargestAllocationDuring([&] { ok = plat::ReadCursorFile(bytes.data(), bytes.size(), read); });
  EXPECT_FALSE(ok);
  EXPECT_TRUE(read.pixels.empty());
  EXPECT_LT(largest, 1 << 20);
}

TEST(CursorFile, RefusesDamagedFiles) {
  const std::vector<uint8_t> good = plat::WriteCursorFile(SmallPicture());
  plat::CursorPicture read;
  for (size_t cut = 0; cut < good.size(); cut += 7) {
    EXPECT_FALSE(plat::ReadCursorFile(good.data(), cut, read)) << cut;
    EXPECT_TRUE(read.pixels.empty());
  }
  std::vector<uint8_t> bad = good;
  bad[2] = 3;  // neither icon nor cursor
  EXPECT_FALSE(plat::ReadCursorFile(bad.data(), bad.size(), read));
  bad = good;
  bad[18] = 0xFF;  // picture offset far past the end
  EXPECT_FALSE(plat::ReadCursorFile(bad.data(), bad.size(), read));
  bad = good;
  bad[22 + 4] = 0;  // picture width 0
  EXPECT_FALSE(plat::ReadCursorFile(bad.data(), bad.size(), read));
  bad = good;
  bad[22 + 14] = 16;  // 16 bits a pixel is not a cursor format
  EXPECT_FALSE(plat::ReadCursorFile(bad.data(), bad.size(), read));
  EXPECT_FALSE(plat::ReadCursorFile(nullptr, 0, read));
}

TEST(Cursor, EachFileBecomesOneCursorKeptForTheRun) {
  testsupport::TempFolder folder;
  WriteBytes(folder.File("north.cur"), plat::WriteCursorFile(SmallPicture()));
  const plat::cCursor* north = plat::LoadCursorFromFile(folder.WFile("north.cur"));
  ASSERT_NE(north, nullptr);
  EXPECT_EQ(plat::LoadCursorFromFile(folder.WFile("north.cur")), north);
  EXPECT_EQ(plat::CursorName(north), folder.WFile("north.cur"));
  EXPECT_EQ(plat::LoadCursorFromFile(folder.WFile("missing.cur")), nullptr);
  testsupport::WriteFileBytes(folder.File("junk.cur"), "not a cursor");
  EXPECT_EQ(plat::LoadCursorFromFile(folder.WFile("junk.cur")), nullptr);
  EXPECT_EQ(plat::CursorName(plat::ArrowCursor()), L"arrow");
}

TEST(Cursor, HeadlessBackendRecordsTheCursorAndItsVisibility) {
  testsupport::TempFolder folder;
  WriteBytes(folder.File("zoom.cur"), plat::WriteCursorFile(SmallPicture()));
  const plat::cCursor* zoom = plat::LoadCursorFromFile(folder.WFile("zoom.cur"));
  ASSERT_NE(zoom, nullptr);
  plat::SetCursor(plat::ArrowCursor());
  plat::ShowCursor(true);
  plat::ClearRecordedCursorChanges();

  EXPECT_TRUE(plat::SetCursor(zoom));
  EXPECT_TRUE(plat::SetCursor(zoom));  // no change, nothing recorded
  plat::ShowCursor(false);
  plat::ShowCursor(false);  // a flag, not a counter: one show undoes any number of hides
  plat::ShowCursor(true);
  EXPECT_FALSE(plat::SetCursor(nullptr));
  EXPECT_TRUE(plat::SetCursor(plat::ArrowCursor()));

  EXPECT_EQ(plat::GetCursor(), plat::ArrowCursor());
  EXPECT_TRUE(plat::IsCursorShown());
  const std::vector<plat::CursorRecord> expected = {
      {folder.WFile("zoom.cur"), true}, {folder.WFile("zoom.cur"), false}, {folder.WFile("zoom.cur"), true},
      {L"arrow", true}};
  const auto& records = plat::RecordedCursorChanges();
  ASSERT_EQ(records.size(), expected.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].cursor, expected[i].cursor) << i;
    EXPECT_EQ(records[i].shown, expected[i].shown) << i;
  }
}

}  // namespace

namespace {

// The SDL path, on SDL's offscreen video driver. That driver has no
// pointer pictures at all, so a cursor is refused there and the current one
// stays; where the driver has them (any desktop) the same call sets it.
TEST(Cursor, SdlBackendSetsCursorsTheSystemTakes) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  plat::SetHeadless(false);
  testsupport::TempFolder folder;
  WriteBytes(folder.File("gears.cur"), plat::WriteCursorFile(SmallPicture()));
  const plat::cCursor* gears = plat::LoadCursorFromFile(folder.WFile("gears.cur"));
  ASSERT_NE(gears, nullptr);
  const plat::cCursor* before = plat::GetCursor();
  SDL_Surface* probe = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Cursor* probeCursor = SDL_CreateColorCursor(probe, 0, 0);
  const bool driverHasCursors = probeCursor != nullptr;
  if (probeCursor != nullptr) SDL_FreeCursor(probeCursor);
  SDL_FreeSurface(probe);
  EXPECT_EQ(plat::SetCursor(gears), driverHasCursors);
  EXPECT_EQ(plat::GetCursor(), driverHasCursors ? gears : before);
  plat::ShowCursor(false);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  plat::ShowCursor(true);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  plat::ReleaseSystemCursors();
  plat::SetHeadless(true);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
