/*
 * Lays out short texts with plat::LayoutText and compares the result with figures worked out by
 * hand. A table of cases passes a text, a box and format flags to one parameterised test, which
 * cuts the returned lines out of the text and checks them together with the extent. The fixed
 * metrics make both sizes simple products: ten pixels a character, twenty a line.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/font/TextLayout.h"

namespace {

using plat::TextRect;

// Every printable character 10 pixels wide, lines 20 pixels high: layout
// results can be worked out by hand.
class cFixedMetrics : public plat::iTextMetrics {
 public:
  int Advance(wchar_t) override { return 10; }
  int LineHeight() override { return 20; }
};

struct LayoutCase {
  // Ends up in the name GoogleTest gives the case, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  const wchar_t* text;
  TextRect box;
  int format;
  std::vector<std::wstring> lines;  // the text of each line
  // The rectangle the text covers, which may stick out of the box on either side.
  TextRect extent;
};

// A line is a pair of offsets into the text with the end excluded, so blanks dropped at a break
// show up as missing from the cut.
std::wstring LineText(const std::wstring& text, const plat::TextLine& line) {
  return text.substr(line.begin, line.end - line.begin);
}

class TextLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutCases, BreaksAlignsAndMeasures) {
  const LayoutCase& c = GetParam();
  cFixedMetrics metrics;
  const std::wstring text = c.text;
  const plat::TextLayout layout = plat::LayoutText(text, c.box, c.format, metrics);
  std::vector<std::wstring> lines;
  for (const plat::TextLine& line : layout.lines) lines.push_back(LineText(text, line));
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(layout.extent, c.extent) << layout.extent.left << "," << layout.extent.top << ","
                                     << layout.extent.right << "," << layout.extent.bottom;
}

constexpr int kCenter = plat::kTextCenter;
constexpr int kRight = plat::kTextRight;
constexpr int kVCenter = plat::kTextVCenter;
constexpr int kBreak = plat::kTextWordBreak;
constexpr int kSingle = plat::kTextSingleLine;

// Centring halves the room left over. "abc" is 30 wide in a box from 100 to 300, so it starts at
// 100 + (200 - 30) / 2 = 185. Three lines are 60 high: in a box of 100 they start at 20, and in
// one of 30 at -15, half the overflow above and half below. The horizontal extent comes from the
// widest line.
INSTANTIATE_TEST_SUITE_P(
    Formats, TextLayoutCases,
    ::testing::Values(
        LayoutCase{"LeftTop", L"abc", {100, 50, 300, 150}, 0, {L"abc"}, {100, 50, 130, 70}},
        LayoutCase{"Centre", L"abc", {100, 50, 300, 150}, kCenter, {L"abc"}, {185, 50, 215, 70}},
        LayoutCase{"Right", L"abc", {100, 50, 300, 150}, kRight, {L"abc"}, {270, 50, 300, 70}},
        LayoutCase{"CentredBothWays", L"abc", {100, 50, 300, 150}, kCenter | kVCenter, {L"abc"}, {185, 90, 215, 110}},
        // Several lines are centred as one block, each line on its own.
        LayoutCase{"VCentreBlock", L"abcd\nab\nabc", {0, 0, 100, 100}, kCenter | kVCenter,
                   {L"abcd", L"ab", L"abc"}, {30, 20, 70, 80}},
        LayoutCase{"LineFeedsOfAllKinds", L"a\r\nbb\rccc\n", {0, 0, 100, 100}, 0,
                   {L"a", L"bb", L"ccc", L""}, {0, 0, 30, 80}},
        // Word break: "hello world" is 110 wide, the box 100; the blank goes.
        LayoutCase{"BreaksBeforeTheWordThatCrosses", L"hello world", {0, 0, 100, 100}, kBreak,
                   {L"hello", L"world"}, {0, 0, 50, 40}},
        LayoutCase{"ExactFitStays", L"hello wor", {0, 0, 90, 100}, kBreak, {L"hello wor"}, {0, 0, 90, 20}},
        LayoutCase{"OneWiderThanTheBox", L"abcdefghijkl mn", {0, 0, 100, 100}, kBreak,
                   {L"abcdefghijkl", L"mn"}, {0, 0, 120, 40}},
        LayoutCase{"LongWordCentredSticksOutBothSides", L"abcdefghijkl", {0, 0, 100, 100}, kBreak | kCenter,
                   {L"abcdefghijkl"}, {-10, 0, 110, 20}},
        LayoutCase{"BlanksAtTheBreakAllGo", L"ab   cd ef", {0, 0, 50, 100}, kBreak | kRight,
                   {L"ab", L"cd ef"}, {0, 0, 50, 40}},
        LayoutCase{"LineFeedAndWordBreak", L"aa bb\ncc dd ee", {0, 0, 50, 100}, kBreak,
                   {L"aa bb", L"cc dd", L"ee"}, {0, 0, 50, 60}},
        // A single line ignores word breaks and reads line feeds as blanks.
        LayoutCase{"SingleLine", L"ab\ncd ef", {0, 0, 30, 40}, kSingle | kBreak | kVCenter, {L"ab\ncd ef"},
                   {0, 10, 80, 30}},
        LayoutCase{"EmptyTextIsOneEmptyLine", L"", {0, 0, 100, 100}, kCenter | kVCenter, {L""}, {50, 40, 50, 60}},
        LayoutCase{"BlockTallerThanTheBox", L"a\nb\nc", {0, 0, 10, 30}, kVCenter, {L"a", L"b", L"c"},
                   {0, -15, 10, 45}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(TextLayout, ControlCharactersTakeNoRoom) {
  cFixedMetrics metrics;
  // Four characters but three widths: the letters and the tab take 10 each, the character 0x01
  // nothing.
  const plat::TextLayout layout = plat::LayoutText(L"a\x01\tb", {0, 0, 100, 100}, 0, metrics);
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_EQ(layout.lines[0].width, 30);  // the tab is as wide as a blank
}

}  // namespace
