#include "platform/gfx/PngRows.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {
namespace {

uint32_t PngWord(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool ChunkIs(const uint8_t* chunk, const char* name) { return std::memcmp(chunk + 4, name, 4) == 0; }

// A chunk's stored CRC matches its name and data.
bool CrcHolds(const uint8_t* chunk, uint32_t length) {
  return libdeflate_crc32(0, chunk + 4, size_t(length) + 4) == PngWord(chunk + 8 + length);
}

struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// One decompressor and one buffer of gathered IDAT data a thread, kept from
// picture to picture (the buffer is let go when a picture needed more than
// `kKeptInput`).
constexpr size_t kKeptInput = size_t{8} << 20;

struct ThreadScratch {
  std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor;
  std::vector<uint8_t> input;
};

ThreadScratch& Scratch() {
  thread_local ThreadScratch scratch;
  return scratch;
}

// --- unfiltering, 4 bytes a pixel ---

#if defined(__SSE2__)

__m128i Load4(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return _mm_cvtsi32_si128(v);
}
void Store4(uint8_t* p, __m128i v) {
  const int32_t x = _mm_cvtsi128_si32(v);
  std::memcpy(p, &x, 4);
}
__m128i Load16(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void Store16(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// R and B change places in every pixel. The filters work on each channel
// alone, so the file's bytes can be put in our order as they are read.
__m128i SwapRedBlue(__m128i v) {
  const __m128i ag = _mm_set1_epi32(int32_t(0xFF00FF00u));
  const __m128i rb = _mm_andnot_si128(ag, v);
  return _mm_or_si128(_mm_and_si128(v, ag), _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16)));
}
__m128i LoadSwapped16(const uint8_t* p) { return SwapRedBlue(Load16(p)); }
__m128i LoadSwapped4(const uint8_t* p) { return SwapRedBlue(Load4(p)); }

void RowNone(const uint8_t* in, uint8_t* out, size_t bytes) {
  size_t i = 0;
  for (; i + 16 <= bytes; i += 16) Store16(out + i, LoadSwapped16(in + i));
  for (; i < bytes; i += 4) Store4(out + i, LoadSwapped4(in + i));
}

void RowUp(const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t bytes) {
  size_t i = 0;
  for (; i + 16 <= bytes; i += 16) Store16(out + i, _mm_add_epi8(LoadSwapped16(in + i), Load16(prior + i)));
  for (; i < bytes; i += 4) Store4(out + i, _mm_add_epi8(LoadSwapped4(in + i), Load4(prior + i)));
}

// Each pixel adds the one left of it: a running sum over four pixels at a
// time, carried from block to block.
void RowSub(const uint8_t* in, uint8_t* out, size_t bytes) {
  __m128i carry = _mm_setzero_si128();
  size_t i = 0;
  for (; i + 16 <= bytes; i += 16) {
    __m128i x = LoadSwapped16(in + i);
    x = _mm_add_epi8(x, _mm_slli_si128(x, 4));
    x = _mm_add_epi8(x, _mm_slli_si128(x, 8));
    x = _mm_add_epi8(x, carry);
    Store16(out + i, x);
    carry = _mm_shuffle_epi32(x, 0xFF);
  }
  for (; i < bytes; i += 4) {
    carry = _mm_add_epi8(LoadSwapped4(in + i), carry);
    Store4(out + i, carry);
  }
}

void RowAverage(const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t bytes) {
  const __m128i one = _mm_set1_epi8(1);
  __m128i a = _mm_setzero_si128();
  for (size_t i = 0; i < bytes; i += 4) {
    const __m128i b = prior != nullptr ? Load4(prior + i) : _mm_setzero_si128();
    // avg_epu8 rounds up; the filter rounds down.
    const __m128i mean = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
    a = _mm_add_epi8(LoadSwapped4(in + i), mean);
    Store4(out + i, a);
  }
}

__m128i Abs16(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }

// The Paeth predictor, one pixel at a time in 16-bit lanes: a left, b above,
// c above left; the nearest of them to a + b - c, ties to a, then b. Each
// pixel waits for the one before it, so what does not depend on a is
// worked out beside that chain, and the choice is two masked swaps.
void RowPaeth(const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t bytes) {
  const __m128i zero = _mm_setzero_si128();
  __m128i a = zero, c = zero;
  for (size_t i = 0; i < bytes; i += 4) {
    const __m128i b = _mm_unpacklo_epi8(Load4(prior + i), zero);
    const __m128i x = _mm_shufflelo_epi16(_mm_unpacklo_epi8(Load4(in + i), zero), _MM_SHUFFLE(3, 0, 1, 2));
    const __m128i bc = _mm_sub_epi16(b, c);  // p - a
    const __m128i pa = Abs16(bc);
    const __m128i bXorC = _mm_xor_si128(b, c);
    const __m128i ac = _mm_sub_epi16(a, c);  // p - b
    const __m128i pb = Abs16(ac);
    const __m128i pc = Abs16(_mm_add_epi16(ac, bc));  // p - c
    const __m128i bOrC = _mm_xor_si128(b, _mm_and_si128(bXorC, _mm_cmpgt_epi16(pb, pc)));
    const __m128i notA = _mm_cmpgt_epi16(pa, _mm_min_epi16(pb, pc));
    const __m128i nearest = _mm_xor_si128(a, _mm_and_si128(_mm_xor_si128(a, bOrC), notA));
    // Added as bytes: the sum wraps at 256 and the high bytes stay 0.
    a = _mm_add_epi8(x, nearest);
    Store4(out + i, _mm_packus_epi16(a, a));
    c = b;
  }
}

#else  // a plain version for processors without SSE2

// Each pixel is read whole before any of it is written: `out` may lie a
// byte before `in`.
template <class Predict>
void RowPlain(const uint8_t* in, uint8_t* out, size_t bytes, Predict predict) {
  for (size_t i = 0; i < bytes; i += 4) {
    const uint8_t pixel[4] = {in[i + 2], in[i + 1], in[i], in[i + 3]};
    for (size_t k = 0; k < 4; ++k) out[i + k] = uint8_t(pixel[k] + predict(i + k));
  }
}

void RowNone(const uint8_t* in, uint8_t* out, size_t bytes) {
  RowPlain(in, out, bytes, [](size_t) { return 0; });
}

void RowUp(const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t bytes) {
  RowPlain(in, out, bytes, [prior](size_t i) { return prior[i]; });
}

void RowSub(const uint8_t* in, uint8_t* out, size_t bytes) {
  RowPlain(in, out, bytes, [out](size_t i) { return i >= 4 ? out[i - 4] : 0; });
}

void RowAverage(const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t bytes) {
  RowPlain(in, out, bytes, [prior, out](size_t i) {
    const int a = i >= 4 ? out[i - 4] : 0, b = prior != nullptr ? prior[i] : 0;
    return (a + b) / 2;
  });
}

void RowPaeth(const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t bytes) {
  RowPlain(in, out, bytes, [prior, out](size_t i) {
    const int a = i >= 4 ? out[i - 4] : 0, b = prior[i], c = i >= 4 ? prior[i - 4] : 0;
    const int pa = b > c ? b - c : c - b, pb = a > c ? a - c : c - a;
    const int pc = (a + b - 2 * c) < 0 ? 2 * c - a - b : a + b - 2 * c;
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
  });
}

#endif

}  // namespace

bool UnfilterRow4(int filter, const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t bytes) {
  switch (filter) {
    case 0:
      RowNone(in, out, bytes);
      return true;
    case 1:
      RowSub(in, out, bytes);
      return true;
    case 2:
      // The row above the first is all zeros.
      if (prior == nullptr) RowNone(in, out, bytes);
      else RowUp(in, prior, out, bytes);
      return true;
    case 3:
      RowAverage(in, prior, out, bytes);
      return true;
    case 4:
      // With zeros above, Paeth always takes the left pixel: Sub.
      if (prior == nullptr) RowSub(in, out, bytes);
      else RowPaeth(in, prior, out, bytes);
      return true;
    default:
      return false;
  }
}

bool DecodePngRgba8(const uint8_t* data, size_t size, int width, int height, uint8_t* pixels) {
  if (width < 1 || height < 1) return false;
  // The signature, then IHDR with 8-bit RGBA, compression 0, filter 0, no
  // interlacing, and its CRC.
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 8 + 25 || std::memcmp(data, kSignature, 8) != 0) return false;
  const uint8_t* ihdr = data + 8;
  if (PngWord(ihdr) != 13 || !ChunkIs(ihdr, "IHDR") || !CrcHolds(ihdr, 13)) return false;
  if (PngWord(ihdr + 8) != uint32_t(width) || PngWord(ihdr + 12) != uint32_t(height)) return false;
  if (ihdr[16] != 8 || ihdr[17] != 6 || ihdr[18] != 0 || ihdr[19] != 0 || ihdr[20] != 0) return false;

