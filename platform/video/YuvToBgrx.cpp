#include "platform/video/YuvToBgrx.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {
namespace {

// The conversion, in 16.16 fixed point:
//   B = (Y' + 132201 Cb') >> 16, G = (Y' - 25675 Cb' - 53279 Cr') >> 16,
//   R = (Y' + 104597 Cr') >> 16, with Y' = 76309 (Y - 16) + 32768,
//   Cb' = Cb - 128 and Cr' = Cr - 128.
constexpr int32_t kY = 76309, kBu = 132201, kGu = -25675, kGv = -53279, kRv = 104597;

// Four look-ups and adds a pixel.
struct Tables {
  int32_t y[256], rv[256], gu[256], gv[256], bu[256];
  uint8_t clamp[1024];
  constexpr Tables() : y(), rv(), gu(), gv(), bu(), clamp() {
    for (int i = 0; i < 256; ++i) {
      y[i] = (i - 16) * kY + 32768;
      rv[i] = (i - 128) * kRv;
      gu[i] = (i - 128) * kGu;
      gv[i] = (i - 128) * kGv;
      bu[i] = (i - 128) * kBu;
    }
    for (int i = 0; i < 1024; ++i) clamp[i] = static_cast<uint8_t>(std::clamp(i - 384, 0, 255));
  }
};
constexpr Tables kTables;

// The sums stay within -384..639 after the shift.
inline uint8_t Clamp(int32_t v) { return kTables.clamp[(v >> 16) + 384]; }

// Pixels [from, to) of one row.
void PlainRow(const YuvPicture& p, int row, int from, int to, uint8_t* out) {
  const int fy = p.y + row;
  const uint8_t* yrow = p.planes[0] + ptrdiff_t(fy) * p.strides[0];
  const uint8_t* urow = p.planes[1] + ptrdiff_t(fy >> p.yShift) * p.strides[1];
  const uint8_t* vrow = p.planes[2] + ptrdiff_t(fy >> p.yShift) * p.strides[2];
  out += ptrdiff_t(from) * 4;
  for (int col = from; col < to; ++col) {
    const int fx = p.x + col;
    const int32_t y = kTables.y[yrow[fx]];
    const int u = urow[fx >> p.xShift];
    const int v = vrow[fx >> p.xShift];
    out[0] = Clamp(y + kTables.bu[u]);
    out[1] = Clamp(y + kTables.gu[u] + kTables.gv[v]);
    out[2] = Clamp(y + kTables.rv[v]);
    out[3] = 255;
    out += 4;
  }
}

#if defined(__SSE2__)
// Eight pixels a step. The products are taken apart so that every factor
// fits 16 bits: each coefficient is a multiple of 65536 (formed by moving a
// 16-bit sum into the upper half of its 32-bit lane) plus a remainder that
// pmaddwd multiplies and adds in pairs. The 32-bit sums are then exactly
// those of the plain form, and saturating packs do its clamp.
struct VectorRow {
  const __m128i zero = _mm_setzero_si128();
  const __m128i y16 = _mm_set1_epi16(16), c128 = _mm_set1_epi16(128);
  // Y': (Y - 16) x 10773 + 2 x 16384, the rest of 76309 being 65536.
  const __m128i yCoef = _mm_set1_epi32(int32_t(uint32_t(16384) << 16 | uint16_t(kY - 65536)));
  // Remainders for the pairs (Cb', Cr').
  const __m128i bCoef = _mm_set1_epi32(int32_t(uint16_t(kBu - 2 * 65536)));             // 1129, 0
  const __m128i gCoef = _mm_set1_epi32(int32_t(uint32_t(uint16_t(kGv + 65536)) << 16 |  // -25675, 12257
                                               uint16_t(int16_t(kGu))));
  const __m128i rCoef = _mm_set1_epi32(int32_t(uint32_t(uint16_t(int16_t(kRv - 2 * 65536))) << 16));  // 0, -26475
  const __m128i twos = _mm_set1_epi16(2);
  const __m128i opaque = _mm_set1_epi8(char(0xFF));

  // 16-bit high parts in, the two 32-bit halves of (high << 16) + low.
  static __m128i Channel(__m128i high, __m128i lowA, __m128i lowB, __m128i zero, bool upper) {
    const __m128i shifted = upper ? _mm_unpackhi_epi16(zero, high) : _mm_unpacklo_epi16(zero, high);
    return _mm_srai_epi32(_mm_add_epi32(shifted, _mm_add_epi32(lowA, lowB)), 16);
  }

