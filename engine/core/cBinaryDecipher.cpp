/*
 * Undoes the scrambling in place, unit by unit, for the same mode.
 */
#include "engine/core/cBinaryDecipher.h"

#include "engine/core/cBinaryCipher.h"

void cBinaryDecipher::Decode(unsigned short* units, int count, int mode) const {
  if (units == nullptr || count < 1) return;
  for (int i = 0; i < count; ++i) {
    const unsigned int u = units[i];
    switch (mode) {
      case 0:
        // The mask drops the borrow before the halving: 0x9F gives 0x82, then 0x41, while 0x1B
        // wraps to 0xFFFE and gives 0x7FFF.
        units[i] = static_cast<unsigned short>(((u - cBinaryCipher::kDoubleOffset) & 0xFFFFu) / 2u);
        break;
      case 1:
        units[i] = static_cast<unsigned short>(u - cBinaryCipher::kShift);
        break;
      case 2:
        units[i] = static_cast<unsigned short>(u ^ cBinaryCipher::kMask);
        break;
      default:
        return;
    }
  }
}
