#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gfx/DeviceCommon.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/gfx/cScreenSprite.h"
#include "platform/gfx/font/cGlyphPages.h"
#include "tests/platform/gfx/GlTestSupport.h"
#include "tests/support/TempFolder.h"

using namespace plat;

namespace {

class OpenGLDevice : public testsupport::GlDeviceFixture {
 protected:
  // Pixel space: x right, y down, one unit a pixel of the 64 x 64 target.
  void UsePixelSpace(int width = kSize, int height = kSize) {
    Matrix ortho;
    MatrixOrthoOffCenterLH(&ortho, 0, float(width), float(height), 0, 0, 1);
    device_->SetTransform(TS_PROJECTION, ortho);
  }

  std::shared_ptr<iTexture> Texture(int w, int h, std::vector<uint32_t> argb) {
    std::shared_ptr<iTexture> t;
    EXPECT_EQ(device_->CreateTexture(w, h, 1, USAGE_NONE, FMT_A8R8G8B8, POOL_MANAGED, &t), GFX_OK);
    LockedRect locked;
    t->LockRect(0, &locked, nullptr, LOCK_NONE);
    for (int y = 0; y < h; ++y) std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch, &argb[size_t(y * w)], size_t(w) * 4);
    t->UnlockRect(0);
    return t;
  }

  // Two triangles covering x0..x1, y0..y1, the whole texture on them.
  static std::vector<Vertex> Quad(float x0, float y0, float x1, float y1, uint32_t colour) {
    const Vertex lt{x0, y0, 0.5f, colour, 0, 0}, rt{x1, y0, 0.5f, colour, 1, 0};
    const Vertex lb{x0, y1, 0.5f, colour, 0, 1}, rb{x1, y1, 0.5f, colour, 1, 1};
    return {lb, lt, rb, rb, lt, rt};
  }

  std::vector<uint32_t> ReadBack(const std::shared_ptr<iSurface>& surface) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    EXPECT_EQ(device_->ReadSurface(surface.get(), &pixels, &w, &h), GFX_OK);
    width_ = w;
    return pixels;
  }

  uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) const { return pixels[size_t(y * width_ + x)]; }

  // An 8 x 8 quad at x showing the texture's colour alone, in a scene of its own.
  void DrawTextureAt(const std::shared_ptr<iTexture>& texture, float x) {
    device_->BeginScene();
    UsePixelSpace();
    device_->SetRenderState(RS_ALPHABLENDENABLE, 0);
    device_->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
    device_->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
    device_->SetTexture(0, texture);
    const auto quad = Quad(x, 0, x + 8, 8, 0xFFFFFFFF);
    EXPECT_EQ(device_->DrawPrimitiveUP(PT_TRIANGLELIST, 2, quad.data()), GFX_OK);
    device_->EndScene();
  }

  int width_ = 0;
};

void ExpectColour(uint32_t actual, uint32_t expected, const char* what) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
    EXPECT_NEAR(a, e, 2) << what << std::hex << " actual " << actual << " expected " << expected;
  }
}

}  // namespace

