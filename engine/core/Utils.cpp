/*
 * Holds helpers for screen coordinates, colours, interpolation, random numbers, text parsing,
 * bounded copies, small file reads and polygon tests. The coordinate functions all rest on ToWorld
 * or ToPixel, which read the projection from the screen metrics at the time of the call, so a
 * result holds only until those metrics change. Narrow and wide text share templates behind typed
 * wrappers, and the point loader reads its pairs through ParseFloats. Nothing is kept here between
 * calls.
 */
#include "engine/core/Utils.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/UtilsLog.h"
#include "engine/core/cIniFileReader.h"
#include "engine/core/cLog.h"
#include "engine/core/iScreenMetrics.h"
#include "platform/system/Files.h"
#include "platform/system/Random.h"
#include "platform/system/Text.h"

namespace {

// Pixel (y down) to world (y up) on a screen of the given size.
Vec2 ToWorld(Vec2 pixel, Vec2 size, float shift) {
  const iScreenMetrics& screen = GetScreenMetrics();
  // Pixels 0 to size first become -1 to 1, then the projection scale is divided out. On a width of
  // 800 with no shift, pixel 400 gives 800 / 800 - 1 = 0, the middle.
  return {((pixel.x - shift) * 2.0f / size.x - 1.0f) / screen.GetProjection11(),
          -((pixel.y - shift) * 2.0f / size.y - 1.0f) / screen.GetProjection22()};
}

// Undoes ToWorld with a shift of 0: world 0 lands on size / 2. After a ToWorld with a shift of
// 0.5, the result is half a pixel less than the pixel that went in.
Vec2 ToPixel(Vec2 world, Vec2 size) {
  const iScreenMetrics& screen = GetScreenMetrics();
  return {world.x * screen.GetProjection11() * size.x / 2.0f + size.x * 0.5f,
          world.y * screen.GetProjection22() * size.y * -0.5f + size.y * 0.5f};
}

// The design area's top-left pixel within the virtual screen.
Vec2 DesignOffset() {
  const iScreenMetrics& screen = GetScreenMetrics();
  if (!screen.IsWidescreen()) return {0.0f, 0.0f};
  const Vec2 extra = screen.GetExtraSize();
  // The extra size is shared equally by both sides: 200 extra pixels of width put design x = 0 at
  // pixel 100.
  return {extra.x / 2.0f, extra.y / 2.0f};
}

// A float cut towards zero, kept inside the int range.
int ToInt(float value) {
  if (std::isnan(value)) return 0;
  // 2147483520 is the largest float below 2^31. The limits are tested before the cast because
  // casting a float outside the int range is undefined.
  if (value >= 2147483520.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

// destSize counts characters, terminator included. "hello" into room for 4 becomes "hel", is
// logged and returns false. A null source counts as an empty text and returns true.
template <typename Char>
bool CopyBounded(Char* dest, size_t destSize, const Char* source) {
  if (dest == nullptr || destSize == 0) return false;
  if (source == nullptr) {
    dest[0] = 0;
    return true;
  }
  size_t length = std::char_traits<Char>::length(source);
  const bool fits = length < destSize;
  if (!fits) {
    LOG_ERROR();
    length = destSize - 1;
  }
  // The length was taken before anything is written and move allows overlap, so source may lie
  // within dest.
  std::char_traits<Char>::move(dest, source, length);
  dest[length] = 0;
  return fits;
}

// Cuts at the last separator of either kind: "data/a.txt" gives "data" and "a.txt". With no
// separator, or when the last one is the first character, folder is not written, so the caller
// must set it beforehand.
template <typename Char>
void SplitPath(const Char* path, Char* folder, size_t folderSize, Char* fileName, size_t fileNameSize) {
  const std::basic_string_view<Char> text(path);
  size_t cut = text.npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == Char('/') || text[i] == Char('\\')) cut = i;
  }
  // The name is copied out before either buffer is written, but the folder's part is still read
  // from path after fileName is filled, so fileName must not overlap path.
  const std::basic_string<Char> name(cut == text.npos ? text : text.substr(cut + 1));
  if (fileName != nullptr) CopyBounded(fileName, fileNameSize, name.c_str());
  if (folder != nullptr && cut != text.npos && cut > 0) {
    const std::basic_string<Char> head(text.substr(0, cut));
    CopyBounded(folder, folderSize, head.c_str());
  }
}

// Collects runs of digits; a character that is not a digit, a minus sign included, closes the run.
// "12,34," gives 12 and 34, and "-5," gives 5.
template <typename List>
void ParseNumbers(const wchar_t* text, List* out) {
  if (text == nullptr || out == nullptr) return;
  constexpr size_t kMaxDigits = 15;
  std::string digits;
  bool cutLogged = false;
  for (const wchar_t* c = text; *c != 0; ++c) {
    if (*c >= L'0' && *c <= L'9') {
      if (digits.size() < kMaxDigits) {
        digits += static_cast<char>(*c);
      } else if (!cutLogged) {
        LOG_ERROR();  // a run longer than a number can be
        cutLogged = true;
      }
      continue;
    }
    if (!digits.empty()) {
      long long value = 0;
      // Fifteen digits fit a long long, so the conversion cannot overflow; the clamp then brings
      // 3000000000 down to 2147483647.
      std::from_chars(digits.data(), digits.data() + digits.size(), value);
      out->push_back(static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)));
      digits.clear();
    }
  }
  // A run that reaches the end of the text is not a finished number.
}

}  // namespace

