/*
 * Checks face lookup and text layout with no device: the fonts here are created from a height, a
 * name and an italic flag alone. Layout turns text, box and format into lines, and BuildQuads
 * turns those lines into glyph rectangles, cut to the box unless told otherwise, filling the atlas
 * as glyphs are first needed. Measure must agree with both. Registered font files are state shared
 * beyond one call, so a test that adds a file has to remove it as many times as it added it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/gfx/font/FontFaces.h"
#include "platform/gfx/font/cGlyphFont.h"
#include "tests/support/TempFolder.h"

namespace {

using plat::TextRect;

// A face the program does not know by any Windows name, copied in the way
// the game ships its own face in its data folder.
const char* kSpareFace = "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf";

// The name is matched without regard to case, and asking for italic gives a face that is itself
// marked italic. An unknown name gives an empty result here; falling back to another face happens
// only when a font is created.
TEST(FontFaces, TimesNewRomanIsLiberationSerif) {
  const auto regular = plat::FindFontFace(L"times new roman", false);
  ASSERT_TRUE(regular.has_value());
  EXPECT_NE(regular->path.find("LiberationSerif-Regular"), std::string::npos);
  const auto italic = plat::FindFontFace(L"Times New Roman", true);
  ASSERT_TRUE(italic.has_value());
  EXPECT_TRUE(italic->italic);
  EXPECT_FALSE(plat::FindFontFace(L"No Such Face", false).has_value());
}

TEST(FontFaces, RegisteredFileIsFoundByFamilyUntilRemoved) {
  testsupport::TempFolder folder;
  std::filesystem::copy_file(kSpareFace, folder.File("spare.ttf"));
  const std::wstring path = folder.WFile("spare.ttf");
  // The family must be unknown before the file is added, or the lookup below could succeed through
  // some other source and prove nothing.
  EXPECT_FALSE(plat::FindFontFace(L"Liberation Mono", false).has_value());

  EXPECT_EQ(plat::AddFontFile(path), 1);
  const auto found = plat::FindFontFace(L"LIBERATION MONO", true);  // italic asked: the upright face serves
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->family, L"Liberation Mono");
  EXPECT_FALSE(found->italic);

  // Two registrations need two removals.
  EXPECT_EQ(plat::AddFontFile(path), 1);
  // The count goes from two to one to zero: the face is still found after the first removal, is
  // gone after the second, and a third removal reports false.
  EXPECT_TRUE(plat::RemoveFontFile(path));
  EXPECT_TRUE(plat::FindFontFace(L"Liberation Mono", false).has_value());
  EXPECT_TRUE(plat::RemoveFontFile(path));
  EXPECT_FALSE(plat::FindFontFace(L"Liberation Mono", false).has_value());
  EXPECT_FALSE(plat::RemoveFontFile(path));
}

TEST(FontFaces, MissingAndBrokenFilesAddNothing) {
  testsupport::TempFolder folder;
  // The length is passed because the data starts with a zero byte; without it the string would end
  // there and the file would be empty.
  testsupport::WriteFileBytes(folder.File("broken.ttf"), std::string("\0\1\0\0garbage", 11));
  EXPECT_EQ(plat::AddFontFile(folder.WFile("broken.ttf")), 0);
  EXPECT_EQ(plat::AddFontFile(folder.WFile("missing.ttf")), 0);
  // A file that added no face leaves no registration behind, so there is nothing to remove.
  EXPECT_FALSE(plat::RemoveFontFile(folder.WFile("broken.ttf")));
}

TEST(GlyphFont, CellHeightIsTheHeightAskedFor) {
  for (int height : {18, 20, 23, 28, 35, 69}) {
    for (bool italic : {false, true}) {
      auto font = plat::cGlyphFont::Create(height, L"Times New Roman", italic);
      ASSERT_NE(font, nullptr);
      EXPECT_EQ(font->LineHeight(), height);
      EXPECT_FALSE(font->IsSubstitute());
      // The baseline lies in the lower half of the cell: at height 20 the ascent must be at least
      // 11.
      EXPECT_GT(font->Ascent(), height / 2);
    }
  }
  // A height of zero gives no font at all, so callers have to check for null.
  EXPECT_EQ(plat::cGlyphFont::Create(0, L"Times New Roman", false), nullptr);
}

TEST(GlyphFont, UnknownFaceIsDrawnWithTheDefaultFace) {
  // An unknown name still yields a font, so a null check does not reveal the fallback;
  // IsSubstitute does.
  auto font = plat::cGlyphFont::Create(20, L"odstemplik", false);
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->IsSubstitute());
  auto times = plat::cGlyphFont::Create(20, L"Times New Roman", false);
  EXPECT_EQ(font->Measure(L"Substitute", {0, 0, 500, 100}, 0), times->Measure(L"Substitute", {0, 0, 500, 100}, 0));
}

TEST(GlyphFont, MetricsAreTheSameForEveryInstance) {
  auto a = plat::cGlyphFont::Create(23, L"Times New Roman", false);
  auto b = plat::cGlyphFont::Create(23, L"Times New Roman", false);
  const wchar_t* text = L"The quick brown fox jumps over the lazy dog.";
  const TextRect box{0, 0, 200, 300};
  EXPECT_EQ(a->Measure(text, box, plat::kTextWordBreak), b->Measure(text, box, plat::kTextWordBreak));
  // Serif proportions: a capital M is wider than a small i, and the
  // line is the sum of its advances (no kerning).
  EXPECT_GT(a->Advance(L'M'), 2 * a->Advance(L'i'));
  int sum = 0;
  for (const wchar_t* p = L"AVATAR"; *p != 0; ++p) sum += a->Advance(*p);
  EXPECT_EQ(a->Measure(L"AVATAR", box, 0).Width(), sum);
}

TEST(GlyphFont, WordBreakKeepsEveryLineInsideTheBox) {
  auto font = plat::cGlyphFont::Create(20, L"Times New Roman", false);
  const std::wstring text = L"Nobody has lived in the house since the night of the storm, and the gate is rusted shut.";
  for (int width : {120, 200, 333}) {
    const TextRect box{10, 10, 10 + width, 400};
    // Centring gives shorter lines their own starting x, so the checks on both edges test the
    // placement of each line as well as its width.
    const plat::TextLayout layout = font->Layout(text, box, plat::kTextWordBreak | plat::kTextCenter);
    ASSERT_GT(layout.lines.size(), 1u);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
      const plat::TextLine& line = layout.lines[i];
      EXPECT_LE(line.width, width);
      EXPECT_GE(line.x, box.left);
      EXPECT_LE(line.x + line.width, box.right);
      // The next line's first word would not have fitted on this one.
      if (i + 1 < layout.lines.size()) {
        const plat::TextLine& next = layout.lines[i + 1];
        const size_t wordEnd = text.find(L' ', next.begin);
        const std::wstring word = text.substr(next.begin, (wordEnd == std::wstring::npos ? text.size() : wordEnd) - next.begin);
        // The line, one space and the next word are measured without word breaking, so the result
        // can exceed the box width. The word is cut at the next space, or at the end of the text
        // when it is the last one.
        const int withWord = font->Measure(text.substr(line.begin, line.end - line.begin) + L" " + word, box, 0).Width();
        EXPECT_GT(withWord, width);
      }
    }
  }
}

// Drawing and measuring agree: every glyph drawn lies on a laid-out line,
// and the lines together are the measured rectangle.
TEST(GlyphFont, DrawnGlyphsLieInTheMeasuredRectangle) {
  auto font = plat::cGlyphFont::Create(28, L"Times New Roman", true);
  const std::wstring text = L"Quit the game?\nYour progress is saved.";
  const int formats[] = {0x15, 0x10, 0x11, 0x12, 0x14, 0x16, 5, 0, 288};
  for (int format : formats) {
    const TextRect box{100, 100, 400, 300};
    const TextRect measured = font->Measure(text, box, format | plat::kTextCalcRect);
    const plat::TextLayout layout = font->Layout(text, box, format);
    // Asking only for the rectangle must not change the layout: the extent found without that flag
    // has to be the same.
    EXPECT_EQ(layout.extent, measured) << format;
    std::vector<plat::cGlyphFont::GlyphQuad> quads;
    // Clipping is off so that a glyph placed outside the box shows up in the checks below instead
    // of being trimmed or dropped.
    font->BuildQuads(text, layout, box, format | plat::kTextNoClip, quads);
    ASSERT_FALSE(quads.empty());
    for (const auto& quad : quads) {
      // Ink may lean a pixel or two past its cell (italic overhang), never more.
      EXPECT_GE(quad.dest.left, measured.left - 3) << format;
      EXPECT_LE(quad.dest.right, measured.right + 3) << format;
      EXPECT_GE(quad.dest.top, measured.top) << format;
      EXPECT_LE(quad.dest.bottom, measured.bottom) << format;
    }
  }
}

TEST(GlyphFont, ClipsToTheBoxUnlessNoClip) {
  auto font = plat::cGlyphFont::Create(20, L"Times New Roman", false);
  const std::wstring text = L"A line much wider than its little box";
  const TextRect box{0, 0, 60, 20};
  const plat::TextLayout layout = font->Layout(text, box, 0);
  std::vector<plat::cGlyphFont::GlyphQuad> clipped;
  std::vector<plat::cGlyphFont::GlyphQuad> unclipped;
  font->BuildQuads(text, layout, box, 0, clipped);
  font->BuildQuads(text, layout, box, plat::kTextNoClip, unclipped);
  EXPECT_LT(clipped.size(), unclipped.size());
  for (const auto& quad : clipped) {
    EXPECT_GE(quad.dest.left, 0);
    EXPECT_LE(quad.dest.right, 60);
    // Source and destination are cut by the same amount, so a clipped glyph is drawn at its own
    // size and never squeezed.
    EXPECT_EQ(quad.dest.Width(), quad.source.Width());
    EXPECT_EQ(quad.dest.Height(), quad.source.Height());
  }
  // The glyph cut at the right edge keeps its left part.
  const auto& last = clipped.back();
  // The text starts at the box's left edge, so the glyphs that clipping drops are all at the end.
  // The same index therefore names the same glyph in both lists.
  const auto& whole = unclipped[clipped.size() - 1];
  EXPECT_EQ(last.dest.left, whole.dest.left);
  EXPECT_EQ(last.source.left, whole.source.left);
}

TEST(GlyphFont, EachGlyphIsRasterisedOnce) {
  auto font = plat::cGlyphFont::Create(25, L"Times New Roman", false);
  const std::wstring text = L"Hello, hello again";
  const TextRect box{0, 0, 500, 50};
  std::vector<plat::cGlyphFont::GlyphQuad> quads;
  font->BuildQuads(text, font->Layout(text, box, 0), box, 0, quads);
  const int first = font->RasterizedCount();
  EXPECT_EQ(first, 10);  // H e l o , h a g i n (blanks are not drawn)
  // Building the same quads again must find all ten glyphs already made and leave the count as it
  // was.
  font->BuildQuads(text, font->Layout(text, box, 0), box, 0, quads);
  EXPECT_EQ(font->RasterizedCount(), first);
  EXPECT_EQ(font->Atlas().PageCount(), 1);
  // The version is above zero once glyphs have been put on the page.
  EXPECT_GT(font->Atlas().PageVersion(0), 0u);
}

}  // namespace
