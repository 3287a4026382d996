/*
 * Opens a font file at one pixel size and produces the advances and coverage pictures of its
 * glyphs. Open turns the asked height into whole pixels per em and derives ascent and descent from
 * that. Advance and Rasterize both go through LoadGlyph, which fills the face's one glyph slot, so
 * each load replaces the glyph before it.
 */
#include "platform/gfx/font/cFontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx/font/FreeTypeLibrary.h"

namespace plat {
namespace {

// Ascent and descent in font units, as Windows sizes its cells: the OS/2
// table's Windows metrics where the face has them, else the face's own.
void DesignMetrics(FT_Face face, int& ascent, int& descent) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  } else {
    ascent = face->ascender;
    descent = -face->descender;
  }
  // Open divides by this sum, so it has to end up above 0.
  if (ascent + descent <= 0) {
    ascent = face->units_per_EM;
    descent = 0;
  }
}

int RoundToInt(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

std::unique_ptr<cFontFace> cFontFace::Open(const FontFaceFile& file, int height, bool italic) {
  if (height == 0) return nullptr;
  std::unique_ptr<cFontFace> made(new cFontFace());
  made->library = cFreeTypeLibrary::Get();
  if (!made->library) return nullptr;
  made->fileBytes = ReadFontFile(file.path);
  if (OpenMemoryFace(made->library->Handle(), made->fileBytes, file.index, &made->face) != 0) {
    // Keeps the destructor from closing a face that was not opened.
    made->face = nullptr;
    return nullptr;
  }
  FT_Face face = made->face;
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return nullptr;

  int designAscent = 0;
  int designDescent = 0;
  DesignMetrics(face, designAscent, designDescent);
  const double unitsPerEm = face->units_per_EM;
  // Hinting works on whole pixels per em, as it does on Windows.
  const double em = height > 0 ? height * unitsPerEm / (designAscent + designDescent) : -static_cast<double>(height);
  made->pixelsPerEm = std::max(1, RoundToInt(em));
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(made->pixelsPerEm)) != 0) return nullptr;
  made->ascent = RoundToInt(designAscent * made->pixelsPerEm / unitsPerEm);
  made->descent = RoundToInt(designDescent * made->pixelsPerEm / unitsPerEm);
  // Rounding can miss the asked height, and the descent takes up the difference. With 2048 units
  // per em, ascent 1825, descent 443 and height 16, em is 14.4, so 14; ascent becomes 12 and
  // descent 3, one short of 16, and the descent is set to 4.
  if (height > 0) made->descent = std::max(0, height - made->ascent);  // the cell is exactly `height`
  made->slant = italic && !file.italic;
  // -1 marks an advance not asked for yet, as 0 is a valid one.
  std::fill(std::begin(made->asciiAdvance), std::end(made->asciiAdvance), -1);
  return made;
}

cFontFace::~cFontFace() {
  // The members are released after this body, so the library and the bytes are still there while
  // the face closes.
  if (face != nullptr) FT_Done_Face(face);
}

bool cFontFace::LoadGlyph(char32_t ch) {
  const FT_UInt index = FT_Get_Char_Index(face, ch);  // 0 is the face's "missing" box
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return false;
  if (slant) FT_GlyphSlot_Oblique(face->glyph);
  return true;
}

int cFontFace::Advance(char32_t ch) {
  if (ch < 128 && asciiAdvance[ch] >= 0) return asciiAdvance[ch];
  if (ch >= 128) {
    const auto found = advances.find(ch);
    if (found != advances.end()) return found->second;
  }
  int advance = 0;
  // FreeType counts in 1/64 pixel, and adding 32 rounds to the nearest: 480 (7.5 pixels) gives 512
  // >> 6 = 8. A glyph that fails to load is cached as 0.
  if (LoadGlyph(ch)) advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  if (ch < 128) {
    asciiAdvance[ch] = advance;
  } else {
    advances.emplace(ch, advance);
  }
  return advance;
}

bool cFontFace::Rasterize(char32_t ch, GlyphBitmap& out) {
  out = GlyphBitmap();
  out.advance = Advance(ch);
  // Needed even after Advance, which loads nothing when its answer is cached and so may leave
  // another glyph in the slot.
  if (!LoadGlyph(ch)) return false;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  ++rasterized;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  out.left = face->glyph->bitmap_left;
  out.top = face->glyph->bitmap_top;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.buffer == nullptr) return true;  // a blank glyph
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  for (int row = 0; row < out.height; ++row) {
    // Rows in FreeType's bitmap are pitch bytes apart, which can be more than the width; the copy
    // packs them without gaps.
    const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    std::memcpy(out.coverage.data() + static_cast<size_t>(row) * out.width, source, out.width);
  }
  return true;
}

}  // namespace plat
