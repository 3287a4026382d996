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
  constexpr float kTexel = 1.0f / cGlyphAtlas::kPageSize;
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
          quad.left = static_cast<float>(penX + glyph.left);
          quad.top = static_cast<float>(baseline - glyph.top);
          quad.right = quad.left + glyph.width;
          quad.bottom = quad.top + glyph.height;
          quad.u0 = glyph.slot.x * kTexel;
          quad.v0 = glyph.slot.y * kTexel;
          quad.u1 = (glyph.slot.x + glyph.width) * kTexel;
          quad.v1 = (glyph.slot.y + glyph.height) * kTexel;
          if (!clip || ClipQuad(quad, box)) out.push_back(quad);
        }
      }
      penX += advance;
    }
  }
}

bool cGlyphFont::ClipQuad(GlyphQuad& quad, const TextRect& box) {
  const float left = std::max(quad.left, static_cast<float>(box.left));
  const float top = std::max(quad.top, static_cast<float>(box.top));
  const float right = std::min(quad.right, static_cast<float>(box.right));
  const float bottom = std::min(quad.bottom, static_cast<float>(box.bottom));
  if (left >= right || top >= bottom) return false;
  // Texture coordinates follow the cut linearly.
  const float du = (quad.u1 - quad.u0) / (quad.right - quad.left);
  const float dv = (quad.v1 - quad.v0) / (quad.bottom - quad.top);
  quad.u0 += (left - quad.left) * du;
  quad.u1 -= (quad.right - right) * du;
  quad.v0 += (top - quad.top) * dv;
  quad.v1 -= (quad.bottom - bottom) * dv;
  quad.left = left;
  quad.top = top;
  quad.right = right;
  quad.bottom = bottom;
  return true;
}

}  // namespace plat
