#pragma once

// The inverse of cBinaryCipher, with the same modes and constants.
class cBinaryDecipher {
 public:
  // Transforms the units in place; nothing for a null pointer or count < 1.
  void Decode(unsigned short* units, int count, int mode) const;
};
