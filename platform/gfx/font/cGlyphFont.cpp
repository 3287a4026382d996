#include "platform/gfx/font/cGlyphFont.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gfx/cRecorder.h"
#include "platform/gfx/cScreenSprite.h"
#include "platform/gfx/font/cTextBatch.h"

namespace plat {

namespace {

// Whole numbers up to this far from 0 are exact in floats, and so are the
// sums of two of them: a glyph's corner and its box's place within it add
// up in floats to what their sum as a whole number converts to.
constexpr int kExactReach = 1 << 23;

bool InExactReach(int v) { return v >= -kExactReach && v <= kExactReach; }

// The six vertices of each glyph (as cTextBatch::AddRect writes them) of a
// text whose box's corner is at (boxX, boxY) and which the transform only
// moves by (dx, dy) and sets at depth z.
void WriteMovedGlyphs(const GlyphCorners* glyphs, size_t count, float boxX, float boxY, float dx, float dy, float z,
                      uint32_t colour, Vertex* out) {
#if defined(__SSE2__)
  // Corners first to the box's place (exact), then moved: the sums the
  // scalar corners x0 = float(left) + dx give, four at once. The vertices
  // are put together from the corners, texels, depth and colour by
  // shuffles and stored as nine whole 16-byte pieces.
  const __m128 at = _mm_setr_ps(boxX, boxY, boxX, boxY);
  const __m128 move = _mm_setr_ps(dx, dy, dx, dy);
  const int zBits = std::bit_cast<int>(z), colourBits = int(colour);
  const __m128 zc = _mm_castsi128_ps(_mm_setr_epi32(zBits, colourBits, zBits, colourBits));
  float* f = &out->x;
  for (size_t i = 0; i < count; ++i, f += 36) {
    const __m128 p = _mm_add_ps(_mm_add_ps(_mm_loadu_ps(&glyphs[i].left), at), move);  // x0 y0 x1 y1
    const __m128 uv = _mm_loadu_ps(&glyphs[i].u0);                                      // u0 v0 u1 v1
    _mm_storeu_ps(f + 0, _mm_movelh_ps(p, zc));                               // x0 y0 z c
    _mm_storeu_ps(f + 4, _mm_shuffle_ps(uv, p, _MM_SHUFFLE(1, 2, 1, 0)));    // u0 v0 | x1 y0
    _mm_storeu_ps(f + 8, _mm_shuffle_ps(zc, uv, _MM_SHUFFLE(1, 2, 1, 0)));   // z c u1 v0
    _mm_storeu_ps(f + 12, _mm_shuffle_ps(p, zc, _MM_SHUFFLE(1, 0, 3, 0)));   // x0 y1 z c
    _mm_storeu_ps(f + 16, _mm_shuffle_ps(uv, p, _MM_SHUFFLE(3, 0, 3, 0)));   // u0 v1 | x0 y1
    _mm_storeu_ps(f + 20, _mm_shuffle_ps(zc, uv, _MM_SHUFFLE(3, 0, 1, 0)));  // z c u0 v1
    _mm_storeu_ps(f + 24, _mm_shuffle_ps(p, zc, _MM_SHUFFLE(1, 0, 1, 2)));   // x1 y0 z c
    _mm_storeu_ps(f + 28, _mm_shuffle_ps(uv, p, _MM_SHUFFLE(3, 2, 1, 2)));   // u1 v0 | x1 y1
    _mm_storeu_ps(f + 32, _mm_shuffle_ps(zc, uv, _MM_SHUFFLE(3, 2, 1, 0)));  // z c u1 v1
  }
#else
  for (size_t i = 0; i < count; ++i, out += 6) {
    const GlyphCorners& g = glyphs[i];
    const float x0 = (g.left + boxX) + dx, y0 = (g.top + boxY) + dy;
    const float x1 = (g.right + boxX) + dx, y1 = (g.bottom + boxY) + dy;
    out[0] = {x0, y0, z, colour, g.u0, g.v0};
    out[1] = {x1, y0, z, colour, g.u1, g.v0};
    out[2] = {x0, y1, z, colour, g.u0, g.v1};
    out[3] = out[2];
    out[4] = out[1];
    out[5] = {x1, y1, z, colour, g.u1, g.v1};
  }
#endif
}

}  // namespace

std::unique_ptr<cGlyphFont> cGlyphFont::Create(iDevice* device, int height, std::wstring_view faceName, bool italic,
                                               std::shared_ptr<cGlyphPages> pages) {
  if (height == 0) return nullptr;
  const bool substitute = !FindFontFace(faceName, italic).has_value();
  std::optional<FontFaceFile> file = FaceFileFor(faceName, italic);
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
  made->pages = pages && pages->Device() == device ? std::move(pages) : std::make_shared<cGlyphPages>(device);
  return made;
}

std::optional<FontFaceFile> cGlyphFont::FaceFileFor(std::wstring_view faceName, bool italic) {
  std::optional<FontFaceFile> file = FindFontFace(faceName, italic);
  return file ? file : DefaultFontFace(italic);
}

const cGlyphFont::CachedGlyph& cGlyphFont::Glyph(wchar_t ch) {
  const auto found = glyphs.find(ch);
  if (found != glyphs.end()) return found->second;
  CachedGlyph glyph;
  GlyphBitmap bitmap;
  if (face->Rasterize(static_cast<char32_t>(ch), bitmap)) {
    glyph.slot = pages->Atlas().Add(bitmap.width, bitmap.height, bitmap.coverage.data());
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

void cGlyphFont::KeepCorners(cLaidOutTexts::Entry& entry) {
  entry.corners.clear();
  entry.page = -1;
  if (entry.quads.empty()) return;
  const int page = entry.quads.front().page;
  constexpr float kPage = static_cast<float>(cGlyphAtlas::kPageSize);
  for (const GlyphQuad& quad : entry.quads) {
    const int64_t right = int64_t(quad.dest.left) + quad.source.Width();
    const int64_t bottom = int64_t(quad.dest.top) + quad.source.Height();
    if (quad.page != page || !InExactReach(quad.dest.left) || !InExactReach(quad.dest.top) ||
        std::llabs(right) > kExactReach || std::llabs(bottom) > kExactReach) {
      entry.corners.clear();
      return;
    }
    entry.corners.push_back({static_cast<float>(quad.dest.left), static_cast<float>(quad.dest.top),
                             static_cast<float>(right), static_cast<float>(bottom), quad.source.left / kPage,
                             quad.source.top / kPage, quad.source.right / kPage, quad.source.bottom / kPage});
  }
  entry.corners.shrink_to_fit();
  entry.page = page;
}

const cLaidOutTexts::Entry* cGlyphFont::Prepare(std::wstring_view text, const TextRect& box, int format,
                                                uint32_t colour) {
  if (device == nullptr) return nullptr;
  const int width = box.Width(), boxHeight = box.Height();
  const cLaidOutTexts::Entry* entry = laidOut.Find(text, width, boxHeight, format);
  if (entry == nullptr) {
    // Laid out in a box of the same size at the origin; drawing moves it.
    const TextRect origin{0, 0, width, boxHeight};
    cLaidOutTexts::Entry& made = laidOut.Add(text, width, boxHeight, format);
    const TextLayout layout = Layout(text, origin, format);
    made.extent = layout.extent;
    BuildQuads(text, layout, origin, format, made.quads);
    made.quads.shrink_to_fit();
    KeepCorners(made);
    entry = &made;
  }
  if (cRecorder* recorder = device->GetRecorder(); recorder != nullptr && recorder->Note(CALL_TEXT)) {
    RecordedCall call;
    call.type = CALL_TEXT;
    call.text = text;
    call.rect = box;
    call.a[0] = format;
    call.a[1] = static_cast<int>(colour);
    call.a[2] = height;
    recorder->Keep(std::move(call));
  }
  return pages->Upload() ? entry : nullptr;
}

int cGlyphFont::DrawText(cScreenSprite* sprite, std::wstring_view text, TextRect& rect, int format, uint32_t colour) {
  const TextRect box = rect;
  if ((format & kTextCalcRect) != 0) {
    const TextLayout layout = Layout(text, box, format);
    rect = layout.extent;
    return layout.extent.bottom - box.top;
  }
  const cLaidOutTexts::Entry* laid = Prepare(text, box, format, colour);
  if (laid == nullptr) return 0;
  std::unique_ptr<cScreenSprite> own;
  if (sprite == nullptr) {
    own = std::make_unique<cScreenSprite>(device);
    sprite = own.get();
    if (Failed(sprite->Begin(SPRITE_ALPHABLEND))) return 0;
  }
  for (const GlyphQuad& quad : laid->quads) {
    sprite->Draw(pages->Texture(quad.page), &quad.source, static_cast<float>(quad.dest.left + box.left),
                 static_cast<float>(quad.dest.top + box.top), colour);
  }
  if (own) own->End();
  return laid->extent.bottom;
}

int cGlyphFont::AppendText(std::wstring_view text, TextRect& rect, int format, uint32_t colour,
                           const Matrix& transform, cTextBatch& batch) {
  const TextRect box = rect;
  if ((format & kTextCalcRect) != 0) return DrawText(nullptr, text, rect, format, colour);
  const cLaidOutTexts::Entry* laid = Prepare(text, box, format, colour);
  if (laid == nullptr) return 0;
  const Matrix& m = transform;
  // Text is mostly only moved: the corners are then the sums the full
  // transform would give, to the bit, without its products.
  const bool moveOnly = m._11 == 1 && m._12 == 0 && m._13 == 0 && m._14 == 0 && m._21 == 0 && m._22 == 1 &&
                        m._23 == 0 && m._24 == 0 && m._31 == 0 && m._32 == 0 && m._33 == 1 && m._34 == 0 &&
                        m._44 == 1;
  if (moveOnly && laid->page >= 0 && InExactReach(box.left) && InExactReach(box.top)) {
    // All on one page (the texture sort keeps them in text order): one
    // run, its vertices written from the kept corners.
    const size_t count = laid->corners.size();
    WriteMovedGlyphs(laid->corners.data(), count, static_cast<float>(box.left), static_cast<float>(box.top), m._41,
                     m._42, m._43, colour, batch.AddQuads(pages->Texture(laid->page), int(count)));
    return laid->extent.bottom;
  }
  const std::vector<GlyphQuad>* quads = &laid->quads;
  if (pages->Atlas().PageCount() > 1) {
    // The sprite's texture sort, which keeps text order within a texture.
    sorted = laid->quads;
    std::stable_sort(sorted.begin(), sorted.end(), [this](const GlyphQuad& a, const GlyphQuad& b) {
      return pages->Texture(a.page).get() < pages->Texture(b.page).get();
    });
    quads = &sorted;
  }
  constexpr float kPage = static_cast<float>(cGlyphAtlas::kPageSize);
  for (const GlyphQuad& quad : *quads) {
    const int left = quad.dest.left + box.left, top = quad.dest.top + box.top;
    if (moveOnly) {
      const float x0 = static_cast<float>(left) + m._41, y0 = static_cast<float>(top) + m._42;
      const float x1 = static_cast<float>(left + quad.source.Width()) + m._41;
      const float y1 = static_cast<float>(top + quad.source.Height()) + m._42;
      batch.AddRect(pages->Texture(quad.page), x0, y0, x1, y1, m._43, colour, quad.source.left / kPage,
                    quad.source.top / kPage, quad.source.right / kPage, quad.source.bottom / kPage);
    } else {
      Vertex corners[4];
      MakeSpriteQuad(transform, quad.source, kPage, kPage, static_cast<float>(left), static_cast<float>(top), colour,
                     corners);
      batch.AddQuad(pages->Texture(quad.page), corners);
    }
  }
  return laid->extent.bottom;
}

void cGlyphFont::ReleaseDeviceObjects() { pages->ReleaseDeviceObjects(); }

}  // namespace plat
