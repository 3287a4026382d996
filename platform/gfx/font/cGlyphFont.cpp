#include "platform/gfx/font/cGlyphFont.h"

#include <algorithm>

namespace plat {

std::unique_ptr<cGlyphFont> cGlyphFont::Create(int height, std::wstring_view faceName, bool italic) {
  if (height == 0) return nullptr;
  std::optional<FontFaceFile> file = FindFontFace(faceName, italic);
  const bool substitute = !file.has_value();
  if (substitute) file = DefaultFontFace(italic);
  if (!file) return nullptr;
  std::unique_ptr<cFontFace> face = cFontFace::Open(*file, height, italic);
  if (!face) return nullptr;
  std::unique_ptr<cGlyphFont> made(new cGlyphFont());
  made->face = std::move(face);
  made->faceFile = std::move(*file);
  made->faceName = faceName;
  made->height = height;
  made->italic = italic;
  made->substitute = substitute;
  return made;
}

const cGlyphFont::CachedGlyph& cGlyphFont::Glyph(wchar_t ch) {
  const auto found = glyphs.find(ch);
  if (found != glyphs.end()) return found->second;
  CachedGlyph glyph;
  GlyphBitmap bitmap;
  if (face->Rasterize(static_cast<char32_t>(ch), bitmap)) {
    glyph.slot = atlas.Add(bitmap.width, bitmap.height, bitmap.coverage.data());
    if (glyph.slot.page >= 0) {
      glyph.width = bitmap.width;
      glyph.height = bitmap.height;
      glyph.left = bitmap.left;
      glyph.top = bitmap.top;
    }
  }
  return glyphs.emplace(ch, glyph).first->second;
}

void cGlyphFont::BuildQuads(std::wstring_view text, const TextLayout& layout, const TextRect& box, int format,
                            std::vector<GlyphQuad>& out) {
  const bool clip = (format & kTextNoClip) == 0;
  for (const TextLine& line : layout.lines) {
    int penX = line.x;
    const int baseline = line.y + face->Ascent();
    for (size_t i = line.begin; i < line.end; ++i) {
      const wchar_t ch = text[i];
      const int advance = CharAdvance(ch, format, *this);
      if (!IsControlChar(ch) && ch != L' ') {
        const CachedGlyph& glyph = Glyph(ch);
        if (glyph.slot.page >= 0) {
          GlyphQuad quad;
          quad.page = glyph.slot.page;
          quad.dest.left = penX + glyph.left;
          quad.dest.top = baseline - glyph.top;
          quad.dest.right = quad.dest.left + glyph.width;
          quad.dest.bottom = quad.dest.top + glyph.height;
          quad.source = {glyph.slot.x, glyph.slot.y, glyph.slot.x + glyph.width, glyph.slot.y + glyph.height};
          if (!clip || ClipQuad(quad, box)) out.push_back(quad);
        }
      }
      penX += advance;
    }
  }
}

bool cGlyphFont::ClipQuad(GlyphQuad& quad, const TextRect& box) {
  // Glyphs sit on whole pixels, so the cut moves the source by whole texels.
  const int cutLeft = std::max(0, box.left - quad.dest.left);
  const int cutTop = std::max(0, box.top - quad.dest.top);
  const int cutRight = std::max(0, quad.dest.right - box.right);
  const int cutBottom = std::max(0, quad.dest.bottom - box.bottom);
  if (cutLeft + cutRight >= quad.dest.Width() || cutTop + cutBottom >= quad.dest.Height()) return false;
  quad.dest = {quad.dest.left + cutLeft, quad.dest.top + cutTop, quad.dest.right - cutRight, quad.dest.bottom - cutBottom};
  quad.source = {quad.source.left + cutLeft, quad.source.top + cutTop, quad.source.right - cutRight,
                 quad.source.bottom - cutBottom};
  return true;
}

}  // namespace plat
