#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/font/FontFaces.h"
#include "platform/gfx/font/TextLayout.h"
#include "platform/gfx/font/cFontFace.h"
#include "platform/gfx/font/cGlyphAtlas.h"
#include "platform/gfx/font/cGlyphPages.h"
#include "platform/gfx/font/cLaidOutTexts.h"

namespace plat {

class cScreenSprite;
class cTextBatch;

// A font as the game's text drawing uses it: a face at one height, regular
// or italic, whose glyphs are rasterised once into a glyph atlas and then
// drawn as textured quads. Layout and measuring share one code path, so a
// measured rectangle is exactly what drawing the same text covers.
class cGlyphFont : public iTextMetrics {
 public:
  // `height` as Windows takes it: positive for the cell height, negative for
  // the em height. A face name nobody knows is drawn with the default face
  // (IsSubstitute tells). Null when no face can be opened at all or the
  // height is 0. `device` (null: measuring only) gets the atlas textures.
  // Fonts given the same `pages` (of the same device) put their glyphs on
  // the same atlas pages; without, the font keeps pages of its own.
  static std::unique_ptr<cGlyphFont> Create(iDevice* device, int height, std::wstring_view faceName, bool italic,
                                            std::shared_ptr<cGlyphPages> pages = nullptr);
  // A font for measuring only (tools, layout tests).
  static std::unique_ptr<cGlyphFont> Create(int height, std::wstring_view faceName, bool italic) {
    return Create(nullptr, height, faceName, italic);
  }

  // The file Create opens for the face: the face's own, else the default
  // face's. Empty when neither is known.
  static std::optional<FontFaceFile> FaceFileFor(std::wstring_view faceName, bool italic);

  int GetHeight() const { return height; }
  bool IsItalic() const { return italic; }
  const std::wstring& GetFaceName() const { return faceName; }
  const FontFaceFile& GetFaceFile() const { return faceFile; }
  bool IsSubstitute() const { return substitute; }
  int Ascent() const { return face->Ascent(); }

  int Advance(wchar_t ch) override { return face->Advance(static_cast<char32_t>(ch)); }
  int LineHeight() override { return face->LineHeight(); }

  TextLayout Layout(std::wstring_view text, const TextRect& box, int format) {
    return LayoutText(text, box, format, *this);
  }
  TextRect Measure(std::wstring_view text, const TextRect& box, int format) {
    return Layout(text, box, format).extent;
  }

  using GlyphQuad = plat::GlyphQuad;
  // Appends the quads of laid-out text. Unless the format has kTextNoClip
  // the quads are cut at the box's edges. Glyphs met for the first time are
  // rasterised into the atlas here.
  void BuildQuads(std::wstring_view text, const TextLayout& layout, const TextRect& box, int format,
                  std::vector<GlyphQuad>& out);

  // Draws text in `rect` (pixels of the render target, y downwards) through
  // `sprite`, which must be begun and whose transform applies; null uses a
  // sprite of the font's own with alpha blending. With kTextCalcRect nothing
  // is drawn and `rect` becomes the measured extent. Answers the height of
  // the text from the top of `rect`, as the Windows call does. A recording
  // device gets the text, box, format, colour and height of every draw.
  int DrawText(cScreenSprite* sprite, std::wstring_view text, TextRect& rect, int format, uint32_t colour);
  // As DrawText through a begun sprite with `transform` and alpha blending,
  // but the glyph quads go into `batch` (with its current filter) to be
  // drawn later from a vertex stream. The quads come in the order the
  // sprite would draw them: by texture, in text order within one.
  int AppendText(std::wstring_view text, TextRect& rect, int format, uint32_t colour, const Matrix& transform,
                 cTextBatch& batch);

  // The atlas textures go with the device (all of it, or when it is made
  // anew); they are made again from the CPU copy at the next draw. Call it
  // (or destroy the font) before the device itself goes.
  void ReleaseDeviceObjects();

  const cGlyphAtlas& Atlas() const { return pages->Atlas(); }
  // Glyph pictures made so far; stays put once every glyph drawn is cached.
  int RasterizedCount() const { return face->RasterizedCount(); }

 private:
  struct CachedGlyph {
    cGlyphAtlas::Slot slot;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
  };
  cGlyphFont() = default;
  const CachedGlyph& Glyph(wchar_t ch);
  static bool ClipQuad(GlyphQuad& quad, const TextRect& box);  // false when nothing is left
  // Fills the entry's corners from its quads, where they allow.
  static void KeepCorners(cLaidOutTexts::Entry& entry);
  // The laid-out text (quads relative to the box's top-left corner), from
  // the cache or made now; records the draw and brings the textures up to
  // date. Null when nothing is to be drawn.
  const cLaidOutTexts::Entry* Prepare(std::wstring_view text, const TextRect& box, int format, uint32_t colour);

  std::unique_ptr<cFontFace> face;
  FontFaceFile faceFile;
  std::wstring faceName;
  int height = 0;
  bool italic = false;
  bool substitute = false;
  std::shared_ptr<cGlyphPages> pages;
  std::unordered_map<wchar_t, CachedGlyph> glyphs;
  iDevice* device = nullptr;
  // Texts drawn lately: most text is drawn unchanged frame after frame.
  static constexpr size_t kLaidOutTexts = 256;
  cLaidOutTexts laidOut{kLaidOutTexts};
  std::vector<GlyphQuad> sorted;  // work space of AppendText on several pages
};

}  // namespace plat