// --- Coordinates ------------------------------------------------------------

void PixelToWorld(const Vec2* pixel, Vec2* out) {
  // The point is passed on by value, so pixel and out may be the same variable.
  if (pixel == nullptr || out == nullptr) return;
  *out = ToWorld(*pixel, GetScreenMetrics().GetVirtualSize(), 0.5f);
}

void PixelToWorldExact(const Vec2* pixel, Vec2* out) {
  if (pixel == nullptr || out == nullptr) return;
  *out = ToWorld(*pixel, GetScreenMetrics().GetVirtualSize(), 0.0f);
}

void WindowPixelToWorld(const Vec2* pixel, Vec2* out) {
  // Scales by the back buffer instead of the virtual screen. The two kinds of pixel are
  // interchangeable only while both sizes are equal.
  if (pixel == nullptr || out == nullptr) return;
  *out = ToWorld(*pixel, GetScreenMetrics().GetBackBufferSize(), 0.5f);
}

void WorldToPixel(const Vec2* world, Vec2* out) {
  if (world == nullptr || out == nullptr) return;
  *out = ToPixel(*world, GetScreenMetrics().GetVirtualSize());
}

void WorldToWindowPixel(const Vec2* world, Vec2* out) {
  if (world == nullptr || out == nullptr) return;
  *out = ToPixel(*world, GetScreenMetrics().GetBackBufferSize());
}

void VirtualToWorld(Vec2* out, int x, int y) {
  // Design coordinates are moved into the virtual screen first, so (0, 0) gives the same point as
  // GetVirtualOriginWorld.
  const Vec2 offset = DesignOffset();
  const Vec2 pixel{static_cast<float>(x) + offset.x, static_cast<float>(y) + offset.y};
  PixelToWorld(&pixel, out);
}

void GetVirtualOriginWorld(Vec2* out) {
  const Vec2 pixel = DesignOffset();
  PixelToWorld(&pixel, out);
}

// Gives the corner of the virtual screen itself, without the half-pixel shift and the design
// offset that GetVirtualOriginWorld applies.
void GetScreenOriginWorld(Vec2* out) {
  const Vec2 pixel{0.0f, 0.0f};
  PixelToWorldExact(&pixel, out);
}

