#include <gtest/gtest.h>

#include "platform/gfx/font/cLaidOutTexts.h"

namespace {

// A text drawn every frame stays; the one drawn longest ago makes room, and
// an entry is told apart by every part of its key.
TEST(LaidOutTexts, KeepsTheTextsDrawnLatelyWithinItsCapacity) {
  plat::cLaidOutTexts texts(2);
  texts.Add(L"Play", 100, 20, 0x15).extent = {0, 0, 40, 20};
  texts.Add(L"Options", 100, 20, 0x15);
  ASSERT_NE(texts.Find(L"Play", 100, 20, 0x15), nullptr);  // now the latest
  EXPECT_EQ(texts.Find(L"Play", 100, 20, 0x15)->extent, (plat::TextRect{0, 0, 40, 20}));
  EXPECT_EQ(texts.Find(L"Play", 101, 20, 0x15), nullptr);
  EXPECT_EQ(texts.Find(L"Play", 100, 21, 0x15), nullptr);
  EXPECT_EQ(texts.Find(L"Play", 100, 20, 0x11), nullptr);
  EXPECT_EQ(texts.Find(L"Pla", 100, 20, 0x15), nullptr);

  texts.Add(L"Quit", 100, 20, 0x15);
  EXPECT_EQ(texts.Size(), 2u);
  EXPECT_EQ(texts.Find(L"Options", 100, 20, 0x15), nullptr);
  EXPECT_NE(texts.Find(L"Play", 100, 20, 0x15), nullptr);
  EXPECT_NE(texts.Find(L"Quit", 100, 20, 0x15), nullptr);
  texts.Clear();
  EXPECT_EQ(texts.Find(L"Quit", 100, 20, 0x15), nullptr);
}

// Texts are found again by the address of their string first: a string
// rewritten in place, or an entry that made room or was cleared, is not
// found through its old address.
TEST(LaidOutTexts, AStringsAddressFindsOnlyWhatItHoldsNow) {
  plat::cLaidOutTexts texts(2);
  wchar_t shown[] = L"Play";
  texts.Add(shown, 100, 20, 0x15).extent = {0, 0, 40, 20};
  ASSERT_NE(texts.Find(shown, 100, 20, 0x15), nullptr);
  ASSERT_NE(texts.Find(shown, 100, 20, 0x15), nullptr);  // through the address
  EXPECT_EQ(texts.Find(shown, 100, 20, 0x11), nullptr);
  shown[0] = L'Q';  // "Qlay"
  EXPECT_EQ(texts.Find(shown, 100, 20, 0x15), nullptr);
  texts.Add(shown, 100, 20, 0x15).extent = {0, 0, 41, 20};
  ASSERT_NE(texts.Find(shown, 100, 20, 0x15), nullptr);
  EXPECT_EQ(texts.Find(shown, 100, 20, 0x15)->extent, (plat::TextRect{0, 0, 41, 20}));
  shown[0] = L'P';
  ASSERT_NE(texts.Find(shown, 100, 20, 0x15), nullptr);  // "Play" again, the oldest now "Qlay"
  texts.Add(L"Quit", 100, 20, 0x15);                       // "Qlay" makes room
  shown[0] = L'Q';
  EXPECT_EQ(texts.Find(shown, 100, 20, 0x15), nullptr);
  shown[0] = L'P';
  texts.Clear();
  EXPECT_EQ(texts.Find(shown, 100, 20, 0x15), nullptr);
}

}  // namespace