  void Eight(__m128i ys, __m128i us, __m128i vs, uint8_t* out) const {
    // ys, us, vs: eight 16-bit values each (Y - 16, Cb - 128, Cr - 128).
    const __m128i yLo = _mm_madd_epi16(_mm_unpacklo_epi16(ys, twos), yCoef);
    const __m128i yHi = _mm_madd_epi16(_mm_unpackhi_epi16(ys, twos), yCoef);
    const __m128i uvLo = _mm_unpacklo_epi16(us, vs), uvHi = _mm_unpackhi_epi16(us, vs);
    const __m128i bHigh = _mm_add_epi16(ys, _mm_add_epi16(us, us));  // Y' + 2 x 65536 Cb'
    const __m128i gHigh = _mm_sub_epi16(ys, vs);                     // Y' - 65536 Cr'
    const __m128i rHigh = _mm_add_epi16(ys, _mm_add_epi16(vs, vs));  // Y' + 2 x 65536 Cr'
    const __m128i b = _mm_packs_epi32(Channel(bHigh, yLo, _mm_madd_epi16(uvLo, bCoef), zero, false),
                                      Channel(bHigh, yHi, _mm_madd_epi16(uvHi, bCoef), zero, true));
    const __m128i g = _mm_packs_epi32(Channel(gHigh, yLo, _mm_madd_epi16(uvLo, gCoef), zero, false),
                                      Channel(gHigh, yHi, _mm_madd_epi16(uvHi, gCoef), zero, true));
    const __m128i r = _mm_packs_epi32(Channel(rHigh, yLo, _mm_madd_epi16(uvLo, rCoef), zero, false),
                                      Channel(rHigh, yHi, _mm_madd_epi16(uvHi, rCoef), zero, true));
    const __m128i bg = _mm_unpacklo_epi8(_mm_packus_epi16(b, b), _mm_packus_epi16(g, g));
    const __m128i rx = _mm_unpacklo_epi8(_mm_packus_epi16(r, r), opaque);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(bg, rx));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi16(bg, rx));
  }

  // Eight bytes from p, widened to 16 bits, less `bias`.
  __m128i Load8(const uint8_t* p, __m128i bias) const {
    return _mm_sub_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero), bias);
  }
  // Four bytes from p, each twice, widened to 16 bits, less `bias`.
  __m128i Load4Twice(const uint8_t* p, __m128i bias) const {
    int32_t four;
    __builtin_memcpy(&four, p, 4);
    const __m128i bytes = _mm_cvtsi32_si128(four);
    return _mm_sub_epi16(_mm_unpacklo_epi8(_mm_unpacklo_epi8(bytes, bytes), zero), bias);
  }

  // Converts the row from column 0 on in steps of eight; answers the first
  // column it left to the plain form.
  int Run(const YuvPicture& p, int row, uint8_t* out) const {
    const int fy = p.y + row;
    const uint8_t* yrow = p.planes[0] + ptrdiff_t(fy) * p.strides[0] + p.x;
    const uint8_t* urow = p.planes[1] + ptrdiff_t(fy >> p.yShift) * p.strides[1] + (p.x >> p.xShift);
    const uint8_t* vrow = p.planes[2] + ptrdiff_t(fy >> p.yShift) * p.strides[2] + (p.x >> p.xShift);
    int col = 0;
    for (; col + 8 <= p.width; col += 8) {
      const __m128i ys = Load8(yrow + col, y16);
      __m128i us, vs;
      if (p.xShift == 1) {
        us = Load4Twice(urow + col / 2, c128);
        vs = Load4Twice(vrow + col / 2, c128);
      } else {
        us = Load8(urow + col, c128);
        vs = Load8(vrow + col, c128);
      }
      Eight(ys, us, vs, out + ptrdiff_t(col) * 4);
    }
    return col;
  }
};
#endif

}  // namespace

void YuvToBgrxPlain(const YuvPicture& p, uint8_t* out, ptrdiff_t outStride) {
  for (int row = 0; row < p.height; ++row) PlainRow(p, row, 0, p.width, out + ptrdiff_t(row) * outStride);
}

bool YuvToBgrxIsVectorised() {
#if defined(__SSE2__)
  return true;
#else
  return false;
#endif
}

void YuvToBgrx(const YuvPicture& p, uint8_t* out, ptrdiff_t outStride) {
#if defined(__SSE2__)
  // Halved chroma must start on a pair of luma columns for the pairs to line up.
  if ((p.xShift == 0 || (p.x & 1) == 0) && p.xShift <= 1) {
    const VectorRow vector;
    for (int row = 0; row < p.height; ++row) {
      uint8_t* line = out + ptrdiff_t(row) * outStride;
      PlainRow(p, row, vector.Run(p, row, line), p.width, line);
    }
    return;
  }
#endif
  YuvToBgrxPlain(p, out, outStride);
}

}  // namespace plat
