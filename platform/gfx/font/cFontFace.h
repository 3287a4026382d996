#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gfx/font/FontFaces.h"

struct FT_FaceRec_;  // FreeType's face, kept out of this header

namespace plat {

class cFreeTypeLibrary;

// One glyph's coverage picture, rows top down, one byte a pixel.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;     // from the pen position to the picture's left edge
  int top = 0;      // from the baseline up to the picture's top edge
  int advance = 0;  // pen movement in whole pixels
  std::vector<uint8_t> coverage;
};

// A typeface opened at one height, the way a Windows font is made: a
// positive height is the cell height (ascent plus descent), a negative one
// the em height. Advances are whole, hinted pixels and kerning is not
// applied, as in Windows text drawing, so the metrics depend only on the
// face file and the height; the game's layout decisions rest on that.
class cFontFace {
 public:
  // Null when the file cannot be opened as a scalable face or the height is 0.
  static std::unique_ptr<cFontFace> Open(const FontFaceFile& file, int height, bool italic);
  ~cFontFace();
  cFontFace(const cFontFace&) = delete;
  cFontFace& operator=(const cFontFace&) = delete;

  int Ascent() const { return ascent; }
  int Descent() const { return descent; }
  int LineHeight() const { return ascent + descent; }
  int PixelsPerEm() const { return pixelsPerEm; }

  int Advance(char32_t ch);                   // cached after the first ask
  bool Rasterize(char32_t ch, GlyphBitmap& out);  // false only when FreeType fails
  int RasterizedCount() const { return rasterized; }

 private:
  cFontFace() = default;
  bool LoadGlyph(char32_t ch);

  std::shared_ptr<cFreeTypeLibrary> library;
  std::shared_ptr<const std::vector<unsigned char>> fileBytes;  // what the face reads, while it is open
  ::FT_FaceRec_* face = nullptr;
  bool slant = false;  // italic asked of an upright face: slanted by FreeType
  int pixelsPerEm = 0;
  int ascent = 0;
  int descent = 0;
  int rasterized = 0;
  int asciiAdvance[128];
  std::unordered_map<char32_t, int> advances;
};

}  // namespace plat
