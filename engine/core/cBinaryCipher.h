#pragma once

// Reversible per-unit scrambling of 16-bit text units, selected by a mode:
//   0: 2u + a     1: u + b     2: u XOR m     any other mode: unchanged.
// Every file of the game is written with mode -1 (unchanged); the other
// modes exist so that a tool can scramble a file and the reader undo it.
// cBinaryDecipher is the inverse with the same constants.
class cBinaryCipher {
 public:
  // The program's own scrambling constants, shared with cBinaryDecipher.
  static constexpr unsigned short kDoubleOffset = 0x1D;  // mode 0
  static constexpr unsigned short kShift = 0x3A71;       // mode 1
  static constexpr unsigned short kMask = 0x5C93;        // mode 2

  // Transforms the units in place; nothing for a null pointer or count < 1.
  void Encode(unsigned short* units, int count, int mode) const;
};
