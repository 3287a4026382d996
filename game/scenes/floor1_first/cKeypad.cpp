#include "game/scenes/floor1_first/cKeypad.h"

#include "game/scenes/common/SceneKit.h"

cKeypad::cKeypad(std::string_view c) : code(c) {}

void cKeypad::Clear() {
  armed = false;
  entry.clear();
}

char cKeypad::CharOf(int button) {
  // The digit keys are numbered so that the id plus 37 is the digit's character.
  return button >= kDigit0 && button < kDigit0 + 10 ? char(button + 37) : '\0';
}

int cKeypad::ButtonOf(char c) { return c >= '0' && c <= '9' ? int(c) - 37 : -1; }

cKeypad::ePress cKeypad::Press(int button, bool cardIn, bool noteRead) {
  if (!armed) return cardIn ? ePress::Ignored : ePress::Refused;
  if (button == kBack) {
    if (!entry.empty()) entry.pop_back();
  } else if (button == kReset) {
    entry.clear();
  } else if (const char c = CharOf(button); c != '\0' && int(entry.size()) < kLength) {
    entry += c;
  }
  if (int(entry.size()) < kLength) return ePress::Typed;
  armed = false;
  if (entry == code && noteRead) return ePress::Accepted;
  entry.clear();
  return ePress::Wrong;
}
