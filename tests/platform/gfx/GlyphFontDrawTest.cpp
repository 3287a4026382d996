#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/cRecorder.h"
#include "platform/gfx/cScreenSprite.h"
#include "platform/gfx/font/cGlyphFont.h"
#include "platform/gfx/font/cTextBatch.h"

namespace {

using plat::TextRect;

class GlyphFontDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetRecordingConfig();
    auto graphics = plat::CreateRecordingGraphics();
    plat::PresentParams params;
    params.backBufferWidth = 1024;
    params.backBufferHeight = 768;
    ASSERT_EQ(graphics->CreateDevice(nullptr, plat::CREATE_HARDWARE_VERTEXPROCESSING, &params, &device), plat::GFX_OK);
    recorder = device->GetRecorder();
    ASSERT_NE(recorder, nullptr);
    recorder->SetEnabled(true);
    ASSERT_EQ(device->BeginScene(), plat::GFX_OK);
    font = plat::cGlyphFont::Create(device.get(), 28, L"Times New Roman", false);
    ASSERT_NE(font, nullptr);
  }
  void TearDown() override {
    if (device) device->EndScene();
    plat::ResetRecordingConfig();
  }

  // Draws through a begun sprite, as the engine does, and answers the
  // vertices the device was given for it.
  std::vector<plat::Vertex> Draw(const wchar_t* text, TextRect box, int format, uint32_t colour) {
    plat::cScreenSprite sprite(device.get());
    EXPECT_EQ(sprite.Begin(plat::SPRITE_ALPHABLEND | plat::SPRITE_SORT_TEXTURE), plat::GFX_OK);
    recorder->Clear();
    font->DrawText(&sprite, text, box, format, colour);
    sprite.End();
    std::vector<plat::Vertex> vertices;
    for (const plat::RecordedCall* call : recorder->Of(plat::CALL_DRAWUP)) {
      vertices.insert(vertices.end(), call->vertices.begin(), call->vertices.end());
    }
    return vertices;
  }

  std::unique_ptr<plat::iDevice> device;
  plat::cRecorder* recorder = nullptr;
  std::unique_ptr<plat::cGlyphFont> font;
};

TEST_F(GlyphFontDraw, RecordsTextBoxFormatAndColour) {
  const TextRect box{100, 200, 500, 300};
  const auto vertices = Draw(L"Quit the game?", box, 0x15, 0xFFDFC182u);
  const auto texts = recorder->Of(plat::CALL_TEXT);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, L"Quit the game?");
  EXPECT_EQ(texts[0]->rect, box);
  EXPECT_EQ(texts[0]->a[0], 0x15);
  EXPECT_EQ(static_cast<uint32_t>(texts[0]->a[1]), 0xFFDFC182u);
  EXPECT_EQ(texts[0]->a[2], 28);
  ASSERT_EQ(vertices.size(), 6u * 12);  // twelve glyphs; blanks draw nothing
  for (const plat::Vertex& v : vertices) EXPECT_EQ(v.colour, 0xFFDFC182u);
}

TEST_F(GlyphFontDraw, MeasuringDrawsNothingAndCoversWhatDrawingCovers) {
  const wchar_t* text = L"Nobody has lived here\nsince the storm of that winter.";
  for (int format : {0x15, 0x10, 0x11, 0x12, 0x14, 0x16, 5, 0, 288}) {
    TextRect measured{200, 100, 520, 400};
    recorder->Clear();
    const int height = font->DrawText(nullptr, text, measured, format | plat::kTextCalcRect, 0xFFFFFFFFu);
    EXPECT_EQ(recorder->Calls().size(), 0u) << format;
    EXPECT_EQ(height, measured.bottom - 100);
    const auto vertices = Draw(text, {200, 100, 520, 400}, format | plat::kTextNoClip, 0xFFFFFFFFu);
    ASSERT_FALSE(vertices.empty());
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const plat::Vertex& v : vertices) {
      left = std::min(left, v.x);
      right = std::max(right, v.x);
      top = std::min(top, v.y);
      bottom = std::max(bottom, v.y);
    }
    // Ink lies in the measured cells; a glyph's side bearing may reach a
    // pixel or two past its cell.
    EXPECT_GE(left, measured.left - 2.0f) << format;
    EXPECT_LE(right, measured.right + 2.0f) << format;
    EXPECT_LE(left, measured.left + 3.0f) << format;
    EXPECT_GE(right, measured.right - 3.0f) << format;
    EXPECT_GE(top, float(measured.top)) << format;
    EXPECT_LE(bottom, float(measured.bottom)) << format;
  }
}