// The two corners lie on opposite sides of world 0, so adding their distances from it gives the
// full extent. With a projection scale of 0.5, x runs from -2 to 2 and the width is 4.
void GetWorldScreenSize(Vec2* out) {
  if (out == nullptr) return;
  const Vec2 corner{0.0f, 0.0f};
  const Vec2 far = GetScreenMetrics().GetVirtualSize();
  Vec2 a, b;
  PixelToWorldExact(&corner, &a);
  PixelToWorldExact(&far, &b);
  *out = {std::fabs(a.x) + std::fabs(b.x), std::fabs(a.y) + std::fabs(b.y)};
}

// Converts a size as a share of the screen, with no origin or shift: 400 of 800 pixels on a world
// width of 4 gives 2.
void PixelsToWorldSize(Vec2* out, int width, int height) {
  if (out == nullptr) return;
  const Vec2 size = GetScreenMetrics().GetVirtualSize();
  Vec2 world;
  GetWorldScreenSize(&world);
  *out = {static_cast<float>(width) / size.x * world.x, static_cast<float>(height) / size.y * world.y};
}

Vec2 PixelsToWorldSize(int width, int height) {
  Vec2 size;
  PixelsToWorldSize(&size, width, height);
  return size;
}

// Works in window pixels and cuts towards zero. A point at pixel 10.7 is cut to 10, then
// WindowPixelToWorld takes off its half pixel, so the result lies at 9.5 as WorldToWindowPixel
// measures it.
void SnapToPixel(Vec2* out, float x, float y) {
  if (out == nullptr) return;
  const Vec2 world{x, y};
  Vec2 pixel;
  WorldToWindowPixel(&world, &pixel);
  pixel = {static_cast<float>(ToInt(pixel.x)), static_cast<float>(ToInt(pixel.y))};
  WindowPixelToWorld(&pixel, out);
}

// --- Mouse ------------------------------------------------------------------

MousePos GetMousePos() {
  const iScreenMetrics& screen = GetScreenMetrics();
  MousePos cursor, origin;
  screen.GetCursorScreenPos(&cursor.x, &cursor.y);
  screen.GetClientOrigin(&origin.x, &origin.y);
  // Relative to the client area, so the values go negative when the cursor is left of it or above
  // it.
  return {cursor.x - origin.x, cursor.y - origin.y};
}

void GetMouseWorldPos(Vec2* out) {
  const MousePos pos = GetMousePos();
  const Vec2 pixel{static_cast<float>(pos.x), static_cast<float>(pos.y)};
  WindowPixelToWorld(&pixel, out);
}

// --- Colours ----------------------------------------------------------------

uint32_t ColorARGB(int a, int r, int g, int b) {
  // Each part must be 0 to 255, since nothing is masked: a g of 256 would set the lowest bit of
  // red. Parts 255, 255, 128, 0 give 0xFFFF8000.
  return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
         static_cast<uint32_t>(b);
}

uint32_t ColorFromFloats(float a, float r, float g, float b) {
#if defined(__SSE2__)
  // Every frame sets many colours: the four bytes at once, each the low
  // byte of ToInt(part * 255). The conversion already gives what ToInt does
  // for NaN and at and below -2^31 (INT_MIN, low byte 0); at and above
  // ToInt's top (INT_MAX, low byte 0xFF) the byte is set to 0xFF.
  const __m128 parts = _mm_mul_ps(_mm_setr_ps(b, g, r, a), _mm_set1_ps(255.0f));
  const __m128i top = _mm_castps_si128(_mm_cmpge_ps(parts, _mm_set1_ps(2147483520.0f)));
  const __m128i bytes = _mm_and_si128(_mm_or_si128(_mm_cvttps_epi32(parts), top), _mm_set1_epi32(0xFF));
  // Both packs saturate, which changes nothing here because the mask left 0 to 255. Blue was
  // loaded into the lowest lane, so the result reads 0xAARRGGBB.
  const __m128i words = _mm_packs_epi32(bytes, bytes);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
  const auto byte = [](float v) { return static_cast<uint32_t>(ToInt(v * 255.0f)) & 0xFFu; };
  return ColorWithAlpha(a, byte(r) << 16 | byte(g) << 8 | byte(b));
#endif
}