  // The chunks up to the end of the first run of IDAT chunks. Ancillary
  // chunks change nothing in these pixels and are passed over, as are a
  // suggested palette's; any other critical chunk is left to the general way.
  ThreadScratch& scratch = Scratch();
  std::vector<uint8_t>& input = scratch.input;
  input.clear();
  const uint8_t* single = nullptr;  // the data of the only IDAT chunk, read in place
  size_t singleSize = 0;
  size_t idats = 0;
  size_t at = 8 + 25;
  while (true) {
    if (size - at < 12) {
      if (idats > 0) break;  // the rows so far; the end chunk need not follow
      return false;
    }
    const uint8_t* chunk = data + at;
    const uint32_t length = PngWord(chunk);
    if (length > 0x7FFFFFFFu || size - at - 12 < length) {
      if (idats > 0) break;
      return false;
    }
    const bool idat = ChunkIs(chunk, "IDAT");
    if (idats > 0 && !idat) break;
    if (idat) {
      if (!CrcHolds(chunk, length)) return false;
      if (idats == 0) {
        single = chunk + 8;
        singleSize = length;
      } else {
        if (idats == 1) input.assign(single, single + singleSize);
        input.insert(input.end(), chunk + 8, chunk + 8 + length);
      }
      ++idats;
    } else if ((chunk[4] & 0x20) == 0 && !ChunkIs(chunk, "PLTE")) {
      return false;  // IEND before any data, or a critical chunk we do not know
    }
    at += 12 + size_t(length);
  }
  const uint8_t* compressed = idats == 1 ? single : input.data();
  const size_t compressedSize = idats == 1 ? singleSize : input.size();

  if (!scratch.decompressor) scratch.decompressor.reset(libdeflate_alloc_decompressor());
  if (!scratch.decompressor) return false;
  // The filtered rows fill the pixels and their spare bytes exactly: row y
  // starts y + 1 bytes past where its pixels go, so unfiltering front to
  // back never overwrites a byte still to be read.
  const size_t rowBytes = size_t(width) * 4;
  const size_t filtered = size_t(height) * (rowBytes + 1);
  size_t used = 0;
  const libdeflate_result inflated = libdeflate_zlib_decompress_ex(scratch.decompressor.get(), compressed,
                                                                   compressedSize, pixels, filtered, &used, nullptr);
  if (input.capacity() > kKeptInput) std::vector<uint8_t>().swap(input);
  if (inflated != LIBDEFLATE_SUCCESS) return false;

  const uint8_t* prior = nullptr;
  for (size_t y = 0; y < size_t(height); ++y) {
    const uint8_t* in = pixels + y * (rowBytes + 1);
    uint8_t* out = pixels + y * rowBytes;
    if (!UnfilterRow4(in[0], in + 1, prior, out, rowBytes)) return false;
    prior = out;
  }
  return true;
}

}  // namespace plat