TEST_F(GlyphFontDraw, GlyphsAreMadeOnceAndTheAtlasUploadedOnlyWhenItGrows) {
  Draw(L"Hidden objects", {0, 0, 400, 50}, 0, 0xFFFFFFFFu);
  EXPECT_EQ(recorder->Count(plat::CALL_CREATETEXTURE), 1u);
  const int rasterised = font->RasterizedCount();
  Draw(L"Hidden objects", {0, 100, 400, 150}, 0, 0xFFFFFFFFu);
  Draw(L"objects Hidden", {0, 100, 400, 150}, 0, 0xFFFFFFFFu);
  EXPECT_EQ(font->RasterizedCount(), rasterised);
  EXPECT_EQ(recorder->Count(plat::CALL_CREATETEXTURE), 0u);

  font->ReleaseDeviceObjects();  // as after the device is made anew
  Draw(L"Hidden objects", {0, 0, 400, 50}, 0, 0xFFFFFFFFu);
  EXPECT_EQ(recorder->Count(plat::CALL_CREATETEXTURE), 1u);
  EXPECT_EQ(font->RasterizedCount(), rasterised);
}

// Text drawn again is not laid out again: whatever decides its glyphs (the
// text, the box's size, the format) must still give what laying it out
// afresh gives, and a box that only moves moves the glyphs with it.
TEST_F(GlyphFontDraw, TextDrawnAgainMatchesItsFreshLayout) {
  const wchar_t* line = L"Hello? Can you hear me? Do not be afraid.";
  struct Case {
    const wchar_t* text;
    TextRect box;
    int format;
  };
  const Case cases[] = {
      {line, {100, 200, 400, 300}, 0x15},
      {line, {131, 257, 431, 357}, 0x15},  // moved
      {line, {100, 200, 250, 300}, 0x15},  // narrower: breaks elsewhere
      {line, {100, 200, 400, 420}, 0x15},  // taller: centred lower
      {line, {100, 200, 400, 300}, 0x11},  // at the top
      {line, {100, 200, 400, 300}, 0x0},   // one line cut at the box
      {L"Hello? Can you hear me? Do not be afraid!", {100, 200, 400, 300}, 0x15},
      {line, {-40, -10, 260, 90}, 0x15},  // back to the first size, off the screen's edge
  };
  constexpr float kPage = float(plat::cGlyphAtlas::kPageSize);
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      const auto vertices = Draw(c.text, c.box, c.format, 0xFFFFFFFFu);
      std::vector<plat::cGlyphFont::GlyphQuad> quads;
      font->BuildQuads(c.text, font->Layout(c.text, c.box, c.format), c.box, c.format, quads);
      ASSERT_EQ(vertices.size(), quads.size() * 6) << pass << " " << c.box.left << " " << c.format;
      for (size_t q = 0; q < quads.size(); ++q) {
        const plat::Vertex& lt = vertices[q * 6];
        const plat::Vertex& rb = vertices[q * 6 + 5];
        EXPECT_EQ(lt.x, float(quads[q].dest.left));
        EXPECT_EQ(lt.y, float(quads[q].dest.top));
        EXPECT_EQ(rb.x, float(quads[q].dest.right));
        EXPECT_EQ(rb.y, float(quads[q].dest.bottom));
        EXPECT_EQ(lt.u, float(quads[q].source.left) / kPage);
        EXPECT_EQ(rb.v, float(quads[q].source.bottom) / kPage);
      }
    }
  }
}

TEST_F(GlyphFontDraw, TexturesThatCannotBeMadeDrawNothing) {
  plat::GetRecordingConfig().textureFailures = 1;
  EXPECT_TRUE(Draw(L"Lost", {0, 0, 400, 50}, 0, 0xFFFFFFFFu).empty());
  EXPECT_EQ(Draw(L"Lost", {0, 0, 400, 50}, 0, 0xFFFFFFFFu).size(), 6u * 4);
}

