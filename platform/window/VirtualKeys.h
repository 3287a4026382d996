#pragma once

namespace plat {

// Virtual-key numbers: the key ids the program's key events and hot keys
// use. Letters and digits are their upper-case ASCII codes ('A'..'Z',
// '0'..'9').
enum VirtualKey : int {
  VK_KEY_BACK = 8,
  VK_KEY_TAB = 9,
  VK_KEY_RETURN = 13,
  VK_KEY_SHIFT = 16,
  VK_KEY_CONTROL = 17,
  VK_KEY_MENU = 18,  // Alt
  VK_KEY_PAUSE = 19,
  VK_KEY_CAPITAL = 20,
  VK_KEY_ESCAPE = 27,
  VK_KEY_SPACE = 32,
  VK_KEY_PRIOR = 33,
  VK_KEY_NEXT = 34,
  VK_KEY_END = 35,
  VK_KEY_HOME = 36,
  VK_KEY_LEFT = 37,
  VK_KEY_UP = 38,
  VK_KEY_RIGHT = 39,
  VK_KEY_DOWN = 40,
  VK_KEY_SNAPSHOT = 44,
  VK_KEY_INSERT = 45,
  VK_KEY_DELETE = 46,
  VK_KEY_NUMPAD0 = 0x60,  // .. VK_KEY_NUMPAD0 + 9
  VK_KEY_MULTIPLY = 0x6A,
  VK_KEY_ADD = 0x6B,
  VK_KEY_SUBTRACT = 0x6D,
  VK_KEY_DECIMAL = 0x6E,
  VK_KEY_DIVIDE = 0x6F,
  VK_KEY_F1 = 0x70,  // .. VK_KEY_F1 + 11
  VK_KEY_F4 = 0x73,
  VK_KEY_F10 = 0x79,
  VK_KEY_NUMLOCK = 0x90,
  VK_KEY_SCROLL = 0x91,
  VK_KEY_OEM_1 = 0xBA,       // ;
  VK_KEY_OEM_PLUS = 0xBB,    // =
  VK_KEY_OEM_COMMA = 0xBC,   // ,
  VK_KEY_OEM_MINUS = 0xBD,   // -
  VK_KEY_OEM_PERIOD = 0xBE,  // .
  VK_KEY_OEM_2 = 0xBF,       // /
  VK_KEY_OEM_3 = 0xC0,       // `
  VK_KEY_OEM_4 = 0xDB,       // [
  VK_KEY_OEM_5 = 0xDC,       // backslash
  VK_KEY_OEM_6 = 0xDD,       // ]
  VK_KEY_OEM_7 = 0xDE,       // '
};

}  // namespace plat
