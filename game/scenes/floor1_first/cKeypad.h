#pragma once

#include <string>
#include <string_view>

// The six-digit keypad of the door in location 49 as a plain model. Keys
// count only while the keypad is armed (the key card powers it); the sixth
// digit is checked at once and disarms the keypad: the right code opens the
// door only once the note of location 38 has been read, anything else is
// wrong and empties the entry.
//
// Keys are the close-up's button ids: 11 + d for digit d, 21 back, 22 reset.
class cKeypad {
 public:
  static constexpr int kLength = 6;
  enum : int { kDigit0 = 11, kBack = 21, kReset = 22 };

  // What a key press did.
  enum class ePress {
    Refused,   // not armed and no card: the buzz
    Ignored,   // not armed with the card in (it slides in, or a wrong code shows)
    Typed,     // the entry changed (or a back or reset on an empty entry)
    Accepted,  // the sixth digit completed the code, and the note was read
    Wrong,     // the sixth digit completed anything else: the entry is emptied
  };

  explicit cKeypad(std::string_view code);

  ePress Press(int button, bool cardIn, bool noteRead);
  void Arm() { armed = true; }
  // A new visit: unarmed, nothing typed.
  void Clear();

  bool IsArmed() const { return armed; }
  const std::string& Entry() const { return entry; }
  // How many of the six yellow lamps show.
  int Lit() const { return int(entry.size()); }

  // The character a button types ('0' for id 11); 0 for back, reset and
  // ids that are no key.
  static char CharOf(int button);
  // The button that types `c`; -1 for a character no key types.
  static int ButtonOf(char c);

 private:
  std::string code;
  std::string entry;
  bool armed = false;
};
