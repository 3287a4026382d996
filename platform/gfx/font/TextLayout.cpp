/*
 * Turns a text into positioned lines in two passes. LayoutText first cuts the text at line feeds
 * and hands each paragraph to cLineBreaker, which measures through CharAdvance and appends lines
 * with their ranges and widths. Only then is the number of lines known, so the second pass can
 * place the block vertically, align each line by its width and gather the extent.
 */
#include "platform/gfx/font/TextLayout.h"

#include <algorithm>

namespace plat {
namespace {

bool IsLineFeed(wchar_t ch) { return ch == L'\n' || ch == L'\r'; }
// Lines break at blanks only; a no-break space holds its words together.
bool IsBlank(wchar_t ch) { return ch == L' ' || ch == L'\t'; }

// Division rounding towards minus infinity, so that centring a line wider
// than its box moves it by the same amount on either side of zero.
int FloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

class cLineBreaker {
 public:
  cLineBreaker(std::wstring_view text, int format, int boxWidth, iTextMetrics& metrics, std::vector<TextLine>& lines)
      : text(text), format(format), boxWidth(boxWidth), metrics(metrics), lines(lines) {}

  // One paragraph: the characters between two line feeds.
  void Paragraph(size_t begin, size_t end) {
    if ((format & kTextWordBreak) == 0) {
      Emit(begin, end, Width(begin, end));
      return;
    }
    size_t start = begin;
    // Each round fills one line. With advances of 10 and a box of 50, "aa bb cc" takes "aa" (20)
    // and " bb" (50, still fits); " cc" would make 80, so [0, 5) is emitted and the next round
    // starts at 6.
    while (true) {
      size_t pos = start;
      size_t fitEnd = start;
      int width = 0;
      bool hasWord = false;
      size_t next = end;
      while (pos < end) {
        int blanks = 0;
        while (pos < end && IsBlank(text[pos])) blanks += Advance(text[pos++]);
        const size_t word = pos;
        int wordWidth = 0;
        while (pos < end && !IsBlank(text[pos])) wordWidth += Advance(text[pos++]);
        if (word == pos) {  // blanks closing the paragraph stay on its last line
          // Not tested against the box: closing blanks may carry the width past it.
          width += blanks;
          fitEnd = pos;
          break;
        }
        // Without hasWord, a word wider than the box would be put off to the next line forever and
        // the loop would not end.
        if (hasWord && width + blanks + wordWidth > boxWidth) {
          next = word;  // the blanks before the word are where the line breaks
          break;
        }
        width += blanks + wordWidth;
        fitEnd = pos;
        hasWord = true;
      }
      Emit(start, fitEnd, width);
      if (next >= end) return;
      start = next;
    }
  }

 private:
  int Advance(wchar_t ch) { return CharAdvance(ch, format, metrics); }
  int Width(size_t begin, size_t end) {
    int width = 0;
    for (size_t i = begin; i < end; ++i) width += Advance(text[i]);
    return width;
  }
  void Emit(size_t begin, size_t end, int width) {
    TextLine line;
    line.begin = begin;
    line.end = end;
    line.width = width;
    lines.push_back(line);
  }

  std::wstring_view text;
  int format;
  int boxWidth;
  iTextMetrics& metrics;
  std::vector<TextLine>& lines;
};

}  // namespace

int CharAdvance(wchar_t ch, int format, iTextMetrics& metrics) {
  if (IsLineFeed(ch)) return (format & kTextSingleLine) != 0 ? metrics.Advance(L' ') : 0;
  if (ch == L'\t') return metrics.Advance(L' ');
  if (IsControlChar(ch)) return 0;
  return metrics.Advance(ch);
}

TextLayout LayoutText(std::wstring_view text, const TextRect& box, int format, iTextMetrics& metrics) {
  TextLayout layout;
  layout.lineHeight = metrics.LineHeight();
  // A single line wins over word breaking, which would otherwise split it at its blanks.
  if ((format & kTextSingleLine) != 0) format &= ~kTextWordBreak;
  cLineBreaker breaker(text, format, box.Width(), metrics, layout.lines);
  if ((format & kTextSingleLine) != 0) {
    breaker.Paragraph(0, text.size());
  } else {
    size_t start = 0;
    // Runs one step past the text to close the last paragraph too; "a\n" thus gives two lines, the
    // second empty.
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && !IsLineFeed(text[i])) continue;
      breaker.Paragraph(start, i);
      // CR LF is one break: in "a\r\nb" the LF is skipped and the next paragraph starts at 3.
      if (i + 1 < text.size() && text[i] == L'\r' && text[i + 1] == L'\n') ++i;
      start = i + 1;
    }
  }

  const int blockHeight = static_cast<int>(layout.lines.size()) * layout.lineHeight;
  int y = box.top;
  if ((format & kTextVCenter) != 0) {
    // A block taller than the box sticks out on both sides: box 40 and block 55 give
    // FloorHalf(-15) = -8, so it starts 8 pixels above the top.
    y = box.top + FloorHalf(box.Height() - blockHeight);
  } else if ((format & kTextBottom) != 0) {
    y = box.bottom - blockHeight;
  }
  bool first = true;
  for (TextLine& line : layout.lines) {
    if ((format & kTextCenter) != 0) {
      line.x = box.left + FloorHalf(box.Width() - line.width);
    } else if ((format & kTextRight) != 0) {
      line.x = box.right - line.width;
    } else {
      line.x = box.left;
    }
    line.y = y;
    y += layout.lineHeight;
    const TextRect cell{line.x, line.y, line.x + line.width, line.y + layout.lineHeight};
    if (first) {
      layout.extent = cell;
      first = false;
    } else {
      layout.extent.left = std::min(layout.extent.left, cell.left);
      layout.extent.right = std::max(layout.extent.right, cell.right);
      // Lines run downwards, so the top stays that of the first line and the bottom is the latest
      // line's.
      layout.extent.bottom = cell.bottom;
    }
  }
  return layout;
}

}  // namespace plat
