/*
 * Draws sprites and text through the sprite batcher on a real OpenGL device and reads the back
 * buffer to check the pixels. The first test probes chosen points of one frame. The second renders
 * the same scene in two ways and demands identical images. Text reaches the batcher through a
 * static drawer hook, which finds its fonts in file-level pointers, so both hook and fonts are
 * shared state that must be reset between tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cFont.h"
#include "engine/render/cResourceManager.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "engine/render/cTexture.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/window/Window.h"
#include "tests/support/OpenGLDeviceFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// The text drawers are lambdas without captures, so they find the font through this variable.
cFont* textFont = nullptr;

// The batcher on the OpenGL device in a hidden window of SDL's offscreen
// driver: what a frame of sprites really looks like.
class BatcherPixels : public testsupport::OpenGLDeviceFixture {
 protected:
  void TearDown() override {
    // The drawer is set for the whole class, not for one engine, and would stay in place for the
    // next test. It goes before the base class takes the device down.
    cSpriteRenderEngine::SetTextDrawer(nullptr);
    textFont = nullptr;
    OpenGLDeviceFixture::TearDown();
  }

  // A sprite covering the square of `half` world units about (x, y).
  static cSprite Square(cTexture* texture, float x, float y, float half, uint32_t colour) {
    cSprite s;
    s.texture = texture;
    s.left = x - half;
    s.right = x + half;
    s.top = y + half;
    s.bottom = y - half;
    s.colour = colour;
    return s;
  }
};

void ExpectColour(uint32_t actual, uint32_t expected, const char* what) {
  // Compares blue, green and red and leaves alpha out. The tolerance of 3 allows for rounding in
  // blending.
  for (int shift = 0; shift < 24; shift += 8) {
    EXPECT_NEAR(int((actual >> shift) & 0xFF), int((expected >> shift) & 0xFF), 3)
        << what << std::hex << " actual " << actual << " expected " << expected;
  }
}

}  // namespace

TEST_F(BatcherPixels, TintedRotatedAdditiveSpritesAroundAText) {
  testsupport::TempFolder folder;
  // A white texture leaves the sprite's colour unchanged when the two are multiplied, so the
  // expected pixels are the tints themselves.
  std::vector<uint32_t> white(64, 0xFFFFFFFF);
  plat::WritePng(folder.File("white.png"), white.data(), 8, 8);
  cTexture* texture = cResourceManager::GetInstance()->CreateTexture();
  texture->Load(folder.WFile("white.png").c_str(), plat::FMT_A8R8G8B8, false);
  textFont = cResourceManager::GetInstance()->CreateFont();
  textFont->Create(1, 40, L"Times New Roman", false);
  cSpriteRenderEngine::SetTextDrawer([](cText*) {
    if (textFont != nullptr) textFont->DrawText(L"Wg", 0.2f, 0.3f, 0.2f, 0.1f, 0, 0xFFFFFFFF, true);
  });

  cSprite red = Square(texture, -0.3f, 0.0f, 0.05f, 0xFFFF0000);
  cSprite text;
  // A non-null pointer marks the sprite as text. It points to a cSprite, not a cText, so it must
  // not be read through; the drawer above ignores its argument.
  text.text = reinterpret_cast<cText*>(&text);
  // This square covers x from -0.32 to -0.22 and the red one -0.35 to -0.25. They overlap at
  // -0.29, while -0.23 has only black underneath.
  cSprite added = Square(nullptr, -0.27f, 0.0f, 0.05f, 0xFF0000FF);
  added.srcBlend = plat::BLEND_ONE;
  added.destBlend = plat::BLEND_ONE;
  cSprite turned = Square(texture, 0.3f, -0.2f, 0.05f, 0xFF00FF00);
  plat::Matrix eighth;
  plat::MatrixRotationZ(&eighth, std::numbers::pi_v<float> / 4);
  // The sprite holds only a pointer, so the matrix must stay alive until the sprite has been
  // rendered.
  turned.rotation = &eighth;

  cSpriteRenderEngine* engine = cResourceManager::GetInstance()->CreateSpriteRenderEngine();
  engine->Reserve(16384);
  plat::iDevice* device = graphics->GetDevice();
  device->Clear(plat::CLEAR_TARGET, 0xFF000000, 1, 0);
  device->BeginScene();
  // The text stands between red and added, so the batcher has to draw quads, then text, then quads
  // again.
  for (cSprite* s : {&red, &text, &added, &turned}) engine->Add(s);
  engine->Render(&graphics->GetCamera().GetEye(), &graphics->GetViewMatrix());
  engine->Clear();
  device->EndScene();

  std::shared_ptr<plat::iSurface> back;
  device->GetBackBuffer(&back);
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_EQ(device->ReadSurface(back.get(), &pixels, &w, &h), plat::GFX_OK);
  ExpectColour(PixelAt(pixels, w, -0.33f, 0.0f), 0xFFFF0000, "tinted texture");
  ExpectColour(PixelAt(pixels, w, -0.29f, 0.0f), 0xFFFF00FF, "blue added to red");
  ExpectColour(PixelAt(pixels, w, -0.23f, 0.0f), 0xFF0000FF, "blue added to black");
  // Turned by an eighth, the square reaches 0.05 * 1.414 = 0.0707 from its centre, down to y =
  // -0.2707. Unturned it would end at -0.25 and leave this pixel black.
  ExpectColour(PixelAt(pixels, w, 0.3f, -0.26f), 0xFF00FF00, "the turned square's lower point");
  // The offsets from the centre add up to 0.092, more than 0.0707, so the point is outside the
  // turned square. It would be inside the unturned one.
  ExpectColour(PixelAt(pixels, w, 0.346f, -0.246f), 0xFF000000, "outside its turned corner");
  uint64_t textSum = 0;
  for (float x = 0.2f; x < 0.4f; x += 0.002f) {
    // The text is white on black and no square reaches this area, so the blue byte alone shows
    // whether anything was drawn.
    for (float y = 0.3f; y > 0.2f; y -= 0.002f) textSum += PixelAt(pixels, w, x, y) & 0xFF;
  }
  EXPECT_GT(textSum, 0u);  // the text was drawn between the quads
}

namespace {

cFont* otherFont = nullptr;
int textsToDraw = 0;

// Three texts in two fonts, the second with point filtering, overlapping
// one another and the squares around them.
void DrawTexts() {
  textFont->DrawText(L"Overlap", -0.3f, 0.32f, 0.6f, 0.2f, 0, 0xFFFF8040, true);
  otherFont->SetNextFilter(plat::TEXF_POINT);
  // This text and the next are translucent, so a change in drawing order would show where they
  // overlap.
  otherFont->DrawText(L"Overlap", -0.28f, 0.3f, 0.6f, 0.2f, 0, 0xC040A0FF, false);
  textFont->DrawText(L"lapping", -0.2f, 0.31f, 0.6f, 0.2f, 0, 0x80FFFFFF, true);
}

}  // namespace

// Texts gathered into the batcher's vertex buffer look exactly as the same
// texts drawn one by one between the sprites around them.
TEST_F(BatcherPixels, TextsThroughTheVertexBufferLookAsDrawnOneByOne) {
  testsupport::TempFolder folder;
  std::vector<uint32_t> white(64, 0xFFFFFFFF);
  plat::WritePng(folder.File("white.png"), white.data(), 8, 8);
  cTexture* texture = cResourceManager::GetInstance()->CreateTexture();
  texture->Load(folder.WFile("white.png").c_str(), plat::FMT_A8R8G8B8, false);
  textFont = cResourceManager::GetInstance()->CreateFont();
  textFont->Create(1, 40, L"Times New Roman", false);
  otherFont = cResourceManager::GetInstance()->CreateFont();
  otherFont->Create(2, 31, L"Times New Roman", true);
  cSprite under = Square(texture, -0.1f, 0.22f, 0.12f, 0xFF2060A0);
  cSprite over = Square(texture, 0.05f, 0.25f, 0.05f, 0x8000FF00);
  cSpriteRenderEngine* engine = cResourceManager::GetInstance()->CreateSpriteRenderEngine();
  engine->Reserve(16384);
  plat::iDevice* device = graphics->GetDevice();
  const auto frame = [&](bool batched) {
    device->Clear(plat::CLEAR_TARGET, 0xFF000000, 1, 0);
    device->BeginScene();
    const Vec3& eye = graphics->GetCamera().GetEye();
    const plat::Matrix& view = graphics->GetViewMatrix();
    if (batched) {
      std::vector<cSprite> texts(3);
      for (cSprite& t : texts) t.text = reinterpret_cast<cText*>(&t);
      // The count must start from 0 in each batched frame, or the drawer would miss its third
      // call.
      textsToDraw = 0;
      cSpriteRenderEngine::SetTextDrawer([](cText*) {
        // The first two calls draw nothing. Waiting for the third shows that text gathered late in
        // the run still lands between the two squares.
        if (++textsToDraw == 3) DrawTexts();  // all three from the last record of the run
      });
      for (cSprite* s : {&under, &texts[0], &texts[1], &texts[2], &over}) engine->Add(s);
      engine->Render(&eye, &view);
      engine->Clear();
    } else {
      cSpriteRenderEngine::SetTextDrawer(nullptr);
      engine->Add(&under);
      engine->Render(&eye, &view);
      engine->Clear();
      DrawTexts();
      // DrawTexts has used the device outside the engine, so the states the engine remembers may
      // no longer be the real ones. Without the reset it could skip setting one that over needs.
      engine->ResetStateCache();
      engine->Add(&over);
      engine->Render(&eye, &view);
      engine->Clear();
    }
    device->EndScene();
    std::shared_ptr<plat::iSurface> back;
    device->GetBackBuffer(&back);
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    device->ReadSurface(back.get(), &pixels, &w, &h);
    return pixels;
  };
  const std::vector<uint32_t> oneByOne = frame(false);
  const std::vector<uint32_t> batched = frame(true);
  ASSERT_EQ(batched.size(), oneByOne.size());
  size_t differing = 0, inked = 0;
  for (size_t i = 0; i < batched.size(); ++i) {
    differing += batched[i] != oneByOne[i] ? 1 : 0;
    // Counts pixels that are not black. Two empty frames would also be equal, and the check
    // against 1000 rules that out.
    inked += (oneByOne[i] & 0xFFFFFF) != 0 ? 1 : 0;
  }
  EXPECT_EQ(differing, 0u);
  EXPECT_GT(inked, 1000u);
  // TearDown clears only textFont, so this pointer is reset here.
  otherFont = nullptr;
}