// The frame the program's batcher draws: textured, tinted, alpha-blended,
// additive and alpha-tested quads from one vertex buffer, then the picture
// read back and saved.
TEST_F(OpenGLDevice, DrawsTexturedTintedBlendedAndAdditiveQuads) {
  const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;
  auto quadrants = Texture(2, 2, {red, green, blue, white});
  auto whiteTexture = Texture(1, 1, {white});
  auto holed = Texture(2, 1, {0x00FFFFFF, white});  // left texel fully transparent

  std::vector<Vertex> vertices;
  for (const auto& q : {Quad(0, 0, 16, 16, white),            // quadrants, point filter
                        Quad(20, 0, 28, 8, 0xFF00FF00),        // white texture tinted green
                        Quad(0, 20, 8, 28, 0x80FF0000),        // half red over grey, no texture
                        Quad(20, 20, 28, 28, 0xFF404040),      // added to grey
                        Quad(40, 0, 56, 8, white)}) {          // alpha-tested
    vertices.insert(vertices.end(), q.begin(), q.end());
  }
  std::shared_ptr<iVertexBuffer> vb;
  ASSERT_EQ(device_->CreateVertexBuffer(int(vertices.size() * sizeof(Vertex)), 0, FVF_XYZ_DIFFUSE_TEX1, POOL_MANAGED, &vb), GFX_OK);
  void* data = nullptr;
  vb->Lock(0, 0, &data, 0);
  std::memcpy(data, vertices.data(), vertices.size() * sizeof(Vertex));
  vb->Unlock();

  ASSERT_EQ(device_->BeginScene(), GFX_OK);
  device_->Clear(CLEAR_TARGET, 0xFF202020, 1.0f, 0);
  UsePixelSpace();
  device_->SetRenderState(RS_ALPHABLENDENABLE, 1);
  device_->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  device_->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
  device_->SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
  device_->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
  device_->SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
  device_->SetSamplerState(0, SAMP_MAGFILTER, TEXF_POINT);
  device_->SetStreamSource(0, vb, 0, sizeof(Vertex));
  device_->SetFVF(FVF_XYZ_DIFFUSE_TEX1);

  device_->SetTexture(0, quadrants);
  EXPECT_EQ(device_->DrawPrimitive(PT_TRIANGLELIST, 0, 2), GFX_OK);
  device_->SetTexture(0, whiteTexture);
  EXPECT_EQ(device_->DrawPrimitive(PT_TRIANGLELIST, 6, 2), GFX_OK);
  device_->SetTextureStageState(0, TSS_COLOROP, TOP_DISABLE);
  EXPECT_EQ(device_->DrawPrimitive(PT_TRIANGLELIST, 12, 2), GFX_OK);
  device_->SetRenderState(RS_SRCBLEND, BLEND_ONE);
  device_->SetRenderState(RS_DESTBLEND, BLEND_ONE);
  EXPECT_EQ(device_->DrawPrimitive(PT_TRIANGLELIST, 18, 2), GFX_OK);
  device_->SetRenderState(RS_SRCBLEND, BLEND_ZERO);  // opaque copy: only the test can hide a pixel
  device_->SetRenderState(RS_DESTBLEND, BLEND_SRCCOLOR);
  device_->SetRenderState(RS_SRCBLEND, BLEND_ONE);
  device_->SetRenderState(RS_DESTBLEND, BLEND_ZERO);
  device_->SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
  device_->SetRenderState(RS_ALPHATESTENABLE, 1);
  device_->SetRenderState(RS_ALPHAREF, 1);
  device_->SetRenderState(RS_ALPHAFUNC, CMP_GREATEREQUAL);
  device_->SetTexture(0, holed);
  EXPECT_EQ(device_->DrawPrimitive(PT_TRIANGLELIST, 24, 2), GFX_OK);
  ASSERT_EQ(device_->EndScene(), GFX_OK);

  std::shared_ptr<iSurface> back;
  device_->GetBackBuffer(&back);
  const auto pixels = ReadBack(back);
  ExpectColour(At(pixels, 4, 4), red, "top-left texel");
  ExpectColour(At(pixels, 12, 4), green, "top-right texel");
  ExpectColour(At(pixels, 4, 12), blue, "bottom-left texel");
  ExpectColour(At(pixels, 12, 12), white, "bottom-right texel");
  ExpectColour(At(pixels, 24, 4), green, "tinted");
  ExpectColour(At(pixels, 4, 24), ColorARGB(255, 144, 16, 16), "half red over grey");
  ExpectColour(At(pixels, 24, 24), ColorARGB(255, 0x60, 0x60, 0x60), "added");
  ExpectColour(At(pixels, 44, 4), 0xFF202020, "discarded by the alpha test");
  ExpectColour(At(pixels, 52, 4), white, "kept by the alpha test");
  ExpectColour(At(pixels, 60, 60), 0xFF202020, "background");

  // The saved frame is the same picture.
  testsupport::TempFolder folder;
  ASSERT_TRUE(SaveSurfacePng(*device_, back.get(), folder.File("frame.png")));
  EXPECT_EQ(device_->Present(), GFX_OK);
  const std::string png = testsupport::ReadFileBytes(folder.File("frame.png"));
  Image image;
  ASSERT_TRUE(DecodeImage(png.data(), png.size(), &image));
  ASSERT_EQ(image.width, kSize);
  EXPECT_EQ(image.pixels, pixels);
}

TEST_F(OpenGLDevice, RenderTargetsKeepTheirOrientationThroughStretchAndSampling) {
  std::shared_ptr<iTexture> target;
  ASSERT_EQ(device_->CreateTexture(32, 32, 1, USAGE_RENDERTARGET, FMT_X8R8G8B8, POOL_DEFAULT, &target), GFX_OK);
  std::shared_ptr<iSurface> surface, back;
  target->GetSurfaceLevel(0, &surface);
  device_->GetBackBuffer(&back);
  const Rect topHalf{0, 0, 32, 16};
  ASSERT_EQ(device_->ColorFill(surface.get(), nullptr, 0xFF0000FF), GFX_OK);
  ASSERT_EQ(device_->ColorFill(surface.get(), &topHalf, 0xFFFF0000), GFX_OK);

  // Drawing into the target keeps "up" at the top too.
  ASSERT_EQ(device_->SetRenderTarget(0, surface), GFX_OK);
  device_->BeginScene();
  UsePixelSpace(32, 32);
  device_->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG2);
  device_->SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
  const auto quad = Quad(0, 0, 8, 8, 0xFF00FF00);
  EXPECT_EQ(device_->DrawPrimitiveUP(PT_TRIANGLELIST, 2, quad.data()), GFX_OK);
  device_->EndScene();
  ASSERT_EQ(device_->SetRenderTarget(0, back), GFX_OK);

  const Rect band{0, 16, 64, 48};
  ASSERT_EQ(device_->StretchRect(surface.get(), nullptr, back.get(), &band, TEXF_POINT), GFX_OK);
  auto pixels = ReadBack(back);
  ExpectColour(At(pixels, 2, 18), 0xFF00FF00, "drawn corner, top-left");
  ExpectColour(At(pixels, 40, 20), 0xFFFF0000, "upper half");
  ExpectColour(At(pixels, 40, 40), 0xFF0000FF, "lower half");

  // Sampled as a texture, row 0 is still the top.
  device_->Clear(CLEAR_TARGET, 0xFF000000, 1, 0);
  device_->BeginScene();
  UsePixelSpace();
  device_->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
  device_->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
  device_->SetTexture(0, target);
  const auto whole = Quad(0, 0, 64, 64, 0xFFFFFFFF);
  device_->DrawPrimitiveUP(PT_TRIANGLELIST, 2, whole.data());
  device_->EndScene();
  pixels = ReadBack(back);
  ExpectColour(At(pixels, 2, 2), 0xFF00FF00, "sampled corner");
  ExpectColour(At(pixels, 40, 60), 0xFF0000FF, "sampled lower half");
}

