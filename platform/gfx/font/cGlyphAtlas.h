#pragma once

#include <cstdint>
#include <vector>

namespace plat {

// Glyph pictures packed into square coverage pages kept on the CPU, one
// byte a pixel. A device texture is made from each page and refreshed when
// the page's version changes, so glyphs survive device loss without being
// rasterised again.
class cGlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;

  struct Slot {
    int page = -1;  // -1: nothing placed (an empty picture)
    int x = 0;
    int y = 0;
  };

  // Places a picture of width x height coverage bytes and answers where it
  // went. Pictures wider or taller than a page are refused (page -1).
  Slot Add(int width, int height, const uint8_t* coverage);

  int PageCount() const { return static_cast<int>(pages.size()); }
  const uint8_t* PagePixels(int page) const { return pages[page].pixels.data(); }
  // Rises every time a page's pixels change.
  uint32_t PageVersion(int page) const { return pages[page].version; }
  // The rows [top, bottom) that changed since the last call (top >= bottom:
  // none), so that a texture of the page need only be rewritten there.
  void TakeChangedRows(int page, int* top, int* bottom);

 private:
  static constexpr int kPadding = 1;  // blank border so linear filtering never bleeds

  struct Page {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kPageSize * kPageSize, 0);
    uint32_t version = 0;
    int shelfY = 0;       // top of the open shelf
    int shelfHeight = 0;  // tallest picture on it
    int cursorX = 0;      // next free x on it
    int changedTop = kPageSize;
    int changedBottom = 0;
  };
  bool Place(Page& page, int width, int height, int& x, int& y);

  std::vector<Page> pages;
};

}  // namespace plat
