#pragma once

// libpng reading a whole file held in memory, for the benchmarks that put
// the library's own decoding beside ours.

#include <png.h>

#include <cstddef>
#include <cstring>

namespace benchsupport {

struct PngSource {
  const unsigned char* data;
  size_t size;
  size_t at;
};

// libpng's read callback over a PngSource; a read past its end fails.
inline void PngRead(png_structp png, png_bytep into, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source->size - source->at) png_error(png, "truncated");
  std::memcpy(into, source->data + source->at, count);
  source->at += count;
}

}  // namespace benchsupport