// A back buffer of another size than the window is a texture of its own
// that Present scales into the window; it reads back the same way.
TEST_F(OpenGLDevice, BackBufferOfAnotherSizeThanTheWindow) {
  PresentParams params = device_->GetPresentParams();
  params.backBufferWidth = 32;
  params.backBufferHeight = 16;
  ASSERT_EQ(device_->Reset(params), GFX_OK);
  std::shared_ptr<iSurface> back;
  device_->GetBackBuffer(&back);
  EXPECT_EQ(back->GetDesc().width, 32);
  device_->Clear(CLEAR_TARGET, 0xFF0000FF, 1, 0);
  device_->BeginScene();
  UsePixelSpace(32, 16);
  device_->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG2);
  device_->SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
  const auto top = Quad(0, 0, 32, 4, 0xFFFFFF00);
  device_->DrawPrimitiveUP(PT_TRIANGLELIST, 2, top.data());
  device_->EndScene();
  const auto pixels = ReadBack(back);
  ExpectColour(At(pixels, 5, 1), 0xFFFFFF00, "top band");
  ExpectColour(At(pixels, 5, 10), 0xFF0000FF, "below it");
  EXPECT_EQ(device_->Present(), GFX_OK);
  EXPECT_EQ(device_->TestCooperativeLevel(), GFX_OK);
}

TEST_F(OpenGLDevice, ScreenSpriteDrawsInPixelsAndRestoresTheStates) {
  auto red = Texture(4, 4, std::vector<uint32_t>(16, 0xFFFF0000));
  device_->SetRenderState(RS_SRCBLEND, BLEND_ONE);
  device_->SetSamplerState(0, SAMP_ADDRESSU, TADDRESS_WRAP);
  device_->Clear(CLEAR_TARGET, 0xFF000000, 1, 0);
  device_->BeginScene();
  cScreenSprite sprite(device_.get());
  ASSERT_EQ(sprite.Begin(SPRITE_ALPHABLEND | SPRITE_SORT_TEXTURE), GFX_OK);
  Matrix moved;
  MatrixTranslation(&moved, 10, 20, 0);
  sprite.SetTransform(moved);
  sprite.Draw(red, nullptr, 0, 0, 0xFFFFFFFF);
  const Rect box{0, 0, 4, 4};
  sprite.Draw(nullptr, &box, 30, 0, 0x800000FF);
  ASSERT_EQ(sprite.End(), GFX_OK);
  device_->EndScene();
  EXPECT_EQ(device_->GetRenderState(RS_SRCBLEND), BLEND_ONE);
  EXPECT_EQ(device_->GetSamplerState(0, SAMP_ADDRESSU), TADDRESS_WRAP);

  std::shared_ptr<iSurface> back;
  device_->GetBackBuffer(&back);
  const auto pixels = ReadBack(back);
  ExpectColour(At(pixels, 11, 21), 0xFFFF0000, "textured quad moved by the transform");
  ExpectColour(At(pixels, 9, 21), 0xFF000000, "left of it");
  ExpectColour(At(pixels, 41, 21), ColorARGB(255, 0, 0, 128), "half-transparent plain quad");
}

