#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace plat {

// A cursor picture: straight (not premultiplied) 0xAARRGGBB pixels, rows top
// down, and the hot spot, the pixel that is the pointer's position.
struct CursorPicture {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<uint32_t> pixels;
};

// Reads a Windows cursor file (".cur"; an ".ico" reads with its hot spot at
// the top-left corner). Of several pictures the largest is taken. Pictures
// are device-independent bitmaps of 1, 4, 8, 24 or 32 bits a pixel with
// their transparency mask, or PNG. False for anything else, truncated or
// malformed, with `out` left empty.
bool ReadCursorFile(const uint8_t* bytes, size_t size, CursorPicture& out);
bool LoadCursorFile(std::wstring_view path, CursorPicture& out);

// Writes one 32-bit picture as a cursor file's bytes (tests and the data
// kit make their cursors with it).
std::vector<uint8_t> WriteCursorFile(const CursorPicture& picture);

}  // namespace plat