// The sprite's transform moves and turns the glyphs, as rotated labels need.
TEST_F(GlyphFontDraw, TheSpriteTransformApplies) {
  plat::cScreenSprite sprite(device.get());
  ASSERT_EQ(sprite.Begin(plat::SPRITE_ALPHABLEND), plat::GFX_OK);
  plat::Matrix shift;
  plat::MatrixTranslation(&shift, 1000.0f, 0.0f, 0.0f);
  sprite.SetTransform(shift);
  recorder->Clear();
  TextRect box{0, 0, 100, 40};
  font->DrawText(&sprite, L"I", box, 0, 0xFFFFFFFFu);
  sprite.End();
  const auto draws = recorder->Of(plat::CALL_DRAWUP);
  ASSERT_EQ(draws.size(), 1u);
  for (const plat::Vertex& v : draws[0]->vertices) EXPECT_GE(v.x, 1000.0f);
}

// Text gathered for the vertex stream and only moved (the usual case): each
// glyph's six vertices are the box's glyph corners plus the move, to the
// bit, whether the box is near, off the screen's edge, or so far out that
// the sums round; several texts share a run of one page.
TEST_F(GlyphFontDraw, MovedTextGivesItsCornersPlusTheMoveToTheBit) {
  constexpr float kPage = float(plat::cGlyphAtlas::kPageSize);
  struct Case {
    const wchar_t* text;
    TextRect box;
    int format;
    float dx, dy, z;
  };
  const wchar_t* line = L"Nobody has lived here\nsince the storm of that winter.";
  const Case cases[] = {
      {line, {100, 200, 400, 300}, 0x15, 0, 0, 0},
      {line, {100, 200, 400, 300}, 0x15, 0.37f, -12.625f, 0.5f},
      {line, {-40, -10, 160, 30}, 0, 1e-3f, 3.1f, 0},                 // cut at the box, off the edge
      {line, {100, 200, 400, 300}, 0x15 | plat::kTextNoClip, -7.5f, 0.25f, 0},
      {line, {16777000, -16777000, 16777300, -16776900}, 0x15, 0.5f, 0.75f, 0},  // sums that round
      {line, {8388600, 8388600, 8388900, 8388700}, 0x11, 0.3f, 0.6f, 0},         // at the edge of exact sums
      {L"", {0, 0, 100, 40}, 0, 0, 0, 0},
  };
  const uint32_t colour = 0x80FF2010u;
  for (const Case& c : cases) {
    plat::Matrix move;
    plat::MatrixTranslation(&move, c.dx, c.dy, c.z);
    plat::cTextBatch batch;
    batch.Clear();
    TextRect box = c.box;
    for (int twice = 0; twice < 2; ++twice) font->AppendText(c.text, box, c.format, colour, move, batch);
    std::vector<plat::cGlyphFont::GlyphQuad> quads;
    font->BuildQuads(c.text, font->Layout(c.text, c.box, c.format), c.box, c.format, quads);
    ASSERT_EQ(batch.VertexCount(), int(quads.size()) * 12) << c.box.left;
    ASSERT_EQ(batch.Runs().size(), quads.empty() ? 0u : 1u);
    for (size_t q = 0; q < 2 * quads.size(); ++q) {
      const plat::GlyphQuad& g = quads[q % quads.size()];
      const float x0 = float(g.dest.left) + c.dx, y0 = float(g.dest.top) + c.dy;
      const float x1 = float(g.dest.left + g.source.Width()) + c.dx;
      const float y1 = float(g.dest.top + g.source.Height()) + c.dy;
      const float u0 = g.source.left / kPage, v0 = g.source.top / kPage;
      const float u1 = g.source.right / kPage, v1 = g.source.bottom / kPage;
      const plat::Vertex want[6] = {{x0, y0, c.z, colour, u0, v0}, {x1, y0, c.z, colour, u1, v0},
                                    {x0, y1, c.z, colour, u0, v1}, {x0, y1, c.z, colour, u0, v1},
                                    {x1, y0, c.z, colour, u1, v0}, {x1, y1, c.z, colour, u1, v1}};
      EXPECT_EQ(std::memcmp(batch.Vertices() + q * 6, want, sizeof want), 0) << c.box.left << " glyph " << q;
    }
  }
}

}  // namespace