TEST_F(OpenGLDevice, LoadsPicturesIntoPowerOfTwoTextures) {
  // A 3 x 5 picture: opaque left column, transparent elsewhere.
  std::vector<uint32_t> picture(15, 0x00000000);
  for (int y = 0; y < 5; ++y) picture[size_t(y * 3)] = 0xFF00FF00;
  testsupport::TempFolder folder;
  ASSERT_TRUE(WritePng(folder.File("small.png"), picture.data(), 3, 5));
  std::shared_ptr<iTexture> texture;
  ImageInfo info;
  ASSERT_EQ(CreateTextureFromFile(*device_, folder.WFile("small.png"), SIZE_DEFAULT, SIZE_DEFAULT, 1, USAGE_NONE,
                                  FMT_A8R8G8B8, POOL_MANAGED, &texture, &info),
            GFX_OK);
  SurfaceDesc desc;
  texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.width, 4);
  EXPECT_EQ(desc.height, 8);
  EXPECT_EQ(info.width, 3);
  EXPECT_EQ(info.height, 5);
  LockedRect locked;
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, LOCK_READONLY), GFX_OK);
  const auto* row = static_cast<const uint32_t*>(locked.bits);
  EXPECT_EQ(row[0] >> 24, 255u);  // the stretched picture keeps its alpha on the CPU side
  EXPECT_EQ(row[3] >> 24, 0u);
  texture->UnlockRect(0);
  EXPECT_TRUE(Failed(CreateTextureFromFile(*device_, folder.WFile("missing.png"), SIZE_DEFAULT, SIZE_DEFAULT, 1,
                                           USAGE_NONE, FMT_A8R8G8B8, POOL_MANAGED, &texture)));
  EXPECT_EQ(texture, nullptr);
}

// A picture's texture gets its storage when first used, from its pixels:
// drawn, written again and drawn, read back before any draw, or never
// written at all (it shows cleared).
TEST_F(OpenGLDevice, APicturesStorageIsMadeAtItsFirstUseFromItsPixels) {
  const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
  auto rewritten = Texture(1, 1, {red});
  auto readFirst = Texture(2, 1, {blue, green});
  std::shared_ptr<iTexture> neverWritten;
  ASSERT_EQ(device_->CreateTexture(4, 4, 1, USAGE_NONE, FMT_A8R8G8B8, POOL_MANAGED, &neverWritten), GFX_OK);

  std::shared_ptr<iSurface> level;
  readFirst->GetSurfaceLevel(0, &level);
  const auto read = ReadBack(level);
  ASSERT_EQ(read.size(), 2u);
  ExpectColour(read[0], blue, "read back before any draw");
  ExpectColour(read[1], green, "read back before any draw");

  std::shared_ptr<iSurface> back;
  device_->GetBackBuffer(&back);
  const auto drawAt = [this](const std::shared_ptr<iTexture>& texture, float x) { DrawTextureAt(texture, x); };
  device_->Clear(CLEAR_TARGET, 0xFF202020, 1, 0);
  drawAt(rewritten, 0);
  ExpectColour(At(ReadBack(back), 4, 4), red, "first draw");
  LockedRect locked;
  ASSERT_EQ(rewritten->LockRect(0, &locked, nullptr, LOCK_NONE), GFX_OK);
  std::memcpy(locked.bits, &green, 4);
  rewritten->UnlockRect(0);
  drawAt(rewritten, 0);
  drawAt(neverWritten, 16);
  const auto pixels = ReadBack(back);
  ExpectColour(At(pixels, 4, 4), green, "written again after a draw");
  ExpectColour(At(pixels, 20, 4), 0xFF000000, "never written");
}

// A texture made between two draws (a picture decoded at its first use)
// leaves the one the device has bound drawing as before.
TEST_F(OpenGLDevice, ATextureMadeBetweenDrawsLeavesTheBoundOneInPlace) {
  const uint32_t red = 0xFFFF0000, green = 0xFF00FF00;
  auto bound = Texture(1, 1, {red});
  std::shared_ptr<iSurface> back;
  device_->GetBackBuffer(&back);
  device_->Clear(CLEAR_TARGET, 0xFF202020, 1, 0);
  DrawTextureAt(bound, 0);
  auto made = Texture(1, 1, {green});
  std::shared_ptr<iTexture> target;
  ASSERT_EQ(device_->CreateTexture(4, 4, 1, USAGE_RENDERTARGET, FMT_A8R8G8B8, POOL_DEFAULT, &target), GFX_OK);
  DrawTextureAt(bound, 16);
  const auto pixels = ReadBack(back);
  ExpectColour(At(pixels, 4, 4), red, "before");
  ExpectColour(At(pixels, 20, 4), red, "after two textures were made");
}