// rgb must have its top byte clear, because the alpha is ORed onto it. An alpha of 0.5 becomes 127
// (0x7F), cut and not rounded.
uint32_t ColorWithAlpha(float a, uint32_t rgb) { return static_cast<uint32_t>(ToInt(a * 255.0f)) << 24 | rgb; }

// Alpha is dropped. Where char is signed, a part of 200 comes back as -56, so go through unsigned
// char before doing arithmetic with it.
void ColorToRGB(int color, char* r, char* g, char* b) {
  const auto bits = static_cast<uint32_t>(color);
  if (r != nullptr) *r = static_cast<char>(bits >> 16 & 0xFF);
  if (g != nullptr) *g = static_cast<char>(bits >> 8 & 0xFF);
  if (b != nullptr) *b = static_cast<char>(bits & 0xFF);
}

// --- Numbers, bits and vectors ----------------------------------------------

float Lerp(float from, float to, float t) { return to * t + (1.0f - t) * from; }

// t is not clamped: 1.5 goes half the distance beyond to. Both points are read before out is
// written, so out may be one of them.
void LerpVec2(Vec2* out, const Vec2* from, const Vec2* to, float t) {
  if (out == nullptr || from == nullptr || to == nullptr) return;
  *out = {Lerp(from->x, to->x, t), Lerp(from->y, to->y, t)};
}

void LerpVec3(Vec3* out, const Vec3* from, const Vec3* to, float t) {
  if (out == nullptr || from == nullptr || to == nullptr) return;
  *out = {Lerp(from->x, to->x, t), Lerp(from->y, to->y, t), Lerp(from->z, to->z, t)};
}

void SetBit(int* flags, int bit, bool on) {
  if (flags == nullptr) return;
  // Masking keeps the shift within 0 to 31, where it is defined, so bit 33 means bit 1. Unsigned
  // arithmetic lets bit 31 be used as well.
  const uint32_t mask = 1u << (bit & 31);
  const auto bits = static_cast<uint32_t>(*flags);
  *flags = static_cast<int>(on ? bits | mask : bits & ~mask);
}

bool TestBit(int flags, int bit) { return (static_cast<uint32_t>(flags) & (1u << (bit & 31))) != 0; }

bool PointInRect(const Vec2* p, const Rect4f* r) {
  if (p == nullptr || r == nullptr) return false;
  // The comparisons are strict: a point on an edge is outside, and a rectangle with top below
  // bottom holds nothing.
  return r->left < p->x && p->x < r->right && r->bottom < p->y && p->y < r->top;
}

float DegToRad(float degrees) { return degrees * 0.017453292f; }

// 3725 gives 1 hour, leaves 125, and so 2 minutes and 5 seconds. A fraction stays in secs. Cutting
// towards zero spreads a negative time over the parts: -65 gives 0, -1 and -5.
void SplitSeconds(float seconds, float* hours, float* minutes, float* secs) {
  const float h = std::trunc(seconds / 3600.0f);
  const float rest = seconds - h * 3600.0f;
  const float m = std::trunc(rest / 60.0f);
  if (hours != nullptr) *hours = h;
  if (minutes != nullptr) *minutes = m;
  if (secs != nullptr) *secs = rest - m * 60.0f;
}

void FormatMinutesSeconds(wchar_t* out, size_t outSize, float seconds) {
  if (out == nullptr || outSize == 0) return;
  float h = 0.0f, m = 0.0f, s = 0.0f;
  SplitSeconds(seconds, &h, &m, &s);
  // Hours are folded into the minutes: 3725 gives "62:05 ", closing space included, which takes 7
  // characters with the terminator.
  int minutes = ToInt(h * 60.0f + m);
  int secs = ToInt(s);
  if (seconds < 0.0f || minutes < 0 || secs < 0) minutes = secs = 0;
  // "%02i" is the same as the four formats "%i", "0%i" for below ten.
  std::swprintf(out, outSize, L"%02i:%02i ", minutes, secs);
}

float Vec2Length(const Vec2* v) { return v == nullptr ? 0.0f : std::sqrt(v->x * v->x + v->y * v->y); }

