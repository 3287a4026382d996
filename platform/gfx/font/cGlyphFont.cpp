#include "platform/gfx/font/cGlyphFont.h"

#include <algorithm>

#include "platform/gfx/cRecorder.h"
#include "platform/gfx/cScreenSprite.h"

namespace plat {

std::unique_ptr<cGlyphFont> cGlyphFont::Create(iDevice* device, int height, std::wstring_view faceName, bool italic) {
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
  made->device = device;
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

int cGlyphFont::DrawText(cScreenSprite* sprite, std::wstring_view text, TextRect& rect, int format, uint32_t colour) {
  const TextRect box = rect;
  const TextLayout layout = Layout(text, box, format);
  if ((format & kTextCalcRect) != 0) {
    rect = layout.extent;
    return layout.extent.bottom - box.top;
  }
  if (device == nullptr) return 0;
  quads.clear();
  BuildQuads(text, layout, box, format, quads);
  if (cRecorder* recorder = device->GetRecorder()) {
    RecordedCall call;
    call.type = CALL_TEXT;
    call.text = text;
    call.rect = box;
    call.a[0] = format;
    call.a[1] = static_cast<int>(colour);
    call.a[2] = height;
    recorder->Add(std::move(call));
  }
  if (!UploadPages()) return 0;
  std::unique_ptr<cScreenSprite> own;
  if (sprite == nullptr) {
    own = std::make_unique<cScreenSprite>(device);
    sprite = own.get();
    if (Failed(sprite->Begin(SPRITE_ALPHABLEND))) return 0;
  }
  for (const GlyphQuad& quad : quads) {
    sprite->Draw(pageTextures[quad.page], &quad.source, static_cast<float>(quad.dest.left),
                 static_cast<float>(quad.dest.top), colour);
  }
  if (own) own->End();
  return layout.extent.bottom - box.top;
}

bool cGlyphFont::UploadPages() {
  const int pages = atlas.PageCount();
  if (static_cast<int>(pageTextures.size()) < pages) {
    pageTextures.resize(pages);
    uploadedVersions.resize(pages, 0);
  }
  for (int page = 0; page < pages; ++page) {
    if (pageTextures[page] && uploadedVersions[page] == atlas.PageVersion(page)) continue;
    if (!pageTextures[page]) {
      const Result made = device->CreateTexture(cGlyphAtlas::kPageSize, cGlyphAtlas::kPageSize, 1, USAGE_NONE,
                                                FMT_A8R8G8B8, POOL_MANAGED, &pageTextures[page]);
      if (Failed(made) || !pageTextures[page]) {
        pageTextures[page].reset();
        return false;
      }
    }
    LockedRect locked;
    if (Failed(pageTextures[page]->LockRect(0, &locked, nullptr, LOCK_NONE))) return false;
    // White glyphs whose alpha is their coverage: the draw colour tints them.
    const uint8_t* coverage = atlas.PagePixels(page);
    for (int y = 0; y < cGlyphAtlas::kPageSize; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + static_cast<ptrdiff_t>(y) * locked.pitch);
      const uint8_t* source = coverage + static_cast<size_t>(y) * cGlyphAtlas::kPageSize;
      for (int x = 0; x < cGlyphAtlas::kPageSize; ++x) row[x] = (static_cast<uint32_t>(source[x]) << 24) | 0x00FFFFFFu;
    }
    pageTextures[page]->UnlockRect(0);
    uploadedVersions[page] = atlas.PageVersion(page);
  }
  return true;
}

void cGlyphFont::ReleaseDeviceObjects() {
  pageTextures.clear();
  uploadedVersions.clear();
}

}  // namespace plat
