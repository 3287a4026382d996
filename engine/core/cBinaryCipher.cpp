/*
 * Scrambles 16-bit units in place, each independently of its neighbours, in arithmetic cut back to
 * 16 bits.
 */
#include "engine/core/cBinaryCipher.h"

#include "engine/core/BinaryCipherLog.h"
#include "engine/core/cLog.h"

void cBinaryCipher::Encode(unsigned short* units, int count, int mode) const {
  if (units == nullptr || count < 1) return;
  for (int i = 0; i < count; ++i) {
    const unsigned int u = units[i];
    switch (mode) {
      case 0: {
        const unsigned int scrambled = 2u * u + kDoubleOffset;
        // Mode 0 cannot represent units above 0x7FF1: the high bit is lost.
        if (scrambled > 0xFFFFu) LogError(binarycipher_log::kUnitTooLarge);
        // 0x41 becomes 0x82 + 0x1D = 0x9F; 0x7FF1 gives exactly 0xFFFF, the last result that fits.
        units[i] = static_cast<unsigned short>(scrambled);
        break;
      }
      case 1:
        // Wraps past 0xFFFF: 0xFFFF becomes 0x3A70.
        units[i] = static_cast<unsigned short>(u + kShift);
        break;
      case 2:
        units[i] = static_cast<unsigned short>(u ^ kMask);
        break;
      default:
        return;
    }
  }
}
