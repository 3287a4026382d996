#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <vector>

namespace plat {

// The one FreeType library instance of the program. Every open face holds a
// share of it, so the library goes only after the last face, whatever order
// static objects are destroyed in at exit.
class cFreeTypeLibrary {
 public:
  static std::shared_ptr<cFreeTypeLibrary> Get();  // null when FreeType cannot start
  ~cFreeTypeLibrary();
  cFreeTypeLibrary(const cFreeTypeLibrary&) = delete;
  cFreeTypeLibrary& operator=(const cFreeTypeLibrary&) = delete;

  FT_Library Handle() const { return library; }

 private:
  cFreeTypeLibrary() = default;
  FT_Library library = nullptr;
};

// The bytes of a font file, read through the program's file reader (a
// regular file of bounded size: a pipe or a device is refused, never waited
// on). FreeType reads faces from these instead of opening the path itself;
// each open face holds a share, and faces of one file share one copy. Null
// when the file cannot be read.
using FontBytes = std::shared_ptr<const std::vector<unsigned char>>;
FontBytes ReadFontFile(const std::string& nativePath);

// FT_New_Memory_Face over the bytes; FreeType's error code (0 when opened).
FT_Error OpenMemoryFace(FT_Library library, const FontBytes& bytes, long index, FT_Face* face);

}  // namespace plat
