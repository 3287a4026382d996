/*
 * Draws short strings through a font and a sprite into the fixture's 64 by 64 window, reads the
 * back buffer and finds the bounds of the lit pixels. One test holds those bounds against the
 * rectangle that measuring the same text gave, the other against the clip box. The shared helper
 * runs a whole scene for each call, so pictures do not mix.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/cScreenSprite.h"
#include "platform/gfx/font/cGlyphFont.h"
#include "tests/platform/gfx/GlTestSupport.h"

namespace {

// Text drawn for real on the OpenGL device, read back pixel by pixel.
class GlyphFontPixels : public testsupport::GlDeviceFixture {
 protected:
  // Draws white text on black and answers the lit pixels' bounds (left,
  // top, right, bottom exclusive) and their number.
  int DrawAndFindInk(plat::cGlyphFont& font, const wchar_t* text, plat::TextRect box, int format,
                     plat::TextRect& ink) {
    EXPECT_EQ(device_->BeginScene(), plat::GFX_OK);
    device_->Clear(plat::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    plat::cScreenSprite sprite(device_.get());
    EXPECT_EQ(sprite.Begin(plat::SPRITE_ALPHABLEND), plat::GFX_OK);
    font.DrawText(&sprite, text, box, format, 0xFFFFFFFFu);
    sprite.End();
    device_->EndScene();
    std::shared_ptr<plat::iSurface> back;
    device_->GetBackBuffer(&back);
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    EXPECT_EQ(device_->ReadSurface(back.get(), &pixels, &w, &h), plat::GFX_OK);
    int lit = 0;
    // The bounds start inside out, so the first lit pixel sets all four edges. With nothing lit
    // they stay that way, and only the returned count tells.
    ink = {w, h, 0, 0};
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // White on black makes the colour channels equal, so the low byte is enough. Values below
        // 32 count as dark, which keeps faint glyph edges from widening the bounds.
        if ((pixels[size_t(y * w + x)] & 0xFF) < 0x20) continue;
        ++lit;
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
      }
    }
    return lit;
  }
};

TEST_F(GlyphFontPixels, InkLiesInTheMeasuredRectangle) {
  auto font = plat::cGlyphFont::Create(device_.get(), 20, L"Times New Roman", false);
  ASSERT_NE(font, nullptr);
  for (int format : {0, 0x15, 0x16, 0x11}) {
    const plat::TextRect box{4, 4, 60, 60};
    plat::TextRect measured = box;
    // Measuring overwrites the rectangle it is given, so it works on a copy and the drawing below
    // still gets the full box.
    font->DrawText(nullptr, L"Hm\nfox", measured, format | plat::kTextCalcRect, 0xFFFFFFFFu);
    plat::TextRect ink;
    EXPECT_GT(DrawAndFindInk(*font, L"Hm\nfox", box, format, ink), 40) << format;
    EXPECT_GE(ink.left, measured.left - 1) << format;
    EXPECT_LE(ink.right, measured.right + 1) << format;
    EXPECT_GE(ink.top, measured.top) << format;
    EXPECT_LE(ink.bottom, measured.bottom) << format;
  }
}

TEST_F(GlyphFontPixels, ClippedTextStaysInItsBox) {
  auto font = plat::cGlyphFont::Create(device_.get(), 28, L"Times New Roman", false);
  ASSERT_NE(font, nullptr);
  plat::TextRect ink;
  ASSERT_GT(DrawAndFindInk(*font, L"WWWW", {10, 10, 30, 20}, 0, ink), 0);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 30);
  EXPECT_GE(ink.top, 10);
  EXPECT_LE(ink.bottom, 20);
  // The same text and box without clipping must pass the box's right edge at 30 by over ten
  // pixels, which shows that clipping held the ink above.
  ASSERT_GT(DrawAndFindInk(*font, L"WWWW", {10, 10, 30, 20}, plat::kTextNoClip, ink), 0);
  EXPECT_GT(ink.right, 40);
}

}  // namespace
