/*
 * Packs glyph pictures into square pages, left to right on shelves, and notes which rows of a page
 * have changed until TakeChangedRows collects them.
 */
#include "platform/gfx/font/cGlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace plat {

bool cGlyphAtlas::Place(Page& page, int width, int height, int& x, int& y) {
  const int w = width + kPadding;
  const int h = height + kPadding;
  if (page.cursorX + w > kPageSize) {  // open a new shelf below
    page.shelfY += page.shelfHeight;
    page.shelfHeight = 0;
    page.cursorX = 0;
  }
  // A refusal may already have closed the current shelf; that does no harm, as Add then moves to a
  // new page and does not come back to this one.
  if (page.shelfY + h > kPageSize || page.cursorX + w > kPageSize) return false;
  x = page.cursorX + kPadding;
  y = page.shelfY + kPadding;
  page.cursorX += w;
  page.shelfHeight = std::max(page.shelfHeight, h);
  return true;
}

cGlyphAtlas::Slot cGlyphAtlas::Add(int width, int height, const uint8_t* coverage) {
  Slot slot;
  if (width <= 0 || height <= 0 || width + 2 * kPadding > kPageSize || height + 2 * kPadding > kPageSize) return slot;
  if (pages.empty() || !Place(pages.back(), width, height, slot.x, slot.y)) {
    pages.emplace_back();
    // The result is not looked at: the size check above admits only pictures that fit an empty
    // page.
    Place(pages.back(), width, height, slot.x, slot.y);
  }
  slot.page = static_cast<int>(pages.size()) - 1;
  Page& page = pages.back();
  for (int row = 0; row < height; ++row) {
    std::memcpy(page.pixels.data() + static_cast<size_t>(slot.y + row) * kPageSize + slot.x,
                coverage + static_cast<size_t>(row) * width, width);
  }
  ++page.version;
  page.changedTop = std::min(page.changedTop, slot.y);
  page.changedBottom = std::max(page.changedBottom, slot.y + height);
  return slot;
}

void cGlyphAtlas::TakeChangedRows(int page, int* top, int* bottom) {
  Page& p = pages[size_t(page)];
  *top = p.changedTop;
  *bottom = p.changedBottom;
  // Leaves an empty range, top below bottom, so that min and max in Add start afresh with the next
  // picture's rows.
  p.changedTop = kPageSize;
  p.changedBottom = 0;
}

}  // namespace plat
