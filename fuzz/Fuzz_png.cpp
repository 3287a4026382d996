// Fuzzes the PNG decoder of the picture loader (chunks, zlib data, filters,
// interlacing, palettes, bit depths) behind its size check.
#include "fuzz/FuzzChecksums.h"
#include "fuzz/FuzzPicture.h"

// Mutations keep the chunk checksums valid and reach the rows behind zlib.
LLVM_FUZZER_CHECKSUM_MUTATOR(fuzzsupport::MutatePng)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char kMagic[] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  // Filtered rows are at most 4 bytes and one filter byte a pixel, unpacked
  // at most 1032 times from their compressed bytes.
  fuzzsupport::DecodeAndCheck(fuzzsupport::WithMagic(data, size, kMagic, sizeof(kMagic)), 1032 * 8);
  return 0;
}
