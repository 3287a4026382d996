#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx/font/TextLayout.h"

namespace plat {

// One glyph to draw: where it goes, in whole pixels (y downwards), and the
// matching texels of an atlas page.
struct GlyphQuad {
  int page = 0;
  TextRect dest;
  TextRect source;
};

// A glyph quad as a draw that only moves it writes it: its corners (from
// the box's top-left corner) and its texels (parts of the atlas page), as
// the floats its vertices are made from.
struct GlyphCorners {
  float left, top, right, bottom;
  float u0, v0, u1, v1;
};

// Text of one font as drawing needs it, kept between draws: the extent of
// its layout and its glyph quads (already cut at the box), both relative to
// the box's top-left corner. Layout depends on the box only through its
// size, so a text drawn every frame is laid out once, also while its box
// moves. What decides an entry is the text, the box's size and the format;
// the font itself (face, height, glyph places) does not change under it.
// The texts drawn least recently make room once `capacity` are kept.
class cLaidOutTexts {
 public:
  struct Entry {
    std::wstring text;
    int width = 0;
    int height = 0;
    int format = 0;
    TextRect extent;
    std::vector<GlyphQuad> quads;
    // The quads as floats, when they are all on one atlas page (`page`)
    // and near enough the box's corner for their sums with its place to be
    // exact; else empty (and `page` -1).
    std::vector<GlyphCorners> corners;
    int page = -1;
  };

  explicit cLaidOutTexts(size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}
  cLaidOutTexts(const cLaidOutTexts&) = delete;
  cLaidOutTexts& operator=(const cLaidOutTexts&) = delete;

  // The entry, now the most recently used; null when not kept.
  const Entry* Find(std::wstring_view text, int width, int height, int format);
  // A new entry for the caller to fill, in place of the least recently used
  // one when full. Only for a key Find did not answer.
  Entry& Add(std::wstring_view text, int width, int height, int format);
  void Clear();
  size_t Size() const { return order_.size(); }

 private:
  // Looks at the entry's own text, which stays put in its list node.
  struct Key {
    std::wstring_view text;
    int width;
    int height;
    int format;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };

  // In front of the index: the entry last found for a text at the same
  // address in a box of the same size and format, so that a text drawn
  // every frame from the same string is found without hashing it, also
  // when it is drawn in turn at two sizes (a shadow or a moving box whose
  // whole-pixel width changes by one). A slot only says where to look; the
  // entry's own key decides.
  struct Recent {
    const wchar_t* data = nullptr;
    std::list<Entry>::iterator entry;
  };
  // Enough slots for the texts of a busy screen (two hundred labels) to
  // find theirs mostly free; an address and size are spread over them by a
  // multiplicative hash (heap addresses share their low bits).
  static constexpr int kRecentBits = 9;
  static constexpr size_t kRecent = size_t(1) << kRecentBits;
  static size_t RecentSlot(const wchar_t* data, int width, int height, int format) {
    const uint64_t key = uint64_t(reinterpret_cast<uintptr_t>(data)) ^ uint64_t(uint32_t(width)) << 44 ^
                         uint64_t(uint32_t(height)) << 24 ^ uint64_t(uint32_t(format)) << 54;
    return size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits));
  }

  size_t capacity_;
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
  std::array<Recent, kRecent> recent_{};
};

}  // namespace plat
