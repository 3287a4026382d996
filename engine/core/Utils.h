#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

// Free helpers for screen geometry, input position, colours, parsing, random
// numbers, paths and small vector maths.
//
// Three coordinate systems meet here: design pixels (the 1024 by 768 layout,
// centred in the wider virtual screen on a widescreen display), back-buffer
// pixels (the window), and world units (where components are placed; y grows
// upwards). Every conversion reads the current screen from GetScreenMetrics.

// Room for a path or a file name in the fixed buffers that take them.
constexpr size_t kMaxPathChars = 300;

// --- Coordinates ------------------------------------------------------------
void PixelToWorld(const Vec2* pixel, Vec2* out);        // the pixel's centre
void PixelToWorldExact(const Vec2* pixel, Vec2* out);   // the pixel's corner
void WindowPixelToWorld(const Vec2* pixel, Vec2* out);  // back-buffer pixels
void WorldToPixel(const Vec2* world, Vec2* out);
void WorldToWindowPixel(const Vec2* world, Vec2* out);
void VirtualToWorld(Vec2* out, int x, int y);  // a pixel of the design area
void GetVirtualOriginWorld(Vec2* out);         // the design area's top-left pixel
void GetScreenOriginWorld(Vec2* out);
void GetWorldScreenSize(Vec2* out);            // the virtual screen in world units
void PixelsToWorldSize(Vec2* out, int width, int height);
Vec2 PixelsToWorldSize(int width, int height);  // the same, as a value
void SnapToPixel(Vec2* out, float x, float y);  // moved to a whole back-buffer pixel

// --- Mouse ------------------------------------------------------------------
struct MousePos {
  int x = 0;
  int y = 0;
};
MousePos GetMousePos();  // client pixels
void GetMouseWorldPos(Vec2* out);

// --- Colours (0xAARRGGBB) ---------------------------------------------------
uint32_t ColorARGB(int a, int r, int g, int b);
uint32_t ColorFromFloats(float a, float r, float g, float b);
// The colour rgb (its alpha byte 0) with the alpha a (0..1) as ColorFromFloats
// sets it: for many sprites of one colour and different opacities.
uint32_t ColorWithAlpha(float a, uint32_t rgb);
void ColorToRGB(int color, char* r, char* g, char* b);

// --- Numbers, bits and vectors ----------------------------------------------
float Lerp(float from, float to, float t);
void LerpVec2(Vec2* out, const Vec2* from, const Vec2* to, float t);
void LerpVec3(Vec3* out, const Vec3* from, const Vec3* to, float t);
void SetBit(int* flags, int bit, bool on);
bool TestBit(int flags, int bit);
bool PointInRect(const Vec2* p, const Rect4f* r);  // edges are outside
float DegToRad(float degrees);
void SplitSeconds(float seconds, float* hours, float* minutes, float* secs);
// "mm:ss " with at least two digits each; negative times show "00:00 ".
void FormatMinutesSeconds(wchar_t* out, size_t outSize, float seconds);
float Vec2Length(const Vec2* v);
float Vec2Distance(const Vec2* a, const Vec2* b);
void Vec2Normalize(Vec2* out, const Vec2* v);  // a zero vector stays zero
void SwapFloats(float* a, float* b);
void SwapPair(float* pair);

// --- Random numbers (the project's generator, range 0..32767) ---------------
// Both keep the classic formulas the game's timings were tuned with:
// RandomFloat lies in [min, max) and RandomInt in [min, max - 1]; an empty
// range returns max.
float RandomFloat(float min, float max);
// The next `count` values RandomFloat(min, max) would give, in order, with
// the same numbers drawn (none for an empty range).
void RandomFloats(float min, float max, float* out, size_t count);
void RandomVec2(Vec2* out, const Vec2* min, const Vec2* max);
int RandomInt(int min, int max);

// --- Text parsing -------------------------------------------------------------
// Numbers always use a point as decimal separator, whatever the locale.
float ParseFloat(const wchar_t* text);
// A number read from a file as an int: the fraction cut off, values beyond
// the int range held at its ends, NaN 0 (a plain cast would be undefined).
int CutToInt(double value);
// The text cut at every separator, each piece (at most 31 characters) stored
// in out[0], out[1], ... up to `capacity` pieces; the last piece only when it
// is not empty. Pieces beyond the capacity are dropped with a logged error.
// Returns the number of values stored.
int ParseFloats(float* out, int capacity, const wchar_t* text, wchar_t separator);
// Starts from (1, 1, 1); the first three pieces set x, y and z.
void ParseVec3(Vec3* out, const wchar_t* text, wchar_t separator);
// Every run of digits followed by another character becomes a number; a run
// at the very end is not taken (number lists end each number with ",").
void ParseNumberList(const wchar_t* text, std::list<int>* out);
void ParseNumberVector(const wchar_t* text, std::vector<int>* out);

// --- Bounded copies -----------------------------------------------------------
// Copies text into a fixed buffer of `destSize` characters (zero included).
// A text that does not fit is cut, with a logged error; returns false then.
bool CopyText(wchar_t* dest, size_t destSize, const wchar_t* source);
bool CopyText(char* dest, size_t destSize, const char* source);

// --- Files and paths ----------------------------------------------------------
// fileName: the text after the last "/" or "\"; folder: the text before it
// (not written when the path has no separator or only a leading one). Either
// output may be null; each has room for the given number of characters.
void SplitPathW(const wchar_t* path, wchar_t* folder, size_t folderSize, wchar_t* fileName, size_t fileNameSize);
void SplitPathA(const char* path, char* folder, size_t folderSize, char* fileName, size_t fileNameSize);
bool PathExists(const wchar_t* path);
// With a null buffer: the file's size in bytes. Otherwise reads the file into
// the buffer (at most bufferSize - 1 bytes, a longer file is cut and logged),
// puts a zero byte after it and returns 0. -1 when the file cannot be opened.
long ReadWholeFile(const wchar_t* path, char* buffer, size_t bufferSize);
// Reads the points between the line equal to beginKey and the line equal to
// endKey (letter case ignored) of a point-list file, "x;y" per line, into
// out[0 .. capacity - 1]. Returns the number of points stored.
int LoadPointSection(const wchar_t* file, const wchar_t* beginKey, const wchar_t* endKey, Vec2* out,
                     int capacity);

// --- Polygons -----------------------------------------------------------------
// Crossing-number test: horizontal edges never count, the lower end of an
// edge is excluded and the upper end included.
bool PointInPolygon(const Vec2* p, const std::vector<Vec2>* vertices);
bool PointInPolygonOffset(const Vec2* p, const std::vector<Vec2>* vertices, const Vec2* offset);
