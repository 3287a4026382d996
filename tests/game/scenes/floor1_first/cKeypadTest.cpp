// The keypad of location 49 as a plain model: its code typed through the
// keys opens the door once the note has been read; anything else, or the
// code before the note, is refused, and no key counts while unarmed.
#include "game/scenes/floor1_first/cKeypad.h"

#include <gtest/gtest.h>

#include <string>

#include "game/scenes/common/KeypadCode.h"

using ePress = cKeypad::ePress;

namespace {

std::vector<ePress> Type(cKeypad& keypad, const std::string& keys, bool noteRead = true) {
  std::vector<ePress> seen;
  for (char c : keys) seen.push_back(keypad.Press(cKeypad::ButtonOf(c), true, noteRead));
  return seen;
}

}  // namespace

TEST(Keypad, TheCodeTypedOnTheKeysOpensTheDoor) {
  ASSERT_EQ(std::string(kKeypadCode).size(), size_t(cKeypad::kLength));
  cKeypad keypad(kKeypadCode);
  keypad.Arm();
  const std::vector<ePress> seen = Type(keypad, kKeypadCode);
  for (size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i], ePress::Typed);
  EXPECT_EQ(seen.back(), ePress::Accepted);
  EXPECT_EQ(keypad.Entry(), kKeypadCode) << "the entry keeps the code";
  EXPECT_FALSE(keypad.IsArmed()) << "and the keypad stays dark";
  EXPECT_EQ(keypad.Press(cKeypad::ButtonOf('1'), true, true), ePress::Ignored);
  // The note's pictures are named by the same digits.
  EXPECT_EQ(std::wstring(kKeypadNoteSmall).substr(0, 6), std::wstring(kKeypadCode, kKeypadCode + 6));
  EXPECT_EQ(std::wstring(kKeypadNoteBig).substr(0, 6), std::wstring(kKeypadCode, kKeypadCode + 6));
}

TEST(Keypad, TheSixthDigitDecidesAndAWrongEntryIsEmptied) {
  std::string wrong = kKeypadCode;
  wrong[5] = wrong[5] == '9' ? '0' : char(wrong[5] + 1);
  const struct {
    std::string keys;
    bool noteRead;
    ePress last;
  } cases[] = {
      {wrong, true, ePress::Wrong},
      {kKeypadCode, false, ePress::Wrong},  // the right code before the note was read
      {kKeypadCode, true, ePress::Accepted},
  };
  for (const auto& c : cases) {
    cKeypad keypad(kKeypadCode);
    keypad.Arm();
    EXPECT_EQ(Type(keypad, c.keys, c.noteRead).back(), c.last);
    EXPECT_FALSE(keypad.IsArmed());
    if (c.last == ePress::Wrong) {
      EXPECT_EQ(keypad.Lit(), 0);
    }
  }
}

TEST(Keypad, KeysCountOnlyWhileArmedAndBackAndResetEdit) {
  cKeypad keypad(kKeypadCode);
  EXPECT_EQ(keypad.Press(cKeypad::ButtonOf('3'), false, true), ePress::Refused) << "no card: the buzz";
  EXPECT_EQ(keypad.Press(cKeypad::ButtonOf('3'), true, true), ePress::Ignored) << "the card slides in";
  EXPECT_EQ(keypad.Lit(), 0);
  keypad.Arm();
  EXPECT_EQ(keypad.Press(cKeypad::kBack, true, true), ePress::Typed) << "back on nothing still clicks";
  EXPECT_EQ(keypad.Press(cKeypad::kReset, true, true), ePress::Typed);
  Type(keypad, "12");
  EXPECT_EQ(keypad.Entry(), "12");
  keypad.Press(cKeypad::kBack, true, true);
  EXPECT_EQ(keypad.Entry(), "1");
  Type(keypad, "90");
  keypad.Press(cKeypad::kReset, true, true);
  EXPECT_EQ(keypad.Lit(), 0);
  // Only the keypad's own buttons type.
  keypad.Press(-1, true, true);
  keypad.Press(10, true, true);
  EXPECT_EQ(keypad.Entry(), "");
  for (int d = 0; d < 10; ++d) EXPECT_EQ(cKeypad::CharOf(cKeypad::kDigit0 + d), char('0' + d));
  keypad.Clear();
  EXPECT_FALSE(keypad.IsArmed());
}
