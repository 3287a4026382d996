// Fuzzes the reader of Windows cursor files (directory, bitmap pictures
// with palettes and masks, PNG pictures).
#include <cstddef>
#include <cstdint>

#include "platform/window/CursorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::CursorPicture picture;
  if (plat::ReadCursorFile(data, size, picture)) {
    // A picture that reads is whole: every pixel is there and the hot spot on it.
    if (picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) __builtin_trap();
    if (picture.hotX < 0 || picture.hotX >= picture.width || picture.hotY < 0 || picture.hotY >= picture.height) {
      __builtin_trap();
    }
  }
  return 0;
}