// A loaded picture is held once: its CPU copy goes when the driver has it,
// and a lock after that reads the pixels back from the driver and keeps
// them; a texture that was ever locked keeps its copy.
TEST_F(OpenGLDevice, APictureIsHeldOnceAfterItsUploadAndReadBackWhenLocked) {
  std::vector<uint32_t> picture(4 * 2);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = 0xFF000000u | uint32_t(i * 0x102030u);
  picture[5] = 0x40FF0000u;
  testsupport::TempFolder folder;
  ASSERT_TRUE(WritePng(folder.File("four.png"), picture.data(), 4, 2));
  std::shared_ptr<iTexture> texture;
  ASSERT_EQ(CreateTextureFromFile(*device_, folder.WFile("four.png"), SIZE_DEFAULT, SIZE_DEFAULT, 1, USAGE_NONE,
                                  FMT_A8R8G8B8, POOL_MANAGED, &texture),
            GFX_OK);
  auto* base = dynamic_cast<cTextureBase*>(texture.get());
  ASSERT_NE(base, nullptr);
  const auto draw = [&] {
    device_->BeginScene();
    device_->SetTexture(0, texture);
    const auto quad = Quad(0, 0, 8, 8, 0xFFFFFFFF);
    EXPECT_EQ(device_->DrawPrimitiveUP(PT_TRIANGLELIST, 2, quad.data()), GFX_OK);
    device_->SetTexture(0, nullptr);
    device_->EndScene();
  };
  EXPECT_TRUE(base->HoldsCpuCopy());
  draw();
  EXPECT_FALSE(base->HoldsCpuCopy());

  // One pixel read, as a pixel hit test reads it: the pixels come back from
  // the driver, and a read changes nothing that would be sent again.
  LockedRect locked;
  const Rect one{1, 1, 2, 2};
  ASSERT_EQ(texture->LockRect(0, &locked, &one, LOCK_READONLY), GFX_OK);
  uint32_t pixel = 0;
  std::memcpy(&pixel, locked.bits, 4);
  texture->UnlockRect(0);
  EXPECT_EQ(pixel, picture[5]);
  EXPECT_FALSE(base->IsDirty());
  draw();
  EXPECT_TRUE(base->HoldsCpuCopy());  // kept for the next read

  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, LOCK_READONLY), GFX_OK);
  std::vector<uint32_t> read(picture.size());
  for (int y = 0; y < 2; ++y) std::memcpy(&read[size_t(y) * 4], static_cast<uint8_t*>(locked.bits) + y * locked.pitch, 16);
  texture->UnlockRect(0);
  EXPECT_EQ(read, picture);

  // Written once: kept from then on, and the writing sent.
  ASSERT_EQ(texture->LockRect(0, &locked, &one, LOCK_NONE), GFX_OK);
  texture->UnlockRect(0);
  EXPECT_TRUE(base->IsDirty());
  draw();
  EXPECT_FALSE(base->IsDirty());
  EXPECT_TRUE(base->HoldsCpuCopy());
}

// A glyph page is held once too: the atlas is its source, so glyphs added
// after the driver has the page (or before, while the copy waits to be
// sent) leave no CPU copy once sent, and the driver's pixels are the page.
TEST_F(OpenGLDevice, AGlyphPageIsHeldOnceWhateverGlyphsAreAdded) {
  cGlyphPages pages(device_.get());
  constexpr int kPage = cGlyphAtlas::kPageSize;
  std::vector<uint8_t> glyph(40 * 30);
  for (size_t i = 0; i < glyph.size(); ++i) glyph[i] = uint8_t(i * 7 + 1);
  const auto add = [&](int count) {
    for (int k = 0; k < count; ++k) ASSERT_EQ(pages.Atlas().Add(40, 30, glyph.data()).page, 0);
    ASSERT_TRUE(pages.Upload());
  };
  const auto base = [&] { return dynamic_cast<cTextureBase*>(pages.Texture(0).get()); };
  add(1);
  add(30);  // rows written before the first send
  DrawTextureAt(pages.Texture(0), 0);
  ASSERT_NE(base(), nullptr);
  EXPECT_FALSE(base()->HoldsCpuCopy()) << "sent once";
  add(30);  // a second shelf, after the send
  add(5);
  DrawTextureAt(pages.Texture(0), 0);
  EXPECT_FALSE(base()->HoldsCpuCopy()) << "sent again";

  std::vector<uint32_t> expected(size_t(kPage) * kPage);
  const uint8_t* coverage = pages.Atlas().PagePixels(0);
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = uint32_t(coverage[i]) << 24 | 0x00FFFFFFu;
  LockedRect locked;
  ASSERT_EQ(pages.Texture(0)->LockRect(0, &locked, nullptr, LOCK_READONLY), GFX_OK);
  EXPECT_EQ(std::memcmp(locked.bits, expected.data(), expected.size() * 4), 0);
  pages.Texture(0)->UnlockRect(0);
}

