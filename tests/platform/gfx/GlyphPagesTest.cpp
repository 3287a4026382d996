#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/gfx/DeviceCommon.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/cRecorder.h"
#include "platform/gfx/font/cGlyphPages.h"

namespace {

// Every pixel of a page's texture is white with the page's coverage as its
// alpha, glyph or not: after the first upload (the texture made whole),
// after glyphs are added (only their rows written again), and after the
// device's textures are made anew.
TEST(GlyphPages, TexturesHoldTheWholePageAfterEveryUpload) {
  plat::ResetRecordingConfig();
  std::unique_ptr<plat::iDevice> device;
  plat::PresentParams params;
  params.backBufferWidth = 640;
  params.backBufferHeight = 480;
  ASSERT_EQ(plat::CreateRecordingGraphics()->CreateDevice(nullptr, plat::CREATE_HARDWARE_VERTEXPROCESSING, &params,
                                                          &device),
            plat::GFX_OK);
  plat::cGlyphPages pages(device.get());
  constexpr int kSize = plat::cGlyphAtlas::kPageSize;
  const auto matches = [&] {
    auto* texture = dynamic_cast<plat::cTextureBase*>(pages.Texture(0).get());
    if (texture == nullptr) return false;
    const uint8_t* coverage = pages.Atlas().PagePixels(0);
    std::vector<uint32_t> expected(size_t(kSize) * kSize);
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = uint32_t(coverage[i]) << 24 | 0x00FFFFFFu;
    return std::memcmp(texture->Pixels(), expected.data(), expected.size() * 4) == 0;
  };
  std::vector<uint8_t> glyph(40 * 30);
  for (size_t i = 0; i < glyph.size(); ++i) glyph[i] = uint8_t(i * 7 + 1);
  ASSERT_EQ(pages.Atlas().Add(40, 30, glyph.data()).page, 0);
  ASSERT_TRUE(pages.Upload());
  EXPECT_TRUE(matches());
  for (int k = 0; k < 40; ++k) ASSERT_EQ(pages.Atlas().Add(40, 30, glyph.data()).page, 0);  // a second shelf
  ASSERT_TRUE(pages.Upload());
  EXPECT_TRUE(matches());
  pages.ReleaseDeviceObjects();
  ASSERT_TRUE(pages.Upload());
  EXPECT_TRUE(matches());
  plat::ResetRecordingConfig();
}

}  // namespace
