// Fuzzes the DDS decoder of the picture loader (DXT1, DXT3, DXT5 blocks and
// 32-bit pictures with masks) behind its size check.
#include "fuzz/FuzzPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char kMagic[] = {'D', 'D', 'S', ' '};
  // Every pixel takes at least half a byte (DXT1: 8 bytes a 4 x 4 block).
  fuzzsupport::DecodeAndCheck(fuzzsupport::WithMagic(data, size, kMagic, sizeof(kMagic)), 2);
  return 0;
}
