// Fuzzes the JPEG decoder of the picture loader (markers, tables, baseline
// and progressive scans, sampling factors) behind its size check.
#include "fuzz/FuzzPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char kMagic[] = {'\xFF', '\xD8'};
  fuzzsupport::DecodeAndCheck(fuzzsupport::WithMagic(data, size, kMagic, sizeof(kMagic)), 512);
  return 0;
}
