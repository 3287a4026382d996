#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/cFont.h"
#include "platform/gfx/font/FontFaces.h"
#include "platform/system/Text.h"
#include "platform/gfx/font/TextLayout.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"

using testsupport::RenderFixture;

namespace {

class Fonts : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Desktop(1920, 1080);
    Modes({{1024, 768}});
    Start(false);
  }

  // Gives a font owned by the manager from Register on: a caller lets it go with Remove and never
  // deletes it.
  cFont* MakeFont(int id) {
    cFont* f = new cFont();
    cResourceManager::GetInstance()->Register(f);
    f->Create(id, 20, L"Times New Roman", false);
    return f;
  }

  // The filters the text draws sent after the sprite set its own.
  int PointFilterSets() {
    int n = 0;
    for (const auto* c : Recorder()->Of(plat::CALL_SAMPLERSTATE)) {
      // In a recorded sampler call a[1] is the state and a[2] its new value.
      n += (c->a[1] == plat::SAMP_MAGFILTER && c->a[2] == plat::TEXF_POINT) ? 1 : 0;
    }
    return n;
  }
};

}  // namespace

TEST_F(Fonts, FoundByTheirLatestIdAndGoneTogetherWithTheirId) {
  cFont* a = MakeFont(101001);
  EXPECT_EQ(cFont::Find(101001), a);
  // Creating a font again under another id moves it: the old id finds nothing from then on.
  a->Create(101004, 20, L"Times New Roman", false);
  EXPECT_EQ(cFont::Find(101001), nullptr);
  EXPECT_EQ(cFont::Find(101004), a);
  // Now a and b share an id, which is allowed. Removing b drops the id for both, but a is still a
  // registered object and is removed on its own below.
  cFont* b = MakeFont(101004);
  EXPECT_EQ(cFont::Find(999), nullptr);
  cResourceManager::GetInstance()->Remove(b);
  EXPECT_EQ(cFont::Find(101004), nullptr);  // both entries of that id went
  cResourceManager::GetInstance()->Remove(a);
  // The sprite is shared by the fonts and is still there after both of these are gone.
  EXPECT_NE(cFont::GetSharedSprite(), nullptr);
}

TEST_F(Fonts, OneShotSettingsServeOneDrawMeasuringIncluded) {
  cFont* font = MakeFont(101001);
  plat::iDevice* device = cDirect3D9Graphics::GetInstance()->GetDevice();
  device->BeginScene();
  Recorder()->Clear();
  // Set once and followed by two equal draws: the first must send the point filter, the second
  // must not.
  font->SetNextFilter(plat::TEXF_POINT);
  font->DrawText(L"Hello", -0.2f, 0.1f, 0.4f, 0.1f, 0x15, 0xFFFFFFFF, true);
  EXPECT_EQ(PointFilterSets(), 1);
  Recorder()->Clear();
  font->DrawText(L"Hello", -0.2f, 0.1f, 0.4f, 0.1f, 0x15, 0xFFFFFFFF, true);
  EXPECT_EQ(PointFilterSets(), 0);
  ASSERT_EQ(Recorder()->Count(plat::CALL_TEXT), 1u);
  EXPECT_EQ(Recorder()->Of(plat::CALL_TEXT)[0]->text, L"Hello");

  // A measuring draw with a transform set uses the settings up as well.
  plat::Matrix turn;
  plat::MatrixRotationZ(&turn, 0.5f);
  font->SetNextTransform(&turn, false, Vec2{});
  font->SetNextFilter(plat::TEXF_POINT);
  const plat::Rect measured = font->DrawText(L"Hello", -0.2f, 0.1f, 0.4f, 0.1f, 0x15 | plat::kTextCalcRect,
                                             0xFFFFFFFF, true);
  // Only the extent is checked, because with a transform set the box is not in screen pixels.
  EXPECT_GT(measured.right - measured.left, 0);
  Recorder()->Clear();
  const plat::Rect plain = font->DrawText(L"Hello", -0.2f, 0.1f, 0.4f, 0.1f, plat::kTextCalcRect, 0xFFFFFFFF, true);
  EXPECT_EQ(PointFilterSets(), 0);
  EXPECT_GT(plain.left, 0);  // without a transform the box is in screen pixels again
  device->EndScene();
  cResourceManager::GetInstance()->Remove(font);
}

TEST_F(Fonts, AFaceFileThatCannotBeReadIsNamedInTheLog) {
  const std::string face = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
  if (!std::filesystem::exists(face)) GTEST_SKIP() << "the DejaVu faces are not installed";
  testsupport::TempFolder folder;
  const std::string file = folder.File("face.ttf");
  std::filesystem::copy_file(face, file);
  // The file has to be a real face at this point, or it would not be registered; the damage done
  // next is then met only when Create reads it.
  ASSERT_GT(plat::AddFontFile(plat::FromUtf8(file)), 0);
  testsupport::WriteFileBytes(file, "not a font any more");  // damaged after it was registered
  testsupport::LogCapture log;
  cFont* font = new cFont();
  cResourceManager::GetInstance()->Register(font);
  font->Create(101001, 20, L"DejaVu Serif", false);
  EXPECT_EQ(font->GetGlyphFont(), nullptr);
  EXPECT_NE(log.Text().find("--->Data file: " + file), std::string::npos) << log.Text();
  // Otherwise the damaged face would stay registered for the tests that follow.
  plat::RemoveFontFile(plat::FromUtf8(file));
}

// With no stand-in face installed, each font that cannot be made names the
// face asked for and the file it needs, with where it was looked for.
TEST_F(Fonts, AFaceThatIsNotInstalledIsNamedWithItsFile) {
  testsupport::TempFolder empty;
  plat::SetStandInFontFolders({empty.Path() + "/"});
  const struct {
    const wchar_t* face;
    bool italic;
    const char* line;
  } cases[] = {
      {L"Times New Roman", false, "=Times New Roman, file LiberationSerif-Regular.ttf in "},
      {L"Arial", true, "=Arial, file LiberationSans-Italic.ttf or LiberationSans-Regular.ttf in "},
      {L"No Such Face", false, "=No Such Face, file LiberationSerif-Regular.ttf in "},  // the default's
  };
  // An italic face names two files, the italic one and then the regular one it could fall back to.
  // An unknown face names the file that Times New Roman uses.
  for (const auto& c : cases) {
    // A new capture for each face, so that a line logged for an earlier one cannot satisfy the
    // check.
    testsupport::LogCapture log;
    cFont* font = new cFont();
    cResourceManager::GetInstance()->Register(font);
    font->Create(101001, 20, c.face, c.italic);
    EXPECT_EQ(font->GetGlyphFont(), nullptr);
    EXPECT_NE(log.Text().find(std::string("Font face not installed") + c.line + empty.Path() + "/"), std::string::npos)
        << log.Text();
    cResourceManager::GetInstance()->Remove(font);
  }
  // Takes back the folder set above, which would otherwise outlast this test.
  plat::SetStandInFontFolders({});
}