// Quads drawn one call each from one vertex buffer reach the driver joined;
// whatever comes between two of them still takes effect exactly where it
// came: a new texture, the bound texture's pixels or the buffer's bytes
// written again, a texture released, a read of the frame before the scene
// ends.
TEST_F(OpenGLDevice, QuadsDrawnOneCallEachLookAsDrawnApart) {
  const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, grey = 0xFF202020;
  enum class eBetween { Nothing, OtherTexture, PixelsWritten, BytesWritten, TextureReleased };
  struct cCase {
    const char* what;
    eBetween between;
    uint32_t first, second;  // the colours the two quads must show
  };
  const cCase cases[] = {
      {"nothing between", eBetween::Nothing, red, red},
      {"another texture", eBetween::OtherTexture, red, blue},
      {"the bound texture written again", eBetween::PixelsWritten, red, green},
      {"the buffer written again", eBetween::BytesWritten, red, red},
      {"the first texture released", eBetween::TextureReleased, red, blue},
  };
  std::shared_ptr<iSurface> back;
  device_->GetBackBuffer(&back);
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto texture = Texture(1, 1, {red});
    auto other = Texture(1, 1, {blue});
    std::vector<Vertex> vertices = Quad(0, 0, 8, 8, 0xFFFFFFFF);
    const auto second = Quad(16, 0, 24, 8, 0xFFFFFFFF);
    vertices.insert(vertices.end(), second.begin(), second.end());
    std::shared_ptr<iVertexBuffer> vb;
    ASSERT_EQ(device_->CreateVertexBuffer(int(vertices.size() * sizeof(Vertex)), 0, FVF_XYZ_DIFFUSE_TEX1,
                                          POOL_MANAGED, &vb), GFX_OK);
    void* data = nullptr;
    vb->Lock(0, 0, &data, 0);
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(Vertex));
    vb->Unlock();

    ASSERT_EQ(device_->BeginScene(), GFX_OK);
    device_->Clear(CLEAR_TARGET, grey, 1, 0);
    UsePixelSpace();
    device_->SetRenderState(RS_ALPHABLENDENABLE, 0);
    device_->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
    device_->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
    device_->SetStreamSource(0, vb, 0, sizeof(Vertex));
    device_->SetFVF(FVF_XYZ_DIFFUSE_TEX1);
    device_->SetTexture(0, texture);
    EXPECT_EQ(device_->DrawPrimitive(PT_TRIANGLELIST, 0, 2), GFX_OK);
    switch (c.between) {
      case eBetween::Nothing:
        break;
      case eBetween::OtherTexture:
        device_->SetTexture(0, other);
        break;
      case eBetween::PixelsWritten: {
        LockedRect locked;
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, LOCK_NONE), GFX_OK);
        std::memcpy(locked.bits, &green, 4);
        texture->UnlockRect(0);
        break;
      }
      case eBetween::BytesWritten: {
        const auto moved = Quad(0, 32, 8, 40, 0xFFFFFFFF);
        vb->Lock(0, int(moved.size() * sizeof(Vertex)), &data, 0);
        std::memcpy(data, moved.data(), moved.size() * sizeof(Vertex));
        vb->Unlock();
        break;
      }
      case eBetween::TextureReleased:
        device_->SetTexture(0, other);
        texture.reset();
        break;
    }
    EXPECT_EQ(device_->DrawPrimitive(PT_TRIANGLELIST, 6, 2), GFX_OK);
    const auto beforeTheEnd = ReadBack(back);
    ExpectColour(At(beforeTheEnd, 20, 4), c.second, "the second quad, read before the scene ends");
    ASSERT_EQ(device_->EndScene(), GFX_OK);
    const auto pixels = ReadBack(back);
    ExpectColour(At(pixels, 4, 4), c.first, "the first quad where it was drawn");
    ExpectColour(At(pixels, 20, 4), c.second, "the second quad");
    ExpectColour(At(pixels, 4, 36), grey, "nothing where the first quad's bytes went afterwards");
    device_->SetTexture(0, nullptr);
    device_->SetStreamSource(0, nullptr, 0, 0);
  }
}

