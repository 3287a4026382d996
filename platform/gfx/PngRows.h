#pragma once

#include <cstddef>
#include <cstdint>

// A quick path for the PNG pictures the data kit writes: 8 bits a channel,
// red, green, blue and alpha, not interlaced. The compressed rows are
// inflated in one call into the pixel buffer itself and unfiltered there,
// with wide registers where a filter allows it.
namespace plat {

// How many bytes past width x height x 4 the buffer given to DecodePngRgba8
// needs for the filtered rows to fit in it (one filter byte a row).
inline size_t PngRowsSpare(int height) { return size_t(height > 0 ? height : 0); }

// Decodes `data` (a whole PNG file whose header claims width x height) into
// `pixels` as B, G, R, A bytes, rows without gaps. `pixels` holds
// width x height x 4 + PngRowsSpare(height) bytes. False for anything this
// path does not take (another layout, interlacing, a chunk it does not
// know, a damaged or cut file): the caller then decodes the file the
// general way, which decides what such a file gives. The pixels are
// undefined after false.
bool DecodePngRgba8(const uint8_t* data, size_t size, int width, int height, uint8_t* pixels);

// Unfilters one row of 4-byte pixels (filter 0 to 4): `in` the filtered
// bytes in the file's R, G, B, A order, `prior` the row above as unfiltered
// here (null for the first row), `out` the row as B, G, R, A; `out` may lie
// before `in` by any offset (the rows are unfiltered front to back in one
// buffer). Exposed for tests and benchmarks; false for an unknown filter.
bool UnfilterRow4(int filter, const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t bytes);

}  // namespace plat