float Vec2Distance(const Vec2* a, const Vec2* b) {
  if (a == nullptr || b == nullptr) return 0.0f;
  const Vec2 d{a->x - b->x, a->y - b->y};
  return Vec2Length(&d);
}

void Vec2Normalize(Vec2* out, const Vec2* v) {
  if (out == nullptr || v == nullptr) return;
  // A zero vector has no direction and comes back as zero instead of being divided by its length.
  const float length = Vec2Length(v);
  *out = length > 0.0f ? Vec2{v->x / length, v->y / length} : Vec2{0.0f, 0.0f};
}

void SwapFloats(float* a, float* b) {
  if (a != nullptr && b != nullptr) std::swap(*a, *b);
}

void SwapPair(float* pair) {
  if (pair != nullptr) std::swap(pair[0], pair[1]);
}

// --- Random numbers -----------------------------------------------------------

namespace {
// The classic "min + (drawn % 32767) * step". The generator gives
// 0..kRandMax, so the "% 32767" only folds kRandMax to 0: written so, it
// needs no division.
static_assert(plat::kRandMax == 32767);
// After the fold drawn is at most 32766, and step is the range divided by 32767, so results run
// from min to one step short of max.
float ScaledRandom(int drawn, float min, float step) {
  return min + static_cast<float>(drawn == plat::kRandMax ? 0 : drawn) * step;
}
}  // namespace

float RandomFloat(float min, float max) {
  // Equal bounds return without drawing, so such a call does not advance the generator.
  if (max - min == 0.0f) return max;
  return ScaledRandom(plat::Rand(), min, (max - min) / 32767.0f);
}

void RandomFloats(float min, float max, float* out, size_t count) {
  if (max - min == 0.0f) {
    std::fill(out, out + count, max);
    return;
  }
  const float step = (max - min) / 32767.0f;
  // Draws in blocks held on the stack: a count of 600 takes 256, 256 and 88.
  constexpr size_t kChunk = 256;
  int drawn[kChunk];
  for (size_t done = 0; done < count;) {
    const size_t n = std::min(kChunk, count - done);
    plat::RandFill(drawn, n);
    for (size_t i = 0; i < n; ++i) out[done + i] = ScaledRandom(drawn[i], min, step);
    done += n;
  }
}

void RandomVec2(Vec2* out, const Vec2* min, const Vec2* max) {
  if (out == nullptr || min == nullptr || max == nullptr) return;
  // x is drawn before y; swapping the two lines would change the points a given random sequence
  // yields.
  out->x = RandomFloat(min->x, max->x);
  out->y = RandomFloat(min->y, max->y);
}

// max is excluded when it lies above min: 5 and 8 give 5, 6 or 7. Otherwise max is returned
// without a draw. A draw is at most 32767, so no result lies above min + 32767.
int RandomInt(int min, int max) {
  // Widened first, since max - min can overflow an int.
  const long long range = static_cast<long long>(max) - min;
  if (range <= 0) return max;
  return static_cast<int>(min + plat::Rand() % range);
}

// --- Text parsing -------------------------------------------------------------

int CutToInt(double value) {
  if (std::isnan(value)) return 0;
  // A double holds both int limits exactly, so these bounds need no margin like the one in ToInt.
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return static_cast<int>(value);
}

float ParseFloat(const wchar_t* text) {
  if (text == nullptr) return 0.0f;
  while (std::iswspace(static_cast<wint_t>(*text))) ++text;
  // from_chars accepts a leading minus but no plus, so the plus is skipped by hand.
  if (*text == L'+') ++text;
  // Only ASCII can be part of a number; the conversion stops at the first
  // character that is not, like the C library's.
  std::string narrow;
  for (const wchar_t* c = text; *c != 0 && *c < 128 && narrow.size() < 64; ++c) narrow += static_cast<char>(*c);
  double value = 0.0;
  // The result code is not needed: when there is no number, or one beyond a double's range, value
  // keeps its 0. The text " +1.5px" gives 1.5, whatever the locale.
  std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  return static_cast<float>(value);
}