// A grid of shared vertices drawn with one indexed call shows the same
// pixels as its cells drawn as six vertices each; a plain draw after it
// still finds its own vertices, and an index past the grid's vertices is
// refused with nothing drawn.
TEST_F(OpenGLDevice, AnIndexedGridLooksAsItsCellsDrawnApart) {
  constexpr int kCells = 4, kSide = kCells + 1;
  std::vector<uint32_t> texels;
  for (int i = 0; i < 16; ++i) texels.push_back(0xFF000000u | uint32_t(i * 0x0F0B07));
  auto texture = Texture(4, 4, texels);
  std::vector<Vertex> grid;
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      // Inner vertices pulled off the square lattice, so the cells are not
      // rectangles; the colour varies over the grid.
      const bool inner = r > 0 && c > 0 && r < kCells && c < kCells;
      const float x = 4.0f + 12.0f * float(c) + (inner ? 2.7f * float((r * 3 + c) % 3 - 1) : 0.0f);
      const float y = 4.0f + 12.0f * float(r) + (inner ? 1.9f * float((r + c * 2) % 3 - 1) : 0.0f);
      grid.push_back({x, y, 0.5f, 0xFF808080u + uint32_t(r * 0x1000 + c * 0x10), float(c) / kCells,
                      float(r) / kCells});
    }
  std::vector<uint32_t> indices;
  std::vector<Vertex> cells;
  for (int r = 0; r < kCells; ++r)
    for (int c = 0; c < kCells; ++c) {
      const uint32_t lt = uint32_t(r * kSide + c), lb = lt + kSide, rt = lt + 1, rb = lb + 1;
      for (uint32_t i : {lb, lt, rb, rb, lt, rt}) {
        indices.push_back(i);
        cells.push_back(grid[i]);
      }
    }
  const auto after = Quad(56, 56, 62, 62, 0xFFFFFFFF);
  // The buffer: the cells, the grid, then the quad drawn after either.
  std::vector<Vertex> all = cells;
  const int gridFirst = int(all.size());
  all.insert(all.end(), grid.begin(), grid.end());
  const int quadFirst = int(all.size());
  all.insert(all.end(), after.begin(), after.end());
  std::shared_ptr<iVertexBuffer> vb;
  ASSERT_EQ(device_->CreateVertexBuffer(int(all.size() * sizeof(Vertex)), 0, FVF_XYZ_DIFFUSE_TEX1, POOL_MANAGED, &vb),
            GFX_OK);
  void* data = nullptr;
  vb->Lock(0, 0, &data, 0);
  std::memcpy(data, all.data(), all.size() * sizeof(Vertex));
  vb->Unlock();
  std::shared_ptr<iSurface> back;
  device_->GetBackBuffer(&back);
  const auto draw = [&](bool indexed) {
    EXPECT_EQ(device_->BeginScene(), GFX_OK);
    device_->Clear(CLEAR_TARGET, 0xFF202020, 1, 0);
    UsePixelSpace();
    device_->SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
    device_->SetStreamSource(0, vb, 0, sizeof(Vertex));
    device_->SetFVF(FVF_XYZ_DIFFUSE_TEX1);
    device_->SetTexture(0, texture);
    if (indexed) {
      std::vector<uint32_t> wrong = indices;
      wrong[7] = uint32_t(kSide * kSide);
      EXPECT_EQ(device_->DrawIndexedPrimitive(PT_TRIANGLELIST, gridFirst, kSide * kSide, 2 * kCells * kCells,
                                              wrong.data()),
                GFX_E_INVALIDCALL);
      EXPECT_EQ(device_->DrawIndexedPrimitive(PT_TRIANGLELIST, gridFirst, kSide * kSide, 2 * kCells * kCells,
                                              indices.data()),
                GFX_OK);
    } else {
      EXPECT_EQ(device_->DrawPrimitive(PT_TRIANGLELIST, 0, 2 * kCells * kCells), GFX_OK);
    }
    EXPECT_EQ(device_->DrawPrimitive(PT_TRIANGLELIST, quadFirst, 2), GFX_OK);
    EXPECT_EQ(device_->EndScene(), GFX_OK);
    return ReadBack(back);
  };
  const auto apart = draw(false);
  const auto whole = draw(true);
  ASSERT_EQ(apart.size(), whole.size());
  int differing = 0;
  for (size_t i = 0; i < apart.size(); ++i) differing += apart[i] != whole[i];
  EXPECT_EQ(differing, 0);
  EXPECT_NE(At(whole, 20, 20), 0xFF202020u);  // the grid was drawn
  EXPECT_NE(At(whole, 59, 59), 0xFF202020u);  // and the quad after it
  device_->SetTexture(0, nullptr);
  device_->SetStreamSource(0, nullptr, 0, 0);
}

