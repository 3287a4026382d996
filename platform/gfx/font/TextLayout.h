#pragma once

#include <string_view>
#include <vector>

#include "platform/window/Geometry.h"

namespace plat {

// Text drawing flags. The values are those of the Windows DrawText flags,
// because the game keeps its formats as those numbers (21 is centred both
// ways with word breaks, 288 a single unclipped line).
enum TextFormat : int {
  kTextLeft = 0x0,
  kTextTop = 0x0,
  kTextCenter = 0x1,
  kTextRight = 0x2,
  kTextVCenter = 0x4,  // centres the whole block of lines, also several
  kTextBottom = 0x8,
  kTextWordBreak = 0x10,
  kTextSingleLine = 0x20,
  kTextNoClip = 0x100,
  kTextCalcRect = 0x400,  // measure only: nothing is drawn
};

// Pixels, y downwards; right and bottom are exclusive.
using TextRect = Rect;

// What the layout needs of a font.
class iTextMetrics {
 public:
  virtual ~iTextMetrics() = default;
  virtual int Advance(wchar_t ch) = 0;
  virtual int LineHeight() = 0;
};

struct TextLine {
  size_t begin = 0;  // characters [begin, end) of the text
  size_t end = 0;
  int x = 0;  // left edge of the line
  int y = 0;  // top of the line's cell
  int width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  TextRect extent;  // every line's cell together: what drawing covers
  int lineHeight = 0;
};

// Lays text out in `box` the way drawing and measuring both do, so that a
// measured rectangle is exactly the area the same call draws in:
//  - line feeds (LF, CR LF or CR) end lines, except with kTextSingleLine,
//    where they count as blanks;
//  - kTextWordBreak breaks a line before a word that would cross the box's
//    right edge; the blanks at the break are dropped; a word wider than the
//    box stands alone on its line and sticks out;
//  - lines are aligned left, centred or right aligned in the box, and the
//    block of lines is put at the top, centred or at the bottom;
//  - an empty text is one empty line, so that a caret has a place.
TextLayout LayoutText(std::wstring_view text, const TextRect& box, int format, iTextMetrics& metrics);

// The pen advance of one character in a laid-out line: line feeds inside a
// single line are as wide as a blank; other control characters take no room.
int CharAdvance(wchar_t ch, int format, iTextMetrics& metrics);

// A control character draws nothing.
inline bool IsControlChar(wchar_t ch) { return ch < 0x20 || ch == 0x7F; }

}  // namespace plat