// An empty piece before a separator stores 0, but nothing is stored after a closing separator:
// "1;;2;" split at ';' gives 1, 0, 2 and returns 3.
int ParseFloats(float* out, int capacity, const wchar_t* text, wchar_t separator) {
  if (out == nullptr || text == nullptr) return 0;
  constexpr size_t kMaxPiece = 31;
  int stored = 0;
  bool overflowLogged = false;
  const auto store = [&](const std::wstring& piece) {
    if (stored < capacity) {
      out[stored++] = ParseFloat(piece.c_str());
    } else if (!overflowLogged) {
      LOG_ERROR();  // more numbers than the caller has room for
      overflowLogged = true;
    }
  };
  std::wstring piece;
  for (const wchar_t* c = text; *c != 0; ++c) {
    if (*c == separator) {
      store(piece);
      piece.clear();
    } else if (piece.size() < kMaxPiece) {
      // Characters past the 31st of a piece are dropped until the next separator.
      piece += *c;
    }
  }
  if (!piece.empty()) store(piece);
  return stored;
}

// Parts the text does not reach stay 1: "2;3" split at ';' gives 2, 3, 1. An empty piece counts as
// reached and reads as 0, and whatever follows the third part is ignored.
void ParseVec3(Vec3* out, const wchar_t* text, wchar_t separator) {
  if (out == nullptr) return;
  *out = {1.0f, 1.0f, 1.0f};
  if (text == nullptr) return;
  float* components[] = {&out->x, &out->y, &out->z};
  const std::wstring_view all(text);
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t cut = all.find(separator, start);
    const std::wstring piece(all.substr(start, cut == all.npos ? all.npos : cut - start));
    *components[i] = ParseFloat(piece.c_str());
    if (cut == all.npos) break;
    start = cut + 1;
  }
}

void ParseNumberList(const wchar_t* text, std::list<int>* out) { ParseNumbers(text, out); }

void ParseNumberVector(const wchar_t* text, std::vector<int>* out) { ParseNumbers(text, out); }

// --- Bounded copies -----------------------------------------------------------

bool CopyText(wchar_t* dest, size_t destSize, const wchar_t* source) { return CopyBounded(dest, destSize, source); }

bool CopyText(char* dest, size_t destSize, const char* source) { return CopyBounded(dest, destSize, source); }

// --- Files and paths ----------------------------------------------------------

void SplitPathW(const wchar_t* path, wchar_t* folder, size_t folderSize, wchar_t* fileName, size_t fileNameSize) {
  if (path == nullptr) {
    LogError(utils_log::kSplitPathNull);
    return;
  }
  SplitPath(path, folder, folderSize, fileName, fileNameSize);
}

void SplitPathA(const char* path, char* folder, size_t folderSize, char* fileName, size_t fileNameSize) {
  if (path == nullptr) {
    LogError(utils_log::kSplitPathANull);
    return;
  }
  SplitPath(path, folder, folderSize, fileName, fileNameSize);
}

bool PathExists(const wchar_t* path) { return path != nullptr && plat::FileExists(path); }

// With a null buffer this returns the file's size; with a buffer it fills it, adds a terminator
// and returns 0. Failure is -1 either way. A size of 100 needs a buffer of 101; a smaller one gets
// the first part and the cut is logged.
long ReadWholeFile(const wchar_t* path, char* buffer, size_t bufferSize) {
  FILE* file = path != nullptr ? plat::OpenForReading(path, plat::FileKind::Text) : nullptr;
  if (file == nullptr) {
    LogError(utils_log::kReadWholeFileCannotOpen);
    return -1;
  }
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  // The seek to the end only measured the file; the read must start from the front.
  std::rewind(file);
  if (size < 0) {
    std::fclose(file);
    LOG_ERROR();
    return -1;
  }
  if (buffer == nullptr) {
    std::fclose(file);
    return size;
  }
  if (bufferSize == 0) {
    std::fclose(file);
    LOG_ERROR();
    return -1;
  }
  // The file may have grown since its size was asked for: read no more than
  // the buffer holds.
  size_t wanted = static_cast<size_t>(size);
  if (wanted > bufferSize - 1) {
    LOG_ERROR();
    wanted = bufferSize - 1;
  }
  const size_t got = std::fread(buffer, 1, wanted, file);
  // The terminator goes after the bytes really read, which can be fewer than wanted. got is at
  // most bufferSize - 1, so the index stays in range.
  buffer[got] = '\0';
  std::fclose(file);
  return 0;
}