// Draws take exactly the triangles their bytes hold, whether six vertices
// hold a quad or two triangles of their own, in one draw, a draw a group or
// a draw of one triangle, and after a quad's bytes are rewritten into
// something else between two frames.
TEST_F(OpenGLDevice, DrawsExactlyTheTrianglesTheBytesHold) {
  const uint32_t grey = 0xFF202020, white = 0xFFFFFFFF;
  auto texture = Texture(1, 1, {white});
  // Two triangles in separate places, in one group of six.
  const auto pair = [](float x, uint32_t colour) {
    return std::vector<Vertex>{{x, 0, 0.5f, colour, 0, 0},     {x + 8, 0, 0.5f, colour, 0, 0},
                               {x, 8, 0.5f, colour, 0, 0},     {x, 24, 0.5f, colour, 0, 0},
                               {x + 8, 24, 0.5f, colour, 0, 0}, {x, 32, 0.5f, colour, 0, 0}};
  };
  std::shared_ptr<iVertexBuffer> vb;
  ASSERT_EQ(device_->CreateVertexBuffer(3 * 6 * int(sizeof(Vertex)), 0, FVF_XYZ_DIFFUSE_TEX1, POOL_MANAGED, &vb),
            GFX_OK);
  const auto write = [&](int group, const std::vector<Vertex>& vertices) {
    void* data = nullptr;
    ASSERT_EQ(vb->Lock(group * 6 * int(sizeof(Vertex)), int(vertices.size() * sizeof(Vertex)), &data, 0), GFX_OK);
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(Vertex));
    vb->Unlock();
  };
  std::shared_ptr<iSurface> back;
  device_->GetBackBuffer(&back);
  const auto frame = [&](const std::vector<std::pair<int, int>>& draws) {  // start vertex, triangles
    EXPECT_EQ(device_->BeginScene(), GFX_OK);
    device_->Clear(CLEAR_TARGET, grey, 1, 0);
    UsePixelSpace();
    device_->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG2);
    device_->SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
    device_->SetStreamSource(0, vb, 0, sizeof(Vertex));
    device_->SetFVF(FVF_XYZ_DIFFUSE_TEX1);
    device_->SetTexture(0, texture);
    for (const auto& [start, triangles] : draws) EXPECT_EQ(device_->DrawPrimitive(PT_TRIANGLELIST, start, triangles), GFX_OK);
    EXPECT_EQ(device_->EndScene(), GFX_OK);
    return ReadBack(back);
  };
  const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
  write(0, Quad(0, 0, 8, 8, red));
  write(1, pair(16, green));
  write(2, Quad(32, 0, 40, 8, blue));
  for (const auto& draws : std::vector<std::vector<std::pair<int, int>>>{{{0, 6}}, {{0, 2}, {6, 2}, {12, 2}}}) {
    const auto pixels = frame(draws);
    ExpectColour(At(pixels, 2, 6), red, "the first quad");
    ExpectColour(At(pixels, 17, 1), green, "the pair's first triangle");
    ExpectColour(At(pixels, 17, 25), green, "the pair's second triangle");
    ExpectColour(At(pixels, 17, 12), grey, "nothing between the pair's triangles");
    ExpectColour(At(pixels, 38, 6), blue, "the second quad");
  }
  // One triangle: the second of the first quad's.
  auto pixels = frame({{3, 1}});
  ExpectColour(At(pixels, 6, 2), red, "the quad's second triangle");
  ExpectColour(At(pixels, 1, 6), grey, "not its first");
  // The first quad, drawn as one before, rewritten into a pair.
  frame({{0, 2}});
  write(0, pair(0, red));
  pixels = frame({{0, 2}, {6, 2}});
  ExpectColour(At(pixels, 1, 25), red, "the rewritten group's second triangle");
  ExpectColour(At(pixels, 1, 12), grey, "nothing between its triangles");
}

// Quads lying partly off each edge of a target cover exactly the target's
// pixels they reach, on the back buffer, on a render target stored the other
// way up, and on one of odd size; one reaches far past the edge.
TEST_F(OpenGLDevice, QuadsPartlyOffTheTargetCoverExactlyTheirPixels) {
  const uint32_t grey = 0xFF202020, green = 0xFF00FF00;
  struct Case {
    int width, height;  // 0: the back buffer
    const char* name;
  };
  for (const Case& c : {Case{0, 0, "back buffer"}, Case{32, 32, "render target"}, Case{33, 21, "odd render target"}}) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<iSurface> back, surface;
    device_->GetBackBuffer(&back);
    std::shared_ptr<iTexture> target;
    int w = kSize, h = kSize;
    if (c.width > 0) {
      ASSERT_EQ(device_->CreateTexture(c.width, c.height, 1, USAGE_RENDERTARGET, FMT_X8R8G8B8, POOL_DEFAULT, &target),
                GFX_OK);
      target->GetSurfaceLevel(0, &surface);
      ASSERT_EQ(device_->SetRenderTarget(0, surface), GFX_OK);
      w = c.width;
      h = c.height;
    } else {
      surface = back;
    }
    const float fw = float(w), fh = float(h);
    // x0, y0, x1, y1: off the top-left corner, off the right edge, off the
    // bottom edge, and from far above the top.
    const float quads[][4] = {{-10, -10, 5, 5}, {fw - 3, 4, fw + 40, 8}, {8, fh - 2, 12, fh + 30}, {14, -5000, 17, 3}};
    ASSERT_EQ(device_->BeginScene(), GFX_OK);
    device_->Clear(CLEAR_TARGET, grey, 1, 0);
    UsePixelSpace(w, h);
    device_->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG2);
    device_->SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
    device_->SetTexture(0, nullptr);
    for (const auto& q : quads) {
      const auto quad = Quad(q[0], q[1], q[2], q[3], green);
      EXPECT_EQ(device_->DrawPrimitiveUP(PT_TRIANGLELIST, 2, quad.data()), GFX_OK);
    }
    ASSERT_EQ(device_->EndScene(), GFX_OK);
    const auto pixels = ReadBack(surface);
    ASSERT_EQ(pixels.size(), size_t(w * h));
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        bool covered = false;
        for (const auto& q : quads) covered |= x + 0.5f > q[0] && x + 0.5f < q[2] && y + 0.5f > q[1] && y + 0.5f < q[3];
        if ((At(pixels, x, y) | 0xFF000000u) != (covered ? green : grey) && ++wrong <= 5) {
          ADD_FAILURE() << "pixel " << x << "," << y << std::hex << " is " << At(pixels, x, y);
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    if (c.width > 0) {
      ASSERT_EQ(device_->SetRenderTarget(0, back), GFX_OK);
    }
  }
}