int LoadPointSection(const wchar_t* file, const wchar_t* beginKey, const wchar_t* endKey, Vec2* out,
                     int capacity) {
  if (file == nullptr || endKey == nullptr) {
    LogError(file == nullptr ? utils_log::kPointsNullFile : utils_log::kPointsNullEndKey);
    return 0;
  }
  if (beginKey == nullptr || out == nullptr) return 0;
  cIniFileReader reader;
  if (!reader.Open(file, -1)) {
    LogError(utils_log::kPointsUnreadable);
    return 0;
  }
  bool found = false;
  // Records are matched by their value, not their key. The reader moves on with each NextRecord,
  // so the second loop starts right after the begin record.
  while (cIniFileReader* record = reader.NextRecord()) {
    if (plat::EqualNoCase(record->GetValue(), beginKey)) {
      found = true;
      break;
    }
  }
  if (!found) {
    LogError(utils_log::kPointsNoSection);
    return 0;
  }
  int stored = 0;
  while (cIniFileReader* record = reader.NextRecord()) {
    // Tested before the capacity, so a section that fills out exactly ends without an error line.
    // With no end record, points are taken until NextRecord gives null.
    if (plat::EqualNoCase(record->GetValue(), endKey)) break;
    if (stored >= capacity) {
      LOG_ERROR();  // more points than the caller has room for
      break;
    }
    // Parts the record lacks stay 0: "3;4" gives (3, 4) and "3" gives (3, 0).
    float xy[2] = {0.0f, 0.0f};
    ParseFloats(xy, 2, record->GetValue(), L';');
    out[stored++] = {xy[0], xy[1]};
  }
  return stored;
}

// --- Polygons -----------------------------------------------------------------

bool PointInPolygonOffset(const Vec2* p, const std::vector<Vec2>* vertices, const Vec2* offset) {
  if (p == nullptr || vertices == nullptr || vertices->empty()) return false;
  const Vec2 shift = offset != nullptr ? *offset : Vec2{0.0f, 0.0f};
  const size_t n = vertices->size();
  const auto vertex = [&](size_t i) { return Vec2{(*vertices)[i].x + shift.x, (*vertices)[i].y + shift.y}; };
  // Counts the edges met going right from the point; an odd count means inside. In the square (0,
  // 0) to (4, 4), the point (1, 2) meets only the right edge and is inside, while (-1, 2) meets
  // two and is outside.
  int count = 0;
  Vec2 a = vertex(0);
  for (size_t i = 1; i <= n; ++i) {
    // The modulo closes the polygon: the last edge runs back to vertex 0.
    const Vec2 b = vertex(i % n);
    // The height range is open below and closed above, so a vertex joining a lower and a higher
    // edge is counted once. Level edges are left out, which also keeps the division below from
    // dividing by zero.
    if (p->y > std::min(a.y, b.y) && p->y <= std::max(a.y, b.y) && p->x <= std::max(a.x, b.x) && a.y != b.y) {
      // The edge's x at the point's height: from (0, 0) to (4, 4) at y = 2 it is 2, so a point at
      // x = 1 counts this edge and one at x = 3 does not.
      const float x = a.x + (p->y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (a.x == b.x || p->x <= x) ++count;
    }
    a = b;
  }
  return count % 2 == 1;
}

bool PointInPolygon(const Vec2* p, const std::vector<Vec2>* vertices) {
  return PointInPolygonOffset(p, vertices, nullptr);
}
